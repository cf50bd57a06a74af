// The game screen's placement of an item on the cursor, its edit commands on a placed cell,
// the travel between boards and the confirmation of a move or placement.

#include "base/PAL/AppGameConstants.h"
#include "base/PAL/ConfigManager.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/PAL/StringFormats.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/Audio/SoundEffect.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/GameController/ActionTransitions.h"
#include "vannic/framework/GameController/CursorBase.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/GameController/InputRoad.h"
#include "vannic/framework/GameController/SelectionHelper.h"
#include "vannic/framework/GameScreen/GameViewControllerBase.h"
#include "vannic/framework/GameScreen/PlacementSearch.h"
#include "vannic/framework/ItemScreens/ConfirmSellDialogView.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Scene/TextureManager.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

namespace {
constexpr int32_t kPlowedLand = 2;
constexpr int32_t kMarketMode = 6;
constexpr int32_t kSellMode = 9;
constexpr int32_t kStorageMode = 10;
constexpr int32_t kMoveMode = 11;
constexpr int32_t kChoosingExpansionMode = 24;

CursorBase& cursor() { return CursorBase::instance(); }
bool newMoveMode() { return ConfigManager::instance().C_NEW_ITEM_MOVE_MODE(); }

// A phantom of the item at the point (snapped to the item's grid) on the cursor, which may
// hang off the board.
void attachPhantom(int32_t itemId, const Vertex& point) {
    Ref<CellBase> phantom = CellBase::cellSnappedToGridWithPoint(point, itemId);
    phantom->setPhantom(true);
    cursor().setAllowedOutside(true);
    cursor().setAttachedCell(phantom);
}

// The board's own cell for a menu's or a dialog's copy; nil when it is gone.
Ref<CellBase> liveCell(const CellBase* cell) {
    Ref<BoardBase> board = BoardBase::currentBoard();
    return board && cell ? board->exactCellAtPoint(cell->point(), cell->itemId()) : Ref<CellBase>();
}

void hideOverlay(const Ref<Object>& overlay) { performSelector(overlay.get(), "hide"); }
}  // namespace

// ---------------------------------------------------------------- placement

void GameViewControllerBase::placeItemInWorldWithGameModeInfo(int32_t mode, const String& info) {
    cursor().cancelMovingCell();
    const DriveScene* scene = DriveEngine::currentScene();
    const Vertex centre = scene ? scene->worldPointFromScreenPoint(ScreenMetrics::center()) : Vertex{};
    Vertex start = centre;
    Ref<BoardBase> board = BoardBase::currentBoard();
    if (ConfigManager::instance().C_USE_AUTO_PLACE() && board) start = board->recommendedPointForItem(currentItemId());
    if (ConfigManager::instance().C_ITEM_VALID_PLACEMENT()) start = tryPutPointOnValidPosition(start, centre);
    GameControllerBase::instance().focusCameraOnPoint(start);
    placeItemInWorldWithGameModeAtPointInfo(mode, start, info);
}

void GameViewControllerBase::placeItemInWorldWithGameModeAtPointInfo(int32_t mode, const Vertex& point, const String& info) {
    setMode(mode);
    attachPhantom(currentItemId(), point);
    if (Ref<Object> moveView = InputRoad::itemMoveView()) {
        performSelector(moveView.get(), "updateWithCell:info:", {Value(cursor().attachedCell()), Value(info)});
        performSelector(moveView.get(), "show");
    }
    setMovingItem(true);
}

void GameViewControllerBase::placeItemInWorldWithGameModeNearPoint(int32_t mode, const Vertex& point) {
    placeItemInWorldWithGameModeAtPoint(mode, recommendedNearPoint(point));
}

Vertex GameViewControllerBase::tryPutPointOnValidPosition(const Vertex& point, const Vertex& source) {
    Ref<BoardBase> board = BoardBase::currentBoard();
    if (!board) return point;
    const placement::Box box = placement::boxOf(board->boundingBox());
    if (!box.hasArea()) return point;
    const Vertex start = placement::clamped(point, box);
    attachPhantom(currentItemId(), start);
    const Ref<CellBase>& phantom = cursor().attachedCell();
    if (!phantom) return start;
    CellBase& moved = *phantom;
    CursorBase& holder = cursor();
    return placement::searchRings(moved.x(), moved.z(), box, source, start, [&moved, &holder](int64_t x, int64_t z) {
        moved.setServerPoint(static_cast<int32_t>(x), static_cast<int32_t>(z));
        return holder.cursorValidAtCurrentPoint();
    });
}

