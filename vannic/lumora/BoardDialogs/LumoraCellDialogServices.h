#pragma once
// The game's answers to the cell dialogs and the upgrade screen: the creature cells' clocks,
// finish prices and power, the creature items' prices, the genre board manager's storage
// and repowering, and the game controller's context menu.

#include "vannic/framework/BoardDialogs/CellDialogServices.h"

class LumoraCellDialogServices : public CellDialogServices {
    DECLARE_CLASS(LumoraCellDialogServices, CellDialogServices)
public:
    LumoraCellDialogServices() = default;

    bool hasFinishedWork(const CellBase& cell) const override;
    bool holdsCreature(const CellBase& cell) const override;
    int32_t workMaturity(const CellBase& cell, CellWork work) const override;
    int64_t finishCost(const CellBase& cell, CellFinish kind, int32_t now) const override;
    bool canBeRepowered(const CellBase& cell) const override;
    double poweredTimeRemaining(const CellBase& cell) const override;
    int64_t repowerFavorCost(const ItemBase& item) const override;
    void repowerCell(CellBase& cell) override;
    int32_t lifeStart(const CellBase& cell) const override;
    int64_t storageForItem(const ItemBase& item) const override;
    int64_t itemCoinCost(const ItemBase& item) const override;
    int64_t itemFavorCost(const ItemBase& item) const override;
    void refreshContextualMenu() override;
};
