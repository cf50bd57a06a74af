#pragma once
// The game's board: the class the server's board records ("type": "Board") become.

#include "vannic/lumora/Board/CreatureBoard.h"

class Board : public CreatureBoard {
    DECLARE_CLASS(Board, CreatureBoard)
public:
    Board() = default;
};
