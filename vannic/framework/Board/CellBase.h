#pragma once
// One placed object on a board: a building, habitat, crop field, decoration, road,
// river, water or wall tile, a craft shop or a factory. It holds where it stands (server
// units, 120 to a grid unit), which item it shows, the clock of whatever it grows, makes
// or is built into, and a set of flag bits, and answers the board manager's questions
// before an action. It changes only its own fields; the board manager performs the
// actions. Main thread only.
//
// Times are server seconds; each query that takes a time has a twin that uses the game's
// now. Every factory makes the game's leaf class (Cell).

#include <cstdint>
#include <vector>

#include "base/platform/device/Geometry.h"
#include "vannic/framework/Scene/DriveModel.h"
#include "vannic/framework/Shell/ShellModel.h"

struct ParticleRequest;
class CraftBase;
class CraftQueueItemBase;
class ItemBase;

// The fields the board's serialized data may set by name, with their types.
#define CELL_BASE_FIELDS(F, G, S, A)                        \
    S(int32_t, cellId, setCellId)                           \
    S(int32_t, itemId, setItemId)                           \
    F(int32_t, secondaryItemId, setSecondaryItemId)         \
    F(int64_t, state, setState)                             \
    F(int32_t, startTime, setStartTime)                     \
    F(int32_t, flags, setFlags)                             \
    F(int32_t, cellBoardType, setCellBoardType)             \
    F(int32_t, roadNeighbors, setRoadNeighbors)             \
    F(int32_t, riverNeighbors, setRiverNeighbors)           \
    F(int32_t, waterNeighbors, setWaterNeighbors)           \
    F(int32_t, wallNeighbors, setWallNeighbors)             \
    F(int64_t, lastFrameId, setLastFrameId)                 \
    F(int32_t, craftId, setCraftId)                         \
    F(int64_t, craftSlots, setCraftSlots)                   \
    S(Mutable<Array>, craftQueue, setCraftQueue)            \
    F(int32_t, craftStartTime, setCraftStartTime)           \
    F(int32_t, lootedCount, setLootedCount)                 \
    F(int32_t, expansionId, setExpansionId)                 \
    S(bool, queued, setQueued)                              \
    F(bool, phantom, setPhantom)                            \
    S(bool, highLighted, setHighLighted)                    \
    F(bool, showMiniTutorial, setShowMiniTutorial)          \
    S(bool, modelRefreshNeeded, setModelRefreshNeeded)      \
    F(bool, viewRefreshNeeded, setViewRefreshNeeded)

class CellBase : public DriveModel {
    DECLARE_SHELL_MODEL(CellBase, DriveModel, CELL_BASE_FIELDS)
public:
    // Flag bits.
    static constexpr int32_t kWatered = 0x1;
    static constexpr int32_t kFertilized = 0x2;
    static constexpr int32_t kNotStored = 0x4;  // never stored: asking for it asks canHarvest
    static constexpr int32_t kPlacedByManager = 0x8;
    static constexpr int32_t kUnderConstruction = 0x100;
    static constexpr int32_t kInPreparation = 0x200;
    static constexpr int32_t kBoardAsset = 0x8000;
    static constexpr int32_t kLocked = 0x10000;

    CellBase();
    ~CellBase() override;

    // ---- creation: each makes a new cell of the game's class ----
    // Sets the fields, then every member of `data` that names a field of the cell (typed
    // as the field; others are ignored), then marks the view dirty.
    virtual void initWithX(int32_t x, int32_t z, int32_t itemId, int32_t secondaryItemId, int64_t state, int32_t startTime,
                   int32_t flags, int32_t cellBoardType, const Dictionary* data);
    static Ref<CellBase> cellWithId(int32_t cellId, int32_t x, int32_t z, int32_t itemId, int32_t secondaryItemId,
                                    int64_t state, int32_t startTime, int32_t flags, const Dictionary* data);
    static Ref<CellBase> cellWithX(int32_t x, int32_t z, int32_t itemId, int32_t secondaryItemId, int64_t state,
                                   int32_t startTime, int32_t flags, const Dictionary* data = nullptr);
    static Ref<CellBase> cellWithX(int32_t x, int32_t z, int32_t itemId, int32_t startTime, int32_t flags = 0);
    // At a grid point (truncated to server units), started now.
    static Ref<CellBase> cellWithPoint(const Vertex& point, int32_t itemId);
    // The point snapped down to whole or half grid units first, as the item allows.
    static Ref<CellBase> cellSnappedToGridWithPoint(const Vertex& point, int32_t itemId);

