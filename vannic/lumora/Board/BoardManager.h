#pragma once
// The game's board manager: the one object every part of the game asks about the board.

#include "vannic/framework/Board/BoardManagerBase.h"

class BoardManager : public BoardManagerBase {
    DECLARE_CLASS(BoardManager, BoardManagerBase)
    DECLARE_SINGLETON_SUBCLASS(BoardManager, BoardManagerBase)
public:
    BoardManager() = default;
};
