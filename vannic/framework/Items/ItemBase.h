#pragma once
// The framework layer of an item definition: everything the player can place, store,
// buy, grow, build, breed or be given. Definitions arrive with the game data (the game's
// leaf class Item) and are read-only; every part of the game looks one up by id and asks
// it questions. Main thread only.
//
// Ids: a definition turned by r quarter turns (r 0 to 3: "SW", "SE", "NE", "NW") has the
// id of its unrotated definition plus 100 x r; the unrotated id is `subgroup`, else
// `group`, else `id`. Values of a whole rotation set (stored counts, unlocks, parts,
// upgrade chains) are held under the unrotated id.
//
// Iterating a definition yields its texture file names (made once, kept).

#include <cstdint>

#include "base/PAL/ModelObject.h"
#include "base/PAL/Vertex.h"
#include "base/platform/device/Geometry.h"
#include "vannic/framework/Shell/ShellModel.h"

class Array;

#define ITEM_BASE_FIELDS(F, G, S, A)                                  \
    F(int32_t, id, setId)                                             \
    G(String, idString, setIdString)                                  \
    G(String, unrotatedItemIdString, setUnrotatedItemIdString)        \
    F(String, name, setName)                                          \
    F(String, namePlural, setNamePlural)                              \
    F(String, imagePath, setImagePath)                                \
    F(int32_t, displayOrder, setDisplayOrder)                         \
    F(int32_t, minLevel, setMinLevel)                                 \
    F(int32_t, category, setCategory)                                 \
    F(int32_t, subcategory, setSubcategory)                           \
    F(int32_t, group, setGroup)                                       \
    F(int32_t, subgroup, setSubgroup)                                 \
    F(int32_t, color, setColor)                                       \
    F(int32_t, width, setWidth)                                       \
    F(int32_t, height, setHeight)                                     \
    F(int64_t, cost, setCost)                                         \
    F(int64_t, income, setIncome)                                     \
    F(int32_t, experience, setExperience)                             \
    F(int32_t, harvestExperience, setHarvestExperience)               \
    F(int32_t, maturity, setMaturity)                                 \
    F(int32_t, lifespan, setLifespan)                                 \
    F(int32_t, requirementItemId, setRequirementItemId)               \
    F(int32_t, harvestedItemId, setHarvestedItemId)                   \
    F(int64_t, sellingPrice, setSellingPrice)                         \
    F(int64_t, favorCost, setFavorCost)                               \
    F(int32_t, minGroupSize, setMinGroupSize)                         \
    F(int32_t, rewardType, setRewardType)                             \
    F(int32_t, rewardValue, setRewardValue)                           \
    F(int32_t, rewardValue2, setRewardValue2)                         \
    F(int32_t, flags, setFlags)                                       \
    F(bool, featured, setFeatured)                                    \
    F(int32_t, happiness, setHappiness)                               \
    F(int32_t, population, setPopulation)                             \
    F(bool, mg, setMg)                                                \
    F(Mutable<Dictionary>, itemView, setItemView)                     \
    F(int32_t, quantity, setQuantity)                                 \
    F(Ref<Array>, preparationStages, setPreparationStages)            \
    F(Value, animationTimings, setAnimationTimings)                   \
    F(String, helpText, setHelpText)                                  \
    F(int32_t, expiryTime, setExpiryTime)                             \
    F(int32_t, requiredEnergy, setRequiredEnergy)                     \
    F(int32_t, energy, setEnergy)                                     \
    F(int32_t, requiredToolId, setRequiredToolId)                     \
    F(int32_t, restoreFp, setRestoreFp)                               \
    F(int32_t, completeFp, setCompleteFp)                             \
    G(int32_t, unlockFp, setUnlockFp)                                 \
    G(Mutable<Dictionary>, parts, setParts)                           \
    F(int64_t, food, setFood)                                         \
    F(int64_t, requiredFood, setRequiredFood)                         \
    F(String, previewImagePath, setPreviewImagePath)                  \
    F(int32_t, offense, setOffense)                                   \
    F(int32_t, defense, setDefense)                                   \
    F(int32_t, casualtyRate, setCasualtyRate)                         \
    F(int32_t, maxAllowed, setMaxAllowed)                             \
    F(int32_t, buildMaturity, setBuildMaturity)                       \
    F(int32_t, buildFertilizeCost, setBuildFertilizeCost)             \
    F(Mutable<Dictionary>, info, setInfo)                             \
    F(int32_t, releaseDate, setReleaseDate)                           \
    F(Ref<Dictionary>, croppedImageInfo, setCroppedImageInfo)         \
    F(Ref<Dictionary>, itemRequirements, setItemRequirements)         \
    F(bool, moveToFront, setMoveToFront)

