#include "vannic/framework/StoreDialogs/RedeemDialogs.h"

#include <cmath>

#include "base/PAL/StringFormats.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/UIToolkit/ConfirmDialogs.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"
#include "vannic/framework/UIToolkit/DialogServices.h"
#include "vannic/framework/StoreDialogs/OfferDialogText.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

BEGIN_METHODS(LimitedTimeItemDialogView)
METHOD("initWithLimitedTimeItemNotice:", &LimitedTimeItemDialogView::initWithLimitedTimeItemNotice)
METHOD("buyButtonTapped:", &LimitedTimeItemDialogView::buyButtonTapped)
METHOD("viewInShopButtonPressed:", &LimitedTimeItemDialogView::viewInShopButtonPressed)
METHOD("playTapSound:", &LimitedTimeItemDialogView::playTapSound)
END_METHODS

BEGIN_METHODS(RedeemDialogView)
CLASS_METHOD("viewWithDictionary:", &RedeemDialogView::viewWithDictionary)
METHOD("initWithHeaderLabel:image:description:offerTitle:offerDescription:action:buttonImage:cashNeeded:cashToBePurchased:"
       "favorsNeeded:currencyIcon:",
       &RedeemDialogView::initWithHeaderLabel)
METHOD("mainButtonClicked:", &RedeemDialogView::mainButtonClicked)
METHOD("closeButtonClicked:", &RedeemDialogView::closeButtonClicked)
END_METHODS

using namespace OfferDialogText;

namespace {

constexpr unsigned kBothStates[] = {UIControl::StateNormal, UIControl::StateSelected};

// The close button and background of the board, and its seasonal decorations.
void applyRedeemBoardArt(UIButton* closeButton, UIImageView* background, const Array* seasonalOverlays) {
    DialogServices& services = DialogServices::instance();
    if (closeButton)
        closeButton->setBackgroundImage(UIImage::imageNamed(services.stringWithBoardPrefix("close_button.png")), UIControl::StateNormal);
    if (background) background->setImage(UIImage::imageNamed(services.stringWithBoardPrefix("dialog_backgr_small.png")));
    showSeasonalOverlaysOnlyOnFirstBoardVersion(seasonalOverlays);
}

}  // namespace

// ---------------------------------------------------------------- limited-time item

Ref<Object> LimitedTimeItemDialogView::initWithLimitedTimeItemNotice(const Ref<LimitedTimeItemNoticeBase>& notice) {
    XibDialogView::init();
    notice_ = notice;
    if (timerView_ && notice) timerView_->setupWithEndTime(notice->expiredTime());
    Ref<ItemBase> item = ItemBase::loadById(notice ? notice->itemId() : 0);
    const String details = notice ? notice->details() : String("");
    setViewHidden(gemView_.get(), true);
    setViewHidden(coinView_.get(), true);
    const int64_t favorCost = item ? item->favorCost() : 0;
    if (favorCost < 1) {
        setViewHidden(coinView_.get(), false);
        setLabelText(coinCostLabel_.get(), StringFormats::stringWithAmount(item ? item->cost() : 0));
        setLabelText(coinDetailLabel_.get(), details);
    } else {
        setViewHidden(gemView_.get(), false);
        setLabelText(gemCostLabel_.get(), StringFormats::stringWithAmount(favorCost));
        setLabelText(gemDetailLabel_.get(), details);
    }
    setViewHidden(buyButton_.get(), true);
    setViewHidden(viewInShopButton_.get(), false);
    if (itemImageView_ && item) itemImageView_->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(item->imagePath()));
    setLabelText(itemNameLabel_.get(), item ? item->name() : String(""));
    applyRedeemBoardArt(closeButton_.get(), dynamicBgImageView().get(), seasonalOverlays_.get());
    return Ref<Object>(this);
}

void LimitedTimeItemDialogView::viewInShopButtonPressed(Object*) {
    if (alreadyDismissed()) return;
    Ref<ItemBase> item = ItemBase::loadById(notice_ ? notice_->itemId() : 0);
    if (!item) return;
    Ref<LimitedTimeItemDialogView> keep(this);
    performSelector(CallCenter::getInstanceOfViewController("GameViewController").get(), "goToMarketWithCategory:subcategory:itemId:",
                    {Value(item->category()), Value(item->subcategory()), Value(static_cast<int32_t>(item->id()))});
    // The shop it leads to is the player's to use: the offer no longer covers it.
    dismissed(nullptr);
}

void LimitedTimeItemDialogView::buyButtonTapped(Object*) {
    if (alreadyDismissed() || !notice_) return;
    Ref<LimitedTimeItemDialogView> keep(this);
    DialogManagerBase::instance().buyItem(notice_->itemId());
    dismissed(nullptr);
}

void LimitedTimeItemDialogView::dismissedWithInfo(const Value& info, Object* sender) {
    if (timerView_) timerView_->reset();
    XibDialogView::dismissedWithInfo(info, sender);
}

// ---------------------------------------------------------------- redeem

