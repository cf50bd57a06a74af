#pragma once
// The creature genre's game screen: its mode and display-state reactions, its sale and
// placement confirmations and market rules, the choosing of a land expansion, placing an egg
// or a creature, the openers of the cell clock dialogs and upgrade pages, and the action
// texts of dialogs and stored items that name something it knows. The dialog manager offers
// it every action.

#include <cstdint>
#include <functional>
#include <vector>

#include "base/PAL/Vertex.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/GameScreen/GameViewControllerBase.h"

#define CREATURE_GAME_VIEW_CONTROLLER_FIELDS(F)                                         \
    F(Ref<UIImageView>, breedingReadyImageView, setBreedingReadyImageView)              \
    F(Ref<UIView>, breedingNotificationBubbleView, setBreedingNotificationBubbleView)   \
    F(Ref<UILabel>, breedingNotificationLabel, setBreedingNotificationLabel)            \
    F(Ref<UIImageView>, xBreedingReadyImageView, setXBreedingReadyImageView)            \
    F(Ref<UILabel>, xBreedingNotificationLabel, setXBreedingNotificationLabel)          \
    F(Ref<UIView>, xBreedingNotificationBubbleView, setXBreedingNotificationBubbleView) \
    F(Ref<UIImageView>, avatarImageView, setAvatarImageView)                            \
    F(Ref<UILabel>, levelLabel, setLevelLabel)                                          \
    F(Ref<UIView>, ratingStarView, setRatingStarView)                                   \
    F(Ref<UIView>, visitorRatingStarView, setVisitorRatingStarView)                     \
    F(Ref<UIView>, gameHintView, setGameHintView)                                       \
    F(Ref<UIImageView>, marketArrowImageView, setMarketArrowImageView)                  \
    F(Ref<UIImageView>, crossbreedArrowImageView, setCrossbreedArrowImageView)          \
    F(Ref<UIImageView>, ratingArrowImageView, setRatingArrowImageView)                  \
    F(Ref<UIImageView>, labLockedImageView, setLabLockedImageView)                      \
    F(Ref<UIView>, ratingKarmaView, setRatingKarmaView)                                 \
    F(Ref<UIImageView>, tutorialNurseryArrow, setTutorialNurseryArrow)                  \
    F(Ref<UIButton>, labButton, setLabButton)                                           \
    F(Ref<UIButton>, moveButton, setMoveButton)                                         \
    F(Ref<UIButton>, foodButton, setFoodButton)                                         \
    F(Ref<UIButton>, superFoodButton, setSuperFoodButton)                               \
    F(Ref<UIView>, homeWorldHeaderView, setHomeWorldHeaderView)                         \
    F(Ref<UIButton>, xpButton, setXpButton)                                             \
    F(Ref<UIView>, radialExperienceBarView, setRadialExperienceBarView)                 \
    F(Ref<UIView>, radialExperienceProgressBarView, setRadialExperienceProgressBarView) \
    F(Ref<UIView>, toasterViewXibContainer, setToasterViewXibContainer)                 \
    F(Ref<UIView>, toasterView, setToasterView)                                         \
    F(Vertex, selectedCellPointInDetailsView, setSelectedCellPointInDetailsView)        \
    F(int32_t, selectedItemIdInDetailsView, setSelectedItemIdInDetailsView)             \
    F(bool, disableGameGuideForImage, setDisableGameGuideForImage)                      \
    F(bool, lightTreeArrowHidden, setLightTreeArrowHidden)                              \
    F(bool, placingItemFromStorage, setPlacingItemFromStorage)                          \
    F(bool, placingItemFromCraft, setPlacingItemFromCraft)                              \
    F(bool, canCollectCatalogue, setCanCollectCatalogue)                                \
    F(int32_t, lastBoardVersion, setLastBoardVersion)                                   \
    F(int64_t, lastDisplayedFavor, setLastDisplayedFavor)                               \
    F(int64_t, lastDisplayedFood, setLastDisplayedFood)                                 \
    F(int64_t, lastDisplayedLevel, setLastDisplayedLevel)

class BottomContextMenuView;
class ItemBase;
class QuestBase;

