#include "vannic/framework/Promotions/PromotionViews.h"

#include <algorithm>

#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UIFont.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/Animation/Animator.h"
#include "vannic/framework/Promotions/PromotionManager.h"
#include "vannic/framework/Shell/AppDelegateBase.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/UIToolkit/DialogDecks.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"

BEGIN_METHODS(PromotionAdDialogView)
METHOD("initWithAdModel:", &PromotionAdDialogView::initWithAdModel)
METHOD("setTrackingType:", &PromotionAdDialogView::setTrackingType)
METHOD("mainButtonClicked:", &PromotionAdDialogView::mainButtonClicked)
METHOD("closeButtonTapped:", &PromotionAdDialogView::closeButtonTapped)
METHOD("showWithDelegate:", &PromotionAdDialogView::showWithDeckDelegate)
END_METHODS
BEGIN_METHODS(PromotionBarView)
METHOD("refresh", &PromotionBarView::refresh)
METHOD("actionButtonPressed:", &PromotionBarView::actionButtonPressed)
END_METHODS

BEGIN_METHODS(PromotionNewsIconView)
METHOD("refresh", &PromotionNewsIconView::refresh)
METHOD("promotionButtonTapped:", &PromotionNewsIconView::promotionButtonTapped)
METHOD("isShown", &PromotionNewsIconView::isShown)
END_METHODS

BEGIN_METHODS(PromotionAdSocialRowViewBase)
METHOD("actionButtonPressed", &PromotionAdSocialRowViewBase::actionButtonPressed)
METHOD("refresh", &PromotionAdSocialRowViewBase::refresh)
END_METHODS
DEFINE_CLASS(PromotionAdSocialRowView)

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
        // An ad naming no close picture keeps the interface file's cross.
        if (!ad.closeButtonImageUrl().trim().isEmpty()) closeButton_->setBackgroundImageUrl(ad.closeButtonImageUrl(), UIControl::StateNormal);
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

// ---- PromotionAdBarItem ----

void PromotionAdBarItem::executeTouchAction() {
    if (!dialogAd_ || !dialogAd_->isReady()) return;
    Ref<PromotionAdDialogView> view = make<PromotionAdDialogView>();
    view->initWithAdModel(dialogAd_);
    Ref<XibDialogDeck> deck = make<XibDialogDeck>();
    deck->addDialog(view);
    DialogDeckTracker::instance().show(deck);
}

// ---- PromotionBarView ----

void PromotionBarView::refresh() {
    lastRefresh_ = AppDelegateBase::absoluteTimeGetCurrent();
    if (!scrollView_) return;
    for (const Ref<UIView>& child : std::vector<Ref<UIView>>(scrollView_->subviews())) child->removeFromSuperview();
    if (tag() == 1) return;
    const Ref<Dictionary> ads = GameContextBase::instance().ads();
    const Ref<Dictionary> section = ads ? ads->objectForKey("bar").as<Dictionary>() : nullptr;
    ads_ = section ? section->objectForKey("ads").as<Array>() : nullptr;
    if (!ads_ || ads_->isEmpty()) {
        setHidden(true);
        return;
    }
    if (loadedView()) loadedView()->setFrame(makeRect(0, 0, frame().size.width, frame().size.height));
    double x = 0;
    for (size_t i = 0; i < ads_->count(); ++i) {
        Ref<PromotionAdBarItem> ad = ads_->objectAtIndex(i).as<PromotionAdBarItem>();
        // A negative width from the server lays the button out empty.
        const double width = ad ? std::max(0.0, static_cast<double>(ad->width())) : 0;
        Ref<Q7Button> button = make<Q7Button>();
        button->setFrame(makeRect(x, 0, width, kButtonHeight));
        if (ad && !ad->imageUrl().isEmpty()) button->setBackgroundImageUrl(ad->imageUrl(), UIControl::StateNormal);
        button->setTag(static_cast<long>(i));
        button->addTarget(this, "actionButtonPressed:", UIControl::TouchUpInside);
        scrollView_->addSubview(button.get());
        if (ad && ad->notificationBubble() >= 1 && ad->launchable()) {
            Ref<UIButton> bubble = UIButton::buttonWithType(0);
            bubble->setFrame(makeRect(x + width - 29, 0, 28, 20));
            bubble->setBackgroundImage(UIImage::imageNamed("message_bubble.png"), UIControl::StateNormal);
            bubble->setTitle(format("%d", ad->notificationBubble()), UIControl::StateNormal);
            if (UILabel* label = bubble->titleLabel()) {
                label->setFont(UIFont::fontWithName("Helvetica-Bold", 12));
                label->setTextAlignment(1);
            }
            bubble->setTitleEdgeInsets(EdgeInsets{-1, 2, 1, -2});
            scrollView_->addSubview(bubble.get());
        }
        x += width + 2;
    }
    scrollView_->setContentSize(Size{x, kButtonHeight});
    setHidden(false);
}

void PromotionBarView::actionButtonPressed(Object* sender) {
    if (AppDelegateBase::absoluteTimeGetCurrent() - lastRefresh_ <= 1.0) return;
    auto* button = dynamic_cast<UIView*>(sender);
    if (!button || !ads_ || button->tag() < 0 || static_cast<size_t>(button->tag()) >= ads_->count()) return;
    Ref<PromotionAdBarItem> ad = ads_->objectAtIndex(static_cast<size_t>(button->tag())).as<PromotionAdBarItem>();
    if (ad) ad->executeTouchAction();
}

// ---- PromotionNewsIconView ----

