#pragma once
// Drops the shared game controller between tests. Its game-loop timers hold it, so they are
// retired first; a controller left behind would keep answering the previous test's board.

#include "base/platform/foundation/Singleton.h"
#include "vannic/framework/GameController/GameControllerBase.h"

inline void retireSharedGameController() {
    if (GameControllerBase* controller = SingletonSlot<GameControllerBase>::existing()) {
        for (const GameLoopTimerTable::Entry& entry : controller->timedSelectors().entries())
            controller->removeGameLoopTimedSelector(entry.timer);
        controller->updateGameState(0);
    }
    GameControllerBase::resetInstance();
}
