#pragma once
// The views that show notices: the web page of a mandatory notice, the free-form
// announcement, an active-notice slot of the main game screen, and the daily bonus after
// log-in. Actions written in notices run only through the dialog manager. Main thread only.

#include "base/platform/foundation/Array.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UIWebView.h"
#include "vannic/framework/Notices/AnnouncementNotice.h"
#include "vannic/framework/UIToolkit/GlazeLabel.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/Q7Button.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"



#define MANDATORY_DIALOG_VIEW_FIELDS(F)         \
    F(Ref<UIWebView>, webView, setWebView)      \
    F(Ref<UIButton>, button, setButton)         \
    F(Ref<Array>, seasonalOverlays, setSeasonalOverlays)

class MandatoryDialogView : public XibDialogView, public UIWebViewDelegate {
    DECLARE_MODEL(MandatoryDialogView, XibDialogView, MANDATORY_DIALOG_VIEW_FIELDS)
public:
    MandatoryDialogView() = default;
    // The dialog itself, for callers that make it by name.
    Ref<Object> initWithMandatoryNotice(const Ref<MandatoryNotice>& notice);
    void buttonPressed(Object* sender);

    // "/delegate" links stay on the page; their "goToAppId" opens that app's store page.
    bool webViewShouldStartLoadWithRequest(UIWebView& webView, const String& url, long navigationType) override;
    // "a=1&b&c=%20" -> {a: "1", c: " "}; a part without "=" is skipped, a bad escape kept raw.
    static Ref<Dictionary> parseQuery(const String& query);
    // The store's web page of the app id; nil unless the id is a plain number.
    static String appStoreUrlForAppId(const String& appId);
};

#define ANNOUNCEMENT_DIALOG_VIEW_FIELDS(F)                      \
    F(Ref<UIView>, dynamicPositionView, setDynamicPositionView) \
    F(Ref<Q7ImageView>, imageView, setImageView)                \
    F(Ref<GlazeLabel>, labelView, setLabelView)                 \
    F(Ref<Q7Button>, mainButton, setMainButton)                 \
    F(Ref<Q7Button>, closeButton, setCloseButton)               \
    F(Ref<UIButton>, fullDialogButton, setFullDialogButton)

class AnnouncementDialogView : public XibDialogView {
    DECLARE_MODEL(AnnouncementDialogView, XibDialogView, ANNOUNCEMENT_DIALOG_VIEW_FIELDS)
public:
    AnnouncementDialogView() = default;
    Ref<Object> initWithAnnouncementNotice(const Ref<AnnouncementNotice>& notice);
    void refresh() override;

    void mainButtonClicked(Object* sender);
    void closeButtonTapped(Object* sender) { dismissed(sender); }
    void backPressed() override;
    void dismissedWithInfo(const Value& info, Object* sender) override;
    void viewDidAppear() override;
    void playTapSound(Object* sender) { XibView::playTapSound(); }

    const Ref<AnnouncementNotice>& notice() const { return notice_; }

    // [red, green, blue, alpha]: the first three 0-255, alpha 0-1; nil unless four numbers.
    static Ref<UIColor> colorFromArray(const Value& components);

private:
    void styleLabelFromInfo(const Dictionary& info);
    Ref<AnnouncementNotice> notice_;
};

#define ACTIVE_NOTICE_ITEM_VIEW_FIELDS(F)           \
    F(Ref<Q7Button>, actionButton, setActionButton) \
    F(Ref<Q7Label>, headerLabel, setHeaderLabel)

class ActiveNoticeItemView : public XibView {
    DECLARE_MODEL(ActiveNoticeItemView, XibView, ACTIVE_NOTICE_ITEM_VIEW_FIELDS)
public:
    ActiveNoticeItemView() = default;
    static bool canDisplayWithNotice(const Ref<DisplayNotice>& notice);
    bool displayWithNotice(const Ref<DisplayNotice>& notice);
    const Ref<DisplayNotice>& activeNotice() const { return activeNotice_; }
    void setActiveNotice(const Ref<DisplayNotice>& notice) { activeNotice_ = notice; }

    void actionButtonHighlight(Object* sender);
    void actionButtonUnhighlight(Object* sender);
    void actionButtonTapped(Object* sender);

private:
    Ref<DisplayNotice> activeNotice_;
};

#define DAILY_BONUS_VIEW_FIELDS(F)                                \
    F(Ref<UIImageView>, bonusIcon, setBonusIcon)                  \
    F(Ref<UILabel>, bonusLabel, setBonusLabel)                    \
    F(Ref<UILabel>, baseBonusLabel, setBaseBonusLabel)            \
    F(Ref<UIView>, coinsView, setCoinsView)                       \
    F(Ref<UILabel>, textLabel, setTextLabel)                      \
    F(Ref<UIImageView>, day1ImageView, setDay1ImageView)          \
    F(Ref<UIImageView>, day2ImageView, setDay2ImageView)          \
    F(Ref<UIImageView>, day3ImageView, setDay3ImageView)          \
    F(Ref<UIImageView>, day4ImageView, setDay4ImageView)          \
    F(Ref<UIImageView>, day5ImageView, setDay5ImageView)          \
    F(Ref<UIImageView>, ratingBackgrImageView, setRatingBackgrImageView) \
    F(Ref<UIImageView>, ratingBarImageView, setRatingBarImageView)

class DailyBonusView : public XibDialogView {
    DECLARE_MODEL(DailyBonusView, XibDialogView, DAILY_BONUS_VIEW_FIELDS)
public:
    DailyBonusView() = default;
    // The log-in info answers "baseBonusCash", "bonusCash" and "dailyBonusCount".
    Ref<Object> initWithLoginInfo(const Ref<Object>& loginInfo);
    void closeButtonTapped(Object* sender) { dismissed(sender); }

    // The picture of day d (1-4) for a count of n.
    static const char* dayPictureName(int day, int count);
};
