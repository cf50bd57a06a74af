// Finishing a timed cell at once for premium currency, and the jumps from other pages
// that bring a cell into view and open its speed-up.

#include <functional>

#include "base/platform/foundation/RunLoop.h"
#include "vannic/framework/Audio/SoundEffect.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/GameScreen/ContextMenu.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/Store/PurchaseManager.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/GameController/CreatureGameController.h"
#include "vannic/lumora/GameScreen/CreatureGameViewController.h"

void CreatureGameViewController::declareSpeedUpMethods(ClassInfoBuilder<CreatureGameViewController>& b) {
    METHOD("fertilizeCostForCell:", &CreatureGameViewController::fertilizeCostForCell)
    METHOD("fertilizeCell:", &CreatureGameViewController::fertilizeCell)
    METHOD("completeFertilizationForCell:", &CreatureGameViewController::completeFertilizationForCell)
    METHOD("selectAndSpeedUpEgg:", &CreatureGameViewController::selectAndSpeedUpEgg)
    METHOD("selectAndSpeedUpBuilding:", &CreatureGameViewController::selectAndSpeedUpBuilding)
    METHOD("selectAndSpeedUpMorph:", &CreatureGameViewController::selectAndSpeedUpMorph)
    METHOD("selectAndSpeedUpBreed:", &CreatureGameViewController::selectAndSpeedUpBreed)
    METHOD("selectAndViewEgg:", &CreatureGameViewController::selectAndViewEgg)
}

namespace {
constexpr int32_t kPremium = 1;
constexpr double kSpeedUpDelay = 0.8;

// The speed-up table: the first matching row prices the finish and performs it.
struct SpeedUp {
    int64_t cost = 0;
    std::function<bool()> perform;
};
SpeedUp speedUpFor(CreatureCell& cell) {
    const ItemBase& item = *cell.itemPointer();
    const int32_t now = GameContextBase::instance().now();
    CreatureBoardManager& manager = CreatureBoardManager::instance();
    if ((item.isBuilding() || item.isHabitat() || item.isDecoration()) && cell.isBeingBuilt())
        return {cell.fertilizeBuildingCost(now), [&] { return manager.fertilizeBuilding(&cell); }};
    if (item.isMetamorphosisCave()) return {cell.fertilizeMetamorphosisCost(now), [&] { return manager.fertilizeMetamorphosis(&cell); }};
    if (item.isFoliage()) return {cell.fertilizeFoliageCost(now), [&] { return manager.fertilizeFoliageRemovalAtCell(&cell); }};
    if (item.isCraftShop()) return {cell.fertilizeCraftCost(now), [&] { return manager.fertilizeCraftCell(&cell); }};
    if (item.isTradeShop()) return {cell.fertilizeTradeCost(now), [&] { return manager.fertilizeTrade(&cell); }};
    // A tournament arena's cool-down between rounds.
    if (item.isTournamentArena()) return {cell.fertilizeArenaCost(now), [&] { return manager.fertilizeArena(&cell); }};
    return {cell.fertilizeContractCost(now), [&] { return manager.fertilizeContract(&cell); }};
}

int32_t speedUpGameAction(const ItemBase& item) {
    if (item.isFactory()) return 42;
    if (item.isBuilding() || item.isHabitat() || item.isDecoration()) return 22;
    if (item.isCraftShop()) return 49;
    if (item.isTradeShop()) return 50;
    return 23;
}

CreatureCell* timedCell(const Ref<CellBase>& cell) {
    auto* creature = dynamic_cast<CreatureCell*>(cell.get());
    return creature && creature->itemPointer() ? creature : nullptr;
}
}  // namespace

int64_t CreatureGameViewController::fertilizeCostForCell(const Ref<CellBase>& cell) {
    CreatureCell* timed = timedCell(cell);
    return timed ? speedUpFor(*timed).cost : 0;
}

bool CreatureGameViewController::fertilizeCell(const Ref<CellBase>& cell) {
    CreatureCell* timed = timedCell(cell);
    return timed && speedUpFor(*timed).perform();
}

bool CreatureGameViewController::completeFertilizationForCell(const Ref<CellBase>& cell) {
    if (Ref<TutorialHelper> tutorial = TutorialHelper::service(); tutorial->isUserInTutorial()) {
        tutorial->speedUp();
        tutorial->constructHabitat();
        tutorial->farmReady();
        ContextMenu::menu().hideMenu();
    }
    Ref<CellBase> live = liveCellOf(cell.get());
    if (!timedCell(live)) return false;
    const int64_t cost = fertilizeCostForCell(live);
    // Nothing to pay for a price below zero: no check, and the board manager charges nothing.
    if (cost >= 0 && !PurchaseManagerRoot::instance().checkIfUserCanAfford(speedUpGameAction(*live->itemPointer()), cost, kPremium,
                                                                           live->secondaryItemId()))
        return false;
    if (!fertilizeCell(live)) return false;
    SoundEffect::playForAction("glistening_gemstone");
    doneWithAction();
    return true;
}

// ---------------------------------------------------------------- jumps from other pages

void CreatureGameViewController::jumpAndSpeedUp(const Ref<CellBase>& cell, const char* speedUp) {
    jumpToPage("GameViewController", 2);
    if (auto* creatures = dynamic_cast<CreatureGameController*>(SingletonSlot<GameControllerBase>::existing()))
        creatures->setSelectedCellWithCameraFocus(cell);
    if (isOneTapPurchaseEnabled()) return;
    // The dialog waits for the page switch to settle.
    Ref<CreatureGameViewController> self(this);
    const String selector(speedUp);
    RunLoop::main().perform(this, [self, cell, selector] { performSelector(self.get(), selector, {Value(cell)}); }, kSpeedUpDelay);
}

void CreatureGameViewController::selectAndSpeedUpEgg(const Ref<CellBase>& roost) { jumpAndSpeedUp(roost, "fertilizeContract:"); }

void CreatureGameViewController::selectAndSpeedUpBuilding(const Ref<CellBase>& cell) { jumpAndSpeedUp(cell, "fertilizeBuilding:"); }

void CreatureGameViewController::selectAndSpeedUpMorph(const Ref<CellBase>& cell) {
    auto* cave = dynamic_cast<CreatureCell*>(cell.get());
    if (cave && cave->canCollectMetamorphosis()) selectCellAndFocus(cell);
    else jumpAndSpeedUp(cell, "fertilizeMetamorphosisCave:");
}

void CreatureGameViewController::selectAndSpeedUpBreed(const Ref<CellBase>& cell) {
    auto* cave = dynamic_cast<CreatureCell*>(cell.get());
    if (cave && cave->canCollectBreeding()) selectCellAndFocus(cell);
    else jumpAndSpeedUp(cell, "fertilizeContract:");
}

void CreatureGameViewController::selectAndViewEgg(const Ref<CellBase>& roost) {
    selectCellAndFocus(roost);
    Ref<BoardBase> board = BoardBase::currentBoard();
    if (!board || board->boardVersion() != 2) return;
    if (TutorialHelper::service()->isUserInTutorial() && roost && roost->secondaryItemId() == 0) return;
    jumpToPage("NewWorldRoostViewController", 16);
}
