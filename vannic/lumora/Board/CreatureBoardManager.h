#pragma once
// The creature genre's layer of the board manager: habitat income (earned by the citizens
// at home, booked before they change, capped by the habitat's storage), the buildings that
// raise the income and storage of particular habitats, and the lookups of the cells a
// creature or an egg can go to. The game's BoardManager is the one object of this class.
// Main thread only.

#include <unordered_map>

#include "vannic/framework/Board/BoardManagerBase.h"

class CitizenBase;
class CreatureCell;
class CreatureCitizen;
class Dictionary;
class Expansion;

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
    CreatureBoardManager();

    // ---- citizens ----
    // The own board's citizen with the id is at home; NO when there is none.
    bool isCitizenHome(int32_t citizenId) const;
    // With per-citizen cells its home cell; otherwise the first habitat listing it.
    Ref<CreatureCell> habitatOfCitizen(const CreatureCitizen* citizen) const;
    // At home its habitat; otherwise the first other cell listing it; nil when nowhere.
    Ref<CreatureCell> locationOfCitizen(const CreatureCitizen* citizen) const;
    // Gives the citizens listed in cells other than habitats and the storage cave that cell's item.
    void updateCitizenLocations();
    bool isCitizenMorphing(const CreatureCitizen* citizen) const;
    bool isCitizenBreeding(const CreatureCitizen* citizen) const;
    bool isCitizenAdventuring(const CreatureCitizen* citizen) const;
    bool isCitizenInHospital(const CreatureCitizen* citizen) const;
    bool isCitizenExhausted(const CreatureCitizen* citizen) const;
    bool isCitizenInStorage(const CreatureCitizen* citizen) const;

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
    void moveCitizen(CreatureCitizen& citizen, CreatureCell& from, CreatureCell* to);
    // The placing sound of the habitat's creature type.
    void moveCitizenToHabitatSound(const CreatureCell& habitat);
    // A crafted egg goes to a roost.
    bool canMoveCitizenFromCraftToRoost(int32_t eggItemId, const CreatureCell* craftCell, const CreatureCell* roost) const;
    void moveCitizenFromCraftToRoost(int32_t eggItemId, CreatureCell* craftCell, CreatureCell* roost);
    // The hatched egg becomes a new citizen living in the habitat.
    bool canMoveCitizenFromRoostToHabitat(int32_t citizenItemId, const CreatureCell* roost, const CreatureCell* habitat) const;
    virtual void moveCitizenFromRoostToHabitat(int32_t citizenItemId, CreatureCell* roost, CreatureCell* habitat);
    bool canMoveCitizenFromHabitatToMetamorphosisCave(const CreatureCitizen* citizen, const CreatureCell* habitat,
                                                      const CreatureCell* cave) const;
    void moveCitizenFromHabitatToMetamorphosisCave(CreatureCitizen* citizen, CreatureCell* habitat, CreatureCell* cave);
    bool canMoveCitizenFromMetamorphosisCaveToHabitat(const CreatureCitizen* citizen, const CreatureCell* cave,
                                                      const CreatureCell* habitat) const;
    virtual void moveCitizenFromMetamorphosisCaveToHabitat(CreatureCitizen* citizen, CreatureCell* cave, CreatureCell* habitat);
    // A morphed citizen without a home leaves the board.
    bool canDeleteCitizenFromMetamorphosisCave(const CreatureCitizen* citizen, const CreatureCell* cave) const;
    void deleteCitizenFromMetamorphosisCave(CreatureCitizen* citizen, CreatureCell* cave);
    // The hospital takes an exhausted citizen for the heal cost in cash.
    bool canMoveCitizenFromHabitatToHospital(const CreatureCitizen* citizen, const CreatureCell* habitat,
                                             const CreatureCell* hospital) const;
    void moveCitizenFromHabitatToHospital(CreatureCitizen* citizen, CreatureCell* habitat, CreatureCell* hospital);
    bool canMoveCitizenFromHospitalToHabitat(const CreatureCitizen* citizen, const CreatureCell* hospital,
                                             const CreatureCell* habitat) const;
    void moveCitizenFromHospitalToHabitat(CreatureCitizen* citizen, CreatureCell* hospital, CreatureCell* habitat);
    bool canDeleteCitizenFromHospital(const CreatureCitizen* citizen, const CreatureCell* hospital) const;
    void deleteCitizenFromHospital(CreatureCitizen* citizen, CreatureCell* hospital);
    // A missing, unfinished or full storage cave says so in a dialog.
    bool canMoveCitizenFromHabitatToStorageCave(const CreatureCitizen* citizen, const CreatureCell* habitat,
                                                const CreatureCell* storageCave) const;
    void moveCitizenFromHabitatToStorageCave(CreatureCitizen* citizen, CreatureCell* habitat, CreatureCell* storageCave);
    bool canMoveCitizenFromStorageCaveToHabitat(const CreatureCitizen* citizen, const CreatureCell* storageCave,
                                                const CreatureCell* habitat) const;
    void moveCitizenFromStorageCaveToHabitat(CreatureCitizen* citizen, CreatureCell* storageCave, CreatureCell* habitat);
    // The game heals; this layer has nothing to do.
    virtual bool healCitizen(CreatureCitizen* citizen) { return true; }
    // The current board with its user expansions and the expansions that may be bought next.
    Rect expansionBoundingBox() const override;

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
    // Pays what the habitat earned (or its part), with the watering bonus; records one event.
    bool harvestHabitatCell(CellBase* cell);
    // "partId", "cell", "quantity" and "partItem": the habitat's part is granted and its income taken.
    void harvestPartFromHabitat(const Dictionary* harvest);

    // ---- bookkeeping ----
    // The current board's cells whose centre lies outside the board.
    void refreshOutsideBoardCells();
    // The current board's placed and stored citizens by each of their creature types.
    void refreshTypeToCitizensMap();
    const Ref<Dictionary>& typeToCitizensMap() const { return typeToCitizensMap_; }
    // A part requirement's "citizenType", else a citizen of the "itemId".
    bool hasCitizenForPart(const Dictionary* requirement) const;
    bool canBreedWithParent1(int64_t parent1, int64_t parent2) const;
    bool isBreedable(const CreatureCitizen* citizen) const;
    // The item's own limit, else its storage type's room on the own board, else the constant.
    int64_t getMaterialLimit(const ItemBase* item) const override;
    int32_t getStorageType(int64_t itemId) const;
    bool isCollectionQuestPart(const ItemBase* item) const;
    void consumeFood(int32_t amount);
    int64_t getFoodCount() const;
    // Appends the world to the player's unlocked worlds and records it.
    void addUnlockedBoard(int64_t boardVersion);
    Ref<Array> getUnlockedBoards() const;
    // The ice-age egg goes to storage and the parents home; always YES.
    bool storeVurIraEgg(int64_t eggItemId, CreatureCell* breedingCave);
    virtual void updateUniqueCells() {}
    // Charges q x the favor cost only when the pieces can be stored.
    bool buyItemWithFavor(int32_t itemId, int64_t quantity, int64_t favorEventType);
    // An arena building is never shown as being built.
    Ref<CellBase> cellWithX(int32_t x, int32_t z, int32_t itemId, int32_t startTime) const override;
    // The new cell also enters the own board's cell map.
    Ref<CellBase> addCellWithPoint(const Vertex& point, int32_t itemId, bool isReward, ChangeEvent& event) override;
    virtual Ref<Dictionary> expansionInfo(int64_t expansionId) const { return {}; }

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
    // Cells being built whose item answers the named query; nil for a name that is no query.
    Ref<CreatureCell> firstBeingBuiltCell(std::string_view itemPredicateName) const;
    // A habitat with room on the board for the types; else, when the previous selection was a
    // habitat, the last storage cave with room.
    Ref<CreatureCell> firstUnfullHabitatCellAmongTypes(const Array* types) const;
    Ref<CreatureCell> firstUnfullHabitatCellBeingBuiltAmongTypes(const Array* types) const;
    // A habitat with room not holding the citizen, or the first storage cave with room
    // unless the citizen is stored.
    Ref<CreatureCell> firstUnfullHabitatCellAmongTypes(const Array* types, int32_t withoutCitizen) const;
    Ref<CreatureCell> firstHabitatIsBeingBuiltCellAmongTypes(const Array* types, int32_t withoutCitizen) const;
    // The open next expansion nearest to the grid point; on a tie the earlier.
    Ref<Expansion> nearestAvailableNeighborExpansions(const Vertex& point) const;
    Ref<Expansion> firstAvailableNeighborExpansions() const;
    // The current board, widened by every expansion inside the bounds with block expansions.
    Rect allowedBoundingBox() const override;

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
    Ref<Dictionary> typeToCitizensMap_;
    mutable Ref<Dictionary> increasers_;
    mutable std::unordered_map<int32_t, IncomeStorageMultipliers> multipliers_;
};
