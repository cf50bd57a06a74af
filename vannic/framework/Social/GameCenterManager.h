#pragma once
// Game Center: the player's sign-in (one at a time), the achievements as last loaded,
// who is signed in, and notifications when a sign-in completes, changes the signed-in
// state or fails. The achievement manager reports progress that the item-mastery service
// ("ItemMasteryProtocol") supplies; progress never goes down. Main thread only.

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/foundation/Singleton.h"

class GKAchievement;

class GameCenterManager : public Object {
    DECLARE_CLASS(GameCenterManager, Object)
    DECLARE_SINGLETON(GameCenterManager)
public:
    GameCenterManager() = default;

    static bool isGameCenterAvailable();
    static bool supportsNoLogin();

    void authenticate();
    void authenticate(bool unused);
    void authenticate(bool unused, bool askToLogin);
    void loadAchievements();
    void completeAuthentication();
    void authenticationChanged();
    void setFailedAuthentication(bool failed);

    bool isAuthenticated() const;
    String localPlayerId() const;
    String localPlayerName() const;
    bool isCurrentUserConnectedToThisGameCenter() const;

    const Ref<Array>& achievements() const { return achievements_; }
    bool authenticating() const { return authenticating_; }
    bool failedAuthentication() const { return failedAuthentication_; }
    bool wasAuthenticated() const { return wasAuthenticated_; }

private:
    void authenticateHandler(const Ref<Object>& viewController, bool failed, bool askToLogin);

    Ref<Array> achievements_ = Array::mutableArray();
    bool authenticating_ = false;
    bool failedAuthentication_ = false;
    bool wasAuthenticated_ = false;
    ObserverToken changeObserver_;
};

class GameCenterAchievementManager : public Object {
    DECLARE_CLASS(GameCenterAchievementManager, Object)
    DECLARE_SINGLETON(GameCenterAchievementManager)
public:
    GameCenterAchievementManager() = default;

    void updateAchievements();
    Ref<GKAchievement> gkAchievementForGKAchievementId(const String& identifier) const;
    void authenticationCompleted() { updateAchievements(); }
    void authenticationChanged() {}
};