class ItemBase : public ModelObject {
    DECLARE_SHELL_MODEL(ItemBase, ModelObject, ITEM_BASE_FIELDS)
public:
    ItemBase() = default;

    // ---- finding definitions ----
    // The game controller's item map once it holds anything (the dictionary is then not
    // consulted), else the game context's `items` under the decimal id; nil when none.
    static Ref<ItemBase> loadById(int64_t itemId);
    // The same definition lent, not held: whoever answered it (the item definitions or the
    // item map) keeps it until they are replaced or changed. For a look-up used at once, on
    // hot paths where the reference count's atomic round trip shows; keep a Ref to hold it.
    static ItemBase* definitionById(int64_t itemId);
    // Subcategory 0 matches any. Order: the walk order of `items`.
    static Ref<Array> loadItemsWithCategory(int32_t category, int32_t subcategory = 0);
    // Definitions of that minLevel, free of premium price, shown by the market, not loot.
    static Ref<Array> loadItemsAtLevel(int32_t level);
    static int32_t unrotatedItemIdForItemId(int64_t itemId);
    // "SW", "SE", "NE", "NW".
    static const Ref<Array>& rotationStrings();
    static bool isExpansionItem(int32_t itemId) { return false; }
    static Ref<ItemBase> loadDefaultWallTileItem() { return {}; }

    // ---- ids, rotations and variations ----
    int32_t unrotatedItemId() const;
    int32_t rotation() const;
    int32_t rotatedItemId(int32_t rotation) const { return unrotatedItemId() + 100 * rotation; }
    // Every definition of this rotation set, ascending id; nil outside a group.
    Ref<Array> rotations() const;
    bool isRotatable() const;
    // The next definition of the rotation set, the first after the last; nil when none.
    Ref<ItemBase> rotatedItem() const;
    // The unrotated definitions of this colour group, in text order of the ids.
    Ref<Array> variations() const;
    bool hasVariations() const;
    int32_t normalizedId() const { return id_; }
    bool isEqual(const Object* other) const override;
    size_t hash() const override { return static_cast<size_t>(id_); }
    // -1, 0 or 1 by id.
    int compareById(const ItemBase& other) const;

    // ---- unlocking ----
    virtual bool isUnlocked() const;
    bool isUnlockable() const;
    // Marks the item unlocked without payment.
    void forceUnlock() const;
    // Unlocks the item for its premium price: all of it (pay, achievement, change event,
    // unlock) or nothing. YES when it unlocked.
    bool tryUnlock() const;

    // ---- money and income ----
    virtual int64_t itemCost() const;
    // The coin and premium prices of the next one the player buys; the plain prices here.
    virtual int64_t itemCoinCost() const { return cost_; }
    virtual int64_t itemFavorCost() const { return favorCost_; }
    virtual String costLabel() const;
    virtual int64_t getCostForAction(int32_t action) const;
    virtual int64_t getFavorCostForAction(int32_t action) const;
    float adjustedIncome() const;
    int64_t incomePerUnit() const { return income_; }
    int64_t preSaleCost() const;
    String productId() const;
    bool isPack() const;
    bool isBundleItem() const;
    Ref<Dictionary> bundleItemDict() const;
    Ref<Array> bundleItemLootIds() const;
    Ref<Array> tutorialImages() const;
    Ref<Array> tutorialInfo() const;
    String getPackString(int32_t count) const;
    int64_t numInStorage() const;
    bool isConstructable() const;
    bool isConstructablePart() const { return category_ == 22; }
    String marketThumbnailImageUrl() const;
    virtual int64_t fertilizeBucketedCost(int32_t bucket) const { return 0; }
    virtual int64_t fertilizeItemCost(int32_t quantity) const { return 0; }

