#pragma once
// The game's board: the class the server's board records ("type": "Board") become. It
// keeps the player's creatures of this world by their item, for the catalogue and the shop,
// and offers an adjacent expansion only at its level.

#include "vannic/lumora/Board/CreatureBoard.h"

class Board : public CreatureBoard {
    DECLARE_CLASS(Board, CreatureBoard)
public:
    Board() = default;

    // The placed, then the stored citizens whose creature belongs to this board's world, by
    // the decimal text of their item id.
    void refreshBoardItemCount();
    const Ref<Dictionary>& boardItemCounts() const { return boardItemCounts_; }
    bool isAdjacentExpansion(const Expansion* expansion) const override;

private:
    Ref<Dictionary> boardItemCounts_;
};
