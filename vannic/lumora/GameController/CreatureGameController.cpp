// The genre controller's selection rules, camera focus and tap sounds.

#include "vannic/lumora/GameController/CreatureGameController.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <typeinfo>
#include <unordered_map>

#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/GameController/GameControllerServices.h"
#include "vannic/framework/GameController/InputRoad.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/lumora/Board/CreatureBoard.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/GameScreen/CreatureGameViewController.h"
#include "vannic/framework/GameScreen/ContextMenu.h"
#include "vannic/lumora/Items/Item.h"

DEFINE_CLASS(CreatureGameController)

namespace {
constexpr int64_t kServerUnitsPerCell = 120;
constexpr int32_t kTapSoundInterval = 2;
constexpr float kInitialCameraZoom = 450;
const Vertex kTreeOfLifeParticlePosition{4, 0, 2.25f};
constexpr int32_t kTreeOfLifeParticleLayer = 101;

GameContextBase& selectionContext() { return GameContextBase::instance(); }
Value selectionConstant(std::string_view name) { return selectionContext().appConstantForKey(name); }
Ref<Object> tutorialService() { return ClassFactory::instance().objectWithName("TutorialHelper"); }
Item* selectedItemOf(const CellBase* cell) { return cell ? dynamic_cast<Item*>(cell->item().get()) : nullptr; }

// When each creature item's sound last played, in server seconds, for the process.
std::unordered_map<int64_t, int64_t>& tapSoundTimesByItem() {
    static std::unordered_map<int64_t, int64_t> times;
    return times;
}

// The board manager's and the board's answers about a tapped cell.
bool isCellStatusReady(const Ref<CellBase>& cell) {
    const auto* creatureCell = dynamic_cast<const CreatureCell*>(cell.get());
    return creatureCell && CreatureBoardManager::instance().isCellStatusReady(creatureCell);
}
bool foliageOrHabitatNotOnBoard(const Ref<CellBase>& cell) {
    Ref<BoardBase> board = BoardBase::currentBoard();
    auto* creatureBoard = dynamic_cast<CreatureBoard*>(board.get());
    return creatureBoard && creatureBoard->foliageOrHabitatNotOnBoard(cell.get());
}
}  // namespace

Ref<Object> CreatureGameController::gameScreen() {
    static const String name("GameViewController");
    return CallCenter::getInstanceOfViewController(name);
}

namespace {
// The flags the controller asks on every tap and mode change, and the genre screen's own
// operation for each.
constexpr std::string_view kScreenFlags[] = {"placingCitizen", "selectExpansionMode", "inMovingEditingMode", "canCollectCatalogue"};
constexpr size_t kScreenFlagCount = std::size(kScreenFlags);

bool screenFlag(const CreatureGameViewController& screen, size_t flag) {
    switch (flag) {
    case 0: return screen.placingCitizen();
    case 1: return screen.selectExpansionMode();
    case 2: return screen.inMovingEditingMode();
    default: return screen.canCollectCatalogue();
    }
}

// A screen's type and which flags its class answers with the genre screen's own operations,
// so that asking by name would call them. One type keeps one class, whose operations never
// change once described.
struct ScreenType {
    const std::type_info* type = nullptr;
    bool direct[kScreenFlagCount] = {};
};

ScreenType describedType(Object& screen) {
    ScreenType described{&typeid(screen)};
    if (!dynamic_cast<CreatureGameViewController*>(&screen)) return described;
    for (size_t flag = 0; flag < kScreenFlagCount; ++flag) {
        const MethodInfo* own = CreatureGameViewController::staticClassInfo().methodForSelector(kScreenFlags[flag]);
        described.direct[flag] = own && screen.classInfo().methodForSelector(kScreenFlags[flag]) == own;
    }
    return described;
}
}  // namespace

bool CreatureGameController::screenAnswers(Object* screen, std::string_view selector) {
    const size_t flag = std::find(std::begin(kScreenFlags), std::end(kScreenFlags), selector) - std::begin(kScreenFlags);
    if (screen && flag < kScreenFlagCount) {
        thread_local ScreenType last;
        if (last.type != &typeid(*screen)) last = describedType(*screen);
        // A flag is direct only for a type found to be a genre screen.
        if (last.direct[flag]) return screenFlag(*static_cast<const CreatureGameViewController*>(screen), flag);
    }
    return performSelector(screen, selector).boolValue();
}

int32_t CreatureGameController::gameScreenMode() { return performSelector(gameScreen().get(), "mode").intValue(); }

bool CreatureGameController::isUserInTutorial() { return performSelector(tutorialService().get(), "isUserInTutorial").boolValue(); }

void CreatureGameController::init() {
    GameControllerBase::init();
    GameControllerServices& scene = GameControllerServices::instance();
    scene.setSceneDrawBorder(true);
    scene.setCameraZoom(kInitialCameraZoom);
    adShowingCitizenId_ = -1;
    waterableCells_ = {};
}

void CreatureGameController::resumeCameraZoom() { GameControllerServices::instance().zoomScene(0.9f, Point{0, 0}); }

