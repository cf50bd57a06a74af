#include "vannic/lumora/GameScreen/CreatureGameViewController.h"

#include <functional>
#include <string_view>
#include <vector>

#include "base/PAL/AppConstants.h"
#include "base/PAL/AppGameConstants.h"
#include "base/PAL/ConfigManager.h"
#include "base/PAL/StringFormats.h"
#include "base/PAL/VertexMath.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/GameController/ActionTransitions.h"
#include "vannic/framework/GameController/CursorBase.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/GameController/InputRoad.h"
#include "vannic/framework/GameController/SelectionHelper.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/ItemScreens/ConfirmSellDialogView.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/UIToolkit/ConfirmDialogs.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Board/CreatureBoardServices.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/framework/GameScreen/BottomContextMenuView.h"
#include "vannic/framework/GameScreen/ContextMenu.h"
#include "vannic/lumora/GameController/CreatureGameController.h"
#include "vannic/lumora/Citizens/CitizenDetailsViewController.h"
#include "vannic/lumora/GameScreen/GameViewController.h"
#include "vannic/lumora/GameScreen/ItemOverlayViews.h"
#include "vannic/lumora/Items/SiloViewController.h"
#include "vannic/lumora/Items/StashViewController.h"
#include "vannic/lumora/Items/StorageScreenSupport.h"

