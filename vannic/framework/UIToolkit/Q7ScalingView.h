#pragma once
// A container that rescales the interface-file view tree inside it once, in its first
// drawing, by C_SCALING_FACTOR (or its delegate's factor), following each view's
// autoresizing mask: flexible sizes grow into the scaled margins, fixed ones scale, views
// free on both sides keep their relative centre. While the factor is above 1 every view of
// the tree remembers the frame its interface file gave it. Toolkit labels and buttons scale
// their fonts and insets; sliced buttons re-slice their backgrounds. Main thread only.

#include "base/platform/ui/UIView.h"

// Views whose subviews must keep their size.
class Q7ScalingViewProtocol {
public:
    virtual bool shouldScaleSubviews() const = 0;

protected:
    ~Q7ScalingViewProtocol() = default;
};

class Q7ScalingView : public UIView {
    DECLARE_CLASS(Q7ScalingView, UIView)
public:
    bool initWithCoder(NibDecoder& coder) override;
    // Remembers the frame of the view and of all its descendants (only while the factor is
    // above 1).
    static void setupSubviewRecursively(UIView* view);
    // The one scaling pass; draws nothing.
    void drawRect(const Rect& rect) override;
    // The view's descendants, parents before their children; nothing while the configured
    // factor is 1 or below, for buttons and text views, or for views that refuse.
    static void scaleSubviewsWithView(UIView* view, float factor);
    static void scaleView(UIView* view, float factor);
    // Every descendant gets the scaled frame of its current frame, depth first; a layout
    // scaled up already moves to its scaled origin and keeps its contents, and its size
    // unless code changed it since.
    static void scaleFrameForSubviewsOfView(UIView* view);
    // A phone layout scaled up whole by the configured factor: the view's size, its
    // descendants' frames, its texts and its buttons' pictures, its masks left out of it. A layout holding a
    // scaling view of its own has only its size scaled; that view scales the rest. Once:
    // the view is marked scaled up with the size it took, and a second call, or a walk over
    // a tree holding it, leaves its contents as they are.
    static void scaleUpLayout(UIView& view);
    // scaleUpLayout on a tablet for a phone file's layout (one no wider than the widest
    // phone's); nothing elsewhere, at a factor of 1 or below, or for a tablet's own file.
    // Answers whether the layout is scaled up now.
    static bool scaleUpPhoneLayoutForTablet(UIView& view);
    static void markScaledUp(UIView& view);
    static bool isScaledUp(const UIView& view);

    // Not kept. It may answer "scalingFactor" (a float replacing the configured one) and
    // "onQ7ScalingViewLayoutComplete" (told after the pass).
    Ref<Object> delegate() const { return delegate_.lock(); }
    void setDelegate(Object* delegate) { delegate_ = WeakRef<Object>(delegate); }
    bool hasQ7ScalingViewLayoutComplete() const { return complete_; }
    void setHasQ7ScalingViewLayoutComplete(bool complete) { complete_ = complete; }

private:
    WeakRef<Object> delegate_;
    bool complete_ = false;
};
