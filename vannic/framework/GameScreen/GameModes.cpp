// The game screen's modes: how the board input reads a tap, the item being placed, the item on
// the placement cursor and the market opened as a tab over the board.

#include "base/PAL/ConfigManager.h"
#include "base/PAL/AppGameConstants.h"
#include "base/PAL/StringFormats.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/GameController/ConfirmModel.h"
#include "vannic/framework/GameController/CursorBase.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/GameController/GameControllerServices.h"
#include "vannic/framework/GameController/InputRoad.h"
#include "vannic/framework/GameController/SelectionHelper.h"
#include "vannic/framework/GameScreen/GameViewControllerBase.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Promotions/PromotionBillboard.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/TutorialHelper.h"

namespace {
constexpr int32_t kPlowedLand = 2;
constexpr int32_t kPlowMode = 8;
constexpr int32_t kStorageMode = 10;
constexpr int32_t kMoveMode = 11;

// In from the right, faded after 3 s.
void infoMessage(GameViewControllerBase& screen, const char* key) {
    screen.showInfoMessage(StringFormats::localizedString(key), 0, 3);
}

void redrawBoard(bool cells, bool expansions) {
    Ref<BoardBase> board = BoardBase::currentBoard();
    if (!board) return;
    if (cells) board->refreshAllCells();
    if (expansions) board->refreshOnBoardExpansionsView();
}

// The move overlay of a placement that ends, and the cursor's cell with it.
void dropMovingCell(GameViewControllerBase& screen) {
    if (!ClassRegistry::hasClassNamed("ItemMoveView")) return;
    CursorBase::instance().cancelMovingCell();
    screen.setMovingItem(false);
    performSelector(InputRoad::itemMoveView().get(), "hide");
    performSelector(InputRoad::itemModifyView().get(), "hide");
}
}  // namespace

void GameViewControllerBase::setMode(int32_t mode) {
    const bool quickMove = ConfigManager::instance().C_ITEM_QUICK_MOVE();
    ConfirmModel::instance().removeSuggestion();
    GameControllerBase::instance().setSelectedCell({});
    // A quick move in progress keeps its cell on the cursor; leaving the mode puts it back.
    if (!(quickMove && mode_ == kMoveMode)) CursorBase::instance().setAttachedCell({});
    GameControllerServices::instance().hideItemDetailsView();
    const int32_t previous = mode_;
    mode_ = mode;
    const bool keepsState = previous == kStorageMode || marketTabMode_;
    switch (mode) {
    case 2:
    case 6: showMarketMenu(); break;
    case 3: showHarvestMode(); break;
    case kPlowMode:
        currentItemId_ = kPlowedLand;
        showPlowMode();
        break;
    case 9: showSellMode(); break;
    case kStorageMode:
        if (!keepsState) setDisplayState(4);
        break;
    case kMoveMode:
        if (!keepsState) setDisplayState(3);
        break;
    case 12: useGameModeFertilize(); break;
    default: break;
    }
    if (quickMove && previous == kMoveMode && mode != kMoveMode && CursorBase::instance().attachedCell())
        CursorBase::instance().cancelMovingCell();
    if (mode_ == previous) return;
    if (Ref<BoardBase> board = BoardBase::currentBoard()) {
        board->refreshOnBoardExpansionsView();
        board->refreshBlockExpansionRewardsView();
        board->refreshAllCells();
        board->refreshAllCitizens();
    }
    PromotionAdBillboardModel::instance().refreshView();
}

void GameViewControllerBase::setSellMode() {
    setMode(9);
    infoMessage(*this, "S_BASE_TAP_TO_SELL");
}

// Marked after the switch: the genre's edit HUD names the move on the tool label.
void GameViewControllerBase::setRotateMode() {
    setMode(InputRoad::kRotateMode);
    showRotateMode();
}

void GameViewControllerBase::setHarvestMode() {
    setMode(3);
    if (!TutorialHelper::service()->isUserInTutorial()) infoMessage(*this, "S_BASE_TAP_TO_COLLECT");
}

void GameViewControllerBase::setPlowMode() {
    setMode(kPlowMode);
    if (!TutorialHelper::service()->isUserInTutorial()) infoMessage(*this, "S_BASE_SETUP_TILE");
}

void GameViewControllerBase::setMoveMode() {
    setMode(kMoveMode);
    setDisplayState(3);
    infoMessage(*this, "S_BASE_DRAG_TO_MOVE");
}

void GameViewControllerBase::setFertilizeMode() { setMode(12); }

void GameViewControllerBase::editButtonTapped() { setMode(kMoveMode); }