BEGIN_METHODS(CreatureGameViewController)
METHOD("setStartContractMode:", &CreatureGameViewController::setStartContractMode)
METHOD("disableNavigationMenu", &CreatureGameViewController::disableNavigationMenu)
METHOD("enableNavigationMenu", &CreatureGameViewController::enableNavigationMenu)
METHOD("startContract:", &CreatureGameViewController::startContract)
METHOD("sellCell:", &CreatureGameViewController::sellCell)
METHOD("sellItem:", &CreatureGameViewController::sellItem)
METHOD("confirmMoveAtCell:info:", static_cast<void (CreatureGameViewController::*)(CellBase*, const String&)>(&CreatureGameViewController::confirmMoveAtCell))
METHOD("doneWithAction", &CreatureGameViewController::doneWithAction)
METHOD("doneWithMovingItem", &CreatureGameViewController::doneWithMovingItem)
METHOD("timerFromSeconds:", &CreatureGameViewController::timerFromSeconds)
METHOD("flashScreen", &CreatureGameViewController::flashScreen)
METHOD("displayStringIncomeFromCell:addPlusSign:", static_cast<String (CreatureGameViewController::*)(CellBase*, bool) const>(&CreatureGameViewController::displayStringIncomeFromCell))
METHOD("updateContextMenu", &CreatureGameViewController::updateContextMenu)
METHOD("setLightTreeArrowHidden:", &CreatureGameViewController::setLightTreeArrowHidden)
METHOD("setPlacingItemFromStorage:", &CreatureGameViewController::setPlacingItemFromStorage)
METHOD("setPlacingItemFromCraft:", &CreatureGameViewController::setPlacingItemFromCraft)
METHOD("fertilizeBuilding:", &CreatureGameViewController::fertilizeBuilding)
METHOD("fertilizeContract:", &CreatureGameViewController::fertilizeContract)
METHOD("fertilizeCraft:", &CreatureGameViewController::fertilizeCraft)
METHOD("fertilizeTrade:", &CreatureGameViewController::fertilizeTrade)
METHOD("fertilizeMetamorphosisCave:", &CreatureGameViewController::fertilizeMetamorphosisCave)
METHOD("fertilizeHospital:", &CreatureGameViewController::fertilizeHospital)
METHOD("fertilizeArena:", &CreatureGameViewController::fertilizeArena)
METHOD("menuClickFoliageFertilizeRemoval:", &CreatureGameViewController::menuClickFoliageFertilizeRemoval)
METHOD("showFertilizeViewWithCell:", &CreatureGameViewController::showFertilizeViewWithCell)
METHOD("showRepowerViewWithCell:", &CreatureGameViewController::showRepowerViewWithCell)
METHOD("showGemTreeProgress:", &CreatureGameViewController::showGemTreeProgress)
METHOD("showBuildActionsIfNeeded:", &CreatureGameViewController::showBuildActionsIfNeeded)
METHOD("showItemUpgrade:", &CreatureGameViewController::showItemUpgrade)
METHOD("handleAction:", &CreatureGameViewController::handleAction)
METHOD("showMine:", &CreatureGameViewController::showMine)
METHOD("showArenaWithCell:", &CreatureGameViewController::showArenaWithCell)
METHOD("isCollectionQuestEnabled", &CreatureGameViewController::isCollectionQuestEnabled)
METHOD("goToCollectionDialogView", &CreatureGameViewController::goToCollectionDialogView)
METHOD("showSavedNotice:", &CreatureGameViewController::showSavedNotice)
METHOD("craftItem:", &CreatureGameViewController::craftItem)
METHOD("craftRecipe:", &CreatureGameViewController::craftRecipe)
METHOD("showCraftShopFromStorage", &CreatureGameViewController::showCraftShopFromStorage)
METHOD("goToFoodStore", &CreatureGameViewController::goToFoodStore)
METHOD("showAlbum", &CreatureGameViewController::showAlbum)
METHOD("showAdventureMarket", &CreatureGameViewController::showAdventureMarket)
METHOD("showArena", &CreatureGameViewController::showArena)
METHOD("checkActiveNoticeCondition:", &CreatureGameViewController::checkActiveNoticeCondition)
METHOD("toggleRewardView:WithQuantity:", &CreatureGameViewController::toggleRewardView)
METHOD("performBlockForGameLoop:", &CreatureGameViewController::performBlockForGameLoop)
METHOD("setCurrentHint:", &CreatureGameViewController::setCurrentHint)
METHOD("hideHint", &CreatureGameViewController::hideHint)
METHOD("isHintHidden", &CreatureGameViewController::isHintHidden)
METHOD("canUseGift:", &CreatureGameViewController::canUseGift)
METHOD("giftingButtonTapped", &CreatureGameViewController::giftingButtonTapped)
METHOD("showCategory", &CreatureGameViewController::showCategory)
METHOD("showShop", &CreatureGameViewController::showShop)
METHOD("canCollectCatalogue", &CreatureGameViewController::canCollectCatalogue)
METHOD("setCanCollectCatalogue:", &CreatureGameViewController::setCanCollectCatalogue)
METHOD("finishGMDQuest", &CreatureGameViewController::finishGMDQuest)
METHOD("enterSelectExpansionMode", &CreatureGameViewController::enterSelectExpansionMode)
METHOD("exitSelectExpansionMode", &CreatureGameViewController::exitSelectExpansionMode)
METHOD("inModeThatSupportsNotices:", &CreatureGameViewController::inModeThatSupportsNotices)
METHOD("shouldShowQuestCompletionNotice:", &CreatureGameViewController::shouldShowQuestCompletionNotice)
METHOD("getDynamicDialogView:", &CreatureGameViewController::getDynamicDialogView)
METHOD("gotoMyFarm", &CreatureGameViewController::gotoMyFarm)
METHOD("setSelectedCellPointInDetailsView:", static_cast<void (CreatureGameViewController::*)(const Ref<VertexObj>&)>(&CreatureGameViewController::setSelectedCellPointInDetailsView))
METHOD("setSelectedItemIdInDetailsView:", &CreatureGameViewController::setSelectedItemIdInDetailsView)
METHOD("resetSelectedInDetailView", &CreatureGameViewController::resetSelectedInDetailView)
METHOD("isInDetailView", &CreatureGameViewController::isInDetailView)
METHOD("showPromotionAdBillboard", &CreatureGameViewController::showPromotionAdBillboard)
METHOD("populateTraitViewSequence:withImages:", &CreatureGameViewController::populateTraitViewSequence)
METHOD("selectCellAndFocus:", &CreatureGameViewController::selectCellAndFocus)
METHOD("firstAvailableFarm", &CreatureGameViewController::firstAvailableFarm)
METHOD("selectAvailableFarm", &CreatureGameViewController::selectAvailableFarm)
METHOD("enterPlaceCitizenMode:citizenId:citizenItemId:fromCell:targetCell:", &CreatureGameViewController::enterPlaceCitizenMode)
METHOD("exitPlaceCitizenMode", &CreatureGameViewController::exitPlaceCitizenMode)
METHOD("placeCitizenToCell:", &CreatureGameViewController::placeCitizenToCell)
METHOD("placeCitizenMode", &CreatureGameViewController::placeCitizenMode)
METHOD("showNoRoostDialog", &CreatureGameViewController::showNoRoostDialog)
METHOD("selectDragonForCell:", &CreatureGameViewController::selectDragonForCell)
METHOD("selectStoredDragonForCell:", &CreatureGameViewController::selectStoredDragonForCell)
METHOD("updateHeaderImagesForBoardVersion", &CreatureGameViewController::updateHeaderImagesForBoardVersion)
METHOD("updateHUDButtonsForBoardVersion", &CreatureGameViewController::updateHUDButtonsForBoardVersion)
METHOD("scaleByScalingFactor", &CreatureGameViewController::scaleByScalingFactor)
METHOD("scaleFrameForSubviewsOfView:", &CreatureGameViewController::scaleFrameForSubviewsOfView)
declareCommandMethods(b);
declareFlowMethods(b);
declareSpeedUpMethods(b);
declareUpgradeMethods(b);
END_METHODS


