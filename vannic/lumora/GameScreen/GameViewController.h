#pragma once
// The game screen: the full-screen page over the board. The board and its views draw in the
// GL frame beneath it; its HUD is the base's. It opens the storage screens, the sale confirmation
// of a cell, a workshop's crafting page and a factory's production page, and runs the action
// texts of dialogs and stored items that name something it knows; any other text it leaves alone.
// It holds the mode the board input reads a tap by, with the choosing of a land expansion. It
// carries the promotions' news icon and cross-promotion button.

#include <cstdint>

#include "base/PAL/Vertex.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Promotions/PromotionButton.h"
#include "vannic/framework/Promotions/PromotionViews.h"
#include "vannic/lumora/GameController/GameInputEventHandler.h"
#include "vannic/lumora/GameScreen/GameScreenHud.h"

class NotificationObject;
class QuestBase;
class VertexObj;

class GameViewController : public GameScreenHud, public PromotionNewsIconViewDelegate {
    DECLARE_CLASS(GameViewController, GameScreenHud)
public:
    GameViewController() = default;
    ~GameViewController() override;
    bool isFullScreen() const override { return true; }
    // Touches the screen's views do not take go on to the board beneath.
    bool eatTouches() const override { return false; }
    // The promotion views join the screen, the quest manager's news, held back until now,
    // queue quest dialogs from then on, the dialog manager offers this screen every action,
    // and the board's input handler is made.
    void viewDidLoad() override;
    // The board takes touches while the screen is shown: its input handler observes the
    // input notifications from entering to leaving.
    void didJumpIntoPage() override;
    void didJumpOutOfPage() override;
    // The board's input handler; nil until the view has loaded.
    const Ref<GameInputEventHandler>& eventHandler() const { return eventHandler_; }

    // ---- promotions (GameScreenPromotions.cpp) ----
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

    // ---- the mode and land-expansion choosing (GameScreenExpansions.cpp) ----
    // The board input reads a tap by the mode (24 while an expansion is chosen); any other
    // mode ends the choosing.
    int32_t mode() const { return mode_; }
    void setMode(int32_t mode);
    bool selectExpansionMode() const { return selectExpansionMode_; }
    // Only while the game screen is the current page: the board shows the blocks to choose
    // from and the camera takes in the nearest.
    void enterSelectExpansionMode();
    void exitSelectExpansionMode();

    // ---- notices (GameScreenNotices.cpp) ----
    // Whether notices may pop up now: the page (any when empty) is the current one, the board
    // is in a normal mode, no creature is being placed, and nothing is processing.
    bool inModeThatSupportsNotices(const String& pageName) const;
    // A new dialog for a dynamic notice by its class; nil when no dialog shows it.
    Ref<Object> getDynamicDialogView(const Ref<Object>& notice) const;

    // ---- routes of dialog actions ----
    // Back to the player's own board, in mode 0 with the main context menu.
    void gotoMyFarm();
    void setPlowMode();
    // The game page, the cell selected and the camera on it.
    void selectCellAndFocus(const Ref<CellBase>& cell);
    // The first farm of the player's board with no crop growing; nil when all are busy.
    Ref<CellBase> firstAvailableFarm() const;
    void selectAvailableFarm();

    // ---- quest notices (GameScreenQuests.cpp) ----
    // A completed quest of the quest menu queues its completion dialog; a new one whose
    // introduction is mandatory queues that.
    void questManagerNotification(NotificationObject* note);

    // ---- camera ----
    // The current scene's camera target; (0, 0, 0) without a camera.
    Vertex getCameraTarget() const;
    // To the first cell of the item (any rotation); for a crop, the field growing it.
    void moveCameraToItem(int32_t itemId);
    void moveCameraToExpansion(int32_t expansionId);
    void moveCameraToPosition(const Vertex& point);
    // The quest's illustrated story, over the screen.
    void tryToShowQuestIllustrationDialogViewWithQuest(const Ref<QuestBase>& quest);
    // The view the quest illustration dialog is laid over.
    UIView* questIllustrationDialogUnderView();

    // ---- placing an egg or a creature ----
    // 1 an egg into a roost, 2 a creature into a habitat, 3 into metamorphosis.
    void enterPlaceCitizenMode(int32_t mode, int32_t citizenId, int32_t citizenItemId, const Ref<CellBase>& fromCell,
                               const Ref<CellBase>& targetCell);
    void exitPlaceCitizenMode();
    // A tap on the board while placing; the placement ends once the egg is in a roost.
    void placeCitizenToCell(const Ref<CellBase>& target);
    bool placingCitizen() const { return placingCitizen_; }
    int32_t placeCitizenMode() const { return placeCitizenMode_; }

    // ---- roosts ----
    // Why no roost takes the egg: one still nursing or hatching, or the nest to buy.
    void showNoRoostDialog();
    void selectAndSpeedUpEgg(const Ref<CellBase>& roost);
    void selectAndViewEgg(const Ref<CellBase>& roost);

private:
    void addPromotionViews();
    void startObservingQuests();

    // One-tap purchase finishes at once; otherwise the finish-now view opens.
    void finishNowOrOffer(const Ref<CellBase>& cell);
    Ref<UILabel> infoMessageLabel_;
    bool placingItemFromStorage_ = false;
    int32_t currentItemId_ = 0;
    Ref<VertexObj> cameraTargetBoxed() const;
    void moveCameraToBoxedPosition(const Ref<VertexObj>& point);

    int32_t mode_ = 0;
    bool selectExpansionMode_ = false;
    bool observingQuests_ = false;
    bool placingCitizen_ = false;
    int32_t placeCitizenMode_ = 0;
    Ref<GameInputEventHandler> eventHandler_;
    Ref<PromotionNewsIconView> newsIconView_;
    Ref<PromotionButtonView> promotionButtonView_;
};
