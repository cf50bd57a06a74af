#pragma once
// The platform-side face of a widget view: screens and dialogs reach the widget tree through
// wrappers, one per view at a time. A wrapper and its view hold each other and are freed
// together once neither has another owner.

#include <string>
#include <string_view>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/String.h"
#include "base/platform/ui/UIGeometry.h"
#include "vannic/framework/Widgets/views/View.h"

class UIEvent;

class GLView : public Object {
    DECLARE_CLASS(GLView, Object)
public:
    GLView();
    ~GLView() override;

    // A new wrapper of the class with a fresh view of its kind.
    template <class W = GLView>
    static Ref<W> create() {
        Ref<W> wrapper = make<W>();
        wrapper->init();
        return wrapper;
    }
    // Makes the view when there is none yet; a subclass finishes its own set-up here.
    virtual GLView* init();
    GLView* initWithMargin(const Views::Margin& margin);
    GLView* initWithSize(const Size& size);
    GLView* initWithMargin(const Views::Margin& margin, const Size& size);
    GLView* initWithHandle(Views::View* view);
    // The view kind of this wrapper class.
    virtual Views::View* createHandleView();
    // The view's wrapper; else a new one of the class the view names; nil when it names
    // none, names a class that is not a wrapper, or there is no view.
    static Ref<GLView> viewWithHandle(Views::View* view);

    Views::View* handle() const { return handle_.get(); }
    String description() const override;

    // Tree.
    void addSubview(GLView* view);
    void addSubview(GLView* view, Views::Align alignment);
    void insertSubviewAboveSubview(GLView* view, GLView* sibling);
    void insertSubviewBelowSubview(GLView* view, GLView* sibling);
    void bringSubviewToFront(GLView* view);
    void removeFromSuperview();
    void removeAllSubviews();
    void replaceContentWithView(GLView* view, Views::Align alignment = 3);
    Ref<GLView> superview() const;
    // Wrappers back to front; a view that has no wrapper and names no class is the null marker.
    Ref<Array> subviews() const;

    // Lookup.
    Ref<GLView> viewWithName(std::string_view name) const;
    // Nil when the named view's wrapper is not of the class.
    Ref<GLView> viewWithName(std::string_view name, const ClassInfo& cls) const;
    // Wrappers of name[0], name[1], ... in index order; gaps are the null marker.
    Ref<Array> viewsWithCollectionName(std::string_view name) const;
    // Sets each field of the target's class named like a descendant to that descendant's
    // wrapper, deeper views first.
    static void initializeOutletsInTarget(Object* target, GLView* view);
    static void initializeOutletsInTarget(Object* target, Views::View* view);
    void initializeOutlets();

    // Geometry, in pixels of the widget drawing.
    void setFrame(const Rect& frame);
    Rect frame() const;
    void setCenter(const Point& center);
    Point center() const;
    Point absoluteOrigin() const;
    Point absoluteCenter() const;
    Drawing::Layer* layer() const { return handle_->layer(); }
    void setAlpha(float alpha);
    float alpha() const;
    void setHidden(bool hidden);
    bool isHidden() const;
    void setLevel(float level);
    float level() const;
    void removeAllAnimations();
    void setTag(int tag) { handle_->tag = tag; }
    int tag() const { return handle_->tag; }

    // Layout parameters, in layout units.
    void setLayoutMargin(const Views::Margin& margin);
    Views::Margin layoutMargin() const { return handle_->margin; }
    void setLayoutSize(const Size& size);
    Size layoutSize() const;
    void setLayoutAlignment(Views::Align alignment);
    Views::Align layoutAlignment() const { return handle_->align; }

    // Touch.
    void setEnabled(bool enabled);
    bool isEnabled() const { return handle_->enabled; }
    void setEventsEnabled(bool enabled) { handle_->eventsEnabled = enabled; }
    bool eventsEnabled() const { return handle_->eventsEnabled; }
    Point touchPoint() const { return {double(handle_->touchPoint.x), double(handle_->touchPoint.y)}; }
    // The wrapper of the view below this one that would take a touch at the point.
    Ref<GLView> hitTest(const Point& point, UIEvent* event) const;

    // Button actions by the button's name; nothing when there is no such button.
    void setClickedTarget(Object* target, const std::string& action, std::string_view buttonName);
    void setClickedAction(const std::string& action, std::string_view buttonName);
    void setTouchedTarget(Object* target, const std::string& action, std::string_view buttonName);
    void setTouchedAction(const std::string& action, std::string_view buttonName);
    void setRepeatingTarget(Object* target, const std::string& action, std::string_view buttonName);
    void setRepeatingAction(const std::string& action, std::string_view buttonName);

protected:
    // Takes the view, and the view takes this wrapper, letting a previous wrapper go.
    void setupHandle(Views::View* view);
    void countFellToOne() const override;

private:
    Core::attrib<Views::View> handle_;
};