namespace {
constexpr int32_t kPlowedLand = 2;
constexpr int32_t kChoosingExpansionMode = 24;
constexpr int32_t kSellMode = 9;

CreatureGameController* creatureController() { return SingletonSlot<GameControllerBase>::existingAs<CreatureGameController>(); }

void setHidden(UIView* view, bool hidden) {
    if (view) view->setHidden(hidden);
}

const AppGameConstants* gameConstants() { return dynamic_cast<const AppGameConstants*>(GameContextBase::instance().appConstants().get()); }

bool inTutorial() { return TutorialHelper::service()->isUserInTutorial(); }

template <class T>
void clearIfOutlet(T& field) {
    if constexpr (requires { field.get(); }) field = {};
}
}  // namespace

// ---------------------------------------------------------------- life cycle

void CreatureGameViewController::viewDidLoad() {
    GameViewControllerBase::viewDidLoad();
    DialogManagerBase::instance().setDelegate(this);
    UIView* screenView = view();
    ContextMenuViewBase* menuView = ContextMenu::menu().menuView();
    if (menuView && screenView) screenView->addSubview(menuView);
    lightTreeArrowHidden_ = true;
    placingItemFromStorage_ = false;
    if (menuView && screenView) menuView->setFrame(screenView->frame());
    if (CreatureGameController* creatures = creatureController()) creatures->showMainContextMenu();
    scaleByScalingFactor();
    // From the HUD's scaled places on: the menu's first items may have come before them.
    NotificationCenter::defaultCenter().addObserver(this, [this](const Notification&) { arrangeHudAroundMenu(); },
                                                    BottomContextMenuView::kItemsLaidOutNotification);
    arrangeHudAroundMenu();
    refreshHeader();
    lastDisplayedFavor_ = lastDisplayedFood_ = lastDisplayedLevel_ = -1;
}

void CreatureGameViewController::viewWillAppear(bool animated) {
    GameViewControllerBase::viewWillAppear(animated);
    // The narrow screen's stack is made from the rows' places.
    putBottomRowsAtRest();
    stackNavigationOverUtilityMenu();
    arrangeHudAroundMenu();
}

void CreatureGameViewController::cleanupOutlets() {
#define CREATURE_SCREEN_CLEAR_OUTLET(type, name, setter, ...) clearIfOutlet(name##_);
    CREATURE_GAME_VIEW_CONTROLLER_FIELDS(CREATURE_SCREEN_CLEAR_OUTLET)
#undef CREATURE_SCREEN_CLEAR_OUTLET
    utilityMenuShift_ = navigationShift_ = {};  // the next view's rows come from the file, at their places
    GameViewControllerBase::cleanupOutlets();
}

