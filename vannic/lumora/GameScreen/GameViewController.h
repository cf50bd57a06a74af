#pragma once
// The game screen: the full-screen page over the board. The board and its views draw in the
// GL frame beneath it. It opens the sale confirmation of a cell and sells the confirmed
// one, and opens a workshop's crafting page and a factory's production page.

#include "vannic/framework/Shell/Screens/ViewControllerBase.h"

class CellBase;

class GameViewController : public VannicViewController {
    DECLARE_CLASS(GameViewController, VannicViewController)
public:
    bool isFullScreen() const override { return true; }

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
};
