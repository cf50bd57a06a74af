#pragma once
// The game's cell: the class every cell of a board is made as.

#include "vannic/lumora/Board/CreatureCell.h"

class Cell : public CreatureCell {
    DECLARE_CLASS(Cell, CreatureCell)
public:
    Cell() = default;

    // A campaign arena is always open; a tournament arena cools down after a fight while
    // a tournament runs, unless the cool-down was finished early.
    using CreatureCell::canShowArena;
    bool canShowArena(int32_t time) const override;
    int64_t fertilizeArenaCost(int32_t time) const override;
};