// ---------------------------------------------------------------- modes and display states

void CreatureGameViewController::setMode(int32_t mode) {
    GameViewControllerBase::setMode(mode);
    if (mode != kChoosingExpansionMode && selectExpansionMode_) exitSelectExpansionMode();
    switch (mode_) {
    case 0:
        setCurrentItemId(kPlowedLand);
        if (CreatureGameController* creatures = creatureController()) creatures->showMainContextMenu();
        applyPlayHud();
        break;
    case 6:
        showQuestView(true);
        applyEditHud();
        break;
    case 7:
        setHidden(toolMenuView_.get(), true);
        showQuestView(true);
        applyEditHud();
        break;
    case kSellMode:
    case InputRoad::kRotateMode:
    case 14: applyEditHud(); break;
    case 10:
    case 11: setDisplayState(3); break;
    default: applyPlayHud(); break;
    }
}

bool CreatureGameViewController::itemOverlaysAtRest() const { return ::itemOverlaysAtRest(); }

void CreatureGameViewController::applyPlayHud() {
    showMainMenuButton();
    // The tutorial asked once for both.
    const bool tutorial = inTutorial();
    showYarrowbyButton(!tutorial);
    showCameraUnlessInTutorial(tutorial);
    setHidden(levelButton_.get(), false);
}

void CreatureGameViewController::applyEditHud() {
    hideMainMenuButton();
    displayStateHideCamera();
    setHidden(levelButton_.get(), true);
    setDisplayState(3);
}

void CreatureGameViewController::setDisplayState(int32_t state) {
    hideActionModeMenu();
    hideEditMenu();
    GameViewControllerBase::setDisplayState(state);
    if (displayState_ == 4) {
        showEditMenu();
        displayStateShowStorageItemButton();
    } else if (displayState_ == 3) {
        showEditMenu();
    }
    arrangeHudAroundMenu();
}

void CreatureGameViewController::setMarketMode() {
    setMode(6);
    GameViewControllerBase::setMarketMode();
}

void CreatureGameViewController::setPlantMode() { setMode(6); }

void CreatureGameViewController::setMoveMode() {
    GameViewControllerBase::setMoveMode();
    if (editSellButton_) editSellButton_->setSelected(false);
    if (editMoveButton_) editMoveButton_->setSelected(true);
}

void CreatureGameViewController::setSellMode() {
    GameViewControllerBase::setSellMode();
    if (editSellButton_) editSellButton_->setSelected(true);
    if (editMoveButton_) editMoveButton_->setSelected(false);
}

void CreatureGameViewController::showCurrentItemButton() {
    setHidden(modeActionMenuView_.get(), false);
    setHidden(marketMenuItemImageView_.get(), false);
    Ref<ItemBase> item = ItemBase::loadById(currentItemId());
    if (marketMenuItemImageView_)
        marketMenuItemImageView_->setImageUrl(item ? ImageUtil::itemThumbnailImageUrlWithFileName(item->imagePath()) : String());
    if (modeActionButton_) modeActionButton_->setUserInteractionEnabled(true);
}

void CreatureGameViewController::setFertilizeMode() {
    const AppGameConstants* constants = gameConstants();
    setCurrentItemId(constants ? constants->fertilizerItemId() : 0);
    setMode(12);
    showCurrentItemButton();
}

void CreatureGameViewController::setStartContractMode(int32_t itemId) {
    setCurrentItemId(itemId);
    setMode(18);
    showCurrentItemButton();
}

void CreatureGameViewController::hideActionModeMenu() {
    if (mode_ == 18 || mode_ == 12) return;
    GameViewControllerBase::hideActionModeMenu();
}

void CreatureGameViewController::showMarketMenu() {
    setHidden(toolMenuView_.get(), true);
    GameViewControllerBase::showMarketMenu();
    if (!modeActionButton_) return;
    modeActionButton_->setBackgroundImage(UIImage::nonCachedImageNamed("tools_market_button.png"), UIControl::StateNormal);
    modeActionButton_->setUserInteractionEnabled(true);
}