PromotionNewsIconView::~PromotionNewsIconView() {
    if (ad_ && ad_->delegate() == this) ad_->setDelegate(nullptr);
}

void PromotionNewsIconView::init() {
    XibView::init();
    if (promotionNotificationButton_ && promotionNotificationButton_->titleLabel())
        promotionNotificationButton_->titleLabel()->setTextAlignment(1);
    refresh();
}

void PromotionNewsIconView::dropGameDataList() {
    const Ref<Dictionary> ads = GameContextBase::instance().ads();
    Ref<Dictionary> section = ads ? ads->objectForKey("newsIcon").as<Dictionary>() : nullptr;
    if (section && section->isMutable()) section->removeObjectForKey("ads");
}

void PromotionNewsIconView::refresh() {
    if (!ad_) {
        if (!ads_ || ads_->isEmpty()) {
            const Ref<Dictionary> ads = GameContextBase::instance().ads();
            const Ref<Dictionary> section = ads ? ads->objectForKey("newsIcon").as<Dictionary>() : nullptr;
            const Ref<Array> list = section ? section->objectForKey("ads").as<Array>() : nullptr;
            ads_ = list ? list->mutableCopy() : Array::mutableArray();
            dropGameDataList();
        }
        Ref<PromotionAdNewsIcon> next;
        while (!next && !ads_->isEmpty()) {
            next = ads_->objectAtIndex(0).as<PromotionAdNewsIcon>();
            ads_->removeObjectAtIndex(0);
        }
        if (next) {
            ad_ = next;
            ad_->setDelegate(this);
            if (promotionImageView_) promotionImageView_->setImageUrl(ad_->imageUrl());
        }
        if (promotionButton_) promotionButton_->setHidden(!ad_);
        if (promotionImageView_) promotionImageView_->setHidden(!ad_);
    }
    if (promotionNotificationButton_) promotionNotificationButton_->setHidden(true);
}

void PromotionNewsIconView::promotionButtonTapped(Object*) {
    Ref<PromotionNewsIconView> keep(this);
    if (ad_ && ad_->dialogAd()) {
        Ref<PromotionAdDialogView> view = make<PromotionAdDialogView>();
        view->initWithAdModel(ad_->dialogAd());
        view->setTrackingType(2);
        Ref<XibDialogDeck> deck = make<XibDialogDeck>();
        deck->addDialog(view);
        DialogDeckTracker::instance().show(deck);
    }
    if (ad_ && ad_->delegate() == this) ad_->setDelegate(nullptr);
    ad_ = nullptr;
    dropGameDataList();
    refresh();
}

bool PromotionNewsIconView::isShown() { return ad_ && ad_->isReady(); }

void PromotionNewsIconView::promotionAdNewsIconIsReady() {
    if (delegate_) delegate_->promotionNewsIconViewIsReady();
}

// ---- PromotionAdSocialRowViewBase ----

namespace {
void shrinkTitleToFit(UIButton* button) {
    if (UILabel* label = button ? button->titleLabel() : nullptr) {
        label->setMinimumFontSize(10);
        label->setAdjustsFontSizeToFitWidth(true);
    }
}
}  // namespace

void PromotionAdSocialRowViewBase::init() {
    XibView::init();
    refresh();
}

void PromotionAdSocialRowViewBase::setupWithObject(const Ref<PromotionAdSocialRow>& row) {
    promotionRow_ = row;
    shrinkTitleToFit(actionButton_.get());
    refresh();
}

void PromotionAdSocialRowViewBase::refresh() {
    UIView* model = modelRow();
    if (!promotionRow_ || !model) return;
    const PromotionAdSocialRow& row = *promotionRow_;
    PromotionManager::instance().trackXpromoImpressionType(5, row.appId());
    if (actionButton_) actionButton_->setTitle(row.actionButtonText(), UIControl::StateNormal);
    if (descriptionLabel_) {
        descriptionLabel_->setText(row.description());
        // Unlike the ad dialog, full intensity is 255 here.
        descriptionLabel_->setTextColor(UIColor::colorWithRed(row.textR() / 255.0f, row.textG() / 255.0f, row.textB() / 255.0f, row.textA() / 255.0f));
    }
    if (iconImageView_) iconImageView_->setImageUrl(row.iconImageUrl());
    layOutLikeModelRow(*model);
}

void PromotionAdSocialRowViewBase::layOutLikeModelRow(UIView& model) {
    if (auto* background = valueForKey(model, "backgroundImage").ptr<UIImageView>(); background && backgroundImageView_) {
        backgroundImageView_->setFrame(background->frame());
        backgroundImageView_->setImage(background->image());
    }
    if (auto* visit = valueForKey(model, "visitButton").ptr<UIView>(); visit && actionButton_) {
        actionButton_->setFrame(visit->frame());
        shrinkTitleToFit(actionButton_.get());
    }
    if (auto* avatar = valueForKey(model, "avatarImageView").ptr<UIView>(); avatar && iconImageView_) iconImageView_->setFrame(avatar->frame());
    if (separatorImageView_) separatorImageView_->setHidden(true);
}

void PromotionAdSocialRowViewBase::actionButtonPressed() {
    Ref<PromotionAdSocialRowViewBase> keep(this);
    if (promotionRow_) promotionRow_->executeTouchAction();
}

UIView* PromotionAdSocialRowView::modelRow() {
    static Ref<XibView> shared;
    if (!shared) {
        const ClassInfo* cls = ClassRegistry::classNamed(kModelRowClass);
        shared = cls ? cast<XibView>(cls->createInstance()) : nullptr;
        if (shared) shared->init();
    }
    return shared.get();
}
