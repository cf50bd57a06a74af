#pragma once
// The framework's board manager, through which every player action on the board passes:
// the area the player may use, the boxes of the board with its expansions, footprint
// overlap and occupancy, the limits on items, new cells, item counts, the board rating
// star, and the display side of collected rewards. It holds little state of its own: it
// reads and changes the game context's boards, their cells and the player record. The
// game installs its most derived class; everybody reaches it as BoardManager::instance.
//
// Points handed to it are grid units; every footprint test turns them into server units (x 120 as
// floats). Main thread only.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "base/PAL/Vertex.h"
#include "base/platform/device/Geometry.h"
#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Singleton.h"

class Array;
class BoardBase;
class ChangeEvent;
class CellBase;
class CraftBase;
class Dictionary;
class Expansion;
class ItemBase;
class UserExpansion;

class BoardManagerBase : public Object {
    DECLARE_CLASS(BoardManagerBase, Object)
    DECLARE_SINGLETON(BoardManagerBase)
public:
    using CellPredicate = bool (*)(const CellBase&);
    using ItemPredicate = bool (*)(const ItemBase&);
    using RectList = std::vector<Rect>;

    BoardManagerBase() = default;

    // ---- bookkeeping ----
    void addPopulationAndSupplyForItem(const ItemBase* item);
    void removePopulationAndSupplyForItem(const ItemBase* item);
    // Lets go of the cell everywhere (cursor, confirm mark, selection, its drive star),
    // then takes it off the own board. Records nothing.
    void removeCellFromBoard(const Ref<CellBase>& cell);

    // The cell under a screen point (points): the installed board manager's ray pick, else
    // the cell covering the ground point; nil for virtual, untappable or invalid cells.
    static Ref<CellBase> selectAtScreenPoint(const Point& screenPoint);
    // The ray pick: when the ray hits any drawing, the last hit (the one drawn last under
    // camera type 2) wins; otherwise the nearest ground model. A game may replace it.
    virtual Ref<CellBase> selectCellAtScreenPoint(const Point& screenPoint) const;

    // ---- the area the player may use (server units) ----
    // The current board's width and height, cut during the tutorial's first levels.
    virtual int32_t allowedWidth() const;
    virtual int32_t allowedHeight() const;
    bool insideAllowedBoardWithItem(const ItemBase* item, const Vertex& point) const;
    bool insideAllowedBoard(const Vertex& point) const;
    bool insideCurrentBoard(const Vertex& point) const;
    virtual Rect allowedBoundingBox() const;
    // The current board with all its user expansions and the expansions that may come next.
    Rect expansionBoundingBox() const;
    // The blocks that may come next: at home, without one under way, the next block.
    virtual void widenByNextExpansions(BoardBase& board, const std::function<void(const Expansion&)>& widen) const;
    Size bottomAndRightBoardSize() const;
    Size innerCornerSize() const;

    // ---- overlap and occupancy ----
    // The first rectangle's overlap with the second shortened along its long side by its
    // short side at both ends: fences meet at their end squares.
    static Rect fenceIntersection(const Rect& rect, const Rect& fence);
    Rect cellIntersectionAtPoint(const CellBase& cell, const Vertex& point, const ItemBase* item) const;
    bool cellIntersectsAtPoint(const CellBase& cell, const Vertex& point, const ItemBase* item) const;
    Rect cellIntersectionAtPoint(const CellBase& cell, const Vertex& point, double width, double height) const;
    bool cellIntersectsAtPoint(const CellBase& cell, const Vertex& point, double width, double height) const;
    Rect intersectionAtPoint(const Vertex& point, const ItemBase* item, const Vertex& otherPoint, double width,
                             double height) const;
    bool intersectsAtPoint(const Vertex& point, const ItemBase* item, const Vertex& otherPoint, double width,
                           double height) const;
    // Overlaps with the own board's cells in board order; one infinite rectangle when the
    // item cannot stand there at all.
    RectList cellIntersectionsWithPoint(const Vertex& point, int32_t itemId, const CellBase* replacedCell) const;
    RectList cellIntersectionsWithPoint(const Vertex& point, const ItemBase* item, const CellBase* replacedCell) const;
    // YES leaves the cell out of the occupancy test (the replaced cell itself).
    virtual bool canCellIntersectsWith(const CellBase& cell, const CellBase* replacedCell) const;
    bool canOccupyCellWithPoint(const Vertex& point, int32_t itemId, const CellBase* replacedCell) const;
    bool canOccupyCellWithPoint(const Vertex& point, const ItemBase* item, const CellBase* replacedCell) const;

