#pragma once
// The creature genre's item definition: gives the category and subcategory codes their
// meaning (creatures, buildings, habitats, caves, roosts, workshops...), prices buildings
// whose price grows with the number the player has, names the building limits, finds
// items by type and splits experience for items with preparation stages. Every
// definition the game makes is its leaf class Item.

#include "vannic/framework/Items/ItemBase.h"

// `creature`: the creature definition of an animal (a record or a dictionary with
// "breedingMaturity", "morphingMaturity", "breedingInstantCompleteCost").
#define CREATURE_ITEM_FIELDS(F, G, S, A)                    \
    F(Value, creature, setCreature)                         \
    F(Ref<Array>, types, setTypes)                          \
    F(int32_t, boardVersion, setBoardVersion)               \
    F(int32_t, metamorphosisStage, setMetamorphosisStage)   \
    F(float, metamorphosisMultiplier, setMetamorphosisMultiplier)

class CreatureItem : public ItemBase {
    DECLARE_SHELL_MODEL(CreatureItem, ItemBase, CREATURE_ITEM_FIELDS)
public:
    CreatureItem() = default;

    // ---- finding items by type (the walk order of the game context's `items`) ----
    static bool isExpansionItem(int32_t itemId) { return itemId == 96; }
    // The first unrotated definition of the category and subcategory that the market lists.
    static Ref<CreatureItem> itemByCategory(int32_t category, int32_t subcategory);
    // The first unrotated definition answering the predicate (by selector text) and, for a
    // board version of 1 or more, of that board; nil when none or no such predicate.
    static Ref<CreatureItem> itemBySelector(const String& selector, int32_t boardVersion);
    // What becomes available at the level: creatures, buildings, habitats and decorations
    // of that minLevel the market lists, then the items of `limitIncraseTypes` whose
    // limit grew at the player's level.
    static Ref<Array> loadItemsAtLevel(int32_t level);

    // ---- type predicates ----
    bool isAnimal() const override { return category_ == 1; }
    bool isBuilding() const override { return category_ == 3; }
    bool isHabitat() const override { return category_ == 4; }
    bool isDecoration() const override { return category_ == 5; }
    // A tile drawn in the ground layer, under the board's objects.
    bool isGroundTile() const override { return isGroundLayerItem(); }
    bool isStamp() const override { return isDecoration(); }
    bool isFoliage() const override { return category_ == 8; }
    bool isContract() const override { return category_ == 12; }
    bool isCollection() const override { return category_ == 70; }
    bool isShop() const override { return isBuilding() && subcategory_ == 1; }
    bool isFactory() const override { return isBuilding() && subcategory_ == 2; }
    bool isFarm() const override { return isFactory(); }
    bool isDoor() const override { return isBuilding() && subcategory_ == 3; }
    bool isBreedingCave() const override { return isBuilding() && subcategory_ == 5; }
    bool isRoost() const override { return isBuilding() && subcategory_ == 6; }
    bool isMetamorphosisCave() const override { return isBuilding() && subcategory_ == 7 && subgroup_ != 3024; }
    bool isBoost() const override { return isBuilding() && subcategory_ == 9; }
    bool isGiftTree() const override { return isBuilding() && subcategory_ == 10; }
    bool isStorageCave() const override { return isBuilding() && subcategory_ == 11; }
    bool isAdventureBuilding() const override { return isCraftShop() && subcategory_ == 13; }
    bool isStageEventDisplay() const override { return isBuilding() && subcategory_ == 14; }
    bool isCrop() const override { return isContract() && subcategory_ == 1; }
    bool isArena() const override { return isBuildingWithInfo("isArena"); }
    bool isHospital() const override { return isBuildingWithInfo("isHospital"); }
    bool isSilo() const override { return isBuildingWithInfo("isSilo"); }
    bool isFireCrucible() const override { return isBuildingWithInfo("isFireCrucible"); }
    bool isCraftShop() const override { return isBuildingWithInfo("craft"); }
    bool isTradeShop() const override { return isBuildingWithInfo("isTradeShop"); }
    bool isRegularSilo() const override { return isSilo() && !isFireCrucible(); }
    bool isRegularCraftShop() const override { return isCraftShop() && subcategory_ != 13; }
    bool isFireMill() const override { return isCraftShop() && info_->containsKey("isFireMill"); }
    bool isArenaBuilding() const override { return isArena(); }
    bool isRewardAnimal() const override { return isAnimal() && isLoot() && !isCrossBreedAnimal(); }
    bool isFavorProducingItem() const override;
    bool canWater() const override { return isHabitat() && !isFavorProducingItem(); }
    bool isPoweredBuilding() const override { return isBuilding() && (getRepowerCost() >= 1 || getRepowerFavorCost() > 0); }
    bool isOnBoardItem() const override { return category_ == 3 || category_ == 5 || category_ == 4 || isAnimal(); }
    bool updatesFrame() const override;
    bool isCurrentBoard() const override;
    bool hasSubcategory(int32_t subcategory) const override;

    // ---- values read from the record ----
    int32_t getPrimaryType() const;
    String typeOfPartProducingItem() const;
    int32_t getPartForHabitat() const override;
    int32_t getRepowerCost() const;
    int32_t getRepowerFavorCost() const;
    int32_t getMaxPoweredCount() const;
    int32_t getStorageLimit(int32_t storageType) const;
    int32_t getRoostMaturity() const { return buildMaturity_; }
    int32_t getRoostCompleteCost() const { return buildFertilizeCost_; }
    int32_t getBreedingMaturity() const { return creatureValue("breedingMaturity"); }
    int32_t getBreedingCompleteCost() const { return creatureValue("breedingInstantCompleteCost"); }
    bool hasCreature() const { return !creature_.isNilOrNull(); }
    // A value of the creature definition; 0 (nil) without one.
    int32_t creatureValue(const char* key) const { return creatureField(key).intValue(); }
    Value creatureField(const char* key) const;
    virtual Ref<Array> getFormChangeLevels() const;
    virtual Ref<Array> getMorphingLevels() const;
    String description() const override;

    // ---- prices that grow with the number owned ----
    // The predicate (selector text) of the items that count as the same kind; nil for none.
    String itemSelector() const override;
    Ref<Dictionary> itemCostSchedule() const;
    // The schedule's entry for the next one; nil without a schedule or an entry.
    Ref<Dictionary> itemCostDictionary() const;
    int64_t itemCoinCost() const override;
    int64_t itemFavorCost() const override;
    int64_t itemCost() const override;
    String costLabel() const override;
    int64_t getCostForAction(int32_t action) const override;
    int64_t getFavorCostForAction(int32_t action) const override;
    int32_t discountPercentage() const;
    String limitKey() const override;

    // ---- experience split ----
    int32_t preparationExperience() const override;
    int32_t addToWorldExperience() const override;
    Ref<Array> netFinishExperience() const override;

    bool isStorable() const override;

protected:
    bool isBuildingWithInfo(const char* key) const { return isBuilding() && info_ && info_->containsKey(key); }
    bool hasType(const Value& type) const;
};
