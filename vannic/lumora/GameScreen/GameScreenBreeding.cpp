// The creature life-cycle on the board: the breeding page for a cave, an egg bought for a
// roost, a finished egg collected into a nest and hatched, a creature walked into a
// metamorphosis cave or the hospital and brought home, and finished crafts and trades.
// Each flow ends in one board-manager action on the board's own cell.

#include "base/PAL/StringFormats.h"
#include "vannic/framework/Audio/SoundEffect.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/GameController/SelectionHelper.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"
#include "vannic/lumora/Board/CreatureBoard.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/BoardObjects/CitizenDriveStar.h"
#include "vannic/lumora/Citizens/CollectDialogs.h"
#include "vannic/lumora/Citizens/CreatureCitizen.h"
#include "vannic/lumora/GameController/CreatureGameController.h"
#include "vannic/lumora/GameScreen/CreatureGameViewController.h"
#include "vannic/lumora/Items/CreatureItem.h"

void CreatureGameViewController::declareFlowMethods(ClassInfoBuilder<CreatureGameViewController>& b) {
    METHOD("breedCreature:", &CreatureGameViewController::breedCreature)
    METHOD("buyEgg:", &CreatureGameViewController::buyEgg)
    METHOD("finishBreeding:", &CreatureGameViewController::finishBreeding)
    METHOD("finishMorphing:", &CreatureGameViewController::finishMorphing)
    METHOD("startMorphStage1:toMetamorphosisCave:", &CreatureGameViewController::startMorphStage1)
    METHOD("startHealStage:toHospital:", &CreatureGameViewController::startHealStage)
    METHOD("finishHealing:", &CreatureGameViewController::finishHealing)
    METHOD("showHospital:", &CreatureGameViewController::showHospital)
    METHOD("collectCraft:", &CreatureGameViewController::collectCraft)
    METHOD("showCollectCraftDialog:atCell:withQuantity:", &CreatureGameViewController::showCollectCraftDialog)
    METHOD("collectTrade:", &CreatureGameViewController::collectTrade)
    METHOD("prepareToPlaceCitizenToCell:", &CreatureGameViewController::prepareToPlaceCitizenToCell)
}

namespace {
constexpr int32_t kIceAgeEgg = 2007;
constexpr int32_t kBreedingPageAnimation = 12;
constexpr int32_t kParticleLayer = 101;

CreatureBoardManager& flowsManager() { return CreatureBoardManager::instance(); }
CreatureGameController* flowsController() { return dynamic_cast<CreatureGameController*>(SingletonSlot<GameControllerBase>::existing()); }

Ref<CreatureCitizen> citizenOnBoard(int32_t citizenId) {
    Ref<BoardBase> board = BoardBase::currentBoard();
    return board ? cast<CreatureCitizen>(board->findCitizen(citizenId)) : Ref<CreatureCitizen>();
}

// The first creature listed in the cell; nil for an empty or vanished one.
Ref<CreatureCitizen> firstCitizenOf(const CreatureCell& cell) {
    return cell.citizens() && cell.citizens()->count() ? citizenOnBoard(cell.citizens()->objectAtIndex(0).intValue()) : Ref<CreatureCitizen>();
}

// A dialog of a creature page's class, made by its class operation; nil before that class exists.
// The creature page's dialog made by its class's maker and shown as every dialog shows itself.
void showCreatureDialog(const char* className, const char* maker, std::initializer_list<Value> arguments) {
    const ClassInfo* dialogClass = ClassRegistry::classNamed(className);
    if (Ref<XibDialogView> dialog = dialogClass ? dialogClass->invokeClassMethod(maker, arguments).as<XibDialogView>() : Ref<XibDialogView>())
        dialog->show();
}

// Where a creature steps off towards a cave: its drawn place, a little forward for its size.
Vertex startPointOf(CreatureCitizen& citizen, CreatureCitizenDriveStar*& view) {
    view = dynamic_cast<CreatureCitizenDriveStar*>(citizen.associatedView().get());
    Vertex start = view ? view->displayPosition() : citizen.worldPosition();
    start.x += citizen.scale() / 9;
    start.z += citizen.scale() / 9;
    const Vertex offset = view ? view->position() : Vertex{};
    GameControllerBase::instance().focusCameraOnPoint(Vertex{start.x + offset.x, start.y + offset.y, start.z + offset.z});
    return start;
}

// The creature steps out of its habitat: gone from there at once, not at the next redraw.
void hideFigure(CreatureCitizenDriveStar* view) {
    if (view) view->motionBillboard()->setHidden(true);
}

void showMorphParticles(DriveStar* view, const Vertex& at) {
    if (!view) return;
    ParticleRequest request;
    request.scheme = "metamorphosisA";
    request.atPosition = true;
    request.position = at;
    request.withLayer = true;
    request.layer = kParticleLayer;
    BoardServices::instance().showEventParticle(*view, request);
}
}  // namespace

