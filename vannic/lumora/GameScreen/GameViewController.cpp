#include "vannic/lumora/GameScreen/GameViewController.h"

#include <functional>
#include <string_view>

#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Items/Screens/ConstructableViewController.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Board/CreatureBoardServices.h"
#include "vannic/lumora/Items/StashViewController.h"
#include "vannic/lumora/Items/StorageScreenSupport.h"

BEGIN_METHODS(GameViewController)
    METHOD("showStorage", &GameViewController::showStorage)
    METHOD("showConstructableActionsIfNeeded:", &GameViewController::showConstructableActionsIfNeeded)
    METHOD("handleAction:", &GameViewController::handleAction)
    METHOD("isCollectionQuestEnabled", &GameViewController::isCollectionQuestEnabled)
    METHOD("setPlacingItemFromStorage:", &GameViewController::setPlacingItemFromStorage)
    METHOD("currentItemId", &GameViewController::currentItemId)
    METHOD("setCurrentItemId:", &GameViewController::setCurrentItemId)
END_METHODS

namespace {
// The action texts the game screen knows: a prefix and what it does with the rest.
struct KnownAction {
    std::string_view prefix;
    std::function<bool(std::string_view argument)> run;
};

int32_t leadingNumber(std::string_view argument) { return String(argument).intValue(); }

const KnownAction kKnownActions[] = {
    {"showPortal",
     [](std::string_view) {
         Ref<CellBase> portal = CreatureBoardManager::instance().firstFinishedCellForItemSelector("isPortal");
         if (!portal) return false;
         CreatureBoardServices::instance().setSelectedCellWithCameraFocus(portal.get());
         return true;
     }},
    {"placeCreatureInRoost:", [](std::string_view id) { return storage_screens::placeEggInRoost(leadingNumber(id)); }},
    {"placeOnBoard",
     [](std::string_view rest) {
         if (rest.empty() || rest.front() != ':') return false;
         const int32_t itemId = leadingNumber(rest.substr(1));
         if (itemId < 1) return false;
         storage_screens::placeFromStorage(itemId);
         return true;
     }},
};
}  // namespace

void GameViewController::showStorage() {
    Ref<StashViewController> stash = cast<StashViewController>(CallCenter::getInstanceOfViewController("StashViewController"));
    if (stash) {
        stash->setOnBackPageName(String("MainMenuController"));
        stash->setOnBackAnimation(5);
        stash->setOnClosePageName(String("GameViewController"));
        stash->setOnCloseAnimation(17);
    }
    storage_screens::jump("StashViewController", 16);
}

bool GameViewController::showConstructableActionsIfNeeded(const Ref<Object>& object) {
    Ref<CellBase> cell = cast<CellBase>(object);
    if (!cell || !cell->isUnderConstruction()) return false;
    Ref<ConstructableViewController> screen =
        cast<ConstructableViewController>(CallCenter::getInstanceOfViewController("ConstructableViewController"));
    if (!screen) return false;
    screen->setupWithCell(cell.get(), String("GameViewController"), 10);
    storage_screens::jump("ConstructableViewController", 9);
    screen->refresh();
    return true;
}

bool GameViewController::handleAction(const String& action) {
    const std::string_view text = action.view();
    for (const KnownAction& known : kKnownActions)
        if (text.substr(0, known.prefix.size()) == known.prefix) return known.run(text.substr(known.prefix.size()));
    return false;
}
