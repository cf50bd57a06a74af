#include "vannic/framework/GameController/GameInputEventHandlerBase.h"

#include <algorithm>
#include <cmath>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/PAL/ViewUtil.h"
#include "base/platform/foundation/Array.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Board/LegacyWall.h"
#include "vannic/framework/Board/LegacyWallFeature.h"
#include "vannic/framework/Board/MicroTappableManagerBase.h"
#include "vannic/framework/Board/WallFeatureManager.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/GameController/ConfirmModel.h"
#include "vannic/framework/GameController/CursorBase.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/GameController/GameControllerServices.h"
#include "vannic/framework/GameController/InputRoad.h"
#include "vannic/framework/GameController/SelectionHelper.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/GameLoopTimerSelector.h"

BEGIN_METHODS(GameInputEventHandlerBase)
METHOD("addInputObservers", &GameInputEventHandlerBase::addInputObservers)
METHOD("removeInputObservers", &GameInputEventHandlerBase::removeInputObservers)
METHOD("touchDownDelayed:", &GameInputEventHandlerBase::touchDownDelayed)
METHOD("scrollingScreenForCursorFromX:Y:", &GameInputEventHandlerBase::scrollingScreenForCursorFromX)
END_METHODS

namespace {
// Never meant to expire by itself: fired at touch-up or removed by a drag or a pinch.
constexpr double kDelayedTouchDownDelay = 31536000;
constexpr double kEdgeScrollInterval = 0.2;
constexpr int32_t kMaxEdgeScroll = 15;
// A tap this close (grid units) to the carried ground tile or wall item picks it up.
constexpr double kPickUpTolerance = 1.55;

const char* const kTouchDownDelayed = "touchDownDelayed:";
const char* const kEdgeScroll = "scrollingScreenForCursorFromX:Y:";

GameControllerBase& controller() { return GameControllerBase::instance(); }
CursorBase& cursor() { return CursorBase::instance(); }
bool moveOrStorageMode(int32_t mode) { return mode == InputRoad::kMoveMode || mode == InputRoad::kStorageMode; }

Ref<Object> overlay(const Ref<Object>& view, const char* selector, std::initializer_list<Value> args = {}) {
    performSelector(view.get(), selector, args);
    return view;
}
bool overlayShowing(const Ref<Object>& view) { return performSelector(view.get(), "showing").boolValue(); }
void refreshMoveOverlayIfShowing() {
    Ref<Object> moveView = InputRoad::itemMoveView();
    if (overlayShowing(moveView)) overlay(moveView, "refresh");
}
bool canShowModifyOverlay(const CellBase* cell) {
    Ref<BoardBase> board = BoardBase::currentBoard();
    return cell && board && board->canShowItemModifyViewForCell(cell);
}
void showModifyOverlay(const Ref<CellBase>& cell) {
    Ref<Object> modifyView = InputRoad::itemModifyView();
    overlay(modifyView, "updateWithCell:", {Value(cell)});
    overlay(modifyView, "show");
}
double distance(const Vertex& a, const Vertex& b) {
    const double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}
}  // namespace

void GameInputEventHandlerBase::addInputObservers() {
    observers_.clear();
    NotificationCenter& center = NotificationCenter::defaultCenter();
    auto on = [&](const char* name, void (GameInputEventHandlerBase::*handler)(const InputWrapper&)) {
        observers_.push_back(center.observe(name, nullptr, [weak = WeakRef<GameInputEventHandlerBase>(this), handler](const Notification& n) {
            Ref<GameInputEventHandlerBase> self = weak.lock();
            Ref<InputWrapper> input = n.object().as<InputWrapper>();
            if (self && input) (self.get()->*handler)(*input);
        }));
    };
    on("didReceiveTouchDown", &GameInputEventHandlerBase::handleTouchDown);
    on("didReceiveZoom", &GameInputEventHandlerBase::handleZoom);
    on("didReceiveDoubleTouchDown", &GameInputEventHandlerBase::handleTouchUp);
    on("didReceiveTouchUp", &GameInputEventHandlerBase::handleTouchUp);
    on("didReceiveDragFromTo", &GameInputEventHandlerBase::handleDraggedFrom);
    on("didReceiveDragEnd", &GameInputEventHandlerBase::handleDragEnd);
    observers_.push_back(center.observe("didReceiveCancelTouch", nullptr, [weak = WeakRef<GameInputEventHandlerBase>(this)](const Notification&) {
        if (Ref<GameInputEventHandlerBase> self = weak.lock()) self->handleCancelTouch();
    }));
}