    // ---- queries over the own board's cells: the first match, or nil ----
    Ref<CellBase> hasIncompleteAdd() const;
    Ref<CellBase> hasIncompleteUpgrade() const;
    // The first finished cell for which the named query of the cell (or of its item)
    // answers YES; nil for a name that is no such query.
    Ref<CellBase> firstFinishedCellForSelector(std::string_view name) const;
    Ref<CellBase> firstFinishedCellForItemSelector(std::string_view name) const;
    // The argument-less queries of cells and items callable by name; nullptr for others.
    virtual CellPredicate cellPredicateNamed(std::string_view name) const;
    virtual ItemPredicate itemPredicateNamed(std::string_view name) const;

    // The player's food, as the pages that show or spend it read it.
    int64_t getFoodCount() const;

    // ---- limits ----
    virtual bool hasMaxFactories() const;
    // Whether the item's upgrade chain already has as many on the board and in storage as
    // the item allows.
    virtual bool hasMaxItems(const ItemBase* item) const;
    virtual int64_t getMaterialLimit(const ItemBase* item) const;
    // The quantity cut to what the material limit of a construction part still allows.
    virtual int64_t quantityWithMaterialLimit(int64_t quantity, const ItemBase* item) const;
    // Buys the pieces for premium currency and stores them; the genre layer sells, here nothing.
    virtual bool buyItemWithFavor(int32_t itemId, int64_t quantity, int64_t favorEventType) { return false; }

    // ---- new cells: not yet on the board, without a cell id ----
    virtual Ref<CellBase> cellWithX(int32_t x, int32_t z, int32_t itemId, int32_t startTime) const;

    // ---- board rating ----
    // Stars per rating parameter from the own board's scores and the server's schedule,
    // their mean, the player's happiness from it, and the report to quests.
    void updateBoardRatingStar();
    float overallBoardRatingStar() const { return overallBoardRatingStar_; }
    const Ref<Array>& paramRatingStars() const { return paramRatingStars_; }
    void setParamRatingStars(const Ref<Array>& stars) { paramRatingStars_ = stars; }
    virtual float ratingBarWidth(int32_t fullWidth) const;

    // ---- item counts ----
    // Own-board cells and storage by category and subcategory.
    Ref<Dictionary> itemCountByCategory() const;
    int32_t numItemsOfCategory(int32_t category, int32_t subcategory) const;
    // Own-board cells whose item answers the named query; 0 for a name that is no query.
    int32_t numItems(std::string_view itemPredicateName) const;
    std::vector<Ref<CellBase>> cellsWithCategory(int32_t category, int32_t subcategory) const;
    Ref<Dictionary> onBoardItemCounts() const;
    Ref<Dictionary> onBoardCompletedItemCounts() const;
    Ref<Dictionary> offBoardItemCounts() const;
    virtual Ref<Dictionary> onAndOffBoardItemCounts() const;
    void addOffBoardItemCountsToDictionary(Dictionary& counts) const;
    bool needsToFertilizeAllCropCells() const;
    void refreshAllCells() const;
    void removeRandomCitizen() const;

    // ---- rewards that reached the header ----
    void rewardCollected(int32_t rewardType, int64_t value);
    // The favor price of finishing the expansion now, falling with the time spent.
    static int64_t expansionFertilizationCost(int32_t expansionId);
    static int32_t wallTypeForItemRotation(int32_t rotation) { return rotation + 1; }
    static int32_t itemRotationForWallType(int32_t wallType) { return wallType - 1; }