void GameViewControllerBase::setMarketMode() { hideMarketItemButton(); }

void GameViewControllerBase::useGameModeFertilize() {
    const auto* constants = dynamic_cast<const AppGameConstants*>(GameContextBase::instance().appConstants().get());
    currentItemId_ = constants ? constants->fertilizerItemId() : 0;
    showMarketMenu();
}

int32_t GameViewControllerBase::currentItemId() const {
    if (currentItemId_ == 0) return kPlowedLand;
    if (ConfirmModel::instance().suggestedMode() == kPlowMode || mode_ == kPlowMode) return kPlowedLand;
    return currentItemId_;
}

void GameViewControllerBase::setCurrentItemId(int32_t itemId) {
    if (Ref<ItemBase> item = ItemBase::loadById(itemId)) GameControllerServices::instance().preloadItemTextures(*item);
    currentItemId_ = itemId;
}

void GameViewControllerBase::setMovingItem(bool moving) {
    const bool held = moving && CursorBase::instance().attachedCell();
    if (held == movingItem_) return;
    movingItem_ = held;
    redrawBoard(true, false);
}

void GameViewControllerBase::setMarketTabMode() {
    setMode(kMoveMode);
    refreshMarketTabMode();
    redrawBoard(true, true);
}

void GameViewControllerBase::refreshMarketTabMode() {
    if (topHeaderView_) topHeaderView_->setHidden(true);
    hideSocialButton();
    if (cameraButton_) cameraButton_->setHidden(true);
    showYarrowbyButton(false);
    showQuestView(false);
    if (navigationView_) navigationView_->setHidden(true);
    marketTabMode_ = true;
}

void GameViewControllerBase::hideMarketTabMode() {
    setNoneMode();
    if (topHeaderView_) topHeaderView_->setHidden(false);
    showSocialButton();
    if (cameraButton_) cameraButton_->setHidden(false);
    showYarrowbyButton(true);
    showQuestView(true);
    if (navigationView_) navigationView_->setHidden(false);
    marketTabMode_ = false;
    refresh();
    redrawBoard(true, false);
    setDisplayState(0);
    const Ref<TutorialHelper> tutorial = TutorialHelper::service();
    if (tutorial->isUserInTutorial()) tutorial->marketClosedNoSelection();
    redrawBoard(false, true);
}

void GameViewControllerBase::marketViewDidClose() {
    if (mode_ == 6) {
        showMarketMenu();
    } else if (mode_ == 2) {
        SelectionHelper::instance().marketReplayTouch();
        showMarketItemButton();
    }
}

void GameViewControllerBase::showMarket() {
    Ref<Object> market = CallCenter::getInstanceOfViewController("MarketViewController");
    if (respondsToSelector(market.get(), "fromActionMenu") && performSelector(market.get(), "fromActionMenu").boolValue())
        SelectionHelper::instance().cancelMarketReplay();
    performSelector(this, "goToMarketWithCategory:subcategory:", {Value(0), Value(0)});
}

void GameViewControllerBase::showStorage() {
    if (Ref<VannicViewController> storage = cast<VannicViewController>(CallCenter::getInstanceOfViewController("StorageViewController"))) {
        storage->setOnClosePageName("GameViewController");
        storage->setOnCloseAnimation(10);
    }
    GameControllerServices::instance().jumpToPageNamed("StorageViewController", 9, false);
    dropMovingCell(*this);
}

void GameViewControllerBase::showPlowMode() {
    showActionModeMenu("plow_button.png");
    hideToolMenu();
}

void GameViewControllerBase::showHarvestMode() {
    showActionModeMenu("harvest_button.png");
    hideToolMenu();
}

void GameViewControllerBase::markEditButton(UIButton* chosen, const char* labelKey) {
    for (UIButton* button : {editSellButton_.get(), editRotateButton_.get(), editMoveButton_.get()})
        if (button) button->setSelected(button == chosen);
    UIView::beginAnimations("toolLabel", Value());
    UIView::setAnimationDuration(0.5);
    UIView::setAnimationDelegate(this);
    UIView::setAnimationDidStopSelector("hideToolLabel:finished:context:");
    showToolLabel(labelKey);
    UIView::commitAnimations();
}

void GameViewControllerBase::showToolLabel(const char* labelKey) {
    if (!toolLabel_) return;
    toolLabel_->setText(StringFormats::localizedString(labelKey));
    toolLabel_->setAlpha(1);
    bringMessagesToFront();
}

void GameViewControllerBase::showStorageMode() {
    setDisplayState(4);
    infoMessage(*this, "S_BASE_TAP_ON_EMPTY_TO_PLACE");
}