// ---------------------------------------------------------------- breeding and eggs

void CreatureGameViewController::breedCreature(const Ref<CellBase>& cave) {
    Ref<CreatureBoard> board = cast<CreatureBoard>(BoardBase::currentBoard());
    if (!board || !cave) return;
    Ref<Object> page = CallCenter::getInstanceOfViewController("CreatureBreedingViewController");
    performSelector(page.get(), "setupWithCitizens:breedingCaveCell:", {Value(board->allCitizens()), Value(cave)});
    jumpToPage("CreatureBreedingViewController", kBreedingPageAnimation);
}

void CreatureGameViewController::buyEgg(const Ref<CellBase>& roost) {
    auto* nest = dynamic_cast<CreatureCell*>(roost.get());
    if (!nest || !nest->canAddEgg()) return;
    SelectionHelper::instance().setCachedCellForMarket(roost);
    goToMarketWithCategory(1, 0);
}

void CreatureGameViewController::finishBreeding(const Ref<CellBase>& cave) {
    Ref<CreatureCell> live = cast<CreatureCell>(liveCellOf(cave.get()));
    if (!live || !live->canCollectBreeding()) return;
    CreatureBoardManager& manager = flowsManager();
    Ref<BoardBase> board = BoardBase::currentBoard();
    const int32_t eggId = live->secondaryItemId();
    if (eggId == kIceAgeEgg && board->boardVersion() == 1) {
        manager.addUnlockedBoard(2);
        manager.storeVurIraEgg(kIceAgeEgg, live.get());
        if (Ref<CellBase> portal = manager.firstFinishedCellForItemSelector("isPortal")) selectCellAndFocus(portal);
        return;
    }
    Ref<CreatureCell> roost = manager.firstUnfullRoostCell();
    if (!roost) {
        showNoRoostDialog();
        return;
    }
    if (manager.numberofUnfullRoostCell() == 1 && roost->canAddEgg()) {
        manager.moveEgg(eggId, live.get(), roost.get());
        if (CreatureGameController* creatures = flowsController()) creatures->setSelectedCellWithCameraFocus(roost);
        return;
    }
    enterPlaceCitizenMode(1, 0, eggId, live, roost);
}

void CreatureGameViewController::prepareToPlaceCitizenToCell(const Ref<CellBase>& nest) {
    if (!nest || ViewUtilOverlays::showingOverlay("CollectDialogView")) return;
    Ref<CreatureItem> egg = cast<CreatureItem>(nest->secondaryItem());
    const String rarity = egg ? egg->creatureField("breedingRarity").string() : String();
    if (rarity.contains("ultra")) SoundEffect::playForAction("revealEggLegend");
    else if (rarity.contains("super")) SoundEffect::playForAction("revealEggSuperRare");
    else if (rarity.contains("rare")) SoundEffect::playForAction("revealEggRare");
    showCreatureDialog("CollectDialogView", "dialogWithCell:", {Value(nest)});
    Ref<BoardBase> board = BoardBase::currentBoard();
    if (board && board->boardVersion() == 2) GameControllerBase::instance().setSelectedCell({});
}

// ---------------------------------------------------------------- metamorphosis

void CreatureGameViewController::finishMorphing(const Ref<CellBase>& cave) {
    Ref<CreatureCell> live = cast<CreatureCell>(liveCellOf(cave.get()));
    if (!live || !live->canCollectMetamorphosis()) return;
    Ref<CreatureCitizen> citizen = firstCitizenOf(*live);
    if (!citizen) return;
    CreatureBoardManager& manager = flowsManager();
    Ref<CreatureCell> habitat = manager.habitatOfCitizen(citizen.get());
    if (!habitat) {
        manager.deleteCitizenFromMetamorphosisCave(citizen.get(), live.get());
        return;
    }
    if (!live->itemPointer() || !live->itemPointer()->isMetamorphosisCave()) return;
    // The dialog's action finds the creature, cave and habitat again: any may be gone by then.
    const int32_t citizenId = citizen->citizenId();
    const Ref<CellBase> caveAt = live, homeAt = habitat;
    Ref<CollectDialogView> dialog = CollectDialogView::dialogWithCell(live, [citizenId, caveAt, homeAt] {
        Ref<CreatureCell> liveCave = cast<CreatureCell>(liveCellOf(caveAt.get()));
        Ref<CreatureCell> liveHome = cast<CreatureCell>(liveCellOf(homeAt.get()));
        Ref<CreatureCitizen> evolved = citizenOnBoard(citizenId);
        if (liveCave && liveHome && evolved)
            flowsManager().moveCitizenFromMetamorphosisCaveToHabitat(evolved.get(), liveCave.get(), liveHome.get());
    });
    if (dialog && !dialog->alreadyDismissed()) dialog->show();
}