void CreatureGameViewController::hideMarketItemButton() {
    setHidden(toolMenuView_.get(), false);
    GameViewControllerBase::hideMarketItemButton();
}

void CreatureGameViewController::displayStateShowHome() {
    GameViewControllerBase::displayStateShowHome();
    if (toolMenuOpen_) showToolMenu();
    else hideToolMenu();
}

void CreatureGameViewController::exitEditMode() {
    GameViewControllerBase::exitEditMode();
    if (Ref<BoardBase> board = BoardBase::currentBoard()) board->reconstructScene();
    if (CreatureGameController* creatures = creatureController()) creatures->refreshMainContextMenu(false);
}

void CreatureGameViewController::disableNavigationMenu() {
    if (tutorialNurseryArrow_) {
        tutorialNurseryArrow_->setHidden(false);
        TutorialHelper::service()->flashArrow(tutorialNurseryArrow_, 11.0f);
    }
    for (UIButton* button : {labButton_.get(), moveButton_.get(), marketButton_.get()})
        if (button) button->setEnabled(false);
}

void CreatureGameViewController::enableNavigationMenu() {
    setHidden(tutorialNurseryArrow_.get(), true);
    for (UIButton* button : {labButton_.get(), moveButton_.get(), marketButton_.get()})
        if (button) button->setEnabled(true);
}

void CreatureGameViewController::showFriendMenu() {
    const auto* visited = dynamic_cast<const ProfileInfo*>(GameContextBase::instance().foreignProfileInfo().get());
    if (avatarImageView_ && visited)
        avatarImageView_->setImage(UIImage::imageNamed(ImageUtil::avatarThumbnailImageWithAvatar(visited->avatar())));
    GameViewControllerBase::showFriendMenu();
}

void CreatureGameViewController::questManagerButtonTapped(Object* sender) {
    TutorialHelper::service()->tappedOnQuest();
    GameViewControllerBase::questManagerButtonTapped(sender);
}

void CreatureGameViewController::experienceButtonTapped() {
    if (inTutorial() || !GameContextBase::instance().isCurrentBoardHome()) return;
    exitMode();
    Ref<Object> profile = CallCenter::getInstanceOfViewController("ProfileViewController");
    performSelector(profile.get(), "setProfileId:", {Value(String("me"))});
    PageSupport::switchTo("ProfileViewController", 1);
    performSelector(profile.get(), "loadProfileView");
}

void CreatureGameViewController::setInfoMessageViewBorderColor() {
    if (infoMessageView_ && infoMessageView_->layer()) infoMessageView_->layer()->setBorderColor(make<UIColor>(0.2f, 0.2f, 0.2f, 0.0f));
}

// ---------------------------------------------------------------- market

void CreatureGameViewController::showMarket() {
    if (mode_ == 18) {
        performSelector(CallCenter::getInstanceOfViewController("ProductionViewController").get(), "setFactoryCell:", {Value()});
        showContractMarket();
        return;
    }
    Ref<Object> market = CallCenter::getInstanceOfViewController("MarketViewController");
    if (respondsToSelector(market.get(), "fromActionMenu") && performSelector(market.get(), "fromActionMenu").boolValue())
        SelectionHelper::instance().cancelMarketReplay();
    const bool fertilize = mode_ == 12;
    performSelector(this, "goToMarketWithCategory:subcategory:", {Value(fertilize ? 3 : 0), Value(fertilize ? 4 : 0)});
}

void CreatureGameViewController::marketViewDidClose() {
    if (mode_ != 6) return;
    SelectionHelper::instance().marketReplayTouch();
    showMarketMenu();
    ContextMenu::menu().hideMenu();
}

// ---------------------------------------------------------------- cell commands

void CreatureGameViewController::sellCell(CellBase* cell) {
    Ref<ItemBase> item = cell ? cell->item() : Ref<ItemBase>();
    if (!item) return;
    const AppGameConstants* constants = gameConstants();
    const int64_t threshold = constants ? constants->sellItemCostConfirmThreshold() : 0;
    if (!item->isAnimal() && item->favorCost() < 1 && item->cost() < threshold) {
        const Ref<CellBase> kept(cell);  // the sale may take the cell off the board
        confirmedSellCell(kept.get());
        return;
    }
    ConfirmSellDialogView::dialogWithCell(cell)->show();
}

