#pragma once
// The view: a rectangle in its superview's coordinates with ordered subviews, drawn back
// to front and hit-tested front to back. frame, bounds, center and transform stay
// consistent: the frame is the transformed bounds placed around the center. Subviews
// follow a size change of their superview by their autoresizing masks. Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "base/platform/ui/UIGeometry.h"
#include "base/platform/ui/UIResponder.h"

class CALayer;
class Dictionary;
class UIColor;
class UIGestureRecognizer;
class UIViewController;
class UIWindow;

class UIView : public UIResponder {
    DECLARE_CLASS(UIView, UIResponder)
public:
    // Autoresizing mask bits, as the platform numbers them.
    enum : unsigned {
        AutoresizingNone = 0,
        FlexibleLeftMargin = 1,
        FlexibleWidth = 2,
        FlexibleRightMargin = 4,
        FlexibleTopMargin = 8,
        FlexibleHeight = 16,
        FlexibleBottomMargin = 32,
        AutoresizingAll = 63,
    };
    // Content modes 0-12, as the platform numbers them.
    enum : long {
        ContentModeScaleToFill = 0,
        ContentModeScaleAspectFit,
        ContentModeScaleAspectFill,
        ContentModeRedraw,
        ContentModeCenter,
        ContentModeTop,
        ContentModeBottom,
        ContentModeLeft,
        ContentModeRight,
        ContentModeTopLeft,
        ContentModeTopRight,
        ContentModeBottomLeft,
        ContentModeBottomRight,
    };

    // View animation curves and options, as the platform numbers them.
    enum : long { AnimationCurveEaseInOut = 0, AnimationCurveEaseIn, AnimationCurveEaseOut, AnimationCurveLinear };
    enum : unsigned long {
        AnimationOptionAllowUserInteraction = 1 << 1,
        AnimationOptionBeginFromCurrentState = 1 << 2,
        AnimationOptionRepeat = 1 << 3,
        AnimationOptionAutoreverse = 1 << 4,
        AnimationOptionCurveEaseInOut = 0 << 16,
        AnimationOptionCurveEaseIn = 1 << 16,
        AnimationOptionCurveEaseOut = 2 << 16,
        AnimationOptionCurveLinear = 3 << 16,
    };

    UIView();
    explicit UIView(const Rect& frame);  // initWithFrame:
    ~UIView() override;

    // ---- layer ----
    // The view's layer, made on first use: its position, bounds, transform, opacity,
    // hidden flag, background and clipping are the view's.
    CALayer* layer() const;

    // ---- view animations ----
    // Changes to frame, bounds, center, transform, alpha and background colour made between
    // begin and commit animate with the block's settings; blocks nest. The did-stop
    // selector goes to a live delegate once, when the last of the block's animations
    // stopped, with as many of (animation id, finished, context) as it takes.
    static void beginAnimations(const String& animationID, const Value& context);
    static void setAnimationDuration(double seconds);  // 0.2 unless set
    static void setAnimationDelay(double seconds);
    static void setAnimationCurve(long curve);
    static void setAnimationRepeatCount(double count);
    static void setAnimationRepeatAutoreverses(bool autoreverses);
    static void setAnimationBeginsFromCurrentState(bool fromCurrent);
    static void setAnimationDelegate(Object* delegate);
    static void setAnimationWillStartSelector(const String& selector);
    static void setAnimationDidStopSelector(const String& selector);
    static void commitAnimations();
    // The block form: the changes made by animations, then completion once (finished NO
    // when an animation was replaced or removed before its end).
    static void animateWithDuration(double duration, double delay, unsigned long options,
                                    const std::function<void()>& animations,
                                    std::function<void(bool finished)> completion);
    static void animateWithDuration(double duration, const std::function<void()>& animations,
                                    std::function<void(bool finished)> completion = {});
    static void setAnimationsEnabled(bool enabled);
    static bool areAnimationsEnabled();