class CreatureGameViewController : public GameViewControllerBase {
    DECLARE_MODEL(CreatureGameViewController, GameViewControllerBase, CREATURE_GAME_VIEW_CONTROLLER_FIELDS)
public:
    using GameViewControllerBase::GameViewControllerBase;

    // The dialog manager offers this screen every action, the context menu lies over the
    // screen, the main context menu shows, and the header is written afresh.
    void viewDidLoad() override;
    // The screen now has the window's size: the HUD's rows are fitted to it.
    void viewWillAppear(bool animated) override;
    void cleanupOutlets() override;

    // ---- modes and display states ----
    // The base's reaction, then the genre's HUD for the mode: play (menus and camera shown) or
    // edit (hidden, display state 3); any mode but 24 ends expansion choosing first.
    void setMode(int32_t mode) override;
    bool itemOverlaysAtRest() const override;
    // Upgrading a building and carrying it (mode 14) is editing too.
    bool inMovingEditingMode() const override { return GameViewControllerBase::inMovingEditingMode() || mode_ == 14; }
    // No status signs behind a details page either.
    bool shouldShowCellStatus() const override { return !isInDetailView() && GameViewControllerBase::shouldShowCellStatus(); }
    // While editing, the cells that cannot move fade so the movable ones stand out.
    bool shouldFadePrimitivesForCell(const CellBase* cell) const override;
    void setDisplayState(int32_t state) override;
    void setMarketMode() override;
    void setPlantMode() override;
    void setMoveMode() override;
    void setSellMode() override;
    void setFertilizeMode() override;
    void setStartContractMode(int32_t itemId);
    // The action-mode menu stays up while fertilizing or starting a contract.
    void hideActionModeMenu() override;
    void showMarketMenu() override;
    void hideMarketItemButton() override;
    // The tool menu never slides here.
    void showToolMenu() override {}
    void hideToolMenu() override {}
    void showHarvestMode() override {}
    void displayStateShowHome() override;
    // The base's, then the board's scene rebuilt and the main context menu refreshed.
    void exitEditMode() override;
    void disableNavigationMenu();
    void enableNavigationMenu();
    void showFriendMenu() override;
    // The tutorial hears of the tap before the quest list opens.
    void questManagerButtonTapped(Object* sender) override;
    // The player's own profile; nothing in the tutorial or on another board.
    void experienceButtonTapped() override;
    void setInfoMessageViewBorderColor() override;

    // ---- market ----
    void showMarket() override;
    // The shop on the category, to close back to this screen.
    void goToMarketWithCategory(int32_t category, int32_t subcategory) override;
    // The shop scrolled to the item, its details opened.
    void goToMarketWithCategoryAndItem(int32_t category, int32_t subcategory, int32_t itemId) override;
    void goToMarketWithCategoryAndRewardType(int32_t category, int32_t subcategory, int32_t rewardType) override;
    // The production page of the selected factory, else the market's categories.
    void showMarketFromPlowed() override;
    // The crafting page of the selected workshop.
    void showCraftMarket() override;
    // The selected cell's production page (the argument is not used).
    void startContract(CellBase* cell);
    void showContractMarket() override;
    void marketViewDidClose() override;

    // ---- cell commands ----
    // Creatures, favour items and items priced at the threshold or more ask first.
    void sellCell(CellBase* cell) override;
    // The board's own cell at the confirmed cell's point and item is sold; nothing when it
    // is gone.
    void confirmedSellCell(CellBase* cell) override;
    // A sale from the edit menu: habitats and buildings that may not go say so; the rest
    // ask with the item's selling price.
    void sellItem(const Ref<CellBase>& cell);
    // The tapped placement confirmed by mode: a market or creature placement (a craft's
    // product "craft;x;z;id" goes to its craft cell), a move, a placement from storage.
    using GameViewControllerBase::confirmMoveAtCell;
    void confirmMoveAtCell(CellBase* cell, const String& info);
    void doneWithAction();
    // A creature placement (mode 7) ends as a market one does; a move (mode 11) ends with
    // its cell where it stands.
    void doneWithMovingItem() override;
    // The cell goes back or the phantom goes, and editing ends.
    void cancelMove() override;
    // In the tutorial a market item goes to the tutorial's fixed spot.
    void placeItemInWorldWithGameModeInfo(int32_t mode, const String& info) override;
    // The stash: back to the main menu, closing to the game screen.
    void showStorage() override;
    // "MM:SS"; negative seconds show "00:00".
    String timerFromSeconds(int32_t seconds) const;
    // A white flash over the screen, fading in 0.75 s.
    void flashScreen();
    // A habitat's income in whole thousands ("K") from 10000 and millions ("M") from
    // 1000000; "0" for any other cell; "+" in front when asked.
    String displayStringIncomeFromCell(CellBase* cell, bool addPlusSign) const;
    // The selected cell's income on the menu's collect items.
    void updateContextMenu();

