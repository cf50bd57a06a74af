#pragma once
// The game's board: the class the server's board records ("type": "Board") become.

#include "vannic/framework/Board/BoardBase.h"

class Board : public BoardBase {
    DECLARE_CLASS(Board, BoardBase)
public:
    Board() = default;
};
