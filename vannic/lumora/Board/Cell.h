#pragma once
// The game's cell: the class every cell of a board is made as.

#include "vannic/lumora/Board/CreatureCell.h"

class Cell : public CreatureCell {
    DECLARE_CLASS(Cell, CreatureCell)
public:
    Cell() = default;
};