void GameInputEventHandlerBase::handleCancelTouch() {
    // Every target goes: a later touch-down that skips the look-ups (placing ground tiles or
    // walls) must not collect or tap what the cancelled touch found.
    lastTouchDownCell_ = {};
    lastTouchDownMicroTappable_ = {};
    lastTouchDownAvatar_ = {};
    lastTouchDownCitizen_ = {};
    reset();
}

bool GameInputEventHandlerBase::cameraMovesAllowed() const {
    return InputRoad::gameScreenAllows("canMoveCamera") && InputRoad::tutorialAllows("canMoveCamera") &&
           !InputRoad::disableUserInteraction();
}

void GameInputEventHandlerBase::addDelayedTouchDown(const Point& point) {
    Ref<Array> boxed = Array::with({InputRoad::boxed(point)});
    controller().addGameLoopWithTimedSelector(
        GameLoopTimerSelector::timerSelectorWithTarget(this, kTouchDownDelayed, kDelayedTouchDownDelay, boxed, 0));
}

bool GameInputEventHandlerBase::delayedTouchDownPending() const { return controller().isInGameLoopTimedSelector(kTouchDownDelayed); }

void GameInputEventHandlerBase::removeDelayedTouchDown() {
    controller().removeGameLoopTimedSelectorWithTarget(Ref<Object>(const_cast<GameInputEventHandlerBase*>(this)), kTouchDownDelayed);
}

void GameInputEventHandlerBase::cancelScroll() { controller().removeGameLoopTimedSelectorWithTarget(Ref<Object>(this), kEdgeScroll); }

void GameInputEventHandlerBase::dropCursorCell() {
    const Ref<CellBase>& carried = cursor().attachedCell();
    if (carried && !carried->phantom()) cursor().doneMovingCell();
    else cursor().setAttachedCell({});
}

void GameInputEventHandlerBase::handleTouchDownAction(const Point& touchPoint) {
    Point point = touchPoint;
    collectRewardWithFallThru_ = true;
    controller().hideCellsHighLight();
    if (InputRoad::disableUserInteraction()) return;
    const bool placingWallsOrTiles = InputRoad::placingGroundTile() || InputRoad::placingWallItems();
    if (placingWallsOrTiles && !cursor().attachedCell()) {
        lastTouchDownCell_ = {};
    } else {
        lastTouchDownCell_ = BoardManagerBase::selectAtScreenPoint(point);
        lastTouchDownMicroTappable_ = MicroTappableManagerBase::instance().tappedAtScreenPoint(point);
        if (lastTouchDownMicroTappable_) {
            lastTouchDownCell_ = {};
            return;
        }
        if (!ConfigManager::instance().C_AUTO_COLLECT_INTERACTIVE_REWARDS()) {
            GameContextBase& context = GameContextBase::instance();
            const float radius = context.appConstantForKey("rewardCollectionRadius").floatValue();
            float nearest = 0;
            if (GameControllerServices::instance().collectInteractiveRewardsNear(point, radius, nearest) > 0) {
                InputRoad::tellTutorial("collectInterActiveReward");
                if (nearest <= static_cast<float>(context.appConstantForKey("rewardTapFallThruRadius").intValue())) {
                    lastTouchDownCell_ = {};
                    collectRewardWithFallThru_ = false;
                    return;
                }
            }
        }
        if (collectRewardWithFallThru_) collectRewardWithFallThru_ = !InputRoad::gameScreenFlag("shouldStopInputAfterRewards");
        lastTouchDownAvatar_ = controller().avatarAtPoint(point);
        if (!lastTouchDownAvatar_) lastTouchDownCitizen_ = controller().citizenAtPoint(point);
        if (lastTouchDownAvatar_) {
            controller().setSelectedCell({});
            lastTouchDownCell_ = {};
            return;
        }
        if (lastTouchDownCitizen_) {
            lastTouchDownCell_ = performSelector(lastTouchDownCitizen_.get(), "tappedCell").as<CellBase>();
            if (!lastTouchDownCell_) {
                controller().setSelectedCell({});
                return;
            }
            const ItemBase* item = lastTouchDownCell_->itemPointer();
            if (InputRoad::placingGroundTile() && !(item && item->isGroundTile())) lastTouchDownCell_ = {};
        }
    }
    adjustForWalls(point);
    if (placingWallsOrTiles && cursor().attachedCell()) {
        const Ref<CellBase>& carried = cursor().attachedCell();
        if (lastTouchDownCell_ && distance(lastTouchDownCell_->point(), carried->point()) < kPickUpTolerance) lastTouchDownCell_ = carried;
    }

    if (lastTouchDownCell_ == cursor().attachedCell()) {
        if (cursor().attachedCell() && InputRoad::tutorialAllows("cursorDragAllowed")) {
            inputMode_ = kDragCursor;
            cursor().touchDownAt(point);
        } else {
            reset();
        }
    } else {
        ConfirmModel& confirm = ConfirmModel::instance();
        if (lastTouchDownCell_ != confirm.attachedCell() && !confirm.hitConfirmBillboard(point)) confirm.removeSuggestion();
        const int32_t mode = InputRoad::gameMode();
        if (InputRoad::movingItem()) {
            Ref<Object> moveView = InputRoad::itemMoveView();
            Ref<CellBase> moving = performSelector(moveView.get(), "cell").as<CellBase>();
            if (moveView && lastTouchDownCell_ != moving) return;
            if (moveView) {
                inputMode_ = kDragCursor;
                cursor().touchDownAt(point);
            }
        } else if (moveOrStorageMode(mode)) {
            const Ref<CellBase>& carried = cursor().attachedCell();
            if (!(carried && carried->phantom())) {
                cursor().doneMovingCell();
                if (InputRoad::quickMove()) cursor().setAttachedCell({});
            }
        }
        reset();
    }
    if (lastTouchDownCell_ && lastTouchDownCell_->isTappable()) addDelayedTouchDown(point);
}