    // ---- the context menus' commands (GameScreenCreatureCommands.cpp) ----
    // Every command that changes the board works on the board's own cell at the passed
    // cell's point and item id; a cell or creature gone meanwhile makes it do nothing.
    void clickMenuInfo(const Ref<CellBase>& cell);
    // Only from the game page: the cell on the cursor, the edit menu up.
    void moveItem(const Ref<CellBase>& cell);
    // Leaves creature placing or expansion choosing, back in mode 0 with the main menu.
    void menuClickCancel();
    void exitMode();
    void returnMainMenu();

    // ---- a cell's details or silo page over the board ----
    // The boxed point pages pass by name.
    void setSelectedCellPointInDetailsView(const Ref<VertexObj>& point);
    // The remembered habitat or silo point forgotten (item id -1).
    void resetSelectedInDetailView();
    // A creature's details or a silo is the page on show.
    bool isInDetailView() const;
    // The creature whose details page is on show; 0 when none is.
    int32_t shownCitizenDetailsId() const;
    // The promotion billboard stays off the board while a details or silo page is on show.
    bool showPromotionAdBillboard() const { return !isInDetailView(); }
    // Each view of the row shows the picture of its place, or hides when the pictures ran out.
    void populateTraitViewSequence(const Ref<Array>& views, const Ref<Array>& imageUrls) const;
    // At home its details page; elsewhere its cell (or, in another world, the portal) in view.
    void menuClickCitizen(int32_t citizenId);
    void menuClickMoveCitizen(const Ref<Object>& citizen);
    void menuClickTradeCitizen(const Ref<Object>& citizen);
    void menuClickSellCitizen(const Ref<Object>& citizen);
    void menuClickBuyEgg(const Ref<CellBase>& cell);
    // Gems, then coins for the clearing; the board manager starts it.
    void menuClickFoliageStartRemoval(const Ref<CellBase>& cell);
    // The header's gift button, and on a neighbour's board the visit menu's gift item.
    void updateNeighborGiftingButton() override;
    String displayStringIncomeFromCell(CellBase* cell) const { return displayStringIncomeFromCell(cell, false); }
    bool isOneTapPurchaseEnabled() const;

    // ---- cell clocks and upgrades: the context menus' actions (GameScreenCellDialogs.cpp) ----
    void fertilizeBuilding(const Ref<CellBase>& cell);
    void fertilizeContract(const Ref<CellBase>& cell);
    void fertilizeCraft(const Ref<CellBase>& cell);
    void fertilizeTrade(const Ref<CellBase>& cell);
    void fertilizeMetamorphosisCave(const Ref<CellBase>& cell);
    void fertilizeHospital(const Ref<CellBase>& cell);
    virtual void fertilizeArena(const Ref<CellBase>& cell);
    void menuClickFoliageFertilizeRemoval(const Ref<CellBase>& cell);
    // The finish-now view, or with one-tap purchase on the finish at once.
    void showFertilizeViewWithCell(const Ref<CellBase>& cell);

