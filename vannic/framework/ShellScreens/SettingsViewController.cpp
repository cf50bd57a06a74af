#include "vannic/framework/ShellScreens/SettingsViewController.h"

#include <algorithm>
#include <cmath>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/KeyedArchiver.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIFont.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UISwitch.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/Content/ContentServices.h"
#include "vannic/framework/Content/OfflineCacheManager.h"
#include "vannic/framework/Shell/AppServices.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/DebugTools.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/RootGameContext.h"
#include "vannic/framework/ShellScreens/MasterViewControllerBase.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/UIToolkit/ConfirmDialogs.h"
#include "vannic/framework/UIToolkit/DialogServices.h"
#include "vannic/framework/UIToolkit/Q7ScalingView.h"
#include "vannic/framework/UIToolkit/SwitchView.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"

BEGIN_METHODS(SettingsViewController)
METHOD("changeMusicState:", &SettingsViewController::changeMusicState)
METHOD("changeEffectsState:", &SettingsViewController::changeEffectsState)
METHOD("changeFbConnectState:", &SettingsViewController::changeFbConnectState)
METHOD("changeNotifyCropState:", &SettingsViewController::changeNotifyCropState)
METHOD("changeNotifyWaterState:", &SettingsViewController::changeNotifyWaterState)
METHOD("changeNotifyCommentsState:", &SettingsViewController::changeNotifyCommentsState)
METHOD("changeNotifyEnergyState:", &SettingsViewController::changeNotifyEnergyState)
METHOD("changeNotifyTradingState:", &SettingsViewController::changeNotifyTradingState)
METHOD("changeNotifyExploringState:", &SettingsViewController::changeNotifyExploringState)
METHOD("changeAcceptInviteState:", &SettingsViewController::changeAcceptInviteState)
METHOD("updateSettings", &SettingsViewController::updateSettings)
METHOD("facebookLoginStateChanged:", &SettingsViewController::facebookLoginStateChanged)
METHOD("goBack", &SettingsViewController::goBack)
METHOD("dismissed", &SettingsViewController::dismissed)
METHOD("showHelpFAQ", &SettingsViewController::showHelpFAQ)
METHOD("cameraButtonPressed", &SettingsViewController::cameraButtonPressed)
METHOD("toggleFps", &SettingsViewController::toggleFps)
METHOD("toggleGraphicsDebug", &SettingsViewController::toggleGraphicsDebug)
METHOD("showBlockedListDialog", &SettingsViewController::showBlockedListDialog)
METHOD("resetButton", &SettingsViewController::resetButton)
METHOD("confirmResetUser", &SettingsViewController::confirmResetUser)
METHOD("deleteOfflineCache", &SettingsViewController::deleteOfflineCache)
METHOD("confirmDeleteOfflineCache", &SettingsViewController::confirmDeleteOfflineCache)
METHOD("createCorruptedCache", &SettingsViewController::createCorruptedCache)
METHOD("changeLanguage", &SettingsViewController::changeLanguage)
METHOD("toggleClientServerStringMarkers", &SettingsViewController::toggleClientServerStringMarkers)
METHOD("playBack", &SettingsViewController::playBack)
METHOD("refreshArt", &SettingsViewController::refreshArt)
METHOD("triggerMemoryWarning", &SettingsViewController::triggerMemoryWarning)
METHOD("playTapSound", &SettingsViewController::playTapSound)
METHOD("viewDidUnload", &SettingsViewController::viewDidUnload)
END_METHODS

