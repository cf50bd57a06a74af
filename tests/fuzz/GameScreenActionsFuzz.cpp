// Arbitrary bytes as an action string offered to the game screen, over a board with one of
// each building its actions look for (nests, arenas, mine, workshops, a portal): every row's
// prefix test and argument reader meets any text, and the delayed openings run. Nothing may
// crash, hang or read out of bounds.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tests/test_support/GameDataSetUp.h"
#include "base/PAL/AppConstants.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/RunLoop.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/lumora/Board/BoardManager.h"
#include "vannic/lumora/GameController/GameController.h"
#include "vannic/lumora/GameScreen/GameViewController.h"

namespace {
Ref<ManualClock> actionsClock;
Ref<UIView> actionsTop;

const char* const kActionsGame = R"({
  "appConstants": {"type": "AppConstants", "collectionQuests": [1, 2], "mineExpansionId": 4, "tournamentMinLevel": 2},
  "userInfo": {"type": "UserInfo", "id": 7},
  "items": {
    "9100": {"type": "Item", "id": 9100, "name": "Nest", "category": 3, "subcategory": 6},
    "9300": {"type": "Item", "id": 9300, "name": "Egg", "category": 1, "flags": 8, "creature": {}},
    "9500": {"type": "Item", "id": 9500, "name": "Arena", "category": 3, "info": {"isArena": true}},
    "9501": {"type": "Item", "id": 9501, "name": "Cup", "category": 3, "info": {"isTournamentArena": true}},
    "9502": {"type": "Item", "id": 9502, "name": "Gate", "category": 3, "info": {"isPortal": true}},
    "3058": {"type": "Item", "id": 3058, "name": "Mine", "category": 3},
    "9600": {"type": "Item", "id": 9600, "name": "Forge", "category": 3, "subcategory": 4, "info": {"craft": [1]}},
    "9602": {"type": "Item", "id": 9602, "name": "Camp", "category": 3, "subcategory": 13, "info": {"craft": [2]}},
    "9700": {"type": "Item", "id": 9700, "name": "Sword", "category": 12}},
  "crafts": {"1": {"type": "Craft", "id": 1, "recipe": {"name": "Sword"}, "products": {"itemId": 9700}}},
  "expansions": {"4": {"type": "Expansion", "id": 4, "x": 0, "z": 0, "width": 240, "height": 240}},
  "board": {"type": "Board", "width": 2400, "height": 2400,
            "serializedCells": "0,0,9100,0;240,0,9100,0;480,0,9500,0;720,0,9501,0;960,0,9502,0;1200,0,3058,0;1440,0,9600,0;1680,0,9602,0"}})";

void makeActionsGame() {
    setUpGameData();
    actionsClock = make<ManualClock>(1400000000);
    Clock::setCurrent(actionsClock);
    RunLoop::setMainThread();
    actionsTop = make<UIView>(makeRect(0, 0, 480, 320));
    ViewUtilOverlays::setTopLevelView(actionsTop.get());
    SingletonSlot<BoardManagerBase>::useClass<BoardManager>();
    GameControllerBase::useClass<GameController>();
    CallCenter::registerViewControllerClass(GameViewController::staticClassInfo());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool ready = [] {
        makeActionsGame();
        return true;
    }();
    (void)ready;
    // Each input starts from the same board and screen state.
    applyGameDataBytes(reinterpret_cast<const uint8_t*>(kActionsGame), std::char_traits<char>::length(kActionsGame));
    Ref<GameViewController> screen = cast<GameViewController>(CallCenter::getInstanceOfViewController("GameViewController"));
    if (!screen) return 0;
    screen->exitPlaceCitizenMode();
    screen->setMode(0);
    screen->handleAction(String(std::string_view(reinterpret_cast<const char*>(bytes), size)));
    // The openings that wait for the camera.
    actionsClock->advance(2);
    while (RunLoop::main().runOnce() > 0) {
    }
    RunLoop::main().cancelAll();
    SingletonSlot<ViewUtilOverlays>::reset();
    ViewUtilOverlays::setTopLevelView(actionsTop.get());
    return 0;
}
