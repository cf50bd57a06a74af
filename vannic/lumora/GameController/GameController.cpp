#include "vannic/lumora/GameController/GameController.h"

#include "vannic/framework/LocalNotifications/LocalNotificationManager.h"

#include <string>
#include <vector>

#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/GameController/GameControllerServices.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/lumora/Board/BoardManager.h"
#include "vannic/lumora/Board/CreatureBoard.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/framework/GameScreen/ContextMenu.h"
#include "vannic/lumora/Items/Item.h"

namespace {
constexpr int32_t kFeatureMenuBlockedMode = 11;
constexpr float kScrollBorder = 2.0f;

Value sharedController() { return Value(&GameControllerBase::instance()); }
GameContextBase& leafContext() { return GameContextBase::instance(); }
Item* leafItemOf(const Ref<CellBase>& cell) { return cell ? dynamic_cast<Item*>(cell->item().get()) : nullptr; }
const CreatureCell* arenaCellOf(const Ref<CellBase>& cell) { return dynamic_cast<const CreatureCell*>(cell.get()); }
bool cellCanShowArena(const Ref<CellBase>& cell) {
    const CreatureCell* arena = arenaCellOf(cell);
    return arena && arena->canShowArena();
}
}  // namespace

BEGIN_METHODS(GameController)
CLASS_METHOD("instance", &sharedController)
END_METHODS

void GameController::init() {
    CreatureGameController::init();
    // The game's sky: no border, light blue above darker blue.
    GameControllerServices& scene = GameControllerServices::instance();
    scene.setSceneDrawBorder(false);
    scene.setSceneGradientColors(Color(70, 180, 255, 255), Color(44, 135, 255, 255));
    allowSendQuickInvite_ = false;
}

void GameController::resetCurrentZoomMaxModifier() {
    GameControllerBase::resetCurrentZoomMaxModifier();
    GameControllerServices::instance().setCameraScrollBorder(kScrollBorder);
}

void GameController::removeBoardFromWorld(const Ref<BoardBase>& board) {
    CreatureGameController::removeBoardFromWorld(board);
    if (!board) return;
    auto* creatureBoard = dynamic_cast<CreatureBoard*>(board.get());
    if (creatureBoard && creatureBoard->proceduralLand()) creatureBoard->proceduralLand()->clearAssociatedView();
}

bool GameController::checkIfUserLeveledUp() {
    const bool leveledUp = CreatureGameController::checkIfUserLeveledUp();
    auto* manager = dynamic_cast<BoardManager*>(&BoardManagerBase::instance());
    if (leveledUp && manager) manager->checkToAddUniqueCells();
    return leveledUp;
}

bool GameController::handleSpecialSelectedCell(const Ref<CellBase>& cell) {
    if (gameScreenAnswers("inMovingEditingMode") || gameScreenAnswers("selectExpansionMode")) return false;
    Item* item = leafItemOf(cell);
    if (item && (item->isArena() || (item->isTournamentArena() && cellCanShowArena(cell)))) {
        performSelector(gameScreen().get(), "showArenaWithCell:", {Value(cell)});
        return true;
    }
    return CreatureGameController::handleSpecialSelectedCell(cell);
}

bool GameController::handleSpecialContextualMenuRefresh(const Ref<CellBase>& cell) {
    Item* item = leafItemOf(cell);
    if (!item || !item->isTournamentArena()) return false;
    refreshTournamentArenaContextualMenu();
    return true;
}

void GameController::refreshTournamentArenaContextualMenu() {
    const Ref<CellBase> cell = selectedCell();
    const bool showable = cellCanShowArena(cell);
    Ref<Array> items = Array::mutableArray();
    if (!showable) {
        const CreatureCell* arena = arenaCellOf(cell);
        const int64_t cost = arena ? arena->fertilizeArenaCost(leafContext().now()) : 0;
        items->addObject(Value(Dictionary::mutableWith({{"id", "fertilizeArena"},
                                                        {"title", "S_ARENA_FINISH"},
                                                        {"image", "hud_button_finish.png"},
                                                        {"action", "fertilizeArena:"},
                                                        {"details", Value(String(std::to_string(cost)))},
                                                        {"params", "<cell>"}})));
    }
    showKindMenu("arena-menu", cellParams(true), items);
    if (!showable) ContextMenu::instance().hideMenuItem("show_arena");
}

void GameController::showFeatureMenu() {
    if (gameScreenAnswers("selectExpansionMode") || !leafContext().isCurrentBoardHome()) return;
    setSelectedCellRaw({});
    ContextMenu& menu = ContextMenu::instance();
    if (menu.currentMenu() == "feature-menu" || gameScreenMode() == kFeatureMenuBlockedMode) return;
    menu.showMenu("feature-menu", gameScreen(), Dictionary::mutableWith({{"GameController", Value(this)}}));
    // Hidden items belong to the menu shown, so the mine is hidden after it is up.
    Ref<UserInfoBase> player = leafContext().userInfo();
    if (player && player->level() < leafContext().appConstantForKey("miningUnlockLevel").longLongValue()) menu.hideMenuItem("mine");
}

void GameController::receiveForeignBoardResponse(const Ref<Dictionary>& answer) {
    allowSendQuickInvite_ = answer && answer->boolForKey("allowSendQuickInvite");
    performSelector(gameScreen().get(), "setHideInviteButton:", {Value(false)});
    CreatureGameController::receiveForeignBoardResponse(answer);
}

void GameController::preUpdateGameData(const Ref<Dictionary>& gameData) {
    CreatureGameController::preUpdateGameData(gameData);
    if (!gameData || !gameData->containsKey("userInfo")) return;
    GameControllerServices& game = GameControllerServices::instance();
    if (Mutable<Array> notices = leafContext().mandatoryNotices()) {
        // Removing while walking: walk a copy.
        const std::vector<Value> pending(notices->begin(), notices->end());
        for (const Value& notice : pending)
            if (const Object* object = notice.object(); object && game.isQuestCompletionNotice(*object)) notices->removeObject(notice);
    }
    game.dismissDialogs("CreatureQuestCompleteDialogView");
}

void GameController::sendCanceledLocalNotificationChangeEvent() {
    LocalNotificationManager::instance().onLoginCallFinishedNotification();
    CreatureGameController::sendCanceledLocalNotificationChangeEvent();
}

void GameController::scheduleLocalNotifications() {
    GameControllerServices::instance().scheduleGameLocalNotifications();
    CreatureGameController::scheduleLocalNotifications();
}
