#pragma once
// The game's board manager: the one object every part of the game asks about the board.

#include "vannic/lumora/Board/CreatureBoardManager.h"

class BoardManager : public CreatureBoardManager {
    DECLARE_CLASS(BoardManager, CreatureBoardManager)
    DECLARE_SINGLETON_SUBCLASS(BoardManager, BoardManagerBase)
public:
    BoardManager() = default;
};