    // ---- cell ids: one counter for the process, always above every id seen ----
    void initCellId();
    static int32_t nextAvailableCellId();
    // A fresh game starts counting at 1 again.
    static void resetNextAvailableCellId();

    // ---- position (server units; read-only but for the point setters) ----
    int32_t x() const { return x_; }
    int32_t z() const { return z_; }
    Vertex point() const;
    Vertex position() const override { return point(); }
    Vertex center() const;
    // One grid unit ahead in the direction the item faces.
    Vertex facingPoint() const;
    const Vertex& exactPoint() const { return exactPoint_; }
    void setPoint(const Vertex& point, bool updateView = true);
    void setServerPoint(int32_t x, int32_t z);
    void setExactPoint(const Vertex& point);
    void positionUpdated(const Vertex& point);

    // ---- items: cached while the id stays ----
    Ref<ItemBase> item() const;
    // The same without taking a reference, for tight loops: valid while the cell keeps it.
    const ItemBase* itemPointer() const;
    Ref<ItemBase> secondaryItem() const;
    void clearCachedItems();

    // ---- time and maturity ----
    int32_t secondsSinceStart() const;
    double secondsToMaturity() const;
    virtual double secondsToMaturity(int32_t time) const;
    virtual int32_t maturity() const;
    float percentCompleted() const;
    virtual float percentCompleted(int32_t time) const;
    bool isBeingBuilt() const;
    bool isBeingBuilt(int32_t time) const { return time < startTime_; }
    bool isBeingAdded() const;
    bool isBeingUpgraded() const;
    virtual bool isReady() const;
    virtual bool isDead() const;
    int64_t income() const;
    virtual int64_t income(int32_t time) const;
    int32_t harvestExperience() const;
    virtual int32_t harvestExperience(int32_t time) const;

    // ---- flags ----
    virtual bool flagIsSet(int32_t flag) const;
    bool isWatered() const { return (flags_ & kWatered) != 0; }
    bool isFertilized() const { return (flags_ & kFertilized) != 0; }
    bool isUnderConstruction() const { return (flags_ & kUnderConstruction) != 0; }
    bool isInPreparation() const { return (flags_ & kInPreparation) != 0; }
    bool isBoardAsset() const { return (flags_ & kBoardAsset) != 0; }
    bool isLocked() const { return (flags_ & kLocked) != 0; }
    int64_t currentPreparationStage() const;

    // ---- actions and their prices ----
    virtual bool canHarvest() const;
    virtual bool canFertilize() const;
    int64_t fertilizeCost() const;
    virtual int64_t fertilizeCost(int32_t time) const;
    bool canFertilizeBuilding() const;
    bool canFertilizeBuilding(int32_t time) const;
    int64_t fertilizeBuildingCost(int32_t time) const;
    virtual bool canGather() const;
    virtual bool canGatherWateredBuildings() const { return canHarvest(); }
    virtual bool isWaterable() const;
    virtual bool canWater() const;
    virtual bool canUnlock() const;
    virtual bool canSell() const;
    virtual bool canStore() const;
    virtual bool canShowActions() const;
    virtual bool isRotatable() const;
    virtual bool canStartContractWithSecondaryItemId(int32_t secondaryItemId) const;
    virtual bool canCancelContract() const;
    virtual bool canHarvestContract() const;
    virtual bool canClearContract() const;
    bool isFactoryWithContract() const;
    bool isMakeUpStationWithContract() const;

