#pragma once
// The views that put promotion ads on screen. Impressions and clicks of tracked dialogs
// are reported through the promotion manager. Main thread only.

#include "vannic/framework/Promotions/PromotionAds.h"
#include "vannic/framework/UIToolkit/GlazeLabel.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/Q7Button.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

#define PROMOTION_AD_DIALOG_VIEW_FIELDS(F)                      \
    F(Ref<Q7Button>, closeButton, setCloseButton)               \
    F(Ref<UIView>, dynamicPositionView, setDynamicPositionView) \
    F(Ref<UIButton>, fullDialogButton, setFullDialogButton)     \
    F(Ref<Q7ImageView>, imageView, setImageView)                \
    F(Ref<GlazeLabel>, labelView, setLabelView)                 \
    F(Ref<Q7Button>, mainButton, setMainButton)                 \
    F(Ref<PromotionAdDialog>, model, setModel)                  \
    F(int32_t, trackingType, setTrackingType)

class PromotionAdDialogView : public XibDialogView {
    DECLARE_MODEL(PromotionAdDialogView, XibDialogView, PROMOTION_AD_DIALOG_VIEW_FIELDS)
public:
    PromotionAdDialogView() = default;
    // Loads the dialog for the ad, untracked; trackers set the type afterwards.
    Ref<Object> initWithAdModel(const Ref<PromotionAdDialog>& ad);
    void refresh() override;
    void viewWillAppear() override;
    void mainButtonClicked(Object* sender);
    void closeButtonTapped(Object* sender) { dismissed(sender); }
    bool allowIPadScaling() const override { return false; }
};