    // ---- geometry ----
    Rect frame() const;
    virtual void setFrame(const Rect& frame);
    Rect bounds() const { return {boundsOrigin_, size_}; }
    // Keeps the center: a new size grows or shrinks the view around it.
    virtual void setBounds(const Rect& bounds);
    Point center() const { return {origin_.x + size_.width / 2, origin_.y + size_.height / 2}; }
    virtual void setCenter(const Point& center);
    const AffineTransform& transform() const { return transform_; }
    // Turns and scales the view around its center; the bounds stay.
    virtual void setTransform(const AffineTransform& transform);

    // ---- hierarchy ----
    UIView* superview() const { return superview_; }
    const std::vector<Ref<UIView>>& subviews() const { return subviews_; }
    UIWindow* window() const;
    // Adding a view that has a superview takes it from there first. A view cannot be added
    // to itself or into its own subtree (logged, ignored).
    virtual void addSubview(UIView* view);
    // An index past the end adds at the end.
    void insertSubviewAtIndex(UIView* view, size_t index);
    // A sibling that is not a subview adds at the end.
    void insertSubviewAboveSubview(UIView* view, UIView* sibling);
    void insertSubviewBelowSubview(UIView* view, UIView* sibling);
    void bringSubviewToFront(UIView* view);
    void sendSubviewToBack(UIView* view);
    virtual void removeFromSuperview();
    // Told after a view that was not yet a subview became one; the base does nothing.
    virtual void didAddSubview(UIView* subview) {}
    // YES for the view itself too.
    bool isDescendantOfView(const UIView* view) const;
    // This view or the first in its subtree (depth first, back to front) with the tag.
    UIView* viewWithTag(long tag);

    // ---- appearance ----
    bool isHidden() const { return hidden_; }
    virtual void setHidden(bool hidden);
    double alpha() const { return alpha_; }
    virtual void setAlpha(double alpha);
    const Ref<UIColor>& backgroundColor() const { return backgroundColor_; }
    virtual void setBackgroundColor(const Ref<UIColor>& color);
    long tag() const { return tag_; }
    void setTag(long tag) { tag_ = tag; }
    // What assistive technology reads out for the view.
    const String& accessibilityLabel() const { return accessibilityLabel_; }
    void setAccessibilityLabel(const String& label) { accessibilityLabel_ = label; }
    long contentMode() const { return contentMode_; }
    void setContentMode(long mode);
    bool clipsToBounds() const { return clipsToBounds_; }
    void setClipsToBounds(bool clips);
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    virtual void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
    // While it tracks a touch no other view gets one, and it gets none while another does.
    bool isExclusiveTouch() const { return exclusiveTouch_; }
    void setExclusiveTouch(bool exclusive) { exclusiveTouch_ = exclusive; }
    unsigned autoresizingMask() const { return autoresizingMask_; }
    void setAutoresizingMask(unsigned mask) { autoresizingMask_ = mask & AutoresizingAll; }
    bool autoresizesSubviews() const { return autoresizesSubviews_; }
    void setAutoresizesSubviews(bool autoresizes) { autoresizesSubviews_ = autoresizes; }

    // ---- layout and drawing ----
    // Lays out subviews; the base does nothing (autoresizing has already run).
    virtual void layoutSubviews() {}
    // Asks for layoutSubviews on the next layout pass (the window runs one on the main
    // run loop) or at the next layoutIfNeeded.
    virtual void setNeedsLayout();
    bool needsLayout() const { return needsLayout_; }
    // Lays out this view and its subtree where asked for, parents before children.
    void layoutIfNeeded();
    // The size the view would like within the given size; the base answers its own size.
    virtual Size sizeThatFits(const Size& size) const;
    // Resizes the view to sizeThatFits of its current size, keeping its origin.
    virtual void sizeToFit();
    // Where the view goes when its superview stacks its subviews in rows or columns,
    // lowest first; 0 unless a view class says otherwise.
    virtual long long stackingPriority() const { return 0; }
    virtual void setNeedsDisplay();
    bool needsDisplay() const { return needsDisplay_; }
    // Where a view draws its own content, in bounds coordinates; the base draws nothing.
    virtual void drawRect(const Rect& rect) {}
    // drawRect for this view and its subtree where asked for.
    void displayIfNeeded();
    // Told when a subview moved, was resized, shown or hidden, came or went: a view that
    // arranges its subviews as it draws asks to be drawn again.
    virtual void subviewsChanged() {}

