#include "vannic/framework/Social/GameCenterManager.h"

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/social/GameKit.h"
#include "base/platform/ui/UIViewController.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

BEGIN_METHODS(GameCenterManager)
METHOD("authenticationChanged", &GameCenterManager::authenticationChanged)
END_METHODS

BEGIN_METHODS(GameCenterAchievementManager)
METHOD("authenticationCompleted", &GameCenterAchievementManager::authenticationCompleted)
METHOD("authenticationChanged", &GameCenterAchievementManager::authenticationChanged)
END_METHODS

bool GameCenterManager::isGameCenterAvailable() {
    return GameKit::instance().hasLocalPlayer() && GameContextBase::instance().appConstantForKey("canUseGameCenter").boolValue();
}

bool GameCenterManager::supportsNoLogin() { return GameKit::instance().supportsAuthenticateHandler(); }

void GameCenterManager::authenticate() { authenticate(false); }

void GameCenterManager::authenticate(bool unused) { authenticate(unused, true); }

void GameCenterManager::authenticate(bool, bool askToLogin) {
    if (!isGameCenterAvailable()) {
        ViewUtilOverlays::setProcessing(false);
        return;
    }
    if (authenticating_) return;
    authenticating_ = true;
    WeakRef<GameCenterManager> weak(this);
    GameKit& kit = GameKit::instance();
    if (supportsNoLogin()) {
        kit.setAuthenticateHandler([weak, askToLogin](const Ref<Object>& viewController, const Ref<GKError>& error) {
            if (Ref<GameCenterManager> self = weak.lock()) self->authenticateHandler(viewController, static_cast<bool>(error), askToLogin);
        });
        return;
    }
    kit.authenticateWithCompletionHandler([weak](const Ref<GKError>& error) {
        Ref<GameCenterManager> self = weak.lock();
        if (!self) return;
        if (error) {
            ViewUtilOverlays::setProcessing(false);
            self->setFailedAuthentication(true);
        } else {
            self->loadAchievements();
        }
        self->authenticating_ = false;
    });
}

void GameCenterManager::authenticateHandler(const Ref<Object>& viewController, bool failed, bool askToLogin) {
    if (failed) {
        ViewUtilOverlays::setProcessing(false);
        authenticating_ = false;
        setFailedAuthentication(true);
        return;
    }
    if (viewController && askToLogin) {
        Ref<UIViewController> screen = cast<UIViewController>(viewController);
        Ref<UIViewController> root = cast<UIViewController>(CallCenter::getInstanceOfViewController("MasterViewController"));
        if (screen && root) root->presentViewController(screen, true, nullptr);
        return;
    }
    if (GameKit::instance().isAuthenticated()) loadAchievements();
    else setFailedAuthentication(true);
    authenticating_ = false;
}

void GameCenterManager::loadAchievements() {
    WeakRef<GameCenterManager> weak(this);
    GameKit::instance().loadAchievements([weak](const Ref<Array>& list, const Ref<GKError>&) {
        Ref<GameCenterManager> self = weak.lock();
        if (!self) return;
        if (list) {
            self->achievements_->removeAllObjects();
            for (const Value& entry : *list)
                if (entry.ptr<GKAchievement>()) self->achievements_->addObject(entry);
        }
        self->completeAuthentication();
    });
}

void GameCenterManager::completeAuthentication() {
    const bool signedIn = GameKit::instance().isAuthenticated();
    if (signedIn == wasAuthenticated_) return;
    wasAuthenticated_ = signedIn;
    WeakRef<GameCenterManager> weak(this);
    changeObserver_ = NotificationCenter::defaultCenter().observe(GameKit::kAuthenticationDidChangeNotification, nullptr, [weak](const Notification&) {
        if (Ref<GameCenterManager> self = weak.lock()) self->authenticationChanged();
    });
    NotificationCenter::defaultCenter().post("GCAuthenticationChangedNotification");
    NotificationCenter::defaultCenter().post("GCAuthenticationCompleteNotification");
}

void GameCenterManager::authenticationChanged() {
    const bool signedIn = GameKit::instance().isAuthenticated();
    if (signedIn == wasAuthenticated_) return;
    wasAuthenticated_ = signedIn;
    if (!signedIn) achievements_->removeAllObjects();
    NotificationCenter::defaultCenter().post("GCAuthenticationChangedNotification");
}

void GameCenterManager::setFailedAuthentication(bool failed) {
    failedAuthentication_ = failed;
    if (failed) NotificationCenter::defaultCenter().post("GCAuthenticationFailedNotification");
}

bool GameCenterManager::isAuthenticated() const { return GameKit::instance().isAuthenticated(); }

String GameCenterManager::localPlayerId() const { return isAuthenticated() ? GameKit::instance().playerID() : String(); }

String GameCenterManager::localPlayerName() const { return isAuthenticated() ? GameKit::instance().alias() : String(); }

bool GameCenterManager::isCurrentUserConnectedToThisGameCenter() const {
    Ref<UserInfoBase> player = GameContextBase::instance().userInfo();
    const String gcid = player ? player->gcid() : String();
    const String local = localPlayerId();
    return !gcid.isEmpty() && !local.isEmpty() && gcid == local;
}

void GameCenterAchievementManager::updateAchievements() {
    Ref<Object> mastery = ClassFactory::instance().objectWithName("ItemMasteryProtocol");
    if (!mastery || !performOptionalSelector(mastery.get(), "gameCenterAchievementsNeedUpdate").value_or(Value()).boolValue()) return;
    GameCenterManager& manager = GameCenterManager::instance();
    if (!manager.isAuthenticated()) {
        manager.authenticate();
        return;
    }
    const Value progress = performOptionalSelector(mastery.get(), "gkAchievementProgress").value_or(Value());
    if (const Dictionary* byId = progress.ptr<Dictionary>()) {
        for (const auto& entry : *byId) {
            const String identifier = entry.key.stringValue();
            const int32_t percent = entry.value.intValue();
            if (percent <= 0 || identifier.isEmpty()) continue;
            Ref<GKAchievement> achievement = gkAchievementForGKAchievementId(identifier);
            if (!achievement) {
                achievement = make<GKAchievement>(identifier);
                achievement->setPercentComplete(percent);
                manager.achievements()->addObject(Value(achievement));
                GameKit::instance().reportAchievement(achievement);
            } else if (achievement->percentComplete() < percent) {
                achievement->setPercentComplete(percent);
                GameKit::instance().reportAchievement(achievement);
            }
        }
    }
    performOptionalSelector(mastery.get(), "refreshUserItemMasteryDictionary");
}

Ref<GKAchievement> GameCenterAchievementManager::gkAchievementForGKAchievementId(const String& identifier) const {
    for (const Value& entry : *GameCenterManager::instance().achievements())
        if (GKAchievement* achievement = entry.ptr<GKAchievement>(); achievement && achievement->identifier() == identifier)
            return Ref<GKAchievement>(achievement);
    return {};
}
