#include "vannic/framework/Promotions/PromotionViews.h"

#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/Animation/Animator.h"
#include "vannic/framework/Promotions/PromotionManager.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"

BEGIN_METHODS(PromotionAdDialogView)
METHOD("initWithAdModel:", &PromotionAdDialogView::initWithAdModel)
METHOD("setTrackingType:", &PromotionAdDialogView::setTrackingType)
METHOD("mainButtonClicked:", &PromotionAdDialogView::mainButtonClicked)
METHOD("closeButtonTapped:", &PromotionAdDialogView::closeButtonTapped)
END_METHODS

// ---- PromotionAdDialogView ----

Ref<Object> PromotionAdDialogView::initWithAdModel(const Ref<PromotionAdDialog>& ad) {
    init();
    model_ = ad;
    trackingType_ = 0;
    refresh();
    return Ref<Object>(this);
}

void PromotionAdDialogView::refresh() {
    if (!model_) return;
    PromotionAdDialog& ad = *model_;
    if (!ad.isReady()) {
        // The readiness test has asked for the pictures; a later pass shows the ad.
        dismissed(nullptr);
        return;
    }
    const Rect whole = makeRect(0, 0, ad.width(), ad.height());
    if (dynamicPositionView_) {
        dynamicPositionView_->setFrame(whole);
        ViewArrangement::centerInSuperview(*dynamicPositionView_);
    }
    if (ad.backgroundImageUrl().isEmpty()) {
        dismissed(nullptr);
    } else if (imageView_) {
        imageView_->setHidden(false);
        imageView_->setImageUrl(ad.backgroundImageUrl());
        imageView_->setFrame(whole);
    }
    if (labelView_) {
        labelView_->setText(ad.text());
        // Components are scaled by 1/256, so 255 is just short of full intensity.
        labelView_->setTextColor(UIColor::colorWithRed(ad.textR() / 256.0f, ad.textG() / 256.0f, ad.textB() / 256.0f, ad.textA() / 256.0f));
        labelView_->setFrame(makeRect(ad.textX(), ad.textY(), ad.textW(), ad.textH()));
    }
    if (closeButton_) {
        closeButton_->setHidden(false);
        closeButton_->setBackgroundImageUrl(ad.closeButtonImageUrl(), UIControl::StateNormal);
        closeButton_->setFrame(makeRect(ad.closeX(), ad.closeY(), ad.closeW(), ad.closeH()));
        if (ad.closeDelay() > 0) {
            closeButton_->setAlpha(0);
            Animator::animator()->delay(ad.closeDelay()).durate(0.5).fade(0, 1).animateOn(closeButton_.get());
        } else {
            closeButton_->setAlpha(1);
        }
    }
    if (mainButton_) mainButton_->setFrame(makeRect(ad.buttonX(), ad.buttonY(), ad.buttonW(), ad.buttonH()));
    if (fullDialogButton_) {
        fullDialogButton_->setFrame(whole);
        fullDialogButton_->setHidden(!ad.isScreenTappable());
    }
}

void PromotionAdDialogView::viewWillAppear() {
    XibDialogView::viewWillAppear();
    if (trackingType_ != 0 && model_) PromotionManager::instance().trackXpromoImpressionType(trackingType_, model_->appId());
}

void PromotionAdDialogView::mainButtonClicked(Object* sender) {
    Ref<PromotionAdDialogView> keep(this);
    if (model_) {
        if (trackingType_ != 0) PromotionManager::instance().trackInstallClicked(model_->appId());
        model_->executeTouchAction();
    }
    dismissed(sender);
}
