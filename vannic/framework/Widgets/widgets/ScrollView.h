#pragma once
// A container that moves one content view inside its own rectangle: one-finger drags with a
// rubber band beyond the edges, momentum after release and a damped spring back to the
// edge. Touches anywhere in its subtree come here first; taps still reach the view under
// the finger, which is cancelled once the finger has moved far enough to count as a drag.

#include "vannic/framework/Widgets/core/Timer.h"
#include "vannic/framework/Widgets/events/TouchEvent.h"
#include "vannic/framework/Widgets/views/View.h"

namespace Views {
class LayoutManager;
}

namespace Widgets {

// One axis of the edge spring, integrated in single precision with fixed steps so a tick
// gives the same motion whatever the frame rate.
struct ScrollSpring {
    float previousPosition = 0;
    float earlierPosition = 0;
    float position = 0;
    float target = 0;
    float velocity = 0;
    float stiffness = 1.0f;
    float damping = 4.0f;
    float mass = 6.0f;
    float tolerance = 2.0f;
    float accumulator = 0;
    int direction = 0;  // 0 idle, -1 pulling towards the start edge, +1 towards the end limit

    // The accumulator carries over; the caller sets the direction.
    void start(float from, float startVelocity, float restTarget);
    void step(double dt);
    bool isSettled() const;
    void reset();
};

// Told after every content move the scroll view makes itself.
class ScrollViewAdapter : public Core::Object {
public:
    Core::attrib<Core::Action<void, void*>> scrolledAction;
};

class ScrollView : public Views::View {
public:
    ScrollView(const Views::Margin& margin, const Views::Size& size);
    ~ScrollView() override;

    // Subviews go into the content view.
    void addSubview(View* view) override;
    void addSubviewAtBack(View* view) override;
    void insertSubviewAbove(View* view, View* sibling) override;
    void insertSubviewBelow(View* view, View* sibling) override;
    void removeSubview(View* view) override;
    void removeLastSubview() override;
    void removeFirstSubview() override;
    void removeAllSubviews() override;

    void handleTouch(const Events::TouchEvent& event) override;
    bool isScrollable(const Events::TouchEvent& event, const Views::Point& point) override;
    void touchBegan(Views::Point point, int extra) override;
    void touchMoved(Views::Point point, int extra) override;
    void touchEnded(Views::Point point, int extra) override;
    void setNeedsLayout(bool needsLayout) override;

    void setContentLayoutManager(Views::LayoutManager* manager);
    Views::LayoutManager* contentLayoutManager() const;
    void setCanScrollHorizontally(bool can) { canScrollHorizontally = can; }
    void setCanScrollVertically(bool can) { canScrollVertically = can; }

    // One frame of momentum and spring.
    void physicsTick(Core::Timer* timer);

    // Its layer position is the content position, in pixels.
    Core::attrib<Views::View> contentView;
    Core::attrib<ScrollViewAdapter> adapter;
    Core::attrib<Core::MethodAction<ScrollView, Core::Timer*>> physicsAction;
    ScrollSpring springX, springY;
    bool canScrollHorizontally = false;
    bool canScrollVertically = true;
    bool dragging = false;
    float velocityX = 0, velocityY = 0;  // pixels per tick

private:
    void sendToTouchedView(Events::TouchEvent::Phase phase, Views::Point point, int extra);
    void moveContent(float x, float y);
    // Negative when the content is longer than the view along the axis, else 0.
    int limitX() const;
    int limitY() const;

    Views::Point dragOrigin;
    Views::Point touchStart;
    Views::Point lastPoint;
    Core::attrib<Views::View> touchedView;
};

}  // namespace Widgets
