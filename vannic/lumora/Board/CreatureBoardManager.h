#pragma once
// The creature genre's layer of the board manager: habitat income (earned by the citizens
// at home, booked before they change, capped by the habitat's storage), the buildings that
// raise the income and storage of particular habitats, and the lookups of the cells a
// creature or an egg can go to. The game's BoardManager is the one object of this class.
// Main thread only.

#include <unordered_map>

#include "vannic/framework/Board/BoardManagerBase.h"

class CreatureCell;
class CreatureCitizen;
class Dictionary;

// How much an increaser on the board raises a habitat kind's income and storage.
struct IncomeStorageMultipliers {
    float income = 1.0f;
    float storage = 1.0f;
};

class CreatureBoardManager : public BoardManagerBase {
    DECLARE_CLASS(CreatureBoardManager, BoardManagerBase)
    // The game's one board manager.
    DECLARE_SINGLETON_SUBCLASS(CreatureBoardManager, BoardManagerBase)
public:
    CreatureBoardManager() = default;

    // ---- citizens ----
    // The own board's citizen with the id is at home; NO when there is none.
    bool isCitizenHome(int32_t citizenId) const;
    // With per-citizen cells its home cell; otherwise the first habitat listing it.
    Ref<CreatureCell> habitatOfCitizen(const CreatureCitizen* citizen) const;

    // ---- moves between cells: each records one move event ----
    // Books the income of the habitats left and entered and moves the ids between the
    // cells; a cell that is not a habitat is emptied or takes the item.
    void moveCitizen(CreatureCitizen* citizen, CreatureCell& from, CreatureCell* to, int32_t citizenItemId);
    // A finished habitat with room on the board that accepts the creature's types.
    bool canMoveCitizenToHabitat(int32_t citizenItemId, const CreatureCell* habitat) const;
    void moveCitizenFromHabitatToHabitat(CreatureCitizen* citizen, CreatureCell* habitat);
    bool canMoveEgg(int32_t eggItemId, const CreatureCell* breedingCave, const CreatureCell* roost) const;
    // The parents go home, the egg goes to the roost.
    bool moveEgg(int32_t eggItemId, CreatureCell* breedingCave, CreatureCell* roost);

    // What a creature of the item yields per maturity period at the level.
    double incomeRateWithItem(const ItemBase* item, int32_t level) const;

    // ---- habitat income (whole amounts, rounded down) ----
    int32_t incomeFromCell(const CreatureCell* cell) const;
    int32_t incomeFromCell(const CreatureCell* cell, int64_t nowInMilliseconds) const;
    // A threshold above 0 stops adding citizens once the sum passes it.
    int32_t incomeFromCell(const CreatureCell* cell, int64_t nowInMilliseconds, int32_t threshold) const;
    // Books what the habitat earned up to the second; from then on it counts again.
    void recordIncomeFromCell(CreatureCell* cell, int32_t now);
    // Takes the income out of the habitat; 0 (and nothing changes) under 1.
    virtual int64_t collectIncomeFromCell(CreatureCell* cell, int64_t nowInMilliseconds);
    virtual int32_t partialCollectStartTimeFromCell(const CreatureCell& cell, int32_t income, int32_t now) const {
        return now;
    }
    int32_t tutorialIncrease() const;

    // ---- storage and increasers ----
    int32_t storageForItem(const ItemBase* item) const;
    int32_t storageForCell(const CreatureCell* cell) const;
    bool isHabitatCapacityBoosted(const ItemBase* item) const;
    bool isHabitatIncomeBoosted(const ItemBase* item) const;
    IncomeStorageMultipliers itemSpecificIncomeStorageIncreaseWithItemId(int32_t itemId) const;
    // The first need reads the server's table and scans the own board.
    void instantiateIncomeStorageIncreasers() const;
    void scanIncomeStorageIncreasers() const;
    void changeIncomeStorageIncreaserWithItemId(int64_t itemId, int64_t amount, bool remove) const;
    void addIncomeStorageIncreaserWithItemId(int64_t itemId);
    void removeIncomeStorageIncreaserWithItemId(int64_t itemId);
    void cellAdded(CellBase& cell, int32_t time) override;
    void cellUnstored(CellBase& cell, int32_t time) override;
    void cellStored(CellBase& cell, int32_t time) override;
    void cellSold(CellBase& cell, int32_t time) override;