Ref<RedeemDialogView> RedeemDialogView::viewWithDictionary(const Ref<Dictionary>& dictionary) {
    const Dictionary* d = dictionary.get();
    Ref<RedeemDialogView> dialog = make<RedeemDialogView>();
    dialog->initWithHeaderLabel(dictionaryText(d, "title"), dictionaryText(d, "headerImage"), dictionaryText(d, "description"), dictionaryText(d, "offerTitle"),
                                dictionaryText(d, "offerDescription"), dictionaryText(d, "action"), dictionaryText(d, "buttonImage"),
                                dictionaryText(d, "cashNeeded"), dictionaryText(d, "cashToBePurchased"), dictionaryText(d, "favorsNeeded"),
                                dictionaryText(d, "currencyIcon"));
    return dialog;
}

Ref<Object> RedeemDialogView::initWithHeaderLabel(const String& title, const String& headerImage, const String& description,
                                                  const String& offerTitle, const String& offerDescription, const String& action,
                                                  const String& buttonImage, const String& cashNeeded,
                                                  const String& cashToBePurchased, const String& favorsNeeded,
                                                  const String& currencyIcon) {
    initWithHeaderImage(headerImage, description, offerTitle, offerDescription, action, buttonImage, cashNeeded, cashToBePurchased,
                        favorsNeeded, currencyIcon);
    if (headerLabelView_) headerLabelView_->setText(title.isNil() ? String("") : title);
    return Ref<Object>(this);
}

Ref<Object> RedeemDialogView::initWithHeaderImage(const String& headerImage, const String& description, const String& offerTitle,
                                                  const String& offerDescription, const String& action, const String& buttonImage,
                                                  const String& cashNeeded, const String& cashToBePurchased,
                                                  const String& favorsNeeded, const String& currencyIcon) {
    XibDialogView::init();
    if (headerImageView_ && !headerImage.isEmpty()) headerImageView_->setImage(UIImage::nonCachedImageNamed(headerImage));
    setLabelText(descriptionLabel_.get(), description.isNil() ? String("") : description);
    setLabelText(offerTitleLabel_.get(), offerTitle.isNil() ? String("") : offerTitle);
    setLabelText(offerDescriptionLabel_.get(), offerDescription.isNil() ? String("") : offerDescription);
    action_ = action.isNil() ? String("") : action;
    if (!buttonImage.isEmpty()) applyButtonLook(buttonImage);
    if (mainButton_ && offerTitle.isEmpty() && offerDescription.isEmpty()) {
        if (UIView* parent = mainButton_->superview()) {
            Rect frame = mainButton_->frame();
            frame.origin.x = std::trunc((parent->frame().size.width - frame.size.width) / 2);
            mainButton_->setFrame(frame);
        }
    }
    UIImageView* background = dynamicBgImageView().get();
    UIButton* close = dynamicCloseButton().get();
    if (!cashNeeded.isNil()) {
        setViewHidden(newCashView_.get(), false);
        setLabelText(cashNeededLabel_.get(), cashNeeded);
        setLabelText(cashToBePurchasedLabel_.get(), cashToBePurchased.isNil() ? String("") : cashToBePurchased);
        setLabelText(favorsNeededLabel_.get(), favorsNeeded.isNil() ? String("") : favorsNeeded);
        background = cashDialogBackgroundImageView_.get();
        // The coins panel brings its own close: the standard one beside it would be a second X.
        if (cashCloseButton_ && close && close != cashCloseButton_.get()) setViewHidden(close, true);
        close = cashCloseButton_.get();
    } else {
        setViewHidden(newCashView_.get(), true);
    }
    applyRedeemBoardArt(close, background, seasonalOverlays_.get());
    if (!currencyIcon.isEmpty()) {
        for (UIImageView* icon : {currencyMissingIcon_.get(), currencyToBuyIcon_.get()})
            if (icon) icon->setImage(UIImage::nonCachedImageNamed(currencyIcon));
    }
    return Ref<Object>(this);
}

void RedeemDialogView::applyButtonLook(const String& buttonImage) {
    if (!mainButton_) return;
    // Only these three forms are understood; the text is never run as a call.
    if (Ref<UIImage> picture = UIImage::nonCachedImageNamed(buttonImage)) {
        for (unsigned state : kBothStates) mainButton_->setBackgroundImage(picture, state);
        return;
    }
    const std::string text = buttonImage.str();
    static constexpr std::string_view kTitle = "setTitle:";
    static constexpr std::string_view kTitleAndImage = "setTitleAndImage:";
    if (text.starts_with(kTitle)) {
        for (unsigned state : kBothStates) mainButton_->setTitle(String(text.substr(kTitle.size())), state);
        return;
    }
    if (!text.starts_with(kTitleAndImage)) return;
    const std::string rest = text.substr(kTitleAndImage.size());
    const size_t cut = rest.find(';');
    // Without ";" there is no image: the button takes the title alone.
    if (cut != std::string::npos) {
        Ref<UIImage> picture = UIImage::nonCachedImageNamed(String(rest.substr(cut + 1)));
        for (unsigned state : kBothStates) mainButton_->setBackgroundImage(picture, state);
        mainButton_->setImage(picture, UIControl::StateSelected);
    }
    for (unsigned state : kBothStates) mainButton_->setTitle(String(rest.substr(0, cut)), state);
}

void RedeemDialogView::mainButtonClicked(Object*) {
    if (alreadyDismissed()) return;
    Ref<RedeemDialogView> keep(this);
    if (!action_.isEmpty() && !DialogManagerBase::instance().handleAction(action_)) return;
    dismissed(nullptr);
}

void RedeemDialogView::closeButtonClicked(Object*) { ViewUtilOverlays::dismissOverlay(this); }