    // ---- player actions: each `can` query only checks; its action asks it first, then
    // records one change event, changes the model and grants or charges at once ----
    virtual bool canAddCellCheckFactories(const ItemBase* item) const;
    // YES lets an item the player cannot pay for, or has not unlocked, be placed all the same.
    virtual bool canAddCellCheckStorage(int32_t itemId) const { return false; }
    virtual int64_t buyCost(const ItemBase* item) const;
    virtual int64_t buyFavorCost(const ItemBase* item) const;
    virtual bool canAddCellWithPoint(const Vertex& point, int32_t itemId, const CellBase* replacedCell) const;
    bool canAddCellWithPoint(const Vertex& point, int32_t itemId, const CellBase* replacedCell, bool isReward) const;
    bool canAddCellWithPoint(const Vertex& point, int32_t itemId) const { return canAddCellWithPoint(point, itemId, nullptr); }
    void updateInteractiveRewards(const CellBase* cell, int64_t cost, int64_t favorCost) const;
    virtual void placeCitizenOnBoard(int32_t citizenId) {}
    // The new cell on the own board, or nil. The event is filled and queued here.
    virtual Ref<CellBase> addCellWithPoint(const Vertex& point, int32_t itemId, bool isReward, ChangeEvent& event);
    Ref<CellBase> addCellWithPoint(const Vertex& point, int32_t itemId);
    bool canPrepareCell(const CellBase* cell) const;
    bool prepareCell(CellBase* cell);
    // By part id (text): "quantity" still wanted and the part's "name"; parts held in full
    // are left out. A coin part is held in cash.
    Ref<Dictionary> missingPartsForItemId(int32_t itemId) const;
    bool canUpdateCell(const CellBase* cell, int32_t newItemId) const;
    bool updateCell(CellBase* cell, int32_t newItemId);
    // A new item id of 0 keeps the item; a rotation passes the rotated id.
    bool canMoveCell(const CellBase* cell, const Vertex& newPoint, int32_t newItemId, bool generateEvent = true) const;
    virtual bool moveCell(CellBase* cell, const Vertex& newPoint, int32_t newItemId, bool generateEvent = true);

    // Back for its selling price; only a cell of the own board that may be sold.
    virtual bool sellCell(CellBase* cell);

    // ---- finishing early for favor (or social points): a fertilized timer is done ----
    // The price checked is the one charged, the cell's fertilize cost now.
    bool canFertilizeCell(const CellBase* cell) const;
    bool fertilizeCell(CellBase* cell);
    bool canFertilizeBuilding(const CellBase* cell) const;
    bool canFertilizeBuilding(const CellBase* cell, int32_t time) const;
    bool fertilizeBuilding(CellBase* cell);
    bool canFertilizeBuildingWithSocialPoints(const CellBase* cell, int32_t time) const;
    bool fertilizeBuildingWithSocialPoints(CellBase* cell);
    bool existsSomethingToFertilize() const;
    // Factories and make-up stations to finish (dead YES: to revive) together, the given
    // first cell first.
    std::vector<Ref<CellBase>> cellsToFertilize(bool dead, const Ref<CellBase>& firstCell) const;
    bool isFertilizeAllSupported() const { return true; }
    enum FertilizeAllResult : int32_t { kNothingToPay = 0, kFertilized = 1, kCannotPay = 2, kNothingToFertilize = 3 };
    // Without cells: every cell of the own board for the fertilize-all item's price. With
    // cells: those of them that can be finished, for the sum of their prices.
    int32_t fertilizeAll(const std::vector<Ref<CellBase>>* cells = nullptr);

