#pragma once
// A node of the widget view tree: counted children kept in step with the drawing layers,
// layout parameters, touch behaviours and the link to the platform-side wrapper.

#include <string>
#include <string_view>
#include <vector>

#include "vannic/framework/Widgets/core/Archivable.h"
#include "vannic/framework/Widgets/drawing/Layer.h"

namespace Events {
class Event;
class TouchEvent;
}  // namespace Events

namespace Views {

class LayoutManager;
class TouchBehavior;

struct Margin {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Margin&) const = default;
};
using Size = Drawing::IntSize;
using Point = Drawing::IntPoint;
// 1 left, 2 top, 4 right, 8 bottom; 0 centred both ways.
using Align = int;

inline constexpr int kFitContent = -1;
inline constexpr int kFillParent = -2;

// The wrapper's side of the link: release it, answer its count.
using UserDataRelease = void (*)(void*);
using UserDataCount = unsigned (*)(void*);

class View : public Core::Object, public Core::Archivable {
public:
    View(const Margin& margin, const Size& size, Drawing::LayerMaker layerFactory);
    ~View() override;
    static View* defaultInstance();
    // A plain view fitting its content, with the installed plain layer.
    static View* create();

    // Null children are ignored; a child that has a parent leaves it first; a view never
    // goes inside itself or its own subtree.
    virtual void addSubview(View* view);
    virtual void addSubviewAtBack(View* view);
    // Appended when the sibling is not a subview.
    virtual void insertSubviewAbove(View* view, View* sibling);
    virtual void insertSubviewBelow(View* view, View* sibling);
    virtual void removeSubview(View* view);
    virtual void removeLastSubview();
    virtual void removeFirstSubview();
    virtual void removeAllSubviews();

    // The point is in this view's own coordinates.
    virtual bool containsPoint(const Point& point);
    // The view the event chose, or null.
    virtual View* dispatchEvent(Events::Event& event);
    virtual void handleTouch(const Events::TouchEvent& event);
    // A view answering true takes every touch that lands on it.
    virtual bool isScrollable(const Events::TouchEvent& event, const Point& point);
    virtual void touchBegan(Point point, int extra);
    virtual void touchMoved(Point point, int extra);
    virtual void touchEnded(Point point, int extra);
    virtual void touchCancelled(Point point, int extra);
    virtual void onHitTest(Point point, int extra);

    virtual void setNeedsLayout(bool needsLayout) { needsLayout_ = needsLayout; }
    virtual bool needsLayout() const { return needsLayout_; }
    virtual void layoutSubviews();
    // Called before the wrapper stores a new enabled value.
    virtual void setEnabled(bool) {}
    virtual void sizeChanged(const Size&) {}
    void applyAttributes(const Core::AttributeMap& attributes) override;
    virtual void setLayoutManager(LayoutManager* manager);
    // The shared default manager when none is set.
    virtual LayoutManager* layoutManager() const;

    // The first descendant named so, depth first; with a collection, also gathers the
    // descendants named name[0], name[1], ... it passes on the way.
    View* findSubview(std::string_view name, std::vector<Core::attrib<View>>* collection = nullptr);

    const std::vector<Ref<View>>& subviews() const { return subviews_; }
    View* superview() const { return superview_; }
    // The view's layer, or the default layer when it has none of its own.
    Drawing::Layer* layer() const { return layer_.operator->(); }
    // Null when the view has no layer of its own.
    Drawing::Layer* ownLayer() const { return layer_.get(); }
    // Turns events on; earlier behaviours stay.
    void addTouchBehavior(TouchBehavior* behavior);
    const std::vector<Core::attrib<TouchBehavior>>& behaviors() const { return behaviors_; }

    // The wrapper link: the view holds one reference on its wrapper (taken by the wrapper),
    // given back when the view goes or when only the two of them still hold each other.
    void setUserData(void* userData, UserDataRelease release, UserDataCount count);
    void* userData() const { return userData_; }
    // Lets the wrapper go without handing its reference back (the wrapper is going).
    void clearUserData();

    Margin margin;
    Size size;
    bool enabled = true;
    bool eventsEnabled = false;
    int tag = 0;
    std::string name;
    std::string className;
    Align align = 3;
    Point touchPoint;

protected:
    void countFellToOne() const override;

private:
    enum class Place { End, Front, Above, Below };
    void insertAt(View* view, Place place, View* sibling);
    void detachAt(size_t index);
    ptrdiff_t indexOf(const View* view) const;
    bool acceptsChild(View* view) const;
    View* findSubview(std::string_view name, std::vector<Core::attrib<View>>* collection, size_t limit);
    size_t descendantCount() const;

    std::vector<Ref<View>> subviews_;
    View* superview_ = nullptr;
    std::vector<Core::attrib<TouchBehavior>> behaviors_;
    Core::attrib<Drawing::Layer> layer_;
    bool needsLayout_ = true;
    Core::attrib<LayoutManager> layoutManager_;
    void* userData_ = nullptr;
    UserDataRelease releaseUserData_ = nullptr;
    UserDataCount userDataRetainCount_ = nullptr;
};

// "Fill" is -2; other parts give their leading integer, or 0.
Size parseSize(std::string_view text);
// "Left", "Top", "Right", "Bottom", "Center", optionally "|" and one more flag.
Align parseAlign(std::string_view text);

}  // namespace Views
