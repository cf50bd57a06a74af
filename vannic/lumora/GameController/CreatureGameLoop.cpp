// The genre controller's additions to the game loop and the board life cycle: the context
// menu's and the billboards' timers, the album after log-in, the cells a visitor may
// water, board switches, preloaded compositions and the expansion highlight's arrow.

#include <cstdio>

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Random.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Citizens/CitizenBase.h"
#include "vannic/lumora/Citizens/CitizenManager.h"
#include "vannic/framework/GameController/GameControllerServices.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/lumora/Board/CreatureBoard.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/GameController/CreatureGameController.h"

namespace {
constexpr int32_t kSelectExpansionMode = 24;
constexpr double kContextMenuRefreshInterval = 0.025;
constexpr double kBillboardSortInterval = 0.5;
constexpr float kServerUnitsPerGridUnit = 120;
constexpr int32_t kAlbumQuestType = 8;
constexpr int32_t kCollectionTaskType = 17;
// Where the tutorial's second board opens, and how close.
const Vertex kTutorialBoardFocus{-5, 0, -5};
constexpr float kTutorialBoardZoom = 1.5f;

GameContextBase& loopContext() { return GameContextBase::instance(); }
}  // namespace

void CreatureGameController::setupGameLoopTimer() {
    GameControllerBase::setupGameLoopTimer();
    auto add = [this](Object* target, const char* selector, double interval) {
        if (respondsToSelector(target, selector))
            addGameLoopWithTimedSelector(GameLoopTimerSelector::timerSelectorWithTarget(target, selector, 0, nullptr, interval));
    };
    add(gameScreen().get(), "updateContextMenu", kContextMenuRefreshInterval);
    add(SingletonSlot<DriveScene>::existing(), "dirtyBillboardSort", kBillboardSortInterval);
}

void CreatureGameController::addBoardToWorld(const Ref<BoardBase>& board) {
    waterableCells_ = {};
    Ref<ModelObject> neighbour = loopContext().foreignProfileInfo();
    const int64_t water = neighbour ? valueForKey(*neighbour, "water").longLongValue() : 0;
    if (board && !loopContext().isCurrentBoardHome() && water >= 1) {
        Ref<Array> cells = Array::mutableArray();
        for (const Ref<CellBase>& cell : board->cells())
            if (cell->canWater()) cells->addObject(Value(cell));
        // A visitor waters only as many cells as the neighbour has water, drawn at random.
        while (cells->count() > static_cast<size_t>(water)) cells->removeObjectAtIndex(gameRandomUInt32() % cells->count());
        waterableCells_ = cells;
    }
    GameControllerBase::addBoardToWorld(board);
    if (!board) return;
    board->reconstructScene();
    board->refreshAllCitizens();
    CitizenManager::instance().initializeGraphicsPathsForCitizens();
    continueCombatOn(*board);
}

void CreatureGameController::continueCombatOn(const BoardBase& board) {
    GameControllerServices& game = GameControllerServices::instance();
    int32_t playerId = 0, enemyId = 0;
    if (!game.combatCitizenIds(playerId, enemyId)) return;
    // The fight goes on with the new board's records of its two creatures; without either
    // there is no fight to show.
    Ref<CitizenBase> player = board.findCitizen(playerId);
    Ref<Object> enemy;
    if (const auto* creatureBoard = dynamic_cast<const CreatureBoard*>(&board); creatureBoard && creatureBoard->enemyCitizens())
        for (const Value& entry : *creatureBoard->enemyCitizens()) {
            const auto* citizen = entry.ptr<CitizenBase>();
            if (citizen && citizen->citizenId() == enemyId) {
                enemy = Ref<Object>(entry.object());
                break;
            }
        }
    if (player) game.setCombatPlayerCitizen(player);
    if (player && enemy) game.setCombatEnemyCitizen(enemy);
    else game.jumpToPageNamed("GameViewController");
}

void CreatureGameController::removeBoardFromWorld(const Ref<BoardBase>& board) {
    GameControllerBase::removeBoardFromWorld(board);
    if (!board) return;
    auto* creatureBoard = dynamic_cast<CreatureBoard*>(board.get());
    if (!creatureBoard) return;
    if (const Ref<Land>& land = creatureBoard->land()) land->clearAssociatedView();
    creatureBoard->setIsBackgroundDirty(true);
}

