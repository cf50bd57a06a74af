#pragma once
// The game's board: the class the server's board records ("type": "Board") become. It
// counts tournament rounds from the server's round table and the player's saved round,
// makes the enemies of the campaign's levels, keeps the player's creatures of this world by
// their item, for the catalogue and the shop, and offers an adjacent expansion only at its
// level.

#include "vannic/lumora/Board/CreatureBoard.h"

class Board : public CreatureBoard {
    DECLARE_CLASS(Board, CreatureBoard)
public:
    Board() = default;

    // The live tournament's enemy, made (and recorded) for the saved round when the list
    // has none; nil when the tournament is finished, absent, or the round has no entry.
    Ref<CreatureCitizen> getNextTournamentEnemy(int32_t locationItemId) override;
    // Not yet in the list; nil without such a level.
    Ref<CreatureCitizen> generateEnemyCitizenForLevel(int32_t levelId) const;
    int32_t getCurrentTournamentRoundIndex() override;
    int32_t totalTournamentRounds() const override;
    bool didUserFinishedCurrentTournament() const override;
    // No campaign level is left at the player's map level.
    bool didUserFinishAllBattles() const override;
    // The placed, then the stored citizens whose creature belongs to this board's world, by
    // the decimal text of their item id.
    void refreshBoardItemCount();
    const Ref<Dictionary>& boardItemCounts() const { return boardItemCounts_; }
    bool isAdjacentExpansion(const Expansion* expansion) const override;

private:
    Ref<Dictionary> boardItemCounts_;
};