    // ---- harvests and contracts ----
    virtual bool canHarvestCell(const CellBase* cell) const;
    bool harvestCell(CellBase* cell) { return harvestCell(cell, true); }
    // Without an event (one gather event covers many cells) no quest report and no count.
    virtual bool harvestCell(CellBase* cell, bool generateEvent);
    virtual int64_t collectIncomeFromCell(CellBase& cell, int32_t time);
    virtual void setHarvestedItem(CellBase& cell) {}
    virtual int64_t applyWateringBonusToCash(int64_t cash, const CellBase& cell) const;
    virtual void applyOtherWateringBonusAtCell(CellBase& cell) {}
    // Checks the contract's price with the store, which reports a shortfall itself.
    virtual bool canStartContractCell(const CellBase* cell, int32_t secondaryItemId) const;
    bool startContractCell(CellBase* cell, int32_t secondaryItemId);
    bool canCancelContractCell(const CellBase* cell) const;
    bool cancelContractCell(CellBase* cell);
    bool canPrepareContractCell(const CellBase* cell) const;
    bool prepareContractCell(CellBase* cell);
    bool canHarvestContractCell(const CellBase* cell) const;
    virtual bool harvestContractCell(CellBase* cell);
    bool canClearContractCell(const CellBase* cell) const;
    bool clearContractCell(CellBase* cell);

    // ---- crafts on cells (CellCrafting.cpp): a shop runs one recipe at a time; its harvest
    // rolls the product and extra loot from the action's fields, as the server does ----
    virtual bool hasAllPartsForCraft(int32_t craftId) const;
    // Takes the recipe's parts out of storage and its favor and coin prices from the player.
    void consumeCraftParts(int32_t craftId);
    virtual bool canStartCraftCell(const CellBase* cell, int32_t craftId) const;
    virtual bool startCraftCell(CellBase* cell, int32_t craftId);
    bool startCraftCell(CellBase* cell, int32_t craftId, int32_t startTime);
    bool canFertilizeCraftCell(const CellBase* cell) const;
    virtual bool fertilizeCraftCell(CellBase* cell);
    bool canHarvestCraftCell(const CellBase* cell) const;
    virtual bool harvestCraftCell(CellBase* cell);
    // "productItemId", "quantity", "lootRewards" (item id text to quantity) and
    // "lootString" (nil without extra loot); the event's version and time enter the roll.
    Ref<Dictionary> lootFromCraft(const CellBase& cell, const ChangeEvent& event, const CraftBase& craft) const;
    int32_t productItemIdFromCraft(const CraftBase& craft, const String& hashString) const;
    // Each table rolled with the hash text followed by its position in the list; equal
    // item ids add up.
    Ref<Dictionary> lootItemIdsFromLootArray(const Array* lootIds, const String& hashString) const;
    // "id:quantity" of every entry in the dictionary's order, all joined by ":"; nil for none.
    static String rewardStringFromRewards(const Dictionary* rewards);
    // A product that is no board object is stored (or credited) at once.
    virtual void processCraftedRewards(const Dictionary* rewards, CellBase& cell, int32_t quantity);
    bool canCollectCraftCell(const CellBase* cell) const;
    Ref<CellBase> placeCraftAtPoint(const Vertex& point, CellBase* craftCell);
    bool storeCraftCell(CellBase* cell) { return storeCraftCell(cell, 1); }
    bool storeCraftCell(CellBase* cell, int64_t quantity);
    bool sellCraftCell(CellBase* cell);
    virtual bool rewardCraftItem(int32_t itemId, CellBase& cell, int64_t quantity);
    bool rewardCraftItem(int32_t itemId, const Rect& rect, int64_t quantity);
    virtual bool canStartCraftFromCitizenAtPoint(const Vertex& point) const { return false; }
    virtual bool canHarvestCraftFromCitizenAtPoint(const Vertex& point) const { return false; }

