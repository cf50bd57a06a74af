#pragma once
// What the root screen controller's log-in, error handling and upload ask of the parts of
// the game not built yet: the game controller and its GL view, the game screen, page
// switching, the processing overlay, the title screen and intro, dialogs, the offline
// cache, content downloads, music, Game Center, the log core and the board. The game
// installs its own object (SingletonSlot<MasterViewControllerServices>::install); until
// a part exists its operations answer as a missing receiver would: nothing happens, and
// queries answer NO, nil or 0.

#include <cstdint>

#include "base/PAL/Vertex.h"
#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Singleton.h"

class Dictionary;

class MasterViewControllerServices : public Object {
    DECLARE_CLASS(MasterViewControllerServices, Object)
    DECLARE_SINGLETON(MasterViewControllerServices)
public:
    MasterViewControllerServices() = default;

    // ---- game controller ----
    virtual void initiateMusic() {}
    virtual bool shouldSaveFarmStateToServer() { return false; }
    virtual bool shouldShowConnectionErrorDialog(const String& method) { return false; }
    virtual void processLoginResponse(const Ref<Dictionary>& result) {}
    virtual bool shouldJumpToGameViewControllerAfterReceiveLoginResult() { return false; }
    virtual void preloadUIViewControllers() {}
    virtual Ref<Data> deviceToken() { return {}; }
    virtual void sendCanceledLocalNotificationChangeEvent() {}
    virtual void sendMemStatsToServer() {}
    virtual void handleSyncError() {}
    // The game controller becomes the GL view's delegate and the GL view is shown.
    virtual void showGLViewWithGameController() {}
    // Asks the platform for the notification types (a mask; 7 is badge, sound and alert);
    // NO where the platform cannot ask.
    virtual bool registerForPushNotifications(long types) { return false; }
    // The promotion manager's ad dialogs; YES when one is shown.
    virtual bool showAdDialogs() { return false; }
    // The scene's cameras turn with the interface.
    virtual void setSceneOrientation(long orientation, double duration) {}
    virtual void resetActionQueue() {}

    // ---- the game screen ("GameViewController") ----
    virtual void sendDevicePerfDataToServer() {}
    virtual void updateNoticeButton() {}
    virtual void cleanupOnConnectionError() {}
    virtual void gotoMyFarm() {}

    // ---- pages, overlay, title screen and dialogs ----
    virtual void jumpToPageNamed(const String& name) {}
    virtual void jumpToPageNamed(const String& name, uint32_t animation, bool grayness) {}
    // The page "ConnectionErrorViewController" with its error code, header and message.
    virtual void showConnectionErrorPage(const String& errorCode, const String& headerText, const String& messageText) {}
    virtual void setProcessing(bool processing) {}
    virtual void setProcessingWithTimeout(double seconds) {}
    virtual void cleanUpTitleScreen() {}
    virtual void completeIntroSequence() {}
    virtual void displayErrorMandatoryNotices() {}
    // The daily-bonus dialog for the log-in's bonus, in a new dialog deck.
    virtual void showDailyBonus(const Ref<Object>& loginInfo) {}
    virtual void updateDailyBonusCount() {}

    // ---- offline cache and downloads ----
    virtual void synchronizeOfflineCache() {}
    // The change events the last run kept on disk, back in the lists before the first log-in.
    virtual void keepChangeEvents() {}
    virtual void loadSystemDataCache() {}
    virtual void deleteSystemDataCache() {}
    virtual void loadMasterManifestFromUrl(const String& url) {}
    virtual void startPendingDownloads() {}

    // ---- music, Game Center, log core, accounts ----
    virtual void syncMusicSettings() {}
    virtual void updateAchievements() {}
    virtual void authenticateGameCenter() {}
    virtual void loginCompleteCallback() {}
    virtual void setAuthenticationIsLoggingIn(bool loggingIn) {}

    // ---- board ----
    // Sets the watered flag of the cell at the point (the cell holding the item when an
    // item id is given) and refreshes it on the player's own board.
    virtual void waterCell(const Vertex& point, int32_t itemId) {}
};
