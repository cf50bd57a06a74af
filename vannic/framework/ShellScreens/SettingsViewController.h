#pragma once
// The settings page: the player's sound and notification switches, the Facebook row and a
// panel of debug actions shown only with C_SHOW_EXTRA_SETTINGS. Every switch is a row of one
// table: the control, its action, the player-record field it shows and the setting a change
// sends. A change is local at once and reaches the server with the next change events.
// Main thread only.

#include <cstdint>
#include <span>

#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIControl.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UIScrollView.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"

// One row: an empty setting sends nothing (the Facebook row shows the connection instead).
struct SettingRow {
    const char* control;
    const char* action;
    const char* shownField;
    const char* setting;
};

#define SETTINGS_VIEW_CONTROLLER_FIELDS(F)                                           \
    F(Ref<UIControl>, musicSwitch, setMusicSwitch)                                   \
    F(Ref<UIControl>, effectsSwitch, setEffectsSwitch)                               \
    F(Ref<UIControl>, fbConnectSwitch, setFbConnectSwitch)                           \
    F(Ref<UIControl>, notifyCropSwitch, setNotifyCropSwitch)                         \
    F(Ref<UIControl>, notifyWaterSwitch, setNotifyWaterSwitch)                       \
    F(Ref<UIControl>, notifyCommentsSwitch, setNotifyCommentsSwitch)                 \
    F(Ref<UIControl>, notifyEnergySwitch, setNotifyEnergySwitch)                     \
    F(Ref<UIControl>, notifyTradingSwitch, setNotifyTradingSwitch)                   \
    F(Ref<UIControl>, notifyExloringSwitch, setNotifyExloringSwitch)                 \
    F(Ref<UIControl>, acceptInviteSwitch, setAcceptInviteSwitch)                     \
    F(Ref<UILabel>, musicStateLabel, setMusicStateLabel)                             \
    F(Ref<UILabel>, effectsStateLabel, setEffectsStateLabel)                         \
    F(Ref<UILabel>, fbConnectStateLabel, setFbConnectStateLabel)                     \
    F(Ref<UIView>, extrasView, setExtrasView)                                        \
    F(Ref<UIButton>, playBackButton, setPlayBackButton)                              \
    F(Ref<UIButton>, graphicsDebugButton, setGraphicsDebugButton)                    \
    F(Ref<UIScrollView>, scrollView, setScrollView)                                  \
    F(Ref<UILabel>, mobIdLabel, setMobIdLabel)                                       \
    F(Ref<UILabel>, customSwitchOnLabel, setCustomSwitchOnLabel)                     \
    F(Ref<UILabel>, customSwitchOffLabel, setCustomSwitchOffLabel)                   \
    F(Ref<UIButton>, backButton, setBackButton)                                      \
    F(Ref<UIButton>, closeButton, setCloseButton)                                    \
    F(Ref<UIImageView>, dialogBackgroundImageView, setDialogBackgroundImageView)     \
    F(Ref<UIImageView>, gameMusicImageView, setGameMusicImageView)                   \
    F(Ref<UIImageView>, soundEffectsImageView, setSoundEffectsImageView)             \
    F(Ref<UIImageView>, facebookConnectImageView, setFacebookConnectImageView)       \
    F(Ref<UIImageView>, profileCommentsImageView, setProfileCommentsImageView)       \
    F(Ref<UIImageView>, breedingFinishedImageView, setBreedingFinishedImageView)     \
    F(Ref<UIImageView>, islandTouredImageView, setIslandTouredImageView)             \
    F(Ref<UILabel>, viewPushLabel, setViewPushLabel)                                 \
    F(Ref<UILabel>, viewSettingsLabel, setViewSettingsLabel)                         \
    F(Ref<UIImageView>, seasonalOverlay, setSeasonalOverlay)                         \
    F(Ref<UIButton>, fbLoginButton, setFbLoginButton)

class SettingsViewController : public VannicViewController {
    DECLARE_MODEL(SettingsViewController, VannicViewController, SETTINGS_VIEW_CONTROLLER_FIELDS)
public:
    SettingsViewController();

    // The ten rows, in the page's order.
    static std::span<const SettingRow> rows();
    // The scroll view's content size for a frame width at a scaling factor.
    static Size contentSizeForWidth(double width, double scaling);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidUnload();
    void refresh() override { updateSettings(); }

    // Sets every control and label from the player record.
    void updateSettings();
    // The control's new on state after a tap: a platform switch has changed itself, a
    // button or a drawn switch is flipped here; anything else answers NO.
    bool toggleControlState(UIControl* control);
    // The row of that action: sends the control's state as the row's setting.
    void changeRow(const SettingRow& row);
    void setMusicStateText();
    void setEffectsStateText();
    void setFbConnectStateText();
    void facebookLoginStateChanged(const Value& unused);

    void changeMusicState(Object* sender);
    void changeEffectsState(Object* sender);
    void changeFbConnectState(Object* sender);
    void changeNotifyCropState(Object* sender);
    void changeNotifyWaterState(Object* sender);
    void changeNotifyCommentsState(Object* sender);
    void changeNotifyEnergyState(Object* sender);
    void changeNotifyTradingState(Object* sender);
    void changeNotifyExploringState(Object* sender);
    void changeAcceptInviteState(Object* sender);

    void goBack();
    void backPressed() override { goBack(); }
    void dismissed();
    void showHelpFAQ();
    void cameraButtonPressed();
    void showBlockedListDialog();
    // ---- the debug panel's actions ----
    // Those that change or lose data do nothing unless C_SHOW_EXTRA_SETTINGS is on.
    // Resetting the player and deleting the offline cache ask first and act on the yes
    // (confirmResetUser, confirmDeleteOfflineCache).
    void resetButton();
    void confirmResetUser();
    void deleteOfflineCache();
    void confirmDeleteOfflineCache();
    // Only the downloaded game data is spoiled; its digest no longer matches, so it is
    // not used and is fetched again.
    void createCorruptedCache();
    void changeLanguage();
    void toggleClientServerStringMarkers();
    // Replays the player's recorded history, then closes the page.
    void playBack();
    void toggleFps();
    // Graphics debug mode (the two-finger swipe to its hub) on or off, kept for the next start.
    void toggleGraphicsDebug();
    void refreshArt() { dismissed(); }
    void triggerMemoryWarning() {}
    void playTapSound();

    int32_t crashButtonPressedTimes() const { return crashButtonPressedTimes_; }
    void setCrashButtonPressedTimes(int32_t times) { crashButtonPressedTimes_ = times; }

private:
    UIControl* controlOfRow(const SettingRow& row) const;
    int32_t crashButtonPressedTimes_ = 0;
};