    // ---- finding special cells on the own board, in board order ----
    Ref<CreatureCell> firstUnfullRoostCell() const;
    int32_t numberofUnfullRoostCell() const;
    // A cave that can breed at once, else the first finished one, else the first one.
    Ref<CreatureCell> firstBreedingCaveCell() const;
    // Habitats accepting any of the creature types.
    Ref<CreatureCell> firstHabitatCellAmongTypes(const Array* types) const;
    Ref<CreatureCell> firstUnfullMetamorphosisCell() const;
    int32_t numberOfUnfullMetamorphosisCell() const;
    Ref<CreatureCell> firstFullMetamorphosisCell() const;
    Ref<CreatureCell> nextStageMetamorphosisCaveCell(const CreatureCell* cell) const;
    bool hasAvailableMetamorphosisCell() const;

    // ---- combat: one of the player's citizens against an enemy at an arena; the game's
    // BoardManager refines the rules ----
    bool canAttackWithCitizen(const CreatureCitizen* citizen, const CreatureCitizen* enemy, const CreatureCell* cell,
                              int64_t attackType) const;
    bool canUseUltimateAttack(const String& battleType) const;
    // Pays an ultimate attack, records the attack, rolls, asks the fight script for the
    // damage and applies it; the last attack awards the prizes and ends the combat. The
    // script's answer with "rewards", "didWin" and "didLose" added; nil when refused.
    Ref<Dictionary> attackWithCitizen(int32_t citizenId, CreatureCitizen* enemy, CreatureCell* cell, int64_t attackType);
    // The fight script's argument.
    virtual Ref<Dictionary> fightInfoForCitizen(const CreatureCitizen& citizen, const CreatureCitizen& enemy,
                                                int64_t attackType) const;
    // Granted prizes by decimal item id.
    virtual Ref<Dictionary> rewardCombatPrizeForEnemy(const CreatureCitizen& enemy, const String& hashString);
    virtual bool userIsEligibleToReceiveCombatReward(int32_t itemId) { return true; }
    // YES when the enemy was beaten.
    virtual bool endCombat(CreatureCitizen* citizen, CreatureCitizen& enemy);
    virtual String battleType(const CreatureCitizen* enemy) const { return "normal"; }
    // "favor", "food" or "cash"; nil when the ultimate attack is free.
    virtual String ultimateAttackCostType(const String& battleType) const;
    virtual int64_t ultimateAttackCostAmount(const String& battleType) const;
    virtual String fightScript() const { return {}; }
    virtual bool canStartArenaCooldown(const CreatureCell* cell, const CreatureCitizen* citizen,
                                       const CreatureCitizen* enemy) const;
    virtual bool startArenaCooldown(CreatureCell* cell, CreatureCitizen* citizen, CreatureCitizen* enemy);
    void sendStartArenaChangeEvent(const CreatureCell& cell, int32_t citizenId, int32_t enemyCitizenId, int64_t cost,
                                   int32_t time);
    // The cash it costs to fight at the arena.
    virtual int64_t arenaCost(const CreatureCell* cell) const;

    // ---- finishing a process early for favor: the price is the cell's own at the time,
    // checked and charged alike ----
    bool canFertilizeContract(const CreatureCell* cell) const;
    bool fertilizeContract(CreatureCell* cell);
    bool canFertilizeMetamorphosis(const CreatureCell* cell, int32_t now) const;
    bool fertilizeMetamorphosis(CreatureCell* cell);
    bool canFertilizeHospital(const CreatureCell* cell, int32_t now) const;
    bool fertilizeHospital(CreatureCell* cell);
    // Only a tournament arena cools down.
    bool canFertilizeArena(const CreatureCell* cell, int32_t now) const;
    bool fertilizeArena(CreatureCell* cell);

    // ---- enemies and tournaments ----
    // None in the genre.
    virtual Ref<CreatureCitizen> getNextEnemy(int32_t arenaItemId);
    virtual void addFinishedTournamentId(int32_t tournamentId);

private:
    mutable Ref<Dictionary> increasers_;
    mutable std::unordered_map<int32_t, IncomeStorageMultipliers> multipliers_;
};
