#pragma once
// Two offers beside the sales: a market item offered for a limited time, with its price
// and a countdown, that leads to the item in the market; and the redeem offer that the
// server or the game describes by a dictionary (most often coins the player lacks, bought
// for premium currency), whose main button runs a dialog action through the dialog
// manager and stays open when the manager refuses it. Main thread only.

#include "base/platform/foundation/Array.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Notices/DisplayNotice.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/Q7Label.h"
#include "vannic/framework/UIToolkit/TimerView.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

#define LIMITED_TIME_ITEM_DIALOG_VIEW_FIELDS(F)                      \
    F(Ref<LimitedTimeItemNoticeBase>, notice, setNotice)             \
    F(Ref<TimerView>, timerView, setTimerView)                       \
    F(Ref<UILabel>, itemNameLabel, setItemNameLabel)                 \
    F(Ref<Q7ImageView>, itemImageView, setItemImageView)             \
    F(Ref<UIButton>, buyButton, setBuyButton)                        \
    F(Ref<UIButton>, viewInShopButton, setViewInShopButton)          \
    F(Ref<UIButton>, closeButton, setCloseButton)                    \
    F(Ref<UIView>, gemView, setGemView)                              \
    F(Ref<UILabel>, gemCostLabel, setGemCostLabel)                   \
    F(Ref<UILabel>, gemDetailLabel, setGemDetailLabel)               \
    F(Ref<UIView>, coinView, setCoinView)                            \
    F(Ref<UILabel>, coinCostLabel, setCoinCostLabel)                 \
    F(Ref<UILabel>, coinDetailLabel, setCoinDetailLabel)             \
    F(Ref<Array>, seasonalOverlays, setSeasonalOverlays)

class LimitedTimeItemDialogView : public XibDialogView {
    DECLARE_MODEL(LimitedTimeItemDialogView, XibDialogView, LIMITED_TIME_ITEM_DIALOG_VIEW_FIELDS)
public:
    Ref<Object> initWithLimitedTimeItemNotice(const Ref<LimitedTimeItemNoticeBase>& notice);
    void buyButtonTapped(Object* sender = nullptr);
    void viewInShopButtonPressed(Object* sender = nullptr);
    void playTapSound(Object* sender) { XibView::playTapSound(); }
    void dismissedWithInfo(const Value& info, Object* sender) override;
};

#define REDEEM_DIALOG_VIEW_FIELDS(F)                                          \
    F(Ref<UIImageView>, headerImageView, setHeaderImageView)                  \
    F(Ref<Q7Label>, headerLabelView, setHeaderLabelView)                      \
    F(Ref<Q7Label>, cashHeaderLabelView, setCashHeaderLabelView)              \
    F(Ref<UILabel>, descriptionLabel, setDescriptionLabel)                    \
    F(Ref<UILabel>, offerTitleLabel, setOfferTitleLabel)                      \
    F(Ref<UILabel>, offerDescriptionLabel, setOfferDescriptionLabel)          \
    F(Ref<UIButton>, mainButton, setMainButton)                               \
    F(Ref<UIButton>, closeButton, setCloseButton)                             \
    F(Ref<UIImageView>, costImageView, setCostImageView)                      \
    F(Ref<UIView>, newCashView, setNewCashView)                               \
    F(Ref<UILabel>, cashNeededLabel, setCashNeededLabel)                      \
    F(Ref<UILabel>, cashToBePurchasedLabel, setCashToBePurchasedLabel)        \
    F(Ref<UILabel>, favorsNeededLabel, setFavorsNeededLabel)                  \
    F(Ref<UIImageView>, cashDialogBackgroundImageView, setCashDialogBackgroundImageView) \
    F(Ref<UIButton>, cashCloseButton, setCashCloseButton)                     \
    F(Ref<Array>, seasonalOverlays, setSeasonalOverlays)                      \
    F(Ref<UIImageView>, currencyMissingIcon, setCurrencyMissingIcon)          \
    F(Ref<UIImageView>, currencyToBuyIcon, setCurrencyToBuyIcon)

class RedeemDialogView : public XibDialogView {
    DECLARE_MODEL(RedeemDialogView, XibDialogView, REDEEM_DIALOG_VIEW_FIELDS)
public:
    // The eleven texts of the dictionary; a key that is absent or holds no text is nil.
    static Ref<RedeemDialogView> viewWithDictionary(const Ref<Dictionary>& dictionary);
    Ref<Object> initWithHeaderLabel(const String& title, const String& headerImage, const String& description,
                                    const String& offerTitle, const String& offerDescription, const String& action,
                                    const String& buttonImage, const String& cashNeeded, const String& cashToBePurchased,
                                    const String& favorsNeeded, const String& currencyIcon);
    Ref<Object> initWithHeaderImage(const String& headerImage, const String& description, const String& offerTitle,
                                    const String& offerDescription, const String& action, const String& buttonImage,
                                    const String& cashNeeded, const String& cashToBePurchased, const String& favorsNeeded,
                                    const String& currencyIcon);
    const String& action() const { return action_; }

    void mainButtonClicked(Object* sender = nullptr);
    void closeButtonClicked(Object* sender = nullptr);

private:
    void applyButtonLook(const String& buttonImage);
    String action_;
};