int32_t GameViewControllerBase::evaluatePoint(const Vertex& point, const Vertex& opposite, const ItemBase* item) const {
    Ref<BoardBase> board = BoardBase::currentBoard();
    if (!board || !item || !board->isOnBoard(point, item)) return 0;
    if (!BoardManagerBase::instance().canAddCellWithPoint(point, item->id())) return 1;
    Ref<CellBase> there = board->cellAtPoint(opposite);
    return there && there->itemId() == item->id() ? 3 : 2;
}

Vertex GameViewControllerBase::recommendedNearPoint(const Vertex& p) {
    Ref<ItemBase> item = ItemBase::loadById(currentItemId());
    if (!item) return p;
    const float w = static_cast<float>(item->width()) / placement::kServerUnits, h = static_cast<float>(item->height()) / placement::kServerUnits;
    const Vertex left{p.x - w, p.y, p.z}, right{p.x + w, p.y, p.z}, front{p.x, p.y, p.z + h}, back{p.x, p.y, p.z - h};
    int stay = -1;
    if (item->isWallTile()) {
        // The point itself competes only at the origin.
        if (p.x == 0 && p.y == 0 && p.z == 0) stay = evaluatePoint(p, p, item.get());
        lastWallStamped_ = p;
    }
    const Vertex choices[] = {p, left, right, front, back};
    return choices[placement::neighbourChoice(evaluatePoint(left, right, item.get()), evaluatePoint(right, left, item.get()),
                                              evaluatePoint(front, back, item.get()), evaluatePoint(back, front, item.get()), stay)];
}

// ---------------------------------------------------------------- cell commands

void GameViewControllerBase::sellCell(CellBase* cell) {
    const ItemBase* item = cell ? cell->itemPointer() : nullptr;
    if (!item) return;
    const auto* constants = dynamic_cast<const AppGameConstants*>(GameContextBase::instance().appConstants().get());
    const int64_t threshold = constants ? constants->sellItemCostConfirmThreshold() : 0;
    if (item->favorCost() <= 0 && item->cost() < threshold && (!item->isConstructable() || cell->isUnderConstruction())) {
        const Ref<CellBase> kept(cell);  // the sale may take the cell off the board
        confirmedSellCell(kept.get());
        return;
    }
    ConfirmSellDialogView::dialogWithCell(cell)->show();
}

void GameViewControllerBase::rotateCell(CellBase* handed, bool generateEvent) {
    Ref<CellBase> cell = liveCell(handed);
    if (!cell) return;
    Ref<ItemBase> rotated = cell->item() ? cell->item()->rotatedItem() : Ref<ItemBase>();
    BoardManagerBase& manager = BoardManagerBase::instance();
    // A cell with no turned form is refused as one whose turned form does not fit.
    if (!rotated || !manager.canMoveCell(cell.get(), cell->point(), rotated->id(), false)) {
        showInfoMessage(StringFormats::localizedString("S_BASE_CANNOT_ROTATE"), 0, 2);
        return;
    }
    TextureManager::preloadItem(rotated->textureNames().get());
    const bool event = generateEvent && manager.canOccupyCellWithPoint(cell->point(), rotated.get(), cell.get());
    if (!manager.moveCell(cell.get(), cell->point(), rotated->id(), event)) return;
    cursor().setAttachedCell(cell);
    cursor().refreshView();
    performSelector(InputRoad::itemModifyView().get(), "updateWithCell:", {Value(cell)});
    if (event) cursor().setOriginalCellItemId(cell->itemId());
    SoundEffect::playForAction("rotateCell");
}

void GameViewControllerBase::storeCell(CellBase* handed) {
    Ref<CellBase> cell = liveCell(handed);
    if (!cell) return;
    if (ConfigManager::instance().C_ITEM_QUICK_MOVE() && cursor().attachedCell() == cell) cursor().cancelMovingCell();
    if (BoardManagerBase::instance().storeCell(cell.get())) {
        cursor().setAttachedCell({});
        hideOverlay(InputRoad::itemModifyView());
    }
    SoundEffect::playForAction("storeCell");
}

