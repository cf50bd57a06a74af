#pragma once
// The game's item definition: the class the game data's "Item" records become. Adds this
// game's own kinds (super-food crops, tournament arenas, the special creature and its
// habitats, the portal and the mine), per-item level schedules, creature image paths and
// the creature-type test on unlocking.

#include "vannic/lumora/Items/CreatureItem.h"

class Item : public CreatureItem {
    DECLARE_CLASS(Item, CreatureItem)
public:
    Item() = default;

    static Ref<Item> loadById(int64_t itemId) { return cast<Item>(ItemBase::loadById(itemId)); }

    // A creature or habitat is locked while one of its creature types is.
    bool isUnlocked() const override;
    // Among the item's creature types, the first locked one that an expansion unlocks.
    Ref<Object> expansionLockedType() const;

    bool isSuperFoodCrop() const override { return isContract() && subcategory_ == 2; }
    bool isCraftable() const override { return isConstructablePart() && subcategory_ != 2; }
    bool isTournamentArena() const override { return isBuildingWithInfo("isTournamentArena"); }
    bool isArenaBuilding() const override { return isArena() || isTournamentArena(); }
    bool isPortal() const override { return id_ == 3043; }
    bool isMine() const override { return id_ == 3058; }
    bool isGMD() const { return id_ == 2090; }
    bool isGMDHabitat() const { return id_ == 4061 || id_ == 3057; }
    bool isVurIraDragon() const { return id_ == 2007; }

    // The item's own schedule when the server allows custom levels, else the constants'.
    Ref<Array> getFormChangeLevels() const override;
    Ref<Array> getMorphingLevels() const override;

    // An adult creature's image ("x.png" -> "x-3.png"); other items keep theirs.
    String getAdultImagePath() const;
    String getShadowImagePath() const;
    // Thumbnail addresses of "type_icon_<type>.png", one per creature type.
    Ref<Array> typeImages() const;

private:
    Ref<Array> levelSchedule(const char* key, Ref<Array> fallback) const;
};
