#pragma once
// The game's cell: the class every cell of a board is made as. It adds the arena's and
// the tournament arena's rules.

#include "vannic/lumora/Board/CreatureCell.h"

class Cell : public CreatureCell {
    DECLARE_CLASS(Cell, CreatureCell)
public:
    Cell() = default;

    using CreatureCell::canShowArena;
    // A campaign arena is always open; a tournament arena cools down after a fight while
    // a tournament runs, unless the cool-down was finished early.
    bool canShowArena(int32_t time) const override;
    // An arena glows only while the player has the energy for a fight.
    bool canShowArenaParticle() const override;
    int64_t fertilizeArenaCost(int32_t time) const override;
    // Rivers, ground tiles, multi-phase items, foliage, decorations, the tournament arena
    // and the game's buildings.
    Ref<DriveStar> driveStarInstanceForThisModel() override;
};