namespace {
// The player record has no "isEnergySwitchEnabled": the energy row shows what the server
// sends back as isNotifyEnergyEnabled.
constexpr SettingRow kSettingRows[] = {
    {"musicSwitch", "changeMusicState:", "isMusicSoundEnabled", "isMusicSoundEnabled"},
    {"effectsSwitch", "changeEffectsState:", "isEffectsSoundEnabled", "isEffectsSoundEnabled"},
    {"notifyCropSwitch", "changeNotifyCropState:", "isNotifyCropsEnabled", "isNotifyCropsEnabled"},
    {"notifyWaterSwitch", "changeNotifyWaterState:", "isNotifyCropsWateredEnabled", "isNotifyCropsWateredEnabled"},
    {"notifyCommentsSwitch", "changeNotifyCommentsState:", "isNotifyCommentsEnabled", "isNotifyCommentsEnabled"},
    {"notifyEnergySwitch", "changeNotifyEnergyState:", "isNotifyEnergyEnabled", "isEnergySwitchEnabled"},
    {"notifyTradingSwitch", "changeNotifyTradingState:", "isNotifyTradingEnabled", "isNotifyTradingEnabled"},
    {"notifyExloringSwitch", "changeNotifyExploringState:", "isNotifyExploringEnabled", "isNotifyExploringEnabled"},
    {"acceptInviteSwitch", "changeAcceptInviteState:", "isAcceptInviteEnabled", "isAcceptInviteEnabled"},
    {"fbConnectSwitch", "changeFbConnectState:", "", ""},
};

const SettingRow& rowOfAction(std::string_view action) {
    for (const SettingRow& row : kSettingRows)
        if (action == row.action) return row;
    return kSettingRows[0];
}

// Read again while the kept value is below 1 (the configuration may arrive late).
double keptScaling() {
    static double scaling = 0;
    if (scaling < 1) scaling = ConfigManager::instance().C_SCALING_FACTOR();
    return scaling;
}

bool facebookEnabled() { return GameContextBase::instance().appConstantForKey("isFacebookEnabled").boolValue(); }

bool facebookConnected() { return SocialServices::instance().facebookIsConnected(); }


void setNonCachedImage(UIImageView* view, const char* name) {
    if (view) view->setImage(UIImage::nonCachedImageNamed(PageSupport::boardImageName(name)));
}

void showState(UIControl* control, bool on) {
    if (auto* platformSwitch = dynamic_cast<UISwitch*>(control)) platformSwitch->setOn(on);
    else if (auto* drawn = dynamic_cast<Q7SwitchView*>(control)) drawn->setOn(on, false);
    else if (auto* button = dynamic_cast<UIButton*>(control)) button->setSelected(on);
}

bool debugPanelOn() { return ConfigManager::instance().C_SHOW_EXTRA_SETTINGS(); }

// A class operation of a class that may not be part of the program.
Value callClassNamed(std::string_view className, std::string_view selector) {
    const ClassInfo* info = ClassRegistry::classNamed(className);
    return info ? info->invokeClassMethod(selector) : Value();
}

void askBeforeDebugAction(SettingsViewController* page, const char* title, const char* description, const char* action) {
    if (Ref<ConfirmDialogView> dialog = ConfirmDialogView::viewWithTitle(title, description, page, action, nullptr)) dialog->show();
}
}  // namespace

SettingsViewController::SettingsViewController() : VannicViewController("SettingsViewController", nullptr) {}

std::span<const SettingRow> SettingsViewController::rows() { return kSettingRows; }

Size SettingsViewController::contentSizeForWidth(double width, double scaling) {
    return Size{std::floor(width * scaling), 380 * scaling};
}

UIControl* SettingsViewController::controlOfRow(const SettingRow& row) const {
    return valueForKey(*this, row.control).ptr<UIControl>();
}