    // ---- queueable craft shops (CellCrafting.cpp): crafts mature one after another in
    // the cell's slots; with cell ids on, their events name the cell by its id alone ----
    bool isCellQueueableCraftShop(const CellBase* cell) const;
    bool canEnqueueCraftCell(const CellBase* cell, int32_t craftId, int32_t time) const;
    bool enqueueCraftCell(CellBase* cell, int32_t craftId);
    bool canHarvestQueueableCraftCell(const CellBase* cell, int32_t time) const;
    // Puts the finished head's product on the cell; the entry stays queued.
    bool harvestQueueableCraftCell(CellBase* cell);
    bool canStoreQueueableCraftCell(const CellBase* cell, int32_t time) const;
    // Takes the head out of the queue and grants its product.
    bool storeQueueableCraftCell(CellBase* cell);
    bool canAffordCraftSlot(const CellBase* cell) const;
    bool canAddCraftSlot(const CellBase* cell) const;
    void chargeForCraftSlot(const CellBase* cell);
    bool addCraftSlot(CellBase* cell);
    // Gives food away; more than the player holds shows a failure message and changes nothing.
    void donateFood(int32_t amount);

    // ---- gather-all: one paid service harvests every qualifying cell of the own board ----
    enum GatherResult : int32_t { kGathered = 1, kCannotAfford = 2, kNothingToGather = 3 };
    // The cells for which the query answers YES are harvested under the one event.
    int32_t gather(int32_t itemId, const Ref<ChangeEvent>& event, CellPredicate query);
    int32_t gatherAllAnimalsTrees();
    int32_t gatherAllWateredBuildings();

    // ---- watering a visited neighbour's cell, one of the waterings the profile allows ----
    bool canWaterCell(const CellBase* cell) const;
    bool waterCell(CellBase* cell, bool sendChangeEvent = true);

    // ---- land expansions: blocks bought for coins, favor and permits, timed expansions ----
    int64_t fertilizeBlockExpansionCost(int64_t expansionId) const;
    int32_t blockExpansionMaturity(int64_t expansionId) const;
    bool canAffordExpansion(int64_t expansionId, bool withFavor) const;
    Ref<Expansion> canAddExpansion(int64_t expansionId, bool withFavor) const;
    // The new user expansion on the own board, or nil. An unlocked expansion is free.
    virtual Ref<UserExpansion> addExpansion(int64_t expansionId, bool withFavor);
    // Grants the expansion's rewards and places its objects and foliage.
    virtual void userExpansionAdded(const Ref<UserExpansion>& userExpansion, int32_t time);
    // One placement entry [x offset, z offset, item id]; nil when refused.
    virtual Ref<CellBase> addExpansionCell(const Ref<Array>& entry, const Expansion& expansion,
                                           std::vector<Ref<CellBase>>& expansionCells, int32_t time,
                                           bool checkBounds = true);
    // Offers the screen point (points) to the current board's expansion models.
    virtual bool expandIfNeeded(const Point& screenPoint);
    virtual bool showExpansionRewardInfo(const Point& screenPoint);
    bool canAddTimingExpansion(int64_t expansionId) const;
    Ref<UserExpansion> addTimingExpansion(int64_t expansionId);
    bool canFertilizeExpansion(int64_t expansionId) const;
    virtual bool fertilizeExpansion(int64_t expansionId);
    bool canFertilizeExpansionWithSocialPoints(int64_t expansionId) const;
    bool fertilizeExpansionWithSocialPoints(int64_t expansionId);
    // A timed expansion is finished by the server: nothing is recorded or charged here.
    bool canFertilizeTimingExpansion(int64_t expansionId) const;
    bool fertilizeTimingExpansion(int64_t expansionId);
    virtual void userExpansionFertilized(const Ref<UserExpansion>& userExpansion, int32_t time) {}
    // The server's answer to a timed expansion's call.
    void receiveExpandBoardResponse(const Ref<Dictionary>& result);