void CreatureGameViewController::confirmedSellCell(CellBase* confirmed) {
    Ref<BoardBase> board = BoardBase::currentBoard();
    Ref<CellBase> live = board && confirmed ? board->exactCellAtPoint(confirmed->point(), confirmed->itemId()) : Ref<CellBase>();
    // A cell sold or moved meanwhile is not sold again.
    if (!live) return;
    GameViewControllerBase::confirmedSellCell(live.get());
}

void CreatureGameViewController::sellItem(const Ref<CellBase>& cell) {
    if (!cell) return;
    if (!CreatureBoardManager::instance().canSellCell(cell.get())) {
        Ref<ItemBase> kind = cell->item();
        if (kind && (kind->isHabitat() || kind->isBuilding()))
            MessageFailureDialogView::viewWithDescription(
                StringFormats::localizedString(kind->isHabitat() ? "S_CANNOT_SELL_HABITAT" : "S_CANNOT_SELL_BUILDING"))
                ->show();
        exitEditMode();
        return;
    }
    cancelMove();
    Ref<ItemBase> item = ItemBase::loadById(ItemBase::unrotatedItemIdForItemId(cell->itemId()));
    if (!item) return;
    CreatureConfirmDialogView::dialogWithItemName(item->name(), item->sellingPrice(), item->imagePath(), this, "confirmedSellCell:", cell.get())
        ->show();
}

void CreatureGameViewController::confirmMoveAtCell(CellBase* cell, const String& info) {
    if (!ConfigManager::instance().C_NEW_ITEM_MOVE_MODE()) return;
    const Vertex point = cell ? cell->point() : Vertex{};
    const int32_t itemId = cell ? cell->itemId() : 0;
    switch (mode_) {
    case 6:
    case 7: {
        if (info.view().substr(0, 5) == "craft") {
            std::vector<int32_t> fields;
            std::string_view rest = info.view();
            for (size_t cut = rest.find(';'); cut != std::string_view::npos; cut = rest.find(';')) {
                rest.remove_prefix(cut + 1);
                fields.push_back(String(rest.substr(0, rest.find(';'))).intValue());
            }
            if (fields.size() < 3) {
                LOG_DIAG("GameViewController: the craft placement \"%@\" lacks its point or item", info);
                return;
            }
            Ref<BoardBase> board = BoardBase::currentBoard();
            Ref<CellBase> craftCell = board ? board->exactCellAtServerPoint(fields[0], fields[1], fields[2]) : Ref<CellBase>();
            BoardManagerBase::instance().placeCraftAtPoint(point, craftCell.get());
            doneWithMovingItem();
            return;
        }
        SelectionHelper::instance().addToQueueAction(ActionTransitions::actionForMode(mode_), point, itemId, info);
        return;
    }
    default: GameViewControllerBase::confirmMoveAtCell(cell); return;
    }
}

void CreatureGameViewController::doneWithAction() {
    setDisplayState(0);
    CursorBase::instance().setAttachedCell({});
}

void CreatureGameViewController::doneWithMovingItem() {
    if (mode_ == 7 && ConfigManager::instance().C_NEW_ITEM_MOVE_MODE()) {
        setCurrentItemId(kPlowedLand);
        exitEditMode();
    }
    // The edit bar's Done ends a move, a sale or a turn: the carried cell stays where it
    // stands and the play HUD comes back; a placement from storage still goes on as a move
    // (below).
    if (mode_ == InputRoad::kMoveMode || mode_ == kSellMode || mode_ == InputRoad::kRotateMode) exitEditMode();
    GameViewControllerBase::doneWithMovingItem();
}

