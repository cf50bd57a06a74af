#pragma once
// The game screen: the full-screen page over the board. The board and its views draw in the
// GL frame beneath it. It carries the promotions' news icon and cross-promotion button.

#include <cstdint>

#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Promotions/PromotionButton.h"
#include "vannic/framework/Promotions/PromotionViews.h"
#include "vannic/framework/Shell/Screens/ViewControllerBase.h"

class GameViewController : public VannicViewController, public PromotionNewsIconViewDelegate {
    DECLARE_CLASS(GameViewController, VannicViewController)
public:
    GameViewController() = default;
    bool isFullScreen() const override { return true; }
    void viewDidLoad() override;
    void didJumpIntoPage() override;

    // The news icon shows only outside the tutorial and once its ad's pictures are cached.
    void updateNoticeButton();
    void promotionNewsIconViewIsReady() override { updateNoticeButton(); }
    void showYarrowbyButton(bool show);
    void showPromotionMenu(bool show);
    void immediatelyHidePromotionMenu();

    PromotionNewsIconView* newsIconView() const { return newsIconView_.get(); }
    PromotionButtonView* promotionButtonView() const { return promotionButtonView_.get(); }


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


private:
    // One-tap purchase finishes at once; otherwise the finish-now view opens.
    void finishNowOrOffer(const Ref<CellBase>& cell);
    Ref<UILabel> infoMessageLabel_;
    Ref<PromotionNewsIconView> newsIconView_;
    Ref<PromotionButtonView> promotionButtonView_;
};
