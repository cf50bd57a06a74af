#pragma once
// The creature genre's board: besides the framework's board it holds the player's stored
// citizens and the arena's enemies, reads the citizen lists the server sends with the
// board, ties every citizen to its cell, keeps a map from cell id to cell and finds the
// board's special buildings. The game's leaf class is Board. Main thread only.

#include <functional>

#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/Land.h"

class CreatureCell;
class CreatureCitizen;
class Expansion;

// The citizen lists arrive as JSON arrays in the server's secondary escaping.
#define CREATURE_BOARD_FIELDS(F, G, S, A)                                 \
    F(Ref<Land>, land, setLand)                                           \
    F(Ref<ProceduralLand>, proceduralLand, setProceduralLand)             \
    F(Ref<Array>, nextExpansionsArray, setNextExpansionsArray)            \
    F(Mutable<Array>, outsideBoardCells, setOutsideBoardCells)            \
    F(Mutable<Dictionary>, storedCitizens, setStoredCitizens)             \
    F(Mutable<Array>, enemyCitizens, setEnemyCitizens)                    \
    F(Mutable<Dictionary>, cellMap, setCellMap)                           \
    F(bool, isBackgroundDirty, setIsBackgroundDirty)                      \
    A(String, serializedCitizens, setSerializedCitizens)                  \
    A(String, serializedStoredCitizens, setSerializedStoredCitizens)      \
    A(String, serializedEnemyCitizens, setSerializedEnemyCitizens)

class CreatureBoard : public BoardBase {
    DECLARE_SHELL_MODEL(CreatureBoard, BoardBase, CREATURE_BOARD_FIELDS)
public:
    CreatureBoard();

    // Fills each cell's citizen lists and the cell map from the citizens' own cell ids,
    // once per board, while citizens keep cells of their own.
    void populateCellsWithCitizens();
    // Draws the land again when the background is dirty, ties the citizens to their cells
    // and draws the generated land again.
    void reconstructScene() override;
    Ref<CreatureCell> cellById(int32_t cellId) const;
    // Enters the cell in the cell map (a cell added after the board was loaded).
    void mapCell(const Ref<CellBase>& cell);

    Ref<CitizenBase> findStoredCitizen(int32_t citizenId) const;
    // The placed and the stored citizens together.
    Ref<Dictionary> allCitizens() const;
    // One above the highest id among placed and stored citizens; 1 when there are none.
    int32_t nextAvailableCitizenId() const override;

    // The first cell in board order of each kind; nil when none.
    Ref<CreatureCell> roostCell() const;
    Ref<CreatureCell> storageCaveCell() const;
    Ref<CreatureCell> hospitalCell() const;
    Ref<CreatureCell> tradeShopCell() const;

    // Finished cells by unrotated item id; a habitat also counts its citizens by their kind.
    Ref<Dictionary> itemCounts() const override;
    // Habitats, roosts, the happiness of everything else, completed expansions.
    Ref<Array> specificRatingParameters() const override;

    // The expansion itself when not owned yet, else the first one along its first
    // neighbours that is not owned; itself again when the walk ends or comes round.
    Ref<Expansion> nextAvailableExpansionFrom(const Ref<Expansion>& expansion) const;

    // ---- enemies and tournaments: the genre counts rounds by the enemies in the list ----
    virtual Ref<CreatureCitizen> getNextTournamentEnemy(int32_t locationItemId);
    // Not yet in the list; nil when no creature can be drawn.
    Ref<CreatureCitizen> generateRandomEnemyCitizen() const;
    // A creature that is not loot, drawn at random; 0 when there is none.
    int32_t getRandomCreatureId() const;
    int32_t generateRandomEnemyExperience() const;
    // Steered by a tournament round: "setEnemyLevel", "adjustUserLevelGap",
    // "adjustEnemeyLevel", or any other term for a plain draw.
    int32_t generateRandomEnemyExperienceWithTerm(const String& term, const String& adjustment) const;
    // One above the largest id in the enemy list; 1 when it is empty.
    int32_t nextAvailableEnemyCitizenId() const;
    virtual int32_t getCurrentTournamentRoundIndex();
    virtual int32_t totalTournamentRounds() const;
    virtual bool didUserFinishedCurrentTournament() const;
    bool isTournamentOn() const;
    Ref<Array> finishedTournamentIds() const;
    virtual bool didUserFinishAllBattles() const { return false; }
    virtual void updateTournament(bool) {}
    // The first enemy of the list answering the test; nil when none.
    Ref<CreatureCitizen> firstEnemy(const std::function<bool(const CreatureCitizen&)>& test) const;
    // The placed and stored citizens of this board's world.
    Ref<Dictionary> allCitizensFromCurrentBoard() const;
    // Ids of the expansions next to the world's first ones and to those owned, not owned
    // themselves; flexibly priced ones above the first few wait until those are owned.
    Ref<Array> calculateNextExpansions() const;
    // The records of those ids that the player's level reaches.
    Ref<Array> nextExpansions() override;
    bool isAdjacentExpansion(const Expansion* expansion) const override;
    void refreshOnBoardExpansions() override;
    // The expansion objects, then the promotion billboard (hidden while a screenshot is taken).
    void refreshOnBoardExpansionsView() override;
    // The expand button: finishes the running expansion, or lets the player choose one.
    void completeOrExpandOnBoardExpansions() override;
    // Free road cells sharing an edge with the cell.
    Ref<Array> validPathsAroundCell(const CellBase* cell) const;
    bool foliageOrHabitatNotOnBoard(CellBase* cell);
    bool canShowItemModifyViewForCell(const CellBase* cell) const override;
    bool didUserUnlockedVuriraWorld() const;

private:
    Ref<CreatureCell> firstCellWhere(bool (ItemBase::*kind)() const) const;
};
