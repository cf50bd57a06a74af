#pragma once
// What the cell timer dialogs and the upgrade screen ask of the genre's cells and items and
// of the game controller. The genre installs its answers at start-up; until then a cell
// has no finished work to collect, the genre's clocks last 0 s and cost nothing to finish
// (a building's and a craft's come from the cell itself), nothing can be repowered, a
// cell's life runs from its start time, prices are the item's own, storage is 0, and the
// context menu is left alone. Main thread only.

#include <cstdint>

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Singleton.h"

class CellBase;
class ItemBase;

// The finish-now prices, one per kind of running clock.
enum class CellFinish { Building, Metamorphosis, Foliage, Craft, Trade, Arena, Contract };
// The genre's clocks whose length the cell knows.
enum class CellWork { Morphing, BreedingCave, Trade };

class CellDialogServices : public Object {
    DECLARE_CLASS(CellDialogServices, Object)
    DECLARE_SINGLETON(CellDialogServices)
public:
    CellDialogServices() = default;

    // An egg to hatch, a brood or an evolved creature to collect, a factory's product.
    virtual bool hasFinishedWork(const CellBase& cell) const;
    // The held item (egg, child, creature) carries a creature record.
    virtual bool holdsCreature(const CellBase& cell) const { return false; }
    // Seconds the clock runs.
    virtual int32_t workMaturity(const CellBase& cell, CellWork work) const { return 0; }
    virtual int64_t finishCost(const CellBase& cell, CellFinish kind, int32_t now) const;

    // ---- powered buildings and gem trees ----
    virtual bool canBeRepowered(const CellBase& cell) const { return false; }
    virtual double poweredTimeRemaining(const CellBase& cell) const { return 0; }
    virtual int64_t repowerFavorCost(const ItemBase& item) const { return 0; }
    virtual void repowerCell(CellBase& cell) {}
    // When the cell's life began: its last powering, else its creation.
    virtual int32_t lifeStart(const CellBase& cell) const;

    // ---- upgrades ----
    virtual int64_t storageForItem(const ItemBase& item) const { return 0; }
    virtual int64_t itemCoinCost(const ItemBase& item) const;
    virtual int64_t itemFavorCost(const ItemBase& item) const;

    // Rebuilds the game controller's context menu for the selected cell.
    virtual void refreshContextualMenu() {}
};