void CreatureGameController::tellTutorialAboutTap(const Ref<CellBase>& cell) {
    Item* item = selectedItemOf(cell.get());
    if (!item) return;
    Ref<Object> tutorial = tutorialService();
    if (item->isRoost()) {
        performSelector(tutorial.get(), "tappedOnNest");
        if (!cell->isPlayingEventParticle("treeOfLife", 0)) {
            Ref<Dictionary> particles = selectionContext().driveStarData() ? selectionContext().driveStarData()->dictionaryForKey("eventParticles") : nullptr;
            const String scheme = particles ? particles->stringForKey("treeOfLife") : String();
            if (!scheme.isEmpty()) cell->showEventParticle(scheme, kTreeOfLifeParticlePosition, kTreeOfLifeParticleLayer);
        }
    } else if (item->isFarm()) {
        performSelector(tutorial.get(), "tappedOnFarm");
    } else if (item->isGMDHabitat()) {
        performSelector(tutorial.get(), "tappedOnGiantMountainDragonHabitat");
    } else if (item->isHabitat() || item->isFireMill()) {
        performSelector(tutorial.get(), "tappedOnItemId:", {Value(static_cast<long long>(item->id()))});
    }
}

bool CreatureGameController::selectionBlockedFor(const Ref<CellBase>& cell) {
    const Ref<Object> screen = gameScreen();
    return screenAnswers(screen.get(), "placingCitizen") || screenAnswers(screen.get(), "selectExpansionMode") ||
           foliageOrHabitatNotOnBoard(cell) || isCellStatusReady(cell);
}

void CreatureGameController::setSelectedCell(const Ref<CellBase>& cell) {
    if (!selectionContext().isCurrentBoardHome() && cell) {
        Item* item = selectedItemOf(cell.get());
        if (!item || !item->isHabitat()) return;
    }
    tellTutorialAboutTap(cell);
    if (!selectionBlockedFor(cell)) {
        // Outside a tutorial every cell may be selected.
        Ref<Object> tutorial = tutorialService();
        const bool allowed = !respondsToSelector(tutorial.get(), "selectCellAllowed:") ||
                             performSelector(tutorial.get(), "selectCellAllowed:", {Value(cell)}).boolValue();
        if (allowed) {
            const bool changed = cell != selectedCell();
            setSelectedCellRaw(cell);
            if (changed || ContextMenu::instance().currentMenu() == "feature-menu") refreshContextualMenu();
        }
    }
    if (shouldHideItemViewsForSelectedCell()) hideItemViews();
}

void CreatureGameController::hideItemViews() {
    performSelector(InputRoad::itemModifyView().get(), "hide");
    GameControllerServices::instance().hideItemDetailsView();
}

void CreatureGameController::setSelectedCellRaw(const Ref<CellBase>& cell) {
    if (cell == selectedCell()) return;
    const Ref<CellBase> previous = selectedCell();
    storeSelectedCell(cell);
    if (cell) cell->refreshView();
    if (previous) previous->refreshView();
}

bool CreatureGameController::shouldFocusCameraOnCell(const Ref<CellBase>& cell) {
    if (!cell || selectionBlockedFor(cell)) return false;
    return cell == selectedCell();
}

void CreatureGameController::setSelectedCellWithCameraFocus(const Ref<CellBase>& cell) {
    setSelectedCell(cell);
    if (!shouldFocusCameraOnCell(cell)) return;
    Vertex target = cell->point();
    if (isUserInTutorial()) {
        // Whole grid units, truncated toward zero.
        target.x += static_cast<float>(selectionConstant("tutorialCameraOffsetX").longLongValue() / kServerUnitsPerCell);
        target.z += static_cast<float>(selectionConstant("tutorialCameraOffsetZ").longLongValue() / kServerUnitsPerCell);
    }
    focusCameraOnPoint(target);
}

void CreatureGameController::focusCameraOnPoint(const Vertex& point, float translateSpeedMultiplier) {
    float multiplier = selectionConstant("translateSpeedMultiplier").floatValue();
    if (isUserInTutorial()) multiplier += selectionConstant("tutorialTranslateSpeedMultiplierDifference").floatValue();
    GameControllerServices::instance().focusCameraOnPoint(point, multiplier * translateSpeedMultiplier);
}

bool CreatureGameController::handleSpecialSelectedCell(const Ref<CellBase>& cell) {
    Item* item = selectedItemOf(cell.get());
    if (!item || !item->isMine()) return false;
    performSelector(gameScreen().get(), "showMine:", {Value(cell)});
    return true;
}

void CreatureGameController::highLightCell(const Ref<CellBase>& cell) {
    GameControllerBase::highLightCell(cell);
    setSelectedCell(cell);
}

void CreatureGameController::playTapSoundIfNeeded(const Ref<CellBase>& cell) {
    Item* item = selectedItemOf(cell.get());
    if (!item || !item->isAnimal() || cell->isUnderConstruction() || cell->isInPreparation() || cell->isBeingBuilt()) return;
    const String sound = item->creatureField("animalSoundFileName").string();
    if (sound.isEmpty()) return;
    const int64_t now = selectionContext().now();
    int64_t& lastPlayed = tapSoundTimesByItem()[item->id()];
    if (now - lastPlayed < kTapSoundInterval) return;
    lastPlayed = now;
    GameControllerServices::instance().playSoundEffect(sound);
}

void CreatureGameController::resetTapSoundTimes() { tapSoundTimesByItem().clear(); }
