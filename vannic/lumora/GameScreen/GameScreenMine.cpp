// The game screen's way into the mine (the level lock, the finished land expansion the
// mine needs, the door transition and the set-up page) and into the arenas.

#include "vannic/framework/Audio/SoundEffect.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/Mining/MiningDialogs.h"
#include "vannic/framework/Mining/MiningSetupViewController.h"
#include "vannic/framework/Mining/MiningViewController.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/framework/UIToolkit/ScreenTransitions.h"
#include "vannic/lumora/Board/CreatureBoard.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Board/CreatureBoardServices.h"
#include "vannic/lumora/Combat/CreatureBattlePlanViewController.h"
#include "vannic/lumora/Combat/RegionMapViewController.h"
#include "vannic/lumora/GameScreen/CreatureGameViewController.h"
#include "vannic/lumora/Shell/UserInfo.h"

namespace {
GameContextBase& game() { return GameContextBase::instance(); }

bool belowMiningLevel() {
    UserInfoBase* player = game().userInfo().get();
    return !player || player->level() < game().appConstantForKey("miningUnlockLevel").longLongValue();
}

bool mineExpansionComplete() {
    const int64_t expansionId = game().appConstantForKey("mineExpansionId").longLongValue();
    if (expansionId <= 0) return true;
    Ref<BoardBase> board = BoardBase::ownBoard();
    Ref<UserExpansion> expansion = board ? board->userExpansion(expansionId) : Ref<UserExpansion>();
    return expansion && expansion->isComplete();
}
}  // namespace

void CreatureGameViewController::showMine(const Ref<CellBase>& cell) {
    if (belowMiningLevel()) {
        Ref<UnlockMiningDialogView> locked = make<UnlockMiningDialogView>();
        locked->init();
        locked->show();
        return;
    }
    if (!mineExpansionComplete()) return;
    SoundEffect::playForAction("mineDoor");
    Ref<FullScreenTransitionView> doors = make<FullScreenTransitionView>();
    doors->initWithJsonFileName("MineTransitionDoor.json");
    doors->showWithTransitionBlock([cell] {
        if (belowMiningLevel()) return;
        if (auto* page = dynamic_cast<MiningViewController*>(CallCenter::getInstanceOfViewController(MiningViewController::kPageName).get()))
            page->setupWithCell(cell.get());
        if (auto* setup = dynamic_cast<MiningSetupViewController*>(CallCenter::getInstanceOfViewController(MiningSetupViewController::kPageName).get()))
            setup->setupWithCell(cell.get());
        PageSupport::switchTo(MiningSetupViewController::kPageName, 0);
    });
}

void CreatureGameViewController::showArenaWithCell(const Ref<CellBase>& cell) {
    if (!cell) return;
    if (!opensBattlePlan(cell.get())) {
        showRegionMap(cell);
        return;
    }
    auto* plan = dynamic_cast<CreatureBattlePlanViewController*>(
        CallCenter::getInstanceOfViewController(CreatureBattlePlanViewController::kPageName).get());
    if (!plan) return;
    const Vertex point = cell->point();
    plan->refreshForItemId(cell->itemPointer() ? static_cast<int32_t>(cell->itemPointer()->id()) : 0, static_cast<int32_t>(point.x),
                           static_cast<int32_t>(point.z), point);
    PageSupport::switchTo(CreatureBattlePlanViewController::kPageName, 16);
}

// A tournament arena while a tournament is on, past the campaign's first levels, shows the
// battle plan; every other arena the campaign's map.
bool CreatureGameViewController::opensBattlePlan(const CellBase* cell) {
    const ItemBase* item = cell ? cell->itemPointer() : nullptr;
    auto* board = dynamic_cast<CreatureBoard*>(BoardBase::currentBoard().get());
    Ref<UserInfo> user = cast<UserInfo>(game().userInfo());
    return item && item->isTournamentArena() && board && board->isTournamentOn() && user &&
           user->currentMapLevel() > game().appConstantForKey("minBattleLevelForTournament").intValue();
}

void CreatureGameViewController::showRegionMap(const Ref<CellBase>& cell) {
    auto* board = dynamic_cast<CreatureBoard*>(BoardBase::currentBoard().get());
    if (board && board->didUserFinishAllBattles()) {
        if (Ref<MessageDialogView> message = MessageDialogView::viewWithFailureMessage(game().appConstantForKey("noBattleLevelText").stringValue())) message->show();
        return;
    }
    if (auto* map = dynamic_cast<RegionMapViewController*>(CallCenter::getInstanceOfViewController(RegionMapViewController::kPageName).get()))
        map->setupWithCell(cell.get());
    SoundEffect::playForAction("battleGroundDoor");
    Ref<FullScreenTransitionView> doors = make<FullScreenTransitionView>();
    doors->initWithJsonFileName("BattleTransitionDoor.json");
    doors->showWithTransitionBlock([] { PageSupport::switchTo(RegionMapViewController::kPageName, 2); });
}