void CreatureGameViewController::startMorphStage1(int32_t citizenId, const Ref<CellBase>& cave) {
    Ref<CreatureCitizen> citizen = citizenOnBoard(citizenId);
    if (!citizen || !cave) return;
    CreatureCitizenDriveStar* view = nullptr;
    const Vertex start = startPointOf(*citizen, view);
    showMorphParticles(view, start);
    hideFigure(view);
    if (CreatureGameController* creatures = flowsController()) creatures->setSelectedCellWithCameraFocus(cave);
    showMorphParticles(cave->associatedView().get(), Vertex{});
    startMorphStage2(citizenId, cave);
}

void CreatureGameViewController::startMorphStage2(int32_t citizenId, const Ref<CellBase>& cave) {
    Ref<CreatureCell> live = cast<CreatureCell>(liveCellOf(cave.get()));
    Ref<CreatureCitizen> citizen = citizenOnBoard(citizenId);
    if (!live || !citizen) return;
    CreatureBoardManager& manager = flowsManager();
    Ref<CreatureCell> habitat = manager.habitatOfCitizen(citizen.get());
    manager.moveCitizenFromHabitatToMetamorphosisCave(citizen.get(), habitat.get(), live.get());
    // The cave is busy now: no evolve item any more. A morph that takes no time shows no
    // work bar, whose coming would otherwise rebuild the menu.
    if (CreatureGameController* creatures = flowsController()) creatures->refreshContextualMenu(Ref<CellBase>(live));
}

// ---------------------------------------------------------------- healing

void CreatureGameViewController::startHealStage(int32_t citizenId, const Ref<CellBase>& hospital) {
    Ref<CreatureCitizen> citizen = citizenOnBoard(citizenId);
    Ref<CreatureCell> live = cast<CreatureCell>(liveCellOf(hospital.get()));
    if (!citizen || !live) return;
    CreatureBoardManager& manager = flowsManager();
    Ref<CreatureCell> habitat = manager.habitatOfCitizen(citizen.get());
    CreatureCitizenDriveStar* view = nullptr;
    startPointOf(*citizen, view);
    hideFigure(view);
    if (CreatureGameController* creatures = flowsController()) creatures->setSelectedCellWithCameraFocus(live);
    manager.moveCitizenFromHabitatToHospital(citizen.get(), habitat.get(), live.get());
}

void CreatureGameViewController::finishHealing(const Ref<CellBase>& hospital) {
    Ref<CreatureCell> live = cast<CreatureCell>(liveCellOf(hospital.get()));
    if (!live || !live->canCollectHospital()) return;
    if (Ref<CreatureCitizen> citizen = firstCitizenOf(*live)) {
        CreatureBoardManager& manager = flowsManager();
        Ref<CreatureCell> habitat = manager.habitatOfCitizen(citizen.get());
        if (!habitat) manager.deleteCitizenFromHospital(citizen.get(), live.get());
        else if (live->itemPointer() && live->itemPointer()->isHospital())
            manager.moveCitizenFromHospitalToHabitat(citizen.get(), live.get(), habitat.get());
    }
    if (CreatureGameController* creatures = flowsController()) creatures->showMainContextMenu();
}

void CreatureGameViewController::showHospital(const Ref<CellBase>& hospital) {
    if (!hospital) return;
    Ref<Object> page = CallCenter::getInstanceOfViewController("CreatureHospitalViewController");
    performSelector(page.get(), "refreshForItemId:atX:atZ:withBuildingCell:",
                    {Value(hospital->itemId()), Value(hospital->x()), Value(hospital->z()), Value(hospital)});
    jumpToPage("CreatureHospitalViewController", 0);
}

// ---------------------------------------------------------------- collection

void CreatureGameViewController::collectCraft(const Ref<CellBase>& passed) {
    Ref<CreatureCell> cell = cast<CreatureCell>(liveCellOf(passed.get()));
    if (!cell) return;
    CreatureBoardManager& manager = flowsManager();
    if (manager.canHarvestCraftCell(cell.get())) {
        manager.harvestCraftCell(cell.get());
        return;
    }
    showCreatureDialog("CollectDragonDialogView", "dialogWithItem:andCell:", {Value(cell->secondaryItem()), Value(cell)});
}

void CreatureGameViewController::showCollectCraftDialog(const Ref<ItemBase>& item, const Ref<CellBase>& cell, int64_t quantity) {
    showCreatureDialog("CollectDragonDialogView", "dialogWithItem:andCell:withQuantity:", {Value(item), Value(cell), Value(quantity)});
}

void CreatureGameViewController::collectTrade(const Ref<CellBase>& post) {
    Ref<CreatureCell> live = cast<CreatureCell>(liveCellOf(post.get()));
    if (!live) return;
    Ref<Dictionary> items = flowsManager().harvestTradeCell(live.get());
    if (!items || ViewUtilOverlays::showingOverlay("SuccessTradeDialogView")) return;
    showCreatureDialog("SuccessTradeDialogView", "dialogWithItems:fromCell:", {Value(items), Value(live)});
}