void CreatureGameViewController::cancelMove() {
    // Cancel leaves editing, so the next tap neither picks a cell up nor places one. A
    // placement from storage is given up rather than carried on as a move: editing ends
    // while its move overlay is still the one to hide, and its phantom goes with the cursor.
    const bool fromStorage = mode_ == InputRoad::kStorageMode;
    if (fromStorage) exitEditMode();
    GameViewControllerBase::cancelMove();
    if (!fromStorage) exitEditMode();
}

void CreatureGameViewController::placeItemInWorldWithGameModeInfo(int32_t mode, const String& info) {
    const auto* constants = dynamic_cast<const AppConstants*>(GameContextBase::instance().appConstants().get());
    Ref<BoardBase> board = BoardBase::currentBoard();
    if (!inTutorial() || !constants || !board) {
        GameViewControllerBase::placeItemInWorldWithGameModeInfo(mode, info);
    } else {
        // The tutorial's habitats go where its arrows point: the first before any creature
        // lives on the board, the second after.
        const bool first = board->nextAvailableCitizenId() == 1;
        const int32_t x = first ? constants->tutorialHabitatPositionX() : constants->tutorialHabitat2PositionX();
        const int32_t z = first ? constants->tutorialHabitatPositionZ() : constants->tutorialHabitat2PositionZ();
        Vertex point{static_cast<float>(x / 120), 0, static_cast<float>(z / 120)};
        vertexSnapToGrid(point, 2, 2);
        placeItemInWorldWithGameModeAtPointInfo(mode, point, info);
    }
    if (board) board->reconstructScene();
}

String CreatureGameViewController::timerFromSeconds(int32_t seconds) const {
    // A clock past its end shows zero rather than a negative time.
    if (seconds < 0) seconds = 0;
    const int32_t minutes = seconds / 60;
    const int32_t rest = seconds - 60 * minutes;
    return format("%@%d:%@%d", String(seconds < 600 ? "0" : ""), minutes, String(rest < 10 ? "0" : ""), rest);
}

void CreatureGameViewController::flashScreen() {
    if (!isViewLoaded()) return;
    Ref<UIView> flash = make<UIView>(view()->frame());
    flash->setBackgroundColor(make<UIColor>(1.0f, 1.0f, 1.0f, 1.0f));
    flash->setAlpha(1);
    view()->addSubview(flash.get());
    UIView::beginAnimations("flashScreen", Value());
    UIView::setAnimationDuration(0.75);
    UIView::setAnimationBeginsFromCurrentState(true);
    flash->setAlpha(0);
    UIView::commitAnimations();
    RunLoop::main().perform(flash.get(), [flash] { flash->removeFromSuperview(); }, 0.75);
}

void CreatureGameViewController::showStorage() {
    Ref<StashViewController> stash = cast<StashViewController>(CallCenter::getInstanceOfViewController("StashViewController"));
    if (stash) {
        stash->setOnBackPageName(String("MainMenuController"));
        stash->setOnBackAnimation(5);
        stash->setOnClosePageName(String("GameViewController"));
        stash->setOnCloseAnimation(17);
    }
    storage_screens::jump("StashViewController", 16);
    exitEditMode();
    setDisplayState(0);
}


void CreatureGameViewController::gotoMyFarm() {
    GameViewControllerBase::gotoMyFarm();
    // Home again, the main context menu.
    setMode(0);
    if (auto* creatures = dynamic_cast<CreatureGameController*>(&GameControllerBase::instance())) creatures->showMainContextMenu();
}

Ref<CellBase> CreatureGameViewController::liveCellOf(const CellBase* cell) {
    Ref<BoardBase> board = BoardBase::currentBoard();
    return board && cell ? board->exactCellAtPoint(cell->point(), cell->itemId()) : Ref<CellBase>();
}

void CreatureGameViewController::refreshContextMenuOf(const Ref<CellBase>& cell) {
    if (CreatureGameController* creatures = creatureController()) creatures->refreshContextualMenu(cell);
}

void CreatureGameViewController::jumpToPage(const char* page, int32_t animation) {
    performSelector(CallCenter::getInstanceOfViewController("MasterViewController").get(), "jumpToPageNamed:withAnimation:",
                    {Value(String(page)), Value(animation)});
}