    // ---- speed-ups (GameScreenSpeedUps.cpp) ----
    // The finish-now price and action by the cell's kind: the first row that matches of
    // building under way, metamorphosis, foliage, craft, trade, else the running contract.
    virtual int64_t fertilizeCostForCell(const Ref<CellBase>& cell);
    virtual bool fertilizeCell(const Ref<CellBase>& cell);
    // Pays the board's own cell's finish-now price and finishes it; YES when done. A price
    // below zero counts as nothing to pay.
    bool completeFertilizationForCell(const Ref<CellBase>& cell);
    // From another page: the game page, the cell in view, and 0.8 s later its speed-up
    // unless one-tap purchase is on.
    void selectAndSpeedUpBuilding(const Ref<CellBase>& cell);
    void selectAndSpeedUpMorph(const Ref<CellBase>& cell);
    void selectAndSpeedUpBreed(const Ref<CellBase>& cell);
    void showRepowerViewWithCell(const Ref<CellBase>& cell);
    void showGemTreeProgress(const Ref<CellBase>& cell);
    // A tap on a building under construction offers to finish it; YES when it did.
    bool showBuildActionsIfNeeded(const Ref<CellBase>& cell);
    void showItemUpgrade(const Ref<CellBase>& cell);

    // ---- upgrade and move (GameScreenUpgrade.cpp) ----
    // The upgraded item's price to confirm, with its capacity when it has one.
    virtual void upgradeMenuSelected(const Ref<CellBase>& cell);
    // Paid (gems, then coins): upgraded in place, or carried on the cursor in mode 14 when
    // the upgraded building does not fit there; the rotation is kept.
    void readyUpgradeAndMoveCell(const Ref<CellBase>& cell);
    // The move overlay's confirm in mode 14: the upgrade and the move booked at the chosen
    // point; a refusal leaves the cell where and as it was.
    void completeUpgradeCell(const Ref<CellBase>& cell);

    // ---- action texts of dialogs, notices and quests (GameScreenActions.cpp) ----
    // YES when the text begins with an action of the genre's table and it was done; the
    // first prefix that matches decides. NO lets the dialog manager try its own table.
    virtual bool handleAction(const String& action);
    // The dialog manager's action that opens the breeding screen for a creature.
    static String breedingViewAction();
    // The saved notice of that key, shown through a deck when the root controller takes it.
    void showSavedNotice(const String& key);
    // The workshop that makes the product or recipe: a free one opens its list at the recipe,
    // else the last one met explains itself; with none, the shop on its first item.
    void craftItem(int32_t productItemId);
    void craftRecipe(int32_t recipeId);
    void showCraftShopFromStorage();
    // The mine cell's way into the mine: the level lock, or the doors and the set-up page.
    void showMine(const Ref<CellBase>& cell);
    // An arena's battle plan.
    virtual void showArenaWithCell(const Ref<CellBase>& cell);
    // The arenas that open no battle plan open the campaign map.
    static bool opensBattlePlan(const CellBase* cell);
    void showRegionMap(const Ref<CellBase>& cell);

    // ---- screen jumps, notices, hints and blocks (GameScreenRoutes.cpp) ----
    // The in-app store page on food, coins or gems; nothing below the level or in the
    // tutorial.
    void goToFoodStore();
    void goToCashStore() override;
    void goToFPStore() override;
    void showAlbum();
    void showAdventureMarket();
    // The selected cell's arena.
    virtual void showArena();
    bool checkActiveNoticeCondition(const Ref<Array>& conditions) override;
    void updateActiveNoticeButtons() override;
    // Whether one of the constants' collection quests is running.
    bool isCollectionQuestEnabled() const;
    bool goToCollectionDialogView();
    // The item toaster with a looted item, made on first use.
    void toggleRewardView(int32_t itemId, int64_t quantity);
    // The block runs once, after the frame being prepared has been drawn.
    void callBlockAfterRender(std::function<void()> block);
    void performBlockForGameLoop(const Ref<Object>& block);
    // Hints point at a HUD button ("market", "crossbreed" or "rating", then more parts after
    // ";"); any other hint, or one on a visit, is dropped.
    void setCurrentHint(const String& hint);
    // A one-part hint goes 5 s after it was shown.
    void hideHint();
    bool isHintHidden() const;
    static String getFirstComponentOfHint(const String& hint);
    static String removeFirstComponentOfHint(const String& hint);
    double hintSetTime() const { return hintSetTime_; }
    bool canUseGift(int32_t itemId) override;
    // With one gift item, straight to the recipient page for the visited neighbour.
    void giftingButtonTapped() override;
    void showCategory() override;
    void showShop();
    // Quests of custom type 1 and 8 (the catalogue).
    void customQuestProgressUpdate(const Ref<Object>& record) override;
    void customQuestCompleteUpdate(const Ref<QuestBase>& quest) override;
    void customQuestStartedUpdate(const Ref<QuestBase>& quest) override;
    // The special creature of the quest's end moves into the first of its habitats on the
    // player's board and lives there; nothing without such a habitat. Reached by name only.
    void finishGMDQuest();

