#include "vannic/framework/GameController/GameControllerBase.h"

#include <vector>

#include "base/PAL/ConfigManager.h"
#include "vannic/framework/Shell/AppDelegateBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"

DEFINE_CLASS(GameControllerBase)

namespace {
constexpr double kMasterControllerInterval = 1.0;
}

void GameControllerBase::updateGameState(double time) {
    // A timer may add or remove timers while it fires: walk a copy.
    std::vector<Ref<GameLoopTimerSelector>> timers;
    timers.reserve(gameLoopTimers_.size());
    for (const auto& entry : gameLoopTimers_) timers.push_back(entry.second);
    for (const Ref<GameLoopTimerSelector>& timer : timers)
        if (timer->isValid()) timer->fireIfReadyAtTime(time);
    for (auto it = gameLoopTimers_.begin(); it != gameLoopTimers_.end();) {
        if (it->second->isValid()) ++it;
        else it = gameLoopTimers_.erase(it);
    }
    renderLoopSelectors_->fireSelectors();
}

void GameControllerBase::addGameLoopWithTimedSelector(const Ref<GameLoopTimerSelector>& timer) {
    if (!timer) return;
    auto& slot = gameLoopTimers_[timer->selector().str()];
    if (slot && slot != timer) slot->setIsValid(false);
    slot = timer;
}

void GameControllerBase::removeGameLoopTimedSelector(const String& selector) {
    auto it = gameLoopTimers_.find(selector.str());
    if (it == gameLoopTimers_.end()) return;
    it->second->setIsValid(false);
    gameLoopTimers_.erase(it);
}

Ref<GameLoopTimerSelector> GameControllerBase::gameLoopTimerNamed(const String& selector) const {
    auto it = gameLoopTimers_.find(selector.str());
    return it == gameLoopTimers_.end() ? Ref<GameLoopTimerSelector>() : it->second;
}

void GameControllerBase::setupGameLoopTimer() {
    Ref<Object> root = CallCenter::getInstanceOfViewController("MasterViewController");
    if (!root) return;
    for (const char* selector : {"saveFarmStateToServer", "processMandatoryNotices"}) {
        if (!respondsToSelector(root.get(), selector)) continue;
        addGameLoopWithTimedSelector(
            GameLoopTimerSelector::timerSelectorWithTarget(root.get(), selector, 0, nullptr, kMasterControllerInterval));
    }
}

void GameControllerBase::updateActiveTime() {
    lastActiveTime_ = static_cast<int64_t>(AppDelegateBase::absoluteTimeGetCurrent());
}

bool GameControllerBase::shouldShowConnectionErrorOnApplyChanges() {
    ++connectionErrorCount_;
    if (!ConfigManager::instance().C_SHOW_CONNECTION_ERROR_WHEN_OFFLINE()) return false;
    int32_t attempts = GameContextBase::instance().appConstantForKey("maxConnectionAttempt").intValue();
    if (attempts < 2) attempts = 1;
    return connectionErrorCount_ >= attempts;
}

void registerGameControllerClasses() { registerClass<GameControllerBase>(); }
