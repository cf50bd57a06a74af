#pragma once
// The game screen: the full-screen page over the board. The board and its views draw in the
// GL frame beneath it; its HUD is the base's. It opens the storage screens, the sale confirmation
// of a cell, a workshop's crafting page and a factory's production page, and runs the action
// texts of dialogs and stored items that name something it knows; any other text it leaves alone.

#include <cstdint>

#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/lumora/GameScreen/GameScreenHud.h"

class GameViewController : public GameScreenHud {
    DECLARE_CLASS(GameViewController, GameScreenHud)
public:
    bool isFullScreen() const override { return true; }

    // ---- cell clocks and upgrades: the context menus' actions (GameScreenCellDialogs.cpp) ----
    void fertilizeBuilding(const Ref<CellBase>& cell);
    void fertilizeContract(const Ref<CellBase>& cell);
    void fertilizeCraft(const Ref<CellBase>& cell);
    void fertilizeTrade(const Ref<CellBase>& cell);
    void fertilizeMetamorphosisCave(const Ref<CellBase>& cell);
    void fertilizeHospital(const Ref<CellBase>& cell);
    void fertilizeArena(const Ref<CellBase>& cell);
    void menuClickFoliageFertilizeRemoval(const Ref<CellBase>& cell);
    // The finish-now view, or with one-tap purchase on the finish at once.
    void showFertilizeViewWithCell(const Ref<CellBase>& cell);
    // Pays the cell's finish-now price by its kind and finishes it; YES when done.
    bool completeFertilizationForCell(const Ref<CellBase>& cell);
    void showRepowerViewWithCell(const Ref<CellBase>& cell);
    void showGemTreeProgress(const Ref<CellBase>& cell);
    // A tap on a building under construction offers to finish it; YES when it did.
    bool showBuildActionsIfNeeded(const Ref<CellBase>& cell);
    void upgradeMenuSelected(const Ref<CellBase>& cell);
    void showItemUpgrade(const Ref<CellBase>& cell);
    void readyUpgradeAndMoveCell(const Ref<CellBase>& cell);

    // Camera mode: the board's cells and expansions draw again and ask the flags anew.
    void enterScreenShotMode();
    void exitScreenShotMode();
    // While the camera page is the current page.
    static bool isInScreenShotMode();

    // One line in the info box: 0 at the right edge, 1 centred; faded out after the
    // whole seconds when above 0 (a newer message cancels the pending fade).
    void showInfoMessage(const String& text, int32_t animateFrom, int32_t fadeOutIn);
    void fadeInfoMessage();
    UILabel* infoMessageLabel() const { return infoMessageLabel_.get(); }

    // The stash: back to the main menu, closing to the game screen.
    void showStorage();
    // The construction screen for a cell waiting for its parts; YES when it opened.
    bool showConstructableActionsIfNeeded(const Ref<Object>& cell);
    // YES when the text named an action of the table below and it was done.
    bool handleAction(const String& action);

    bool isCollectionQuestEnabled() const { return false; }
    bool placingItemFromStorage() const { return placingItemFromStorage_; }
    void setPlacingItemFromStorage(bool placing) { placingItemFromStorage_ = placing; }
    int32_t currentItemId() const { return currentItemId_; }
    void setCurrentItemId(int32_t itemId) { currentItemId_ = itemId; }

    // The sale confirmation of the cell.
    void sellCell(CellBase* cell);
    // The board's own cell at the confirmed cell's point and item is sold (nothing for
    // none); the suggestion and the selection go.
    void confirmedSellCell(CellBase* cell);
    // The production page of the selected factory, else the market's categories.
    void showMarketFromPlowed();
    // The crafting page of the selected workshop.
    void showCraftMarket();
    // The selected cell's production page (the argument is not used).
    void startContract(CellBase* cell);
    void showContractMarket();

private:
    // One-tap purchase finishes at once; otherwise the finish-now view opens.
    void finishNowOrOffer(const Ref<CellBase>& cell);
    Ref<UILabel> infoMessageLabel_;
    bool placingItemFromStorage_ = false;
    int32_t currentItemId_ = 0;
};
