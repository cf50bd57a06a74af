#pragma once
// A scroll view: its bounds origin is the content offset. A finger dragging inside it
// moves the content (half as far past the edges when it bounces); on lifting, the
// content decelerates on the client clock by the deceleration rate per millisecond, or
// settles on the nearest page when paging. Scrolling by a drag takes the touch from the
// touched subview when touchesShouldCancelInContentView answers YES (the default for
// anything but controls), and is given up otherwise.

#include "base/platform/ui/UIView.h"

class Timer;
class UIScrollView;

// Mix-in for the delegate object; every call is optional.
class UIScrollViewDelegate {
public:
    virtual void scrollViewDidScroll(UIScrollView& scrollView) {}
    virtual void scrollViewWillBeginDragging(UIScrollView& scrollView) {}
    virtual void scrollViewDidEndDragging(UIScrollView& scrollView, bool willDecelerate) {}
    virtual void scrollViewWillBeginDecelerating(UIScrollView& scrollView) {}
    virtual void scrollViewDidEndDecelerating(UIScrollView& scrollView) {}
    virtual void scrollViewDidEndScrollingAnimation(UIScrollView& scrollView) {}

protected:
    ~UIScrollViewDelegate() = default;
};

class UIScrollView : public UIView {
    DECLARE_CLASS(UIScrollView, UIView)
public:
    static constexpr double kDecelerationRateNormal = 0.998;
    static constexpr double kDecelerationRateFast = 0.99;
    // Dragging starts once the finger has moved this far.
    static constexpr double kDragThreshold = 10;
    // Deceleration ends when the content moves slower than this, in points per second.
    static constexpr double kMinimumSpeed = 10;
    // Paging and animated offsets take this long, easing out.
    static constexpr double kAnimationDuration = 0.3;
    static constexpr double kFrameInterval = 1.0 / 60;

    UIScrollView();
    explicit UIScrollView(const Rect& frame);
    ~UIScrollView() override;

    Point contentOffset() const { return bounds().origin; }
    void setContentOffset(const Point& offset);
    // Animated: eases to the offset, then scrollViewDidEndScrollingAnimation.
    void setContentOffset(const Point& offset, bool animated);
    Size contentSize() const { return contentSize_; }
    void setContentSize(const Size& size);
    // Room around the content: the content scrolls that far past each of its edges.
    EdgeInsets contentInset() const { return contentInset_; }
    void setContentInset(const EdgeInsets& insets);

    // Held weakly; answers the calls of UIScrollViewDelegate it implements.
    Ref<Object> delegate() const { return delegate_.lock(); }
    void setDelegate(Object* delegate) { delegate_ = WeakRef<Object>(delegate); }

    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
    bool bounces() const { return bounces_; }
    void setBounces(bool bounces) { bounces_ = bounces; }
    bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
    void setAlwaysBounceHorizontal(bool bounce) { alwaysBounceHorizontal_ = bounce; }
    bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
    void setAlwaysBounceVertical(bool bounce) { alwaysBounceVertical_ = bounce; }
    bool isPagingEnabled() const { return pagingEnabled_; }
    void setPagingEnabled(bool paging) { pagingEnabled_ = paging; }
    double decelerationRate() const { return decelerationRate_; }
    // Kept within (0, 1).
    void setDecelerationRate(double rate);
    bool showsHorizontalScrollIndicator() const { return showsHorizontalScrollIndicator_; }
    void setShowsHorizontalScrollIndicator(bool shows) { showsHorizontalScrollIndicator_ = shows; }
    bool showsVerticalScrollIndicator() const { return showsVerticalScrollIndicator_; }
    void setShowsVerticalScrollIndicator(bool shows) { showsVerticalScrollIndicator_ = shows; }
    bool canCancelContentTouches() const { return canCancelContentTouches_; }
    void setCanCancelContentTouches(bool cancels) { canCancelContentTouches_ = cancels; }

    bool isDragging() const { return dragging_; }
    bool isDecelerating() const { return decelerating_; }

    // Whether a drag that started on the view may take its touch and scroll: the
    // installed policy's answer, else YES for anything but controls.
    virtual bool touchesShouldCancelInContentView(UIView* view);
    // The answer of every scroll view that does not override it; nullptr restores the
    // default. An application installs its own once at start-up.
    using TouchesShouldCancelPolicy = bool (*)(UIScrollView& scrollView, UIView* view);
    static void setTouchesShouldCancelPolicy(TouchesShouldCancelPolicy policy);

    void setBounds(const Rect& bounds) override;
    bool initWithCoder(NibDecoder& coder) override;

    // ---- for the drag recognizer ----
    bool canScrollHorizontally() const;
    bool canScrollVertically() const;
    void beginDragging();
    void dragBy(const Point& fingerDelta);
    // The finger's velocity in points per second.
    void endDragging(const Point& fingerVelocity);
    void stopMotion();

private:
    enum class Motion { None, Decelerating, Animating };
    void setUp();
    Point clampedOffset(const Point& offset) const;
    Point pageTarget(const Point& velocity) const;
    void startAnimation(const Point& target, bool asDeceleration);
    void startTimer();
    void tick();
    void finishMotion();
    template <class F>
    void tellDelegate(F call);

    Size contentSize_;
    EdgeInsets contentInset_;
    WeakRef<Object> delegate_;
    Ref<Timer> timer_;
    Motion motion_ = Motion::None;
    double motionStart_ = 0;
    Point startOffset_;
    Point targetOffset_;
    Point velocity_;  // content velocity at the start of a deceleration
    double decelerationRate_ = kDecelerationRateNormal;
    bool motionIsDeceleration_ = false;
    bool scrollEnabled_ = true;
    bool bounces_ = true;
    bool alwaysBounceHorizontal_ = false;
    bool alwaysBounceVertical_ = false;
    bool pagingEnabled_ = false;
    bool showsHorizontalScrollIndicator_ = true;
    bool showsVerticalScrollIndicator_ = true;
    bool canCancelContentTouches_ = true;
    bool dragging_ = false;
    bool decelerating_ = false;
};
