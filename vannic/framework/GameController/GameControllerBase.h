#pragma once
// The game controller as far as the shell, the API client and the root controller need it
// today: the game loop (game-loop timers by operation name, per-frame callbacks), the
// connection-error count, the device token and the active time, and the game's answers
// about uploads, connection errors and the page after log-in. The board, input and the
// rest of the controller grow here.

#include <cstdint>
#include <map>
#include <string>

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Singleton.h"
#include "vannic/framework/Shell/GameLoopTimerSelector.h"

class GameControllerBase : public Object {
    DECLARE_CLASS(GameControllerBase, Object)
    DECLARE_SINGLETON(GameControllerBase)
public:
    GameControllerBase() = default;

    // ---- the game loop ----
    // One frame at the application time: due game-loop timers fire, timers no longer
    // valid are dropped, then the per-frame callbacks run.
    virtual void updateGameState(double time);
    // Kept by operation name: a timer for the same operation replaces the earlier one.
    void addGameLoopWithTimedSelector(const Ref<GameLoopTimerSelector>& timer);
    void removeGameLoopTimedSelector(const String& selector);
    Ref<GameLoopTimerSelector> gameLoopTimerNamed(const String& selector) const;
    // The root controller's upload and mandatory notices, every second from now.
    virtual void setupGameLoopTimer();
    RenderLoopSelectorManager& renderLoopSelectorManager() { return *renderLoopSelectors_; }

    // ---- actions and life cycle ----
    // Completes the queued player actions at once; there is no action queue yet.
    virtual void flushPendingStateChanges() {}
    // Stores the application time, in whole seconds.
    void updateActiveTime();
    int64_t lastActiveTime() const { return lastActiveTime_; }
    void setDeviceToken(const Ref<Data>& token) { deviceToken_ = token; }
    const Ref<Data>& deviceToken() const { return deviceToken_; }

    // ---- uploads and connection errors ----
    virtual bool shouldSaveFarmStateToServer() const { return true; }
    virtual bool shouldShowConnectionErrorDialog(const String& method) const { return true; }
    virtual bool shouldJumpToGameViewControllerAfterReceiveLoginResult() const { return true; }
    // Counts one more failed upload; YES once the count reaches "maxConnectionAttempt"
    // (at least 1), and only when errors are shown while offline.
    bool shouldShowConnectionErrorOnApplyChanges();
    void resetConnectionErrorCount() { connectionErrorCount_ = 0; }
    int32_t connectionErrorCount() const { return connectionErrorCount_; }

private:
    std::map<std::string, Ref<GameLoopTimerSelector>> gameLoopTimers_;
    Ref<RenderLoopSelectorManager> renderLoopSelectors_ = make<RenderLoopSelectorManager>();
    Ref<Data> deviceToken_;
    int64_t lastActiveTime_ = 0;
    int32_t connectionErrorCount_ = 0;
};

// Registers the controller's classes; called once at start-up, after the shell's.
void registerGameControllerClasses();
