#pragma once
// Two picture progress bars. The component bar reveals its fill through a clipping view
// whose width follows the value and shows the value in percent; animated, a
// half-transparent copy of the fill stands at the new length at once while the fill
// slides there in 0.5 s. The vertical bar reveals its picture from the bottom up by
// moving a mask picture, over 1.5 s. Main thread only.

#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"

#define PROGRESS_BAR_COMPONENT_VIEW_FIELDS(F)                \
    F(Ref<UIImageView>, fillImageView, setFillImageView)     \
    F(Ref<UIImageView>, fillBgImageView, setFillBgImageView) \
    F(Ref<UILabel>, label, setLabel)                         \
    F(Ref<UIView>, mask, setMask)                            \
    F(Ref<UIView>, fillShadowMask, setFillShadowMask)        \
    F(Ref<UIImageView>, fillShadowView, setFillShadowView)

class ProgressBarComponentView : public UIView {
    DECLARE_MODEL(ProgressBarComponentView, UIView, PROGRESS_BAR_COMPONENT_VIEW_FIELDS)
public:
    static constexpr double kSlideDuration = 0.5;
    static constexpr double kShadowAlpha = 0.5;

    using UIView::UIView;
    // The fill moves into its clipping view and hides until the first value.
    void awakeFromNib() override;
    void createMask();
    void createFillShadowMask();
    void createFillShadowView();

    void fillBar(float value) { fillBar(value, false); }
    // The value is clamped to 0..1.
    void fillBar(float value, bool animated);
};

class AnimatedVerticalProgressBar : public UIImageView {
    DECLARE_CLASS(AnimatedVerticalProgressBar, UIImageView)
public:
    static constexpr double kMoveDuration = 1.5;

    using UIImageView::UIImageView;
    // Pictures by name; the mask starts one height down (nothing shows).
    void setUpProgressBarWithFillImage(const String& fillImage, const String& maskImage);
    void setPercentFilled(float fraction) { setPercentFilled(fraction, false); }
    // Reversed, the mask moves up instead of down as the fraction grows.
    void setPercentFilled(float fraction, bool reverse) { refreshVerticalProgressBarWithPercentFilled(fraction, reverse); }
    void refreshVerticalProgressBarWithPercentFilled(float fraction, bool reverse);
    void animateVerticalProgressBarWithPercentFilled(float fraction, bool reverse);
};