    // ---- experience split for items with preparation stages ----
    int32_t preprocessingStageCount() const;
    virtual int32_t preparationExperience() const;
    virtual int32_t addToWorldExperience() const;
    // A list of numbers.
    virtual Ref<Array> netFinishExperience() const;

    // ---- upgrade chains ----
    Ref<ItemBase> upgradedItem() const;
    Ref<ItemBase> baseItem() const;
    // The first item of the chain; the definition itself when it has no base.
    Ref<ItemBase> upgradeChainBaseItem() const;
    int32_t itemLevel() const;
    int32_t baseItemLevel() const;
    bool isUpgradable() const;

    // ---- presentation ----
    Size size() const { return Size{static_cast<double>(width_), static_cast<double>(height_)}; }
    int32_t getXWorldPointDenominator() const;
    int32_t getZWorldPointDenominator() const;
    Vertex offset() const;
    float offsetDetail() const;
    float offsetConfirm() const;
    bool ownsTexture() const;
    // [value, unit] localized.
    Ref<Array> maturityStrings() const;
    static Ref<Array> maturityStrings(int64_t seconds);
    // The localized remaining offer time, nil when the offer has ended or has none.
    String timeLeft() const;
    // The localized footprint label of the placing cursor, made once.
    String cursorKey() const;
    String sizeString() const;
    String description() const override;

    // ---- answers the genre and game layers replace ----
    virtual int32_t nextState(int32_t state) const { return state; }
    virtual float maturityMultiplier() const { return 1.0f; }
    virtual bool isCurrentBoard() const { return true; }
    virtual String avatarLocationKey() const { return {}; }
    virtual String limitKey() const { return {}; }
    // The predicate (selector text) of the items counted against the limit; nil for none.
    virtual String itemSelector() const { return {}; }
    // The part a habitat produces; 0 for none.
    virtual int32_t getPartForHabitat() const { return 0; }

    // ---- ordering ----
    int compareDisplayOrder(const ItemBase& other) const { return compareByItemDisplayOrder(other); }
    int compareByItemDisplayOrder(const ItemBase& other) const;
    // The same comparison over values read once, for sorting many items: what it reads of
    // the player and the constants, and what it reads of each item.
    struct DisplayOrderRules {
        int64_t level;
        bool currentLevelFirst;
        static DisplayOrderRules current();
    };
    struct DisplayOrderKey {
        int32_t minLevel;
        bool unlocked;
        bool moveToFront;
        int32_t displayOrder;
    };
    DisplayOrderKey displayOrderKey() const;
    static int compareDisplayOrderKeys(const DisplayOrderKey& a, const DisplayOrderKey& b, const DisplayOrderRules& rules);

    // ---- flags ----
    bool isFence() const { return hasFlag(0x1); }
    bool showsConstruction() const { return hasFlag(0x2); }
    bool isLoot() const { return hasFlag(0x4); }
    // The flag, except while the player is in the tutorial.
    virtual bool isStorable() const;
    bool isRoad() const { return hasFlag(0x10); }
    bool isRiver() const { return hasFlag(0x20); }
    bool isObstacle() const { return hasFlag(0x400); }
    bool isVirtual() const { return hasFlag(0x800); }
    bool hasNightImage() const { return hasFlag(0x2000); }
    bool isSpecial() const { return hasFlag(0x10000); }
    bool isPath() const { return hasFlag(0x20000); }
    bool allowRollingIncome() const { return hasFlag(0x40000); }
    bool isGroundLayerItem() const { return hasFlag(0x80000); }
    bool isWater() const { return hasFlag(0x100000); }
    bool isWall() const { return hasFlag(0x200000); }
    bool isFertilizedWhenAdded() const { return hasFlag(0x400000); }
    bool isSellable() const { return !hasFlag(0x800000); }
    bool isMovable() const { return !hasFlag(0x1000000) && !isFoliage(); }
    bool isBroken() const { return hasFlag(0x2000000); }
    bool isAvatarItem() const { return rewardType_ == 9; }
    bool isPowerUp() const { return rewardType_ == 12; }

