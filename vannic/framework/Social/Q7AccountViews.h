#pragma once
// The maker-account screens' base and the small views inside them. Every account screen
// is a Q7AccountSharedView: sized by its own factor (1.2 on tablets), flush with the right
// edge of the screen, its panel under a 35-point title strip; it comes on as an overlay,
// popped in or slid in from the right, and a slide-out reports its dismissal once, when the
// slide has finished. Scripted players follow the screens by the lines "dialog: CLASS
// shown" and "dialog: CLASS closed". Texts come from the account texts (AccountTexts.h).
// Main thread only.

#include <functional>

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UIScrollView.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/UIToolkit/XibView.h"

#define Q7_ACCOUNT_SHARED_VIEW_FIELDS(F)                \
    F(Ref<UIView>, bgView, setBgView)                   \
    F(Ref<UILabel>, dialogTitleLabel, setDialogTitleLabel) \
    F(float, q7AccountScalingFactor, setQ7AccountScalingFactor)

class Q7AccountSharedView : public XibView {
    DECLARE_MODEL(Q7AccountSharedView, XibView, Q7_ACCOUNT_SHARED_VIEW_FIELDS)
public:
    static constexpr double kSlideSeconds = 0.5;
    static constexpr double kTitleHeight = 35;

    Q7AccountSharedView() = default;
    ~Q7AccountSharedView() override;
    // Loads the interface file, then sizes the screen for the device.
    void init() override;
    void setupScreenSize();
    bool allowIPadScaling() const override { return false; }

    // Overlay forms: popped in (scale) or faded in, and their way off.
    void showAsOverlay(bool scalePopIn);
    void dismissAsOverlay();
    void slideInView();
    void slideOutView();
    void dismissedSlideAnimationDidStop(bool finished);

    // Each screen's own way of leaving.
    virtual void hideView() {}
    void backPressed() override { hideView(); }

    bool onScreen() const { return onScreen_; }

protected:
    // Heard until the screen leaves (or goes).
    void observe(const char* name, std::function<void(const Notification&)> handler);
    void stopObserving(const char* name);
    void setTitleKey(const char* key);

private:
    void noteShown();
    void noteClosed();
    bool onScreen_ = false;
    bool slideOutReported_ = false;
};

#define Q7_ACCOUNT_GAME_ITEM_VIEW_FIELDS(F)               \
    F(Ref<Q7ImageView>, appIconImage, setAppIconImage)    \
    F(Ref<UILabel>, gameLevelLabel, setGameLevelLabel)

// One game of an account: its icon and the account's level there.
class Q7AccountGameItemView : public XibView {
    DECLARE_MODEL(Q7AccountGameItemView, XibView, Q7_ACCOUNT_GAME_ITEM_VIEW_FIELDS)
public:
    Q7AccountGameItemView() = default;
    // Icons load only from http and https addresses.
    void setupWithGameInfo(const Ref<Dictionary>& game);
    bool allowIPadScaling() const override { return false; }
};

#define Q7_ACCOUNT_SELECTION_ITEM_VIEW_FIELDS(F)                        \
    F(Ref<Dictionary>, accountInfo, setAccountInfo)                     \
    F(Ref<UILabel>, accountNameLabel, setAccountNameLabel)              \
    F(Ref<UILabel>, accountGameCount, setAccountGameCount)              \
    F(Ref<UIScrollView>, gameIconScrollView, setGameIconScrollView)     \
    F(Ref<UIView>, gameContainerView, setGameContainerView)             \
    F(Ref<UIView>, shortScrollView, setShortScrollView)                 \
    F(Ref<UIView>, longScrollView, setLongScrollView)                   \
    F(Ref<UIView>, portraitShortScrollView, setPortraitShortScrollView) \
    F(Ref<UIView>, portraitLongScrollView, setPortraitLongScrollView)   \
    F(Ref<UIButton>, actionButton, setActionButton)

// One account with the row of its games; the list form has a select button, the
// confirmation form none.
class Q7AccountSelectionItemView : public XibView {
    DECLARE_MODEL(Q7AccountSelectionItemView, XibView, Q7_ACCOUNT_SELECTION_ITEM_VIEW_FIELDS)
public:
    static constexpr double kSpareWidth = 10;

    Q7AccountSelectionItemView() = default;
    void setupWithAccountDetails(const Ref<Dictionary>& account) { setupWithAccountDetails(account, false); }
    // Filled from scratch: old icons go.
    void setupWithAccountDetails(const Ref<Dictionary>& account, bool confirmation);
    void selectAccountPressed();
};

#define Q7_ACCOUNT_SETTING_ITEM_VIEW_FIELDS(F)                          \
    F(Ref<UILabel>, welcomeLabel, setWelcomeLabel)                      \
    F(Ref<UILabel>, greetingLabel, setGreetingLabel)                    \
    F(Ref<UILabel>, accountSettingDescription, setAccountSettingDescription) \
    F(Ref<UIButton>, accountSettingButton, setAccountSettingButton)

// The account entry heading the promotion menu: the player's account name (or the default
// name) and the door to the account settings.
class Q7AccountSettingItemView : public XibView {
    DECLARE_MODEL(Q7AccountSettingItemView, XibView, Q7_ACCOUNT_SETTING_ITEM_VIEW_FIELDS)
public:
    Q7AccountSettingItemView() = default;
    ~Q7AccountSettingItemView() override;
    // Observes "Q7AccountNameChangedNotification" from now on.
    void init() override;
    void refreshAccountInfo();
    void accountSettingPressed();
    bool allowIPadScaling() const override { return false; }
};

// Small steps the account screens share.
namespace account_views {
bool portraitLayout();
void setButtonTitle(UIButton* button, const String& title);
void setShown(UIView* view, bool shown);
// The answer a notification carries; an empty one when none.
Ref<Dictionary> resultOf(const Notification& note);
// The request never reached the server.
bool unreached(const Dictionary& result);
}  // namespace account_views