void CreatureGameViewController::selectCellAndFocus(const Ref<CellBase>& cell) {
    jumpToPage("GameViewController", 13);
    if (auto* creatures = dynamic_cast<CreatureGameController*>(&GameControllerBase::instance()))
        creatures->setSelectedCellWithCameraFocus(cell);
}

Ref<CellBase> CreatureGameViewController::firstAvailableFarm() const {
    Ref<BoardBase> board = BoardBase::ownBoard();
    if (!board) return {};
    for (const Ref<CellBase>& cell : board->cells()) {
        Ref<ItemBase> item = cell->item();
        if (item && item->isFactory() && cell->secondaryItemId() < 1) return cell;
    }
    return {};
}

void CreatureGameViewController::selectAvailableFarm() {
    if (Ref<CellBase> farm = firstAvailableFarm()) selectCellAndFocus(farm);
}

// ---------------------------------------------------------------- menu texts

String CreatureGameViewController::displayStringIncomeFromCell(CellBase* cell, bool addPlusSign) const {
    const char* pattern = addPlusSign ? "+%d%@" : "%d%@";
    Ref<ItemBase> item = cell ? cell->item() : Ref<ItemBase>();
    const auto* habitat = dynamic_cast<const CreatureCell*>(cell);
    const auto* manager = dynamic_cast<const CreatureBoardManager*>(&BoardManagerBase::instance());
    if (!item || !item->isHabitat() || !habitat || !manager) return format(pattern, 0, String(""));
    const int32_t income = manager->incomeFromCell(habitat);
    if (income >= 1000000) return format(pattern, income / 1000000, String("M"));
    if (income >= 10000) return format(pattern, income / 1000, String("K"));
    return format(pattern, income, String(""));
}

void CreatureGameViewController::updateContextMenu() {
    const Ref<CellBase> selected = GameControllerBase::instance().selectedCell();
    const String income = displayStringIncomeFromCell(selected.get(), true);
    for (const char* itemId : {"collect_coins", "collect_gem"}) ContextMenu::menu().setAttribute("details", Value(income), itemId);
}

// ---------------------------------------------------------------- details pages

void CreatureGameViewController::setSelectedCellPointInDetailsView(const Ref<VertexObj>& point) {
    selectedCellPointInDetailsView_ = point ? point->vertex() : Vertex{};
}

void CreatureGameViewController::resetSelectedInDetailView() {
    selectedCellPointInDetailsView_ = Vertex{};
    selectedItemIdInDetailsView_ = -1;
}

int32_t CreatureGameViewController::shownCitizenDetailsId() const {
    // Asked while drawing: pages not made yet are not made here.
    static const String detailsName(CitizenDetailsViewController::kPageName);
    auto details = cast<CitizenDetailsViewController>(CallCenter::currentInstanceOfViewController(detailsName));
    return details && details->citizenId() > 0 && details->isCurrentViewController() ? details->citizenId() : 0;
}

bool CreatureGameViewController::isInDetailView() const {
    if (shownCitizenDetailsId() > 0) return true;
    static const String siloName("SiloViewController");
    if (auto silo = cast<SiloViewController>(CallCenter::currentInstanceOfViewController(siloName)))
        if (silo->cell() && silo->isCurrentViewController()) return true;
    return false;
}

bool CreatureGameViewController::shouldFadePrimitivesForCell(const CellBase* cell) const {
    return inMovingEditingMode() && cell && !cell->canMove();
}

void CreatureGameViewController::populateTraitViewSequence(const Ref<Array>& views, const Ref<Array>& imageUrls) const {
    if (!views) return;
    const size_t images = imageUrls ? imageUrls->count() : 0;
    for (size_t index = 0; index < views->count(); ++index) {
        UIView* view = views->objectAtIndex(index).ptr<UIView>();
        if (!view) continue;
        const bool shown = index < images;
        view->setHidden(!shown);
        if (shown) performSelector(view, "setImageUrl:", {Value(imageUrls->objectAtIndex(index).string())});
    }
}
