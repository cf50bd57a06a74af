#pragma once
// The creature genre's layer of the board manager: habitat income (earned by the citizens
// at home, booked before they change, capped by the habitat's storage), the buildings that
// raise the income and storage of particular habitats, and the lookups of the cells a
// creature or an egg can go to. The game's BoardManager is the one object of this class.
// Main thread only.

#include <map>
#include <tuple>
#include <unordered_map>
#include <utility>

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
    // None of the six above.
    bool isCitizenAvailable(const CreatureCitizen* citizen) const;
    // isCitizenAvailable of each, for orderings that compare two.
    std::pair<bool, bool> areCitizensAvailable(const CreatureCitizen* first, const CreatureCitizen* second) const;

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
    // Every expansion that may be bought next.
    void widenByNextExpansions(BoardBase& board, const std::function<void(const Expansion&)>& widen) const override;
    // Taps on the home board: the land's expansion arrows and signs start the choice of the
    // next block (or finish the one under way); while choosing, or while a block is being
    // built, the board's expansion models take the tap, at most once every 2 seconds.
    bool expandIfNeeded(const Point& screenPoint) override;
    // A block finished early glistens.
    bool fertilizeExpansion(int64_t expansionId) override;
    // Lets the next tap through to the expansion models again.
    void openExpandIfNeeded() { canEnterExpandIfNeeded_ = true; }
    bool canEnterExpandIfNeeded() const { return canEnterExpandIfNeeded_; }
    // The land's light tree has no reaction of its own in this game.
    void handleLightTreeTap() {}

    // What a creature of the item yields per maturity period at the level.
    double incomeRateWithItem(const ItemBase* item, int32_t level) const;

    // ---- habitat income (whole amounts, rounded down) ----
    int32_t incomeFromCell(const CreatureCell* cell) const;
    int32_t incomeFromCell(const CreatureCell* cell, int64_t nowInMilliseconds) const;
    // A threshold above 0 stops adding citizens once the sum passes it.
    int32_t incomeFromCell(const CreatureCell* cell, int64_t nowInMilliseconds, int32_t threshold) const;
    // Books what the habitat earned up to the second; from then on it counts again.
    void recordIncomeFromCell(CreatureCell* cell, int32_t now);
    // Takes the income out of the habitat; 0 (and nothing changes) under 1. Other cells pay
    // the framework's income.
    using BoardManagerBase::collectIncomeFromCell;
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
    // Nil drops the cached table: the next need reads the server's afresh.
    void setItemSpecificIncomeStorageIncreasers(const Ref<Dictionary>& increasers);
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
    // Appends the world to the player's unlocked worlds and records it.
    void addUnlockedBoard(int64_t boardVersion);
    Ref<Array> getUnlockedBoards() const;
    // The ice-age egg goes to storage and the parents home; always YES.
    bool storeVurIraEgg(int64_t eggItemId, CreatureCell* breedingCave);
    virtual void updateUniqueCells() {}
    // Charges q x the favor cost only when the pieces can be stored.
    bool buyItemWithFavor(int32_t itemId, int64_t quantity, int64_t favorEventType) override;
    // An arena building is never shown as being built.
    Ref<CellBase> cellWithX(int32_t x, int32_t z, int32_t itemId, int32_t startTime) const override;
    // The new cell also enters the own board's cell map.
    Ref<CellBase> addCellWithPoint(const Vertex& point, int32_t itemId, bool isReward, ChangeEvent& event) override;
    Ref<CellBase> addExpansionCell(const Ref<Array>& entry, const Expansion& expansion,
                                   std::vector<Ref<CellBase>>& expansionCells, int32_t time,
                                   bool checkBounds = true) override;
    // The draw priority of the view of the cell the citizen is in; 0 when it is nowhere.
    int32_t habitatPriority(const CreatureCitizen* citizen) const;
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

    // ---- eggs and breeding (CreatureBreeding.cpp) ----
    // The player's level's price of a plain breeding, in coins.
    int64_t breedingCost() const;
    // The currency a boosted breeding is priced, checked and paid in: favor (1), food (4),
    // or coins (0) for any other name, as its icon shows.
    static int32_t boostedBreedingCurrency();
    bool canBuyCitizen(int32_t itemId, const CreatureCell* roost) const;
    bool buyCitizen(int32_t itemId, CreatureCell* roost);
    bool canUnstoreEgg(int64_t itemId, const CreatureCell* roost) const;
    bool unstoreEgg(int64_t itemId, CreatureCell* roost);
    // An empty cave that may breed, two of the board's own citizens and the price.
    bool canBreedCitizenAtCell(const CreatureCell* cave, int32_t parent1, int32_t parent2, bool boost) const;
    // Moves the parents into the cave, pays and asks the server; records no event.
    bool breedCitizenAtCell(CreatureCell* cave, int32_t parent1, int32_t parent2, bool boost);
    // The server's answer: the egg goes into the cave, or the parents go home and the
    // price comes back.
    void receiveChildIdResponse(const Ref<Dictionary>& answer);

    // ---- feeding, naming, sounds and the screens' small queries (CreatureCare.cpp) ----
    // A creature at home in its habitat, below its top level, and food for one feeding.
    bool canFeedCitizen(const CreatureCitizen* citizen) const;
    virtual bool feedCitizen(CreatureCitizen* citizen);
    bool canCitizenChangeName(const CreatureCitizen* citizen) const { return true; }
    bool citizenChangeNameTo(CreatureCitizen* citizen, const String& name);
    virtual void playCreatureSound(const CreatureCitizen* citizen, const String& action) const;
    void playHabitatDragonSound(const CreatureCell* cell) const;
    bool canOneClickCollectFromHabitat(const CreatureCell* cell) const;
    // Watered, or the income counted so far is above the server's share of the capacity.
    bool canClickCollectIncomeFromHabitat(const CreatureCell* cell, bool withOneClick) const;
    // A habitat whose material part can take no more and whose income is full.
    bool canShowFullCTA(const CreatureCell* cell) const;
    bool isCellStatusReady(const CreatureCell* cell) const;
    // Stored items count with the board's cells; stored creatures by their citizens.
    Ref<Dictionary> onAndOffBoardItemCounts() const override;
    // From 5 % of the bar for no star to 95 % for five.
    float ratingBarWidth(int32_t fullWidth) const override;
    int64_t limitIncrease(const Object* item) const override;
    // The next player level at which the named limit rises; 0 without its schedule.
    int64_t nextLevelIncrease(const String& limitName) const;

    // ---- upgrading a cell while moving it, and clearing foliage (CreatureUpgradeAndFoliage.cpp) ----
    bool canUpgradeAndMoveCell(const CellBase* cell, const Vertex& newPoint, int32_t upgradedItemId) const;
    bool upgradeAndMoveCell(CellBase* cell, const Vertex& newPoint, int32_t upgradedItemId);
    virtual bool canStartFoliageRemovalAtCell(const CreatureCell* cell) const;
    virtual bool startFoliageRemovalAtCell(CreatureCell* cell);
    bool canFertilizeFoliageRemovalAtCell(const CreatureCell* cell, int32_t time) const;
    bool fertilizeFoliageRemovalAtCell(CreatureCell* cell);
    bool canCompleteFoliageRemovalAtCell(const CreatureCell* cell, int32_t time) const;
    // The cell leaves the board before its experience is granted at its place.
    virtual bool completeFoliageRemovalAtCell(CreatureCell* cell);

    // ---- the trading post and the genre's crafts (CreatureTrading.cpp) ----
    // A citizen at home may leave for good through a free trading post.
    bool canTradeCitizen(const CreatureCitizen* citizen, const CreatureCell* post) const;
    void tradeCitizen(CreatureCitizen* citizen, CreatureCell* post);
    bool canFertilizeTrade(const CreatureCell* post, int32_t time) const;
    bool fertilizeTrade(CreatureCell* post);
    bool canHarvestTradeCell(const CreatureCell* post) const;
    // The items stored, by decimal item id (cut to the storage limits); nil when refused.
    Ref<Dictionary> harvestTradeCell(CreatureCell* post);
    // Citizens a recipe names as parts are needed but not used up.
    bool hasAllPartsForCraft(int32_t craftId) const override;
    // The framework's rules and the craft's food; a shortage offers food.
    bool canStartCraftCell(const CellBase* cell, int32_t craftId) const override;
    bool startCraftCell(CellBase* cell, int32_t craftId) override;
    using BoardManagerBase::startCraftCell;
    // A craft at an empty building with one of the player's citizens, who stays there until
    // the craft is harvested.
    bool canStartCitizenCraftCell(const CreatureCell* cell, int32_t craftId, int32_t citizenId) const;
    bool startCitizenCraftCell(CreatureCell* cell, int32_t craftId, int32_t citizenId);
    void cellCraftHarvested(CellBase& cell, int32_t time) override;
    // Offers the stash-full dialog instead when storage would cut the product.
    bool harvestCraftCell(CellBase* cell) override;
    // The framework's harvest, whatever storage holds.
    bool harvestCraft(CellBase* cell);
    bool fertilizeCraftCell(CellBase* cell) override;
    bool rewardCraftItem(int32_t itemId, CellBase& cell, int64_t quantity) override;
    using BoardManagerBase::rewardCraftItem;
    void processCraftedRewards(const Dictionary* rewards, CellBase& cell, int32_t quantity) override;
    // The price less the server's collection discount (clamped to 0-100 %), rounded up.
    float getDiscountedCollectionPrice(int64_t price) const override;
    // A discounted collection purchase is its own event; other purchases are the framework's.
    bool addBuyAllPartChangeEvent(int32_t purchaseType, const Ref<Dictionary>& context, const Ref<Array>& favorCosts,
                                  const Ref<Array>& quantities, const Ref<Array>& objectIds) override;

    // ---- the genre's rules over the framework's actions (CreatureGenreRules.cpp) ----
    // Habitats with citizens, buildings holding something, roosts, caves, shops and trading
    // posts stay.
    bool canSellCell(const CellBase* cell) const;
    // A habitat's booked income is paid out first.
    bool sellCell(CellBase* cell) override;
    bool canSellCitizen(const CreatureCitizen* citizen) const;
    bool sellCitizen(CreatureCitizen* citizen);
    // A ready egg sold from its roost for its price and experience.
    bool canTradeEgg(const CreatureCell* roost) const;
    bool tradeEgg(CreatureCell* roost);
    int32_t allowedWidth() const override;
    int32_t allowedHeight() const override;
    bool isCrossBreedParentAnimal(int32_t itemId) const;
    // The own board's cells answering the item predicate reach the player's level limit.
    bool userHasMaximumItems(const String& itemSelector, const String& limitKey) const;
    // Why the player may not have the item now ("S_LEVEL" with the level, "S_QUEST",
    // "S_LIMIT_REACHED"), localised; nil when nothing stands in the way.
    String getLockedText(const ItemBase* item) const;
    bool hasMaxItems(const ItemBase* item) const override;
    bool hasMaxFactories() const override { return false; }
    int64_t buyCost(const ItemBase* item) const override;
    int64_t buyFavorCost(const ItemBase* item) const override;
    bool canAddCellWithPoint(const Vertex& point, int32_t itemId, const CellBase* replacedCell) const override;
    using BoardManagerBase::canAddCellWithPoint;
    bool moveCell(CellBase* cell, const Vertex& newPoint, int32_t newItemId, bool generateEvent = true) override;
    bool storeCell(CellBase* cell) override;
    bool canUnstoreAtPoint(const Vertex& point, int32_t itemId) const override;
    Ref<CellBase> unstoreAtPoint(const Vertex& point, int32_t itemId) override;
    // An item rewarding favor is credited, not stored.
    bool storeItem(int32_t itemId, int64_t quantity, bool checkCapacity = false, bool checkCanStore = true) override;
    // A part with a storage kind shares one limit with every stored item of that kind.
    int64_t quantityWithMaterialLimit(int64_t quantity, const ItemBase* item) const override;
    bool canHarvestCell(const CellBase* cell) const override;
    bool harvestCell(CellBase* cell, bool generateEvent) override;
    using BoardManagerBase::harvestCell;
    int64_t applyWateringBonusToCash(int64_t cash, const CellBase& cell) const override;
    bool harvestContractCell(CellBase* cell) override;
    void collectFood(int64_t amount, CellBase& cell);
    // The cell's building must be the one the contract requires or an upgrade of it.
    bool canStartContractCell(const CellBase* cell, int32_t secondaryItemId) const override;
    bool canRepowerCell(const CreatureCell* cell) const;
    bool repowerCell(CreatureCell* cell);
    void focusOnSilo() const;
    void focusOnFireMill() const;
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

protected:
    // A YES answer of the game screen to the query; NO while the screen is not made.
    static bool gameScreenAnswers(const char* query);
    // The event's particle over the middle of the cell, at 1.7 times its size.
    static void showCollectParticle(CellBase& cell, const char* event);

private:
    Ref<Dictionary> typeToCitizensMap_;
    bool canEnterExpandIfNeeded_ = true;
    mutable Ref<Dictionary> increasers_;
    mutable std::unordered_map<int32_t, IncomeStorageMultipliers> multipliers_;
    // What each breeding request took, by its cave (x, z, item id), until the answer.
    struct BreedingCharge {
        int32_t currency = 0;
        int64_t amount = 0;
    };
    std::map<std::tuple<int32_t, int32_t, int32_t>, BreedingCharge> breedingCharges_;
};