void CreatureGameController::switchToNewBoard(const Ref<BoardBase>& board, bool saveCamera) {
    const int32_t mode = gameScreenMode();
    // Moving, upgrading-and-moving and placing from storage end with the board.
    if (mode == 11 || mode == 14 || mode == 10) {
        performSelector(gameScreen().get(), "cancelMove");
        performSelector(gameScreen().get(), "exitEditMode");
    }
    GameControllerBase::switchToNewBoard(board, saveCamera);
    if (gameScreenMode() != kSelectExpansionMode) refreshMainContextMenu(true);
    Ref<BoardBase> own = BoardBase::ownBoard();
    if (isUserInTutorial() && own && own->boardVersion() == 2) {
        GameControllerServices& scene = GameControllerServices::instance();
        scene.focusCameraOnPoint(kTutorialBoardFocus, 1);
        scene.zoomScene(kTutorialBoardZoom, Point{0, 0});
        refreshContextualMenu();
    }
    CreatureBoardManager& manager = CreatureBoardManager::instance();
    manager.refreshOutsideBoardCells();
    manager.refreshTypeToCitizensMap();
}

void CreatureGameController::postUpdateGameData(const Ref<Dictionary>& gameData) {
    GameControllerBase::postUpdateGameData(gameData);
    if (gameData && gameData->containsKey("appConstants"))
        CreatureBoardManager::instance().setItemSpecificIncomeStorageIncreasers(nullptr);
}

void CreatureGameController::applyNeighborVisitBonus(const Ref<Dictionary>& bonus) {
    if (!bonus) return;
    Ref<Dictionary> earned = bonus->mutableCopy();
    earned->removeObjectForKey("forceToShowDialog");
    GameControllerBase::applyNeighborVisitBonus(earned);
}

void CreatureGameController::updateFarmSizeWithSaveCamera(bool saveCamera) {
    BoardManagerBase& manager = BoardManagerBase::instance();
    const Rect box = manager.allowedBoundingBox();
    const Size corner = manager.innerCornerSize();
    GameControllerServices& game = GameControllerServices::instance();
    game.setSceneInnerCorner(Size{corner.width / kServerUnitsPerGridUnit, corner.height / kServerUnitsPerGridUnit});
    resizeToServerRect(box, saveCamera);
    if (!saveCamera) {
        GameContextBase& context = loopContext();
        const Vertex home{context.appConstantForKey("defaultCameraX").floatValue(),
                          context.appConstantForKey("defaultCameraY").floatValue(),
                          context.appConstantForKey("defaultCameraZ").floatValue()};
        // Server data: without a usable zoom the camera keeps its own.
        const float zoom = context.appConstantForKey("defaultZoom").floatValue();
        if (zoom > 0) game.resetCameraZoom(zoom);
        game.setCameraTarget(home);
        game.animateCameraToPosition(home);
        game.setCameraFocus(home, true);
    }
    float zoomMin = 0, zoomMax = 0;
    game.cameraZoomRange(zoomMin, zoomMax);
    std::printf(" camera zoom %f - %f---------------------------\n", zoomMin, zoomMax);
    game.refreshPromotionBillboard();
}

void CreatureGameController::processLoginResponse(const Ref<Dictionary>& result) {
    GameControllerBase::processLoginResponse(result);
    Ref<Array> quests = GameControllerServices::instance().currentQuestsWithCustomType(kAlbumQuestType);
    Object* quest = quests && quests->count() > 0 ? quests->objectAtIndex(0).object() : nullptr;
    const Dictionary* tasks = quest ? valueForKey(*quest, "tasks").ptr<Dictionary>() : nullptr;
    if (!tasks) return;
    for (const Dictionary::Entry& entry : *tasks) {
        Object* task = entry.value.object();
        if (!task || valueForKey(*task, "taskType").intValue() != kCollectionTaskType) continue;
        if (performSelector(task, "displayComplete").boolValue()) {
            performSelector(gameScreen().get(), "setCanCollectCatalogue:", {Value(true)});
            refreshContextualMenu();
        }
        return;
    }
}

void CreatureGameController::preloadBoard(const BoardBase& board) {
    GameControllerBase::preloadBoard(board);
    const Value compositions = loopContext().appConstantForKey("preloadCompositions");
    const Array* pairs = compositions.ptr<Array>();
    if (!pairs) return;
    GameControllerServices& game = GameControllerServices::instance();
    for (const Value& entry : *pairs) {
        // Server data: only whole pairs of names are loaded.
        const Array* pair = entry.ptr<Array>();
        if (!pair || pair->count() < 2) continue;
        const String file = pair->objectAtIndex(0).string(), atlas = pair->objectAtIndex(1).string();
        if (!file.isNil() && !atlas.isNil()) game.preloadComposition(file, atlas);
    }
}

void CreatureGameController::showHighLightExpansion(int64_t expansionId) {
    performSelector(gameScreen().get(), "setLightTreeArrowHidden:", {Value(false)});
    GameControllerBase::showHighLightExpansion(expansionId);
}

void CreatureGameController::hideExpansionHighLight() {
    performSelector(gameScreen().get(), "setLightTreeArrowHidden:", {Value(true)});
    GameControllerBase::hideExpansionHighLight();
}
