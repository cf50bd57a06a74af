// What the game screen does on the board for other screens: camera moves, the camera page's
// redraws, the board's drawing behind full-screen pages, the sale of a confirmed cell, the
// construction page of a cell and the frame-rate report.

#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/RunLoop.h"
#include "vannic/framework/Audio/SoundEffect.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/GameController/ConfirmModel.h"
#include "vannic/framework/GameController/CursorBase.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/GameController/GameControllerServices.h"
#include "vannic/framework/GameController/InputRoad.h"
#include "vannic/framework/GameScreen/GameViewControllerBase.h"
#include "vannic/framework/ItemScreens/ConstructableViewController.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Scene/EAGLView.h"
#include "vannic/framework/Scene/PerformanceTracker.h"
#include "vannic/framework/Shell/AppServices.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/ShellScreens/MasterViewControllerBase.h"
#include "vannic/framework/ShellScreens/PageSupport.h"

namespace {
// Camera moves asked by other screens glide slowly.
constexpr float kSlowCamera = 0.1f;
constexpr double kToolLabelFadeDelay = 2;

void redrawBoardForCamera() {
    if (Ref<BoardBase> board = BoardBase::currentBoard()) {
        board->refreshAllCells();
        board->refreshOnBoardExpansionsView();
    }
}
}  // namespace

Vertex GameViewControllerBase::getCameraTarget() const { return GameControllerServices::instance().cameraTarget(); }

Ref<VertexObj> GameViewControllerBase::cameraTargetBoxed() const { return VertexObj::vertexObjWithVertex(getCameraTarget()); }

void GameViewControllerBase::moveCameraToItem(int32_t itemId) {
    Ref<BoardBase> board = BoardBase::currentBoard();
    if (!board) return;
    Ref<ItemBase> wanted = ItemBase::loadById(itemId);
    const bool crop = wanted && wanted->isCrop();
    for (const Ref<CellBase>& cell : board->cells()) {
        Ref<ItemBase> item = cell->item();
        if (!item) continue;
        const bool found = crop ? item->isFactory() && cell->secondaryItemId() == itemId : item->unrotatedItemId() == itemId;
        if (found) {
            GameControllerBase::instance().focusCameraOnPoint(cell->point(), kSlowCamera);
            return;
        }
    }
}

void GameViewControllerBase::moveCameraToExpansion(int32_t expansionId) {
    const Ref<Dictionary> expansions = GameContextBase::instance().expansions();
    if (!expansions) return;
    for (const Dictionary::Entry& entry : *expansions) {
        Ref<Expansion> expansion = entry.value.as<Expansion>();
        if (expansion && expansion->id() == expansionId) {
            GameControllerBase::instance().focusCameraOnPoint(expansion->centerPoint(), kSlowCamera);
            return;
        }
    }
}

void GameViewControllerBase::moveCameraToPosition(const Vertex& point) { GameControllerBase::instance().focusCameraOnPoint(point, kSlowCamera); }

void GameViewControllerBase::moveCameraToBoxedPosition(const Ref<VertexObj>& point) { moveCameraToPosition(point ? point->vertex() : Vertex{}); }

void GameViewControllerBase::stopDrawing() {
    if (EAGLView* view = AppServices::instance().glView()) view->stopDrawing();
}

void GameViewControllerBase::startDrawing() {
    if (EAGLView* view = AppServices::instance().glView()) view->startDrawing();
}

void GameViewControllerBase::cameraButtonPressed() {
    if (isViewLoaded()) PageSupport::enterCameraMode();
}

void GameViewControllerBase::enterScreenShotMode() { redrawBoardForCamera(); }

void GameViewControllerBase::exitScreenShotMode() { redrawBoardForCamera(); }

bool GameViewControllerBase::isInScreenShotMode() {
    MasterViewControllerBase* root = MasterViewControllerBase::existingInstance();
    UIViewController* current = root ? root->currentViewController() : nullptr;
    return current && String(current->className()) == "ScreenShotViewController";
}

void GameViewControllerBase::confirmedSellCell(CellBase* cell) {
    CursorBase& cursor = CursorBase::instance();
    if (ConfigManager::instance().C_ITEM_QUICK_MOVE() && cell && cursor.attachedCell().get() == cell) cursor.setAttachedCell({});
    BoardManagerBase::instance().sellCell(cell);
    ConfirmModel::instance().removeSuggestion();
    GameControllerBase::instance().setSelectedCell({});
    GameControllerServices::instance().clearItemDetailsView();
    // No overlay stays over a cell that is gone.
    Ref<Object> modifyView = InputRoad::itemModifyView();
    if (cell && performSelector(modifyView.get(), "cell").object() == cell) performSelector(modifyView.get(), "hide");
    SoundEffect::playForAction("sellCell");
}

bool GameViewControllerBase::showConstructableActionsIfNeeded(const Ref<Object>& object) {
    Ref<CellBase> cell = cast<CellBase>(object);
    if (!cell || !cell->isUnderConstruction()) return false;
    Ref<ConstructableViewController> screen =
        cast<ConstructableViewController>(CallCenter::getInstanceOfViewController("ConstructableViewController"));
    if (!screen) return false;
    screen->setupWithCell(cell.get(), String("GameViewController"), 10);
    GameControllerServices::instance().jumpToPageNamed("ConstructableViewController", 9, false);
    screen->refresh();
    // The board is left in play mode behind the construction page.
    setMode(0);
    return true;
}

void GameViewControllerBase::sendDevicePerfDataToServer() {
    GameContextBase& context = GameContextBase::instance();
    const PerformanceTracker& frames = GameControllerBase::instance().fpsTracker();
    Ref<DevicePerformanceStatsChangeEvent> event = make<DevicePerformanceStatsChangeEvent>();
    event->time = context.now();
    event->averageFrameRate = static_cast<int32_t>(frames.average());
    event->frameRateDeviation = static_cast<int32_t>(frames.standardDeviation());
    event->numberOfSamples = frames.sampleCount();
    const DriveScene* scene = DriveEngine::currentScene();
    const VannicCameraBase* camera = scene ? scene->camera() : nullptr;
    event->zoomLevel = camera ? static_cast<int32_t>(camera->zoom()) : 0;
    context.addChangeEvent(*event);
}

void GameViewControllerBase::hideToolLabelAnimated(const String&, bool, const Value&) {
    // The label stays readable a moment, then fades; a newer text restarts the wait.
    const int32_t token = ++toolLabelFadeToken_;
    RunLoop::main().perform(this, [this, token] {
        if (token != toolLabelFadeToken_ || !toolLabel_) return;
        UIView::beginAnimations("fadeToolLabel", Value());
        UIView::setAnimationDuration(0.5);
        toolLabel_->setAlpha(0);
        UIView::commitAnimations();
    }, kToolLabelFadeDelay);
}
