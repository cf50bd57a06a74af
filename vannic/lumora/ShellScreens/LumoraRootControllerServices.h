#pragma once
// The game's answers to what the root controller asks: the game controller's rules, the
// offline cache, content downloads, the account log-in state and the end of the intro.
// the action queue and the board's watered cells after an upload, going home, the music,
// page switches, the connection-error page, the title screen and intro, which the root
// controller makes.

#include "vannic/lumora/ShellScreens/MasterViewControllerServices.h"

class LumoraRootControllerServices : public MasterViewControllerServices {
    DECLARE_CLASS(LumoraRootControllerServices, MasterViewControllerServices)
public:
    LumoraRootControllerServices() = default;

    void initiateMusic() override;
    void syncMusicSettings() override;
    bool shouldSaveFarmStateToServer() override;
    bool shouldShowConnectionErrorDialog(const String& method) override;
    void processLoginResponse(const Ref<Dictionary>& result) override;
    bool shouldJumpToGameViewControllerAfterReceiveLoginResult() override;
    bool showAdDialogs() override;
    // The game screen's news icon, once that page exists.
    void updateNoticeButton() override;
    void preloadUIViewControllers() override;
    void authenticateGameCenter() override;
    void updateAchievements() override;
    Ref<Data> deviceToken() override;
    void sendCanceledLocalNotificationChangeEvent() override;
    void sendMemStatsToServer() override;
    void handleSyncError() override;
    void resetActionQueue() override;
    void setSceneOrientation(long orientation, double duration) override;
    void showConnectionErrorPage(const String& errorCode, const String& headerText, const String& messageText) override;
    // The connection-error page with the texts; the root controller's intro and title screen.
    void completeIntroSequence() override;
    void cleanUpTitleScreen() override;
    void displayErrorMandatoryNotices() override;
    // The daily bonus in a dialog deck of its own.
    void showDailyBonus(const Ref<Object>& loginInfo) override;
    // The quest manager sets its daily-bonus tasks to the player's count.
    void updateDailyBonusCount() override;
    // The game screen's frame-rate report, when the screen exists.
    void sendDevicePerfDataToServer() override;
    // The game view draws again, for the game controller.
    void showGLViewWithGameController() override;
    // The view service's indicator; a timed one holds for its time.
    void setProcessing(bool processing) override;
    void setProcessingWithTimeout(double seconds) override;

    void synchronizeOfflineCache() override;
    void keepChangeEvents() override;
    void loadSystemDataCache() override;
    void deleteSystemDataCache() override;
    void loadMasterManifestFromUrl(const String& url) override;
    void startPendingDownloads() override;
    void setAuthenticationIsLoggingIn(bool loggingIn) override;
    // The log core takes the player's track ids and the server's tracking preference.
    void loginCompleteCallback() override;

    // Pages switch through the root controller; the first jump to the game screen loads it.
    void jumpToPageNamed(const String& name) override;
    void jumpToPageNamed(const String& name, uint32_t animation, bool grayness) override;

    // With no game screen yet, the controller shows the player's own board itself.
    void gotoMyFarm() override;
    void waterCell(const Vertex& point, int32_t itemId) override;

private:
    // The game screen's load, as far as it is built: the level-of-detail limits.
    void loadGameScreen();
    bool gameScreenLoaded_ = false;
};
