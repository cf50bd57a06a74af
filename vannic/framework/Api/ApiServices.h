#pragma once
// What the API client asks of the parts of the game above it: the game controller, the
// current screen, the board, the log core, package downloads and the social network. The
// game installs its own object at start-up (SingletonSlot<ApiServices>::install); until a
// part exists its operations answer as a missing receiver would: nothing happens, and
// queries answer NO or nil.

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Singleton.h"

class Dictionary;

class ApiServices : public Object {
    DECLARE_CLASS(ApiServices, Object)
    DECLARE_SINGLETON(ApiServices)
public:
    ApiServices() = default;

    // ---- game controller ----
    // Completes the queued player actions at once, so their change events exist.
    virtual void flushPendingStateChanges() {}
    // Counts a failed "applyChanges" and says whether the offline error is to be shown.
    virtual bool shouldShowConnectionErrorOnApplyChanges() { return false; }
    virtual void resetConnectionErrorCount() {}
    virtual void preUpdateGameData(const Ref<Dictionary>& gameData) {}
    virtual void postUpdateGameData(const Ref<Dictionary>& gameData) {}

    // ---- board, screens, log core, downloads ----
    // Every cell of the game context's board drops its cached item data.
    virtual void clearCachedItemsOfBoard() {}
    // The API context of the root controller's current screen.
    virtual String currentScreenApiContext() const { return {}; }
    virtual void refreshTrackId() {}
    virtual void resumeDownloads() {}

    // ---- identifiers and the social network ----
    // The game context's device identifier, when one is kept.
    virtual String deviceUuid() const { return {}; }
    virtual String facebookAccessToken() const { return {}; }
    virtual bool isFacebookConnected() const { return false; }
    // Shown for a server message of a result ("messages" of a user-state checkpoint).
    virtual void showDialogIfNeededWithCallResult(const Ref<Dictionary>& message) {}
};