void SettingsViewController::viewDidLoad() {
    VannicViewController::viewDidLoad();
    const double scaling = keptScaling();
    if (scrollView_) {
        Size content = contentSizeForWidth(scrollView_->frame().size.width, scaling);
        // The debug panel's rows may reach below the settings' own height.
        if (extrasView_ && debugPanelOn()) {
            const Rect& panel = extrasView_->frame();
            content.height = std::max(content.height, (panel.origin.y + panel.size.height) * scaling);
        }
        scrollView_->setContentSize(content);
        const EdgeInsets in = scrollView_->contentInset();
        scrollView_->setContentInset(EdgeInsets{in.top * scaling, in.left * scaling, in.bottom * scaling, in.right * scaling});
    }
    // On a tablet the phone file scales up here, before the page takes the screen's frame
    // (which would pass it for a tablet's own file) and before the log-in button is placed
    // at its scaled origin; the scroll view's content was sized for the scaled rows above.
    if (UIView* page = view(); page && Q7ScalingView::scaleUpPhoneLayoutForTablet(*page)) setScaledForTablet(true);
    if (facebookEnabled() && scrollView_) {
        // The social layer's button, made by name: it sits above this page's library.
        const ClassInfo* buttonClass = ClassRegistry::classNamed("FBLoginButton");
        fbLoginButton_ = buttonClass ? cast<UIButton>(buttonClass->createInstance()) : Ref<UIButton>();
    }
    if (fbLoginButton_) {
        ViewArrangement::setScaledOrigin(*fbLoginButton_, Point{347, 129});
        SocialServices::instance().registerForFacebookNotifications(this);
        facebookLoginStateChanged(Value());
        scrollView_->addSubview(fbLoginButton_.get());
    }
    if (UIView* page = view()) {
        page->setFrame(ScreenMetrics::rect());
        page->setHidden(true);
        for (const Ref<UIView>& subview : page->subviews()) {
            if (auto* drawn = dynamic_cast<Q7SwitchView*>(subview.get())) {
                drawn->setOnBgImage(make<UIImageView>(UIImage::imageNamed("btn_toggle_on.png")));
                drawn->setOffBgImage(make<UIImageView>(UIImage::imageNamed("btn_toggle_off.png")));
            }
        }
    }
    if (extrasView_) extrasView_->setHidden(!ConfigManager::instance().C_SHOW_EXTRA_SETTINGS());
    // The replay of a player's history and graphics debug mode are debug tools.
    if (playBackButton_) playBackButton_->setHidden(!DebugTools::isEnabled());
    if (graphicsDebugButton_) {
        graphicsDebugButton_->setHidden(!DebugTools::isEnabled());
        graphicsDebugButton_->setSelected(ConfigManager::instance().C_ENABLE_GRAPHICS_DEBUG());
    }
    Ref<UserInfoBase> player = GameContextBase::instance().userInfo();
    // A player the server gave no ID has none to show.
    const String mobId = player ? player->mobId() : String();
    if (mobIdLabel_) {
        mobIdLabel_->setHidden(mobId.isEmpty());
        mobIdLabel_->setText(mobId.isEmpty() ? String() : format("User ID: %@", mobId));
    }
    updateSettings();
}

void SettingsViewController::viewWillAppear(bool animated) {
    VannicViewController::viewWillAppear(animated);
    PageSupport::setBoardBackground(backButton_.get(), "back_button.png");
    PageSupport::setBoardBackground(closeButton_.get(), "close_button.png");
    setNonCachedImage(dialogBackgroundImageView_.get(), "dialog_backgr_large.png");
    setNonCachedImage(gameMusicImageView_.get(), "settings_game_music.png");
    setNonCachedImage(soundEffectsImageView_.get(), "settings_sound_effects.png");
    setNonCachedImage(facebookConnectImageView_.get(), "settings_facebook_connect.png");
    setNonCachedImage(profileCommentsImageView_.get(), "settings_profile_comments.png");
    setNonCachedImage(breedingFinishedImageView_.get(), "settings_food_ready.png");
    setNonCachedImage(islandTouredImageView_.get(), "settings_kitchen_cleaned.png");
    const int version = DialogServices::instance().boardVersion();
    Ref<UIColor> titleColour;
    if (version == 2) titleColour = make<UIColor>(0.224f, 0.471f, 0.624f, 1.0f);
    // A dark brown that reads on the title band and on the panel alike (the light orange of
    // old read on neither).
    else if (version == 1) titleColour = make<UIColor>(0.3f, 0.18f, 0.05f, 1.0f);
    if (titleColour) {
        if (viewSettingsLabel_) viewSettingsLabel_->setTextColor(titleColour);
        if (viewPushLabel_) viewPushLabel_->setTextColor(titleColour);
    }
    if (seasonalOverlay_) seasonalOverlay_->setHidden(version != 1);
}

#define SETTINGS_FORGET_OUTLET(type, name, setter) name##_ = nullptr;
void SettingsViewController::viewDidUnload() {
    SETTINGS_VIEW_CONTROLLER_FIELDS(SETTINGS_FORGET_OUTLET)
    setView(nullptr);
}
#undef SETTINGS_FORGET_OUTLET