    // ---- type predicates (the genre and game layers give them meaning) ----
    virtual bool isAnimal() const { return false; }
    virtual bool isBuilding() const { return false; }
    virtual bool isHabitat() const { return false; }
    virtual bool isDecoration() const { return false; }
    virtual bool isStamp() const { return false; }
    virtual bool isFoliage() const { return false; }
    virtual bool isContract() const { return false; }
    virtual bool isCollection() const { return false; }
    virtual bool isShop() const { return false; }
    virtual bool isFactory() const { return false; }
    // The class operation asked with an item id: no item of this game counts as one.
    static bool isFactory(int32_t itemId) { return false; }
    virtual bool isFarm() const { return false; }
    virtual bool isDoor() const { return false; }
    virtual bool isGroundTile() const { return false; }
    virtual bool isBreedingCave() const { return false; }
    virtual bool isRoost() const { return false; }
    virtual bool isMetamorphosisCave() const { return false; }
    virtual bool isBoost() const { return false; }
    virtual bool isGiftTree() const { return false; }
    virtual bool isStorageCave() const { return false; }
    virtual bool isAdventureBuilding() const { return false; }
    virtual bool isStageEventDisplay() const { return false; }
    virtual bool isCrop() const { return false; }
    virtual bool isSuperFoodCrop() const { return false; }
    virtual bool isCraftable() const { return false; }
    virtual bool isArena() const { return false; }
    virtual bool isHospital() const { return false; }
    virtual bool isSilo() const { return false; }
    virtual bool isFireCrucible() const { return false; }
    virtual bool isCraftShop() const { return false; }
    virtual bool isTradeShop() const { return false; }
    virtual bool isTournamentArena() const { return false; }
    virtual bool isRegularSilo() const { return false; }
    virtual bool isRegularCraftShop() const { return false; }
    virtual bool isFireMill() const { return false; }
    virtual bool isGemTree() const;
    virtual bool isArenaBuilding() const { return false; }
    virtual bool isRewardAnimal() const { return false; }
    virtual bool isCrossBreedAnimal() const { return false; }
    virtual bool isFavorProducingItem() const { return false; }
    virtual bool canWater() const { return false; }
    virtual bool isPoweredBuilding() const { return false; }
    virtual bool isOnBoardItem() const { return false; }
    virtual bool updatesFrame() const { return false; }
    virtual bool isPortal() const { return false; }
    virtual bool isMine() const { return false; }
    virtual bool hasSubcategory(int32_t subcategory) const { return false; }
    // No layer of this game makes these true.
    bool isSpecialFactory() const { return false; }
    bool isHarvestable() const { return false; }
    bool isSkin() const { return false; }
    bool isTree() const { return false; }
    bool isMakeUpStation() const { return false; }
    virtual bool isWallTile() const { return false; }
    virtual bool isWallDecoration() const { return false; }
    bool isStageEventBoost() const { return false; }
    bool isStageEventProgress() const { return false; }
    bool isFood() const { return false; }
    virtual bool isEnergyRefill() const { return false; }
    virtual bool isHealthRefill() const { return false; }
    bool isStorage() const { return false; }
    virtual bool isQueueableCraftShop() const { return false; }
    bool isItemRequirement() const { return false; }
    virtual bool isCashPackage() const { return false; }
    bool isItemUpgradeAvailable() const { return false; }

    // ---- texture names: made on the first iteration, kept with the definition ----
    const Ref<Array>& textureNames() const;
    const Value* begin() const;
    const Value* end() const;

protected:
    bool hasFlag(int32_t bit) const { return (flags_ & bit) != 0; }
    // Whether the market screen ("MarketViewController") lists the definition.
    static bool isItemVisibleInMarket(const ItemBase& item);

private:
    mutable String cursorKey_;
    mutable Vertex offset_;
    mutable bool offsetRead_ = false;
    mutable Ref<Array> textureNames_;
};