void GameInputEventHandlerBase::adjustForWalls(Point& point) {
    Ref<BoardBase> board = BoardBase::currentBoard();
    if (!board || !board->boardFeatureForType(InputRoad::kWallFeature) || lastTouchDownCell_ || !InputRoad::placingWallItems()) return;
    const Ref<CellBase>& carried = cursor().attachedCell();
    if (!carried) {
        point = WallFeatureManager::instance().pointForGroundNextToWallAt(point);
        return;
    }
    Ref<LegacyWallFeature> walls = WallFeatureManager::currentWallFeature();
    if (!walls) return;
    BoardServices& scene = BoardServices::instance();
    const Vertex at = carried->point();
    const int32_t alongX = walls->wallx() ? scene.wallIntersectionAtPoint(*walls->wallx(), point) : -1;
    const bool onX = alongX == static_cast<int32_t>(at.x) && at.z == 0;
    const bool onZ = alongX == -1 && at.x == 0 && walls->wallz() &&
                     scene.wallIntersectionAtPoint(*walls->wallz(), point) == static_cast<int32_t>(at.z);
    if (onX || onZ) lastTouchDownCell_ = carried;
}

void GameInputEventHandlerBase::touchDownDelayed(const Ref<Array>& boxedPoint) {
    const Point point = InputRoad::unboxedPoint(Value(boxedPoint));
    if (InputRoad::disableUserInteraction() || !SelectionHelper::instance().selectionHandler() ||
        ConfirmModel::instance().hitConfirmBillboard(point))
        return;
    const int32_t mode = InputRoad::gameMode();
    const Ref<CellBase> touched =
        lastTouchDownCell_ && inputMode_ != kDragCursor && !moveOrStorageMode(mode) ? lastTouchDownCell_ : Ref<CellBase>();
    const bool keepsCursor = lastTouchDownCell_ == cursor().attachedCell() || InputRoad::movingItem();
    const bool picksUp = !keepsCursor && moveOrStorageMode(mode) && InputRoad::tutorialAllows("canMoveItem") &&
                         !InputRoad::placingWallItems() && !InputRoad::placingGroundTile();
    // Dropping a suggestion's phantom clears the selection: it goes before the touched cell is
    // selected, or the cell's menu would give way to the main menu at once.
    const Ref<CellBase>& held = cursor().attachedCell();
    const bool dropsPhantom = !keepsCursor && !picksUp && held && held->phantom();
    if (dropsPhantom) cursor().setAttachedCell({});
    controller().setSelectedCell(touched);
    if (keepsCursor || dropsPhantom) return;
    if (!picksUp) {
        cursor().setAttachedCell({});
        return;
    }
    cursor().setAttachedCell(lastTouchDownCell_);
    inputMode_ = kDragCursor;
    cursor().touchDownAt(point);
}