void SettingsViewController::updateSettings() {
    Ref<UserInfoBase> player = GameContextBase::instance().userInfo();
    for (const SettingRow& row : kSettingRows) {
        if (*row.setting == '\0' || !player) continue;
        showState(controlOfRow(row), valueForKey(*player, row.shownField).boolValue());
    }
    setMusicStateText();
    setEffectsStateText();
    if (facebookEnabled()) {
        showState(fbConnectSwitch_.get(), facebookConnected());
        setFbConnectStateText();
    } else {
        if (fbConnectStateLabel_) fbConnectStateLabel_->setHidden(true);
        if (fbConnectSwitch_) fbConnectSwitch_->setHidden(true);
    }
}

bool SettingsViewController::toggleControlState(UIControl* control) {
    if (auto* platformSwitch = dynamic_cast<UISwitch*>(control)) return platformSwitch->isOn();
    if (auto* drawn = dynamic_cast<Q7SwitchView*>(control)) {
        drawn->setOn(!drawn->isOn(), true);
        return drawn->isOn();
    }
    if (auto* button = dynamic_cast<UIButton*>(control)) {
        button->setSelected(!button->isSelected());
        return button->isSelected();
    }
    return false;
}

void SettingsViewController::changeRow(const SettingRow& row) {
    UIControl* control = controlOfRow(row);
    if (*row.setting == '\0') {
        toggleControlState(control);
        if (facebookConnected()) SocialServices::instance().facebookLogout();
        else SocialServices::instance().loginIfNeededWithErrorDialog();
        setFbConnectStateText();
        return;
    }
    ClientApi::instance().setUserInfoBool(toggleControlState(control), row.setting);
}

void SettingsViewController::setMusicStateText() {
    Ref<UserInfoBase> player = GameContextBase::instance().userInfo();
    if (musicStateLabel_)
        musicStateLabel_->setText(DialogSupport::localizedText(player && player->isMusicSoundEnabled() ? "S_BASE_MUSIC_ON" : "S_BASE_MUSIC_OFF"));
}

void SettingsViewController::setEffectsStateText() {
    Ref<UserInfoBase> player = GameContextBase::instance().userInfo();
    if (effectsStateLabel_)
        effectsStateLabel_->setText(DialogSupport::localizedText(player && player->isEffectsSoundEnabled() ? "S_BASE_SOUNDS_ON" : "S_BASE_SOUNDS_OFF"));
}

void SettingsViewController::setFbConnectStateText() {
    if (fbConnectStateLabel_)
        fbConnectStateLabel_->setText(DialogSupport::localizedText(facebookConnected() ? "S_BASE_FACEBOOK_CONNECTED" : "S_BASE_FACEBOOK_NOT_CONNECTED"));
}

void SettingsViewController::facebookLoginStateChanged(const Value&) {
    if (!fbLoginButton_) return;
    const double scaling = ConfigManager::instance().C_SCALING_FACTOR();
    if (scaling > 1) {
        Rect frame = fbLoginButton_->frame();
        frame.size.width *= scaling;
        frame.size.height *= scaling;
        fbLoginButton_->setFrame(frame);
    }
    if (UILabel* title = fbLoginButton_->titleLabel()) title->setFont(UIFont::systemFontOfSize(12 * scaling));
}

void SettingsViewController::changeMusicState(Object*) {
    changeRow(rowOfAction("changeMusicState:"));
    setMusicStateText();
    AppServices::instance().syncMusicSettings();
}
void SettingsViewController::changeEffectsState(Object*) {
    changeRow(rowOfAction("changeEffectsState:"));
    setEffectsStateText();
}
void SettingsViewController::changeFbConnectState(Object*) { changeRow(rowOfAction("changeFbConnectState:")); }
void SettingsViewController::changeNotifyCropState(Object*) { changeRow(rowOfAction("changeNotifyCropState:")); }
void SettingsViewController::changeNotifyWaterState(Object*) { changeRow(rowOfAction("changeNotifyWaterState:")); }
void SettingsViewController::changeNotifyCommentsState(Object*) { changeRow(rowOfAction("changeNotifyCommentsState:")); }
void SettingsViewController::changeNotifyEnergyState(Object*) { changeRow(rowOfAction("changeNotifyEnergyState:")); }
void SettingsViewController::changeNotifyTradingState(Object*) { changeRow(rowOfAction("changeNotifyTradingState:")); }
void SettingsViewController::changeNotifyExploringState(Object*) { changeRow(rowOfAction("changeNotifyExploringState:")); }
void SettingsViewController::changeAcceptInviteState(Object*) { changeRow(rowOfAction("changeAcceptInviteState:")); }