// ---------------------------------------------------------------- travel

void GameViewControllerBase::gotoFriendsBoardWithId(const String& profileId) {
    if (profileId == "me") {
        gotoMyFarm();
        return;
    }
    ViewUtilOverlays::setProcessing(true, String("travel"));
    TavrelApi::instance().getBoardForProfileId(profileId,
                                                TavrelApi::delegateWithTarget(Ref<Object>(&GameControllerBase::instance()), "receiveForeignBoardResponse:"));
    setMode(0);
}

void GameViewControllerBase::gotoMyFarm() {
    GameControllerBase& game = GameControllerBase::instance();
    game.resetAvatars();
    game.flushPendingStateChanges();
    GameContextBase& context = GameContextBase::instance();
    context.setBoardType(0);
    Ref<BoardBase> home = BoardBase::currentBoard();
    setMode(0);
    if (home) game.switchToNewBoard(home);
    // The visitor's header and menu give way to the player's own.
    showMyFarm();
    Ref<PerformActionChangeEvent> event = make<PerformActionChangeEvent>();
    event->time = context.now();
    event->action = "gohome";
    context.addChangeEvent(*event);
}

// ---------------------------------------------------------------- what the board asks

bool GameViewControllerBase::inMovingEditingMode() const {
    switch (mode_) {
    case kMarketMode:
    case 7:
    case kSellMode:
    case InputRoad::kRotateMode:
    case kStorageMode:
    case kMoveMode: return true;
    default: return marketTabMode_;
    }
}

bool GameViewControllerBase::shouldShowCellStatus() const {
    if (GameControllerBase::instance().hasHighlightedCell() || inMovingEditingMode() || mode_ == kChoosingExpansionMode) return false;
    return !isInScreenShotMode();
}

bool GameViewControllerBase::shouldFadePrimitivesForCell(const CellBase* cell) const {
    // Read once for the life of the process.
    static const bool fades = newMoveMode();
    if (!fades || !movingItem_) return false;
    Ref<Object> moveView = InputRoad::itemMoveView();
    return moveView && performSelector(moveView.get(), "cell").object() != cell;
}

// ---------------------------------------------------------------- move confirmation

void GameViewControllerBase::confirmMoveAtCell(CellBase* cell) {
    if (!newMoveMode()) return;
    const Vertex point = cell ? cell->point() : Vertex{};
    const int32_t itemId = cell ? cell->itemId() : 0;
    switch (mode_) {
    case kMarketMode:
    case kStorageMode: SelectionHelper::instance().addToQueueAction(ActionTransitions::actionForMode(mode_), point, itemId); return;
    case kMoveMode:
        cursor().doneMovingCell();
        setMovingItem(false);
        return;
    default: return;
    }
}

void GameViewControllerBase::doneWithMovingItem() {
    if (!newMoveMode()) return;
    if (mode_ == kStorageMode) {
        setMode(kMoveMode);
    } else if (mode_ == kMarketMode) {
        setCurrentItemId(kPlowedLand);
        exitEditMode();
    }
    setMovingItem(false);
    cursor().setAttachedCell({});
}

void GameViewControllerBase::cancelMove() {
    if (!newMoveMode()) return;
    cursor().cancelMovingCell();
    doneWithMovingItem();
}

void GameViewControllerBase::exitMoveMode() {
    cursor().cancelMovingCell();
    setMovingItem(false);
    if (eventHandler()) eventHandler()->handleCancelTouch();
    setMode(0);
    setDisplayState(0);
}

// ---------------------------------------------------------------- by name

void GameViewControllerBase::placeItemAtBoxedPoint(int32_t mode, const Ref<Object>& point, const String& info) {
    placeItemInWorldWithGameModeAtPointInfo(mode, InputRoad::unboxedVertex(Value(point)), info);
}

void GameViewControllerBase::placeItemNearBoxedPoint(int32_t mode, const Ref<Object>& point) {
    placeItemInWorldWithGameModeNearPoint(mode, InputRoad::unboxedVertex(Value(point)));
}

Ref<VertexObj> GameViewControllerBase::recommendedNearBoxedPoint(const Ref<Object>& point) {
    return VertexObj::vertexObjWithVertex(recommendedNearPoint(InputRoad::unboxedVertex(Value(point))));
}