void GameInputEventHandlerBase::handleTouchUpAction(const Point& point) {
    InputRoad::tellTutorial("tappedOnScreen");
    if (InputRoad::disableUserInteraction()) return;
    if (delayedTouchDownPending()) controller().fireGameLoopTimedSelector(kTouchDownDelayed);
    cancelScroll();
    SelectionHelper& selection = SelectionHelper::instance();
    if (InputRoad::gameScreenFlag("placingCitizen")) {
        const Point arrow = InputRoad::unboxedPoint(performSelector(InputRoad::tutorial().get(), "firstArrowPoint"));
        InputRoad::tellTutorial("harvestCell:", {Value(BoardManagerBase::selectAtScreenPoint(arrow))});
        InputRoad::askGameScreen("placeCitizenToCell:", {Value(BoardManagerBase::selectAtScreenPoint(point))});
        return;
    }
    if (lastTouchDownMicroTappable_) {
        MicroTappableManagerBase::instance().collect(std::move(lastTouchDownMicroTappable_));
        return;
    }
    if (lastTouchDownAvatar_) {
        selection.tappedAvatar(std::exchange(lastTouchDownAvatar_, {}), point);
        return;
    }
    if (!collectRewardWithFallThru_) return;
    if (lastTouchDownCitizen_) selection.tappedCitizen(std::exchange(lastTouchDownCitizen_, {}), point);

    ConfirmModel& confirm = ConfirmModel::instance();
    const int32_t mode = InputRoad::gameMode();
    const bool marketTabs = InputRoad::gameScreenFlag("marketTabVisible");
    const bool moving = InputRoad::movingItem();
    if (!moveOrStorageMode(mode) && !marketTabs) {
        if (!moving) {
            if (confirm.hitConfirmBillboard(point)) selection.tappedCell(confirm.attachedCell(), point);
            else selection.tappedCell(std::exchange(lastTouchDownCell_, {}), point);
        }
    } else {
        const Ref<CellBase>& carried = cursor().attachedCell();
        if (lastTouchDownCell_ && canShowModifyOverlay(lastTouchDownCell_.get()) && !moving &&
            (!carried || cursor().cursorValidAtCurrentPoint()))
            showModifyOverlay(lastTouchDownCell_);
        bool confirmTapped = false;
        if (confirm.hitConfirmBillboard(point)) {
            selection.tappedCell(confirm.attachedCell(), point);
            confirmTapped = true;
        }
        if (lastTouchDownCell_ != cursor().attachedCell()) {
            if (!moving) cursor().doneMovingCell();
            reset();
        }
        if ((mode == InputRoad::kStorageMode || marketTabs) && !moving && !confirmTapped) {
            if (lastTouchDownCell_ && lastTouchDownCell_ != cursor().attachedCell()) {
                if (marketTabs) InputRoad::askGameScreen("setMode:", {Value(InputRoad::kMoveMode)});
            } else {
                selection.tappedCell(lastTouchDownCell_, point);
            }
        }
    }
    const Ref<CellBase>& carried = cursor().attachedCell();
    const ItemBase* carriedItem = carried ? carried->itemPointer() : nullptr;
    if (InputRoad::gameScreenFlag("marketTabMode") && !InputRoad::placingWallItems() && !moving && carriedItem &&
        carriedItem->isWallDecoration() && canShowModifyOverlay(carried.get()))
        showModifyOverlay(carried);
}