    // ---- land-expansion choosing (GameScreenExpansions.cpp) ----
    // Only while the game screen is the current page: the board shows the blocks to choose
    // from and the camera takes in the nearest.
    void enterSelectExpansionMode();
    void exitSelectExpansionMode();

    // ---- notices (GameScreenNotices.cpp) ----
    // Whether notices may pop up now: the page (any when empty) is the current one, the board
    // is in a normal mode, no creature is being placed, and nothing is processing.
    bool inModeThatSupportsNotices(const String& pageName) const;
    // Not over a fight or the mine.
    bool shouldShowQuestCompletionNotice(const Ref<Object>& notice) const;
    // A new dialog for a dynamic notice by its class; nil when no dialog shows it.
    Ref<Object> getDynamicDialogView(const Ref<Object>& notice) const;

    // ---- routes of dialog actions ----
    // Back to the player's own board, in mode 0 with the main context menu.
    void gotoMyFarm() override;
    // The game page, the cell selected and the camera on it.
    void selectCellAndFocus(const Ref<CellBase>& cell);
    // The first farm of the player's board with no crop growing; nil when all are busy.
    Ref<CellBase> firstAvailableFarm() const;
    void selectAvailableFarm();

    // ---- placing an egg or a creature (GameScreenQuests.cpp) ----
    // 1 an egg into a roost, 2 a creature into a habitat, 3 into metamorphosis.
    void enterPlaceCitizenMode(int32_t mode, int32_t citizenId, int32_t citizenItemId, const Ref<CellBase>& fromCell,
                               const Ref<CellBase>& targetCell);
    void exitPlaceCitizenMode();
    // A tap on the board while placing; the placement ends once the egg is in a roost.
    void placeCitizenToCell(const Ref<CellBase>& target);
    int32_t placeCitizenMode() const { return placeCitizenMode_; }

    // ---- the creature life-cycle on the board (GameScreenBreeding.cpp) ----
    // The breeding page with the board's creatures and the cave.
    void breedCreature(const Ref<CellBase>& cave);
    // The market on eggs for a roost that takes one.
    void buyEgg(const Ref<CellBase>& roost);
    // The finished egg into the only free nest, or the player chooses one; the ice-age egg
    // on the home world opens the second world and goes to storage instead.
    void finishBreeding(const Ref<CellBase>& cave);
    // The nest's reveal sound by the egg's rarity and its collect dialog.
    void prepareToPlaceCitizenToCell(const Ref<CellBase>& nest);
    // The game's leaf collects a finished metamorphosis.
    virtual void finishMorphing(const Ref<CellBase>& cave);
    void startMorphStage1(int32_t citizenId, const Ref<CellBase>& cave);
    void startMorphStage2(int32_t citizenId, const Ref<CellBase>& cave);
    void startHealStage(int32_t citizenId, const Ref<CellBase>& hospital);
    // Home again, or out of the hospital for a creature that lost its habitat.
    void finishHealing(const Ref<CellBase>& hospital);
    void showHospital(const Ref<CellBase>& hospital);
    void collectCraft(const Ref<CellBase>& cell);
    void showCollectCraftDialog(const Ref<ItemBase>& item, const Ref<CellBase>& cell, int64_t quantity);
    // One success dialog at a time; a second collection only harvests.
    void collectTrade(const Ref<CellBase>& post);

    // ---- roosts ----
    // Why no roost takes the egg: one still nursing or hatching, or the nest to buy.
    void showNoRoostDialog();
    void selectAndSpeedUpEgg(const Ref<CellBase>& roost);
    void selectAndViewEgg(const Ref<CellBase>& roost);