void SettingsViewController::goBack() {
    PageSupport::switchTo(onBackPageName().isEmpty() ? String("MainMenuController") : onBackPageName(), 6);
}

void SettingsViewController::dismissed() {
    PageSupport::switchTo(onClosePageName().isEmpty() ? String("GameViewController") : onClosePageName(), 2);
}

void SettingsViewController::showHelpFAQ() { PageSupport::switchTo("HelpViewController", 5); }

void SettingsViewController::cameraButtonPressed() { PageSupport::enterCameraMode(); }

void SettingsViewController::toggleFps() {
    // The frame rate switches the developers' aids on, which players never get.
    if (!DebugTools::isEnabled()) return;
    ConfigManager& config = ConfigManager::instance();
    config.setC_SHOW_FPS(!config.C_SHOW_FPS());
    performSelector(CallCenter::getInstanceOfViewController("GameViewController").get(), "resetFpsInfo");
}

void SettingsViewController::toggleGraphicsDebug() {
    if (!debugPanelOn() || !DebugTools::isEnabled()) return;
    const bool on = !ConfigManager::instance().C_ENABLE_GRAPHICS_DEBUG();
    DebugTools::setGraphicsDebug(on);
    if (graphicsDebugButton_) graphicsDebugButton_->setSelected(on);
    LOG_DIAG("Settings: graphics debug %s", on ? "on" : "off");
}

void SettingsViewController::playTapSound() { PageSupport::playTapSound(); }

void SettingsViewController::showBlockedListDialog() {
    Ref<Object> dialog = callClassNamed("BlockedUserListDialogView", "dialog").as<Object>();
    performSelector(dialog.get(), "show");
}

void SettingsViewController::resetButton() {
    if (!debugPanelOn()) return;
    askBeforeDebugAction(this, "Reset player", "The server starts this player over: the board, items and progress are lost.",
                         "confirmResetUser");
}

void SettingsViewController::confirmResetUser() {
    if (!debugPanelOn()) return;
    TavrelApi::instance().resetUserWithDelegate(nullptr);
    dismissed();
}

void SettingsViewController::deleteOfflineCache() {
    if (!debugPanelOn()) return;
    askBeforeDebugAction(this, "Delete offline cache", "The saved game data on this device is deleted and loaded again from the server.",
                         "confirmDeleteOfflineCache");
}

void SettingsViewController::confirmDeleteOfflineCache() {
    if (debugPanelOn()) OfflineCacheManager::instance().deleteOfflineCache();
}

void SettingsViewController::createCorruptedCache() {
    if (!debugPanelOn()) return;
    const String& path = OfflineCacheManager::instance().cachePathForSystemData();
    if (path.isEmpty()) return;
    Ref<Dictionary> garbage = Dictionary::mutableDictionary();
    garbage->setObject(Value(String("garbage")), Value(String("garbage")));
    KeyedArchiver::archiveRootObjectToFile(Value(garbage), path.view());
}

void SettingsViewController::changeLanguage() {
    callClassNamed("LanguageDebugDialogView", "showLanguageDebugDialogView");
}

void SettingsViewController::toggleClientServerStringMarkers() {
    RootGameContext::toggleShowClientServerStringMarkers();
}

void SettingsViewController::playBack() {
    if (!debugPanelOn() || !DebugTools::isEnabled()) return;
    Ref<Object> manager = callClassNamed("PlayBackManager", "instance").as<Object>();
    if (!manager) return;
    performSelector(manager.get(), "startPlaybackSimulation");
    dismissed();
}
