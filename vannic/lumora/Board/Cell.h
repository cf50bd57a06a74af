#pragma once
// The game's cell: the class every cell of a board is made as.

#include "vannic/framework/Board/CellBase.h"

class Cell : public CellBase {
    DECLARE_CLASS(Cell, CellBase)
public:
    Cell() = default;
};