    // ---- picking a creature for a building (GameScreenCreatureSelect.cpp) ----
    // The creature select page for the building: any of the board's creatures, or those stored.
    void selectDragonForCell(const Ref<CellBase>& cell);
    void selectStoredDragonForCell(const Ref<CellBase>& cell);

    // ---- header and HUD (CreatureHeader.cpp) ----
    // The base header, then the ring, food, favour, level and star ratings.
    void refreshHeader() override;
    // The ring's whole percent of the level's span; 100 past the schedule or for equal bounds.
    static int32_t experienceRingPercent(int64_t level, int64_t displayExperience, const Array* levelSchedule);
    virtual void updateHeaderImagesForBoardVersion() {}
    void updateHUDButtonsForBoardVersion();
    using GameViewControllerBase::updateKarmaBar;
    void updateKarmaBar(int64_t karmaAmount) override;
    // The HUD laid out for a scaling factor above 1.
    virtual void scaleByScalingFactor();
    void scaleFrameForSubviewsOfView(UIView* view);
    // A view the HUD scaled, placed against the screen's file scaled by the factor: the masks
    // that fit the file to the window then move it once, from the scaled file's size.
    void placeOnScaledScreen(UIView* scaled);
    // On a screen too narrow for the lab, move and market row beside the main menu's (the
    // 480-point phone), it sits above the main menu's row, from its left end.
    void stackNavigationOverUtilityMenu();
    // The HUD and the bottom bar clear of each other. Where an item of the menu up would lie
    // over a button of the main menu's or the lab's row (a cell's two left items, a habitat's
    // creatures on the right), the rows move along the bottom into the gap between the bar's
    // groups, the lab's above the main menu's where the gap is narrow, or else both rise above
    // the items; they go back once none would. The bar's name plate keeps to the right edge's
    // free band of the display state.
    void arrangeHudAroundMenu();
    // Shown only on the home board outside the tutorial while the main menu is up.
    void updateNoticeButton() override;

private:
    // The operations callable by name, declared by the files that define them.
    static void declareCommandMethods(ClassInfoBuilder<CreatureGameViewController>& b);
    static void declareFlowMethods(ClassInfoBuilder<CreatureGameViewController>& b);
    static void declareSpeedUpMethods(ClassInfoBuilder<CreatureGameViewController>& b);
    static void declareUpgradeMethods(ClassInfoBuilder<CreatureGameViewController>& b);
    // The board's own cell at the cell's point with its item id; nil once it is gone.
    static Ref<CellBase> liveCellOf(const CellBase* cell);
    // The game controller's menu again, when the cell is the selected one.
    static void refreshContextMenuOf(const Ref<CellBase>& cell);
    // The root controller's jump to a page by its name.
    static void jumpToPage(const char* page, int32_t animation);
    // The game page, the cell selected with the camera on it, then the speed-up after 0.8 s.
    void jumpAndSpeedUp(const Ref<CellBase>& cell, const char* speedUp);
    // Main menu, brand and camera buttons and the level shown.
    void applyPlayHud();
    // The same hidden and the move frame (display state 3).
    void applyEditHud();
    // The market item button with the current item's thumbnail, under the action-mode menu.
    void showCurrentItemButton();
    // One-tap purchase finishes at once; otherwise the finish-now view opens.
    void finishNowOrOffer(const Ref<CellBase>& cell);
    // Only the Cancel bar and the board take taps while a creature waits for its place or a
    // block is chosen: the HUD's bottom buttons, where the bar's Cancel stands, go until then.
    void hideHudUnderCancelBar();
    void restoreHudUnderCancelBar();
    int32_t placeCitizenMode_ = 0;
    // The HUD's buttons that were up when the Cancel bar came, hidden until it goes.
    std::vector<Ref<UIView>> hudHiddenUnderCancelBar_;
    double hintSetTime_ = 0;
    // The main menu's and the lab's rows moved clear of the bar's items: along the bottom
    // between its groups, or above them.
    void placeBottomRowsClearOf(BottomContextMenuView& menu, UIView& screen);
    void putBottomRowsAtRest();
    // How far each row stands from its place.
    Point utilityMenuShift_, navigationShift_;
};
