#include "vannic/lumora/GameController.h"

#include "vannic/lumora/Board/CreatureBoardManager.h"

namespace {
Value sharedController() { return Value(&GameControllerBase::instance()); }
}  // namespace

void GameController::switchToNewBoard(const Ref<BoardBase>& board, bool saveCamera) {
    GameControllerBase::switchToNewBoard(board, saveCamera);
    if (!board) return;
    CreatureBoardManager& manager = CreatureBoardManager::instance();
    manager.refreshOutsideBoardCells();
    manager.refreshTypeToCitizensMap();
}

BEGIN_METHODS(GameController)
CLASS_METHOD("instance", &sharedController)
END_METHODS