    // ---- coordinates ----
    // A nil view means the coordinates of the window (or, outside a window, of the
    // topmost superview).
    Point convertPointToView(const Point& point, const UIView* view) const;
    Point convertPointFromView(const Point& point, const UIView* view) const;
    Rect convertRectToView(const Rect& rect, const UIView* view) const;
    Rect convertRectFromView(const Rect& rect, const UIView* view) const;

    // ---- touches ----
    // The frontmost visible, interactive descendant (or this view) containing the point,
    // in this view's coordinates; nil when the view is hidden, nearly transparent (alpha
    // below 0.01), not interactive, or the point is outside it.
    virtual UIView* hitTest(const Point& point, UIEvent* event);
    virtual bool pointInside(const Point& point, UIEvent* event) const;
    void addGestureRecognizer(UIGestureRecognizer* recognizer);
    void removeGestureRecognizer(UIGestureRecognizer* recognizer);
    const std::vector<Ref<UIGestureRecognizer>>& gestureRecognizers() const { return recognizers_; }
    // Makes the first responder resign when it is this view or inside it; with force it
    // resigns even when it would rather not. YES when no first responder is left inside.
    bool endEditing(bool force);

    UIResponder* nextResponder() const override;
    bool initWithCoder(NibDecoder& coder) override;

    // Values kept with the view under a key, for code that adds state to every view
    // without a field of its own; nil sets remove the key.
    void setAssociatedValue(std::string_view key, const Value& value);
    Value associatedValue(std::string_view key) const;

    // The class-specific part of the view's line in a view-tree dump (ViewDump.h):
    // each item led by a space.
    virtual void describeForDump(std::string& out) const {}

protected:
    UIWindow* responderWindow() const override { return window(); }
    // The autoresizing step, run on each subview when this view's size changed.
    void resizeSubviews(const Size& oldSize);
    virtual void resizeWithOldSuperviewSize(const Size& oldSuperviewSize);

private:
    friend class UIViewController;
    friend class UIWindow;
    friend class UIViewLayer;
    void setSize(const Size& size);
    void detachLayer();
    void layoutTree();
    void attach(UIView* view, size_t index);
    void detachFromSuperview(const UIWindow* nextWindow);
    Point toSuperview(const Point& p) const;
    Point fromSuperview(const Point& p) const;

    UIView* superview_ = nullptr;  // the superview owns this view
    std::vector<Ref<UIView>> subviews_;
    UIViewController* viewController_ = nullptr;  // the controller whose view this is; it clears this
    bool isWindow_ = false;
    bool transformed_ = false;  // the transform is not the identity

    Point origin_;        // the frame's origin while the transform is the identity
    Size size_;           // the bounds' size
    Point boundsOrigin_;
    AffineTransform transform_;
    mutable Ref<CALayer> layer_;

    Ref<UIColor> backgroundColor_;
    String accessibilityLabel_;
    Ref<Dictionary> associated_;  // made on the first associated value
    std::vector<Ref<UIGestureRecognizer>> recognizers_;
    double alpha_ = 1;
    long tag_ = 0;
    long contentMode_ = ContentModeScaleToFill;
    unsigned autoresizingMask_ = AutoresizingNone;
    bool hidden_ = false;
    bool clipsToBounds_ = false;
    bool userInteractionEnabled_ = true;
    bool exclusiveTouch_ = false;
    bool autoresizesSubviews_ = true;
    bool needsLayout_ = true;  // a new view is laid out at its first pass
    bool needsDisplay_ = true;
};