    // ---- the item's kind ----
    bool isRoad() const;
    bool isRiver() const;
    bool isWater() const;
    bool isWall() const;
    bool updatesFrame() const;

    // ---- answers the genre and game layers replace ----
    virtual bool isPreprocessingCompleted() const { return true; }
    virtual bool readyToServe() const { return true; }
    virtual bool stateIsComplete() const { return true; }
    bool isTappable() const override { return true; }
    virtual bool isSelectable() const { return true; }
    virtual bool shouldShowDriveStar() const { return true; }
    virtual bool canClean() const { return false; }
    virtual bool canTransitionToItemId(int32_t itemId) const { return false; }
    virtual bool canMove() const { return false; }
    virtual bool canShowMarket() const { return false; }
    virtual bool hasMaxAnimals() const { return false; }
    virtual int32_t cleanedItemId() const { return 0; }
    virtual int32_t frameId() const { return 0; }

    // ---- crafts: a plain shop runs one recipe; a queueable shop times a queue ----
    virtual bool canStartCraft() const;
    virtual bool canHarvestCraft() const;
    virtual bool canCollectCraft() const;
    int32_t craftStartTimeToUse() const;
    virtual bool canFertilizeCraft() const;
    int64_t fertilizeCraftCost(int32_t time) const;
    // The hook through which subclasses change a craft's duration.
    virtual int32_t getCraftMaturity(const CraftBase* craft) const;
    Ref<ItemBase> getProductForCraft() const;
    bool isItemQueueableCraftShop() const;
    bool canEnqueueCraft() const { return craftSlotsUsed() < craftSlots_; }
    bool enqueueCraftId(int32_t craftId, int32_t time);
    // The leading run of finished entries, and the rest.
    Ref<Array> craftsReadyForHarvest() const;
    Ref<Array> craftsNotReady() const;
    int64_t craftSlotsUsed() const;
    bool canHarvestQueueableCraft() const;
    bool canStoreQueueableCraft() const { return canHarvestQueueableCraft(); }
    // The first finished entry; nil when none.
    Ref<CraftQueueItemBase> craftQueueItemForHarvest() const;
    Ref<CraftQueueItemBase> dequeueCraftQueueItem();
    // The queued craft in progress has run its time.
    virtual bool updatesModel() const;
    void refreshModel() { setModelRefreshNeeded(true); }
    // Advances the queue to now; answers `viewRefreshNeeded`.
    bool updateCraftQueue();
    virtual bool canAddCraftSlot() const { return false; }
    virtual int64_t favorCostForAddCraftSlot() const { return 0; }
    virtual bool isValidCraftIdForCell(int32_t craftId) const { return false; }

    // ---- view ----
    Ref<DriveStar> associatedView() override;
    Ref<DriveStar> driveStarInstanceForThisModel() override;
    // Other drive stars drawn with the cell that move with it (none here).
    virtual std::vector<Ref<DriveStar>> additionalAssociatedViewList() const { return {}; }
    String imageUrl() const;
    Ref<Object> showEventParticle(const String& scheme);
    Ref<Object> showEventParticle(const String& scheme, const Vertex& position);
    Ref<Object> showEventParticle(const String& scheme, const Vertex& position, int32_t layer);
    Ref<Object> showEventParticle(const String& scheme, const Vertex& position, int32_t layer, int32_t priority);
    Ref<Object> showStatusParticle(const String& scheme);
    void removeStatusParticles();
    bool isPlayingEventParticle(const String& scheme, float size);
    String description() const override;

protected:
    // A new drive star of the named class for this cell; nil when the class is unknown.
    Ref<DriveStar> driveStarNamed(const char* className);

    int32_t x_ = 0;
    int32_t z_ = 0;
    Vertex exactPoint_;

private:
    Ref<Object> showParticle(const ParticleRequest& request);
    mutable Ref<ItemBase> cachedItem_;
    mutable Ref<ItemBase> cachedSecondaryItem_;
};
