#pragma once
// The game's board manager: the one object every part of the game asks about the board.
// It adds the game's super food, the switch between worlds, healing in the hospital, cells
// given once at a level, creature sounds, the expansion permit's limit, partial collection
// of habitat income, the achievement statistics of several actions, and the game's rules
// of combat, arenas, campaign enemies and tournaments. Main thread only.

#include "vannic/lumora/Board/CreatureBoardManager.h"

struct Vertex;

class BoardManager : public CreatureBoardManager {
    DECLARE_CLASS(BoardManager, CreatureBoardManager)
    DECLARE_SINGLETON_SUBCLASS(BoardManager, BoardManagerBase)
public:
    BoardManager() = default;

    // ---- super food ----
    int64_t getSuperFoodCount() const;
    bool userIsEligibleToBuildSuperFoodCrops() const;

    // Asks the server to take the player to the other world; its answer reaches the game
    // controller.
    void switchToBoard();

    // ---- healing in the hospital: the favor price falls with the stay already spent ----
    int64_t healCost(const CreatureCitizen& citizen) const;
    bool healCitizen(CreatureCitizen* citizen) override;

    // ---- cells the game gives once, at the level-up that reaches their minimum level ----
    void checkToAddUniqueCells();
    // Not checked against the board: the server placed it.
    void addUniqueCell(const Vertex& position, int32_t itemId);

    void playCreatureSound(const CreatureCitizen* citizen, const String& action) const override;

    // ---- expansions' cells and their foliage ----
    // The server placed the expansion's cells, so they are never checked against its bounds.
    // Foliage waits to be cleared; every cell remembers its expansion; a habitat described
    // with a creature ([x, z, item, creature item, name]) comes with that creature at home.
    Ref<CellBase> addExpansionCell(const Ref<Array>& entry, const Expansion& expansion,
                                   std::vector<Ref<CellBase>>& expansionCells, int32_t time,
                                   bool checkBounds) override;
    // Foliage of an expansion still under way cannot be cleared.
    bool canStartFoliageRemovalAtCell(const CreatureCell* cell) const override;
    bool startFoliageRemovalAtCell(CreatureCell* cell) override;
    bool completeFoliageRemovalAtCell(CreatureCell* cell) override;
    bool feedCitizen(CreatureCitizen* citizen) override;
    // The aspirational information of an expansion; nil when it has none.
    Ref<Dictionary> expansionInfo(int64_t expansionId) const override;
    // A tap strictly inside an expansion with aspirational information shows it in a
    // message dialog (not in the tutorial, away from home, nor while moving, editing or
    // choosing an expansion).
    bool tappedOnAspirationalExpansionInfo(const Point& screenPoint) const;
    // Never in the tutorial; NO once the aspirational dialog took the tap.
    bool showExpansionRewardInfo(const Point& screenPoint) override;

    // The expansion permit's limit follows the permits the next expansion needs.
    int64_t getMaterialLimit(const ItemBase* item) const override;
    // Taking income out moves the habitat's accrual start forward by the time the income
    // took to accrue; never later than now.
    int32_t partialCollectStartTimeFromCell(const CreatureCell& cell, int32_t income, int32_t now) const override;
    bool harvestContractCell(CellBase* cell) override;
    int64_t collectIncomeFromCell(CreatureCell* cell, int64_t nowInMilliseconds) override;
    // Bought expansions and creatures home from a metamorphosis count towards achievements.
    Ref<UserExpansion> addExpansion(int64_t expansionId, bool withFavor) override;
    // An expansion whose reward names a locked kind of creature unlocks that kind.
    void userExpansionAdded(const Ref<UserExpansion>& userExpansion, int32_t time) override;
    void moveCitizenFromMetamorphosisCaveToHabitat(CreatureCitizen* citizen, CreatureCell* cave, CreatureCell* habitat) override;

    // ---- combat ----
    Ref<Dictionary> fightInfoForCitizen(const CreatureCitizen& citizen, const CreatureCitizen& enemy,
                                        int64_t attackType) const override;
    Ref<Dictionary> rewardCombatPrizeForEnemy(const CreatureCitizen& enemy, const String& hashString) override;
    bool userIsEligibleToReceiveCombatReward(int32_t itemId) override;
    bool endCombat(CreatureCitizen* citizen, CreatureCitizen& enemy) override;
    // "tutorial" on the first map level, "tournament" for an enemy of a tournament round,
    // else "normal".
    String battleType(const CreatureCitizen* enemy) const override;
    String ultimateAttackCostType(const String& battleType) const override;
    int64_t ultimateAttackCostAmount(const String& battleType) const override;
    String fightScript() const override;
    bool canStartArenaCooldown(const CreatureCell* cell, const CreatureCitizen* citizen,
                               const CreatureCitizen* enemy) const override;
    bool startArenaCooldown(CreatureCell* cell, CreatureCitizen* citizen, CreatureCitizen* enemy) override;
    int64_t arenaCost(const CreatureCell* cell) const override;

    // ---- enemies and tournaments ----
    // The tournament's enemy at a tournament arena while the tournament runs; nil elsewhere.
    Ref<CreatureCitizen> getNextEnemy(int32_t arenaItemId) override;
    // The level's enemy, made and recorded when the current board has none.
    Ref<CreatureCitizen> getEnemyForLevel(int32_t levelId, int32_t locationItemId);
    Ref<CreatureCitizen> enemyCitizenForLevelId(int32_t levelId) const;
    void addFinishedTournamentId(int32_t tournamentId) override;
};