    // ---- parts: constructables, buying missing parts for favor, slots ----
    // Missing parts of a list of {"itemId", "quantity"}, keyed by "%d" of the part id.
    Ref<Dictionary> missingParts(const Ref<Array>& parts) const;
    Ref<Dictionary> missingPartsForCraft(int32_t craftId) const;
    int64_t favorCostForMissingParts(const Ref<Dictionary>& missingParts) const;
    bool canBuildConstructable(const CellBase* cell) const;
    bool buildConstructable(CellBase* cell);
    bool unlockSlot(int32_t favorCost);
    enum PartPurchaseType : int32_t { kBuyPart = 8, kBuyAllConstructableParts = 28, kBuyAllCraftParts = 53, kBuyAllCollectionParts = 71 };
    bool buyPart(const ItemBase* part, int64_t quantity, int32_t constructableItemId, int32_t purchaseType = kBuyPart);
    bool canBuyAllPartsForConstructingItem(const ItemBase* item, const Ref<Dictionary>& missingParts) const;
    bool buyAllPartsForConstructingItem(const ItemBase* item);
    // The context may hold the "id" of the craft or collection.
    bool buyAllParts(const Ref<Array>& parts, const Ref<Dictionary>& context, int32_t purchaseType);
    bool buyAllPartsForCraft(int32_t craftId);
    virtual bool addBuyAllPartChangeEvent(int32_t purchaseType, const Ref<Dictionary>& context, const Ref<Array>& favorCosts,
                                          const Ref<Array>& quantities, const Ref<Array>& objectIds);
    virtual float getDiscountedCollectionPrice(int64_t price) const { return static_cast<float>(price); }
    bool buyCraftPart(const ItemBase* part, int64_t quantity, int32_t craftId);

    // ---- storage: the game context's stored-item records, keyed by the unrotated id ----
    bool hasStoredItemId(int32_t itemId) const;
    int64_t numberOfItemsInStorage(int32_t itemId) const;
    // Storable items, collections and the items that are credited instead (coins, energy,
    // food, favor, bundles); no capacity limit.
    bool canStoreItem(int64_t itemId, int64_t quantity, bool checkCapacity = false) const;
    // A quantity below 1, an unknown item or a negative credit changes nothing and answers NO.
    virtual bool storeItem(int32_t itemId, int64_t quantity, bool checkCapacity = false, bool checkCanStore = true);
    virtual bool canUnstoreAtPoint(const Vertex& point, int32_t itemId) const;
    virtual Ref<CellBase> unstoreAtPoint(const Vertex& point, int32_t itemId);
    virtual bool storeCell(CellBase* cell);
    // A gift: stored, and the sender named on the record.
    bool storeItemWithSenderName(int32_t itemId, int64_t quantity, const String& senderName);
    bool canUnstoreOrBuyItemId(int32_t itemId) const;
    // YES when bought, NO when taken from storage; the caller records its own event.
    bool unstoreOrBuyItemId(int32_t itemId, const Rect& rect);
    bool isItemOnBoard(int32_t itemId) const;
    virtual void flushCachedQuantityChanges() {}
    virtual int64_t cachedCashDelta() const { return 0; }
    void flushCachedQuantityChangesIfNecessary(int64_t cost);

    // ---- hooks the genre and game layers override ----
    virtual void cellAdded(CellBase& cell, int32_t time) {}
    virtual void cellMoved(CellBase& cell, int32_t time) {}
    virtual void cellStored(CellBase& cell, int32_t time) {}
    virtual void cellUnstored(CellBase& cell, int32_t time) {}
    virtual void cellSold(CellBase& cell, int32_t time) {}
    virtual void cellCraftHarvested(CellBase& cell, int32_t time) {}
    virtual void updateSkillLevel(int32_t skillType) {}
    virtual bool hasSkin(int32_t itemId) const { return false; }
    virtual int64_t limitIncrease(const Object* object) const { return 0; }
    virtual Ref<Dictionary> numberOfCitizensForEachCitizenType() const { return {}; }
    virtual Ref<Dictionary> numberOfDefaultFoliage() const { return {}; }
    virtual Ref<Array> allTrainableUnits() const { return {}; }
    virtual int32_t getUnlockItemCount(int32_t itemId) const { return 0; }

private:
    // The cell's footprint against a footprint already in server units.
    Rect overlapWithCell(const CellBase& cell, const Rect& wanted, const ItemBase* item) const;

    Ref<Array> paramRatingStars_;
    float overallBoardRatingStar_ = 0;
};