void GameInputEventHandlerBase::handleDraggedFrom(const InputWrapper& input) {
    if (InputRoad::quickMove()) overlay(InputRoad::itemModifyView(), "hide");
    if (!cameraMovesAllowed()) return;
    removeDelayedTouchDown();
    Ref<Object> moveView = InputRoad::itemMoveView();
    if (moveView && !(InputRoad::quickMove() && InputRoad::gameMode() == InputRoad::kMoveMode)) {
        if (overlayShowing(moveView)) {
            overlay(moveView, "refresh");
        } else if (inputMode_ == kDragCursor && cursor().attachedCell()) {
            overlay(moveView, "updateWithCell:", {Value(cursor().attachedCell())});
            overlay(moveView, "show");
            overlay(moveView, "refresh");
            InputRoad::askGameScreen("setMovingItem:", {Value(true)});
        }
    }
    cancelScroll();
    ConfirmModel::instance().removeSuggestion();
    controller().setSelectedCell({});
    if (inputMode_ == kScrollCamera) {
        if (!InputRoad::movingItem() && !InputRoad::quickMove()) cursor().setAttachedCell({});
        GameControllerServices::instance().scrollScene(input.point1(), input.point2());
    } else {
        // The note on how to move gives way to the item the finger carries.
        if (cursor().attachedCell()) GameControllerServices::instance().instantlyHideInfoMessage();
        scrollScreenForDragCursor(input.point2(), input.point1(), input.scroll());
    }
}

void GameInputEventHandlerBase::scrollScreenForDragCursor(const Point& point, const Point& fromPoint, bool scroll) {
    cursor().moveCursorTo(point);
    ConfirmModel::instance().removeSuggestion();
    if (scroll && needToScrollScreenAtPoint(point)) {
        Ref<Array> coordinates = Array::with({Value(static_cast<float>(fromPoint.x)), Value(static_cast<float>(fromPoint.y))});
        controller().addGameLoopWithTimedSelector(
            GameLoopTimerSelector::timerSelectorWithTarget(this, kEdgeScroll, 0, coordinates, kEdgeScrollInterval));
    }
}

void GameInputEventHandlerBase::handleDragEnd(const InputWrapper& input) {
    if (InputRoad::disableUserInteraction() || !InputRoad::tutorialAllows("canMoveCamera")) return;
    refreshMoveOverlayIfShowing();
    cancelScroll();
    const Ref<CellBase>& carried = cursor().attachedCell();
    if (InputRoad::movingItem()) {
        if (carried) {
            carried->setExactPoint(carried->point());
            carried->refreshView();
        }
    } else if (carried && !carried->phantom()) {
        cursor().doneMovingCell();
    } else if (inputMode_ == kDragCursor && cursor().cursorValidAtCurrentPoint()) {
        SelectionHelper::instance().tappedCell(cursor().attachedCell(), input.point1());
        lastTouchDownCell_ = {};
    }
    reset();
}

void GameInputEventHandlerBase::handleZoom(const InputWrapper& input) {
    if (!cameraMovesAllowed()) return;
    removeDelayedTouchDown();
    ConfirmModel::instance().removeSuggestion();
    if (!InputRoad::movingItem()) dropCursorCell();
    controller().setSelectedCell({});
    GameControllerServices::instance().zoomScene(input.zoom(), input.point1());
    refreshMoveOverlayIfShowing();
}

int32_t GameInputEventHandlerBase::getScrollingOffsetForCoordinate(float coordinate, float screenLength) {
    const double band = ViewUtil::isTablet() ? 0.1 : 0.2;
    const double c = coordinate, length = screenLength;
    double offset = 0;
    if (c <= band * length) {
        const double v = 1 + (band * length - c) / band;
        offset = v < 0 ? 0 : std::min(v / 5, static_cast<double>(kMaxEdgeScroll));
    } else if (c >= (1 - band) * length) {
        const double v = (c - (1 - band) * length) / band;
        offset = v < 0 ? 0 : std::max(-v / 5, -static_cast<double>(kMaxEdgeScroll));
    }
    return static_cast<int32_t>(std::trunc(offset));
}

bool GameInputEventHandlerBase::needToScrollScreenAtPoint(const Point& point) {
    return getScrollingOffsetForCoordinate(static_cast<float>(point.x), static_cast<float>(ScreenMetrics::orientedWidth())) != 0 ||
           getScrollingOffsetForCoordinate(static_cast<float>(point.y), static_cast<float>(ScreenMetrics::orientedHeight())) != 0;
}

void GameInputEventHandlerBase::scrollingScreenForCursorFromX(float x, float y) {
    const int32_t dx = getScrollingOffsetForCoordinate(x, static_cast<float>(ScreenMetrics::orientedWidth()));
    const int32_t dy = getScrollingOffsetForCoordinate(y, static_cast<float>(ScreenMetrics::orientedHeight()));
    const Point to{static_cast<double>(x) + dx, static_cast<double>(y) + dy};
    GameControllerServices::instance().scrollScene(Point{x, y}, to);
    cursor().moveCursorTo(to);
}
