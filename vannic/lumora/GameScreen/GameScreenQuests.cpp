// Placing an egg or a creature from a dialog, the roosts that take eggs, and the special
// creature that a quest's end moves into its habitat.

#include "vannic/lumora/GameScreen/CreatureGameViewController.h"

#include <algorithm>
#include <string>

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "base/platform/foundation/Log.h"
#include "vannic/lumora/Board/CreatureBoard.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Citizens/CreatureCitizen.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/Citizens/Citizen.h"
#include "vannic/lumora/Citizens/CitizenManager.h"
#include "vannic/lumora/Items/Item.h"
#include "vannic/lumora/Shell/GameContext.h"
#include "vannic/framework/GameScreen/ContextMenu.h"
#include "vannic/lumora/GameController/CreatureGameController.h"
#include "vannic/lumora/Items/CreatureItem.h"

namespace {
constexpr int32_t kScreenNestCategory = 3;
constexpr int32_t kScreenNestSubcategory = 6;

GameControllerBase& screenGameController() { return GameControllerBase::instance(); }
CreatureGameController* screenCreatureController() { return dynamic_cast<CreatureGameController*>(&screenGameController()); }

void screenSelectWithCameraFocus(const Ref<CellBase>& cell) {
    if (CreatureGameController* creatures = screenCreatureController()) creatures->setSelectedCellWithCameraFocus(cell);
}

void screenJumpToGameScreen(int animation) {
    performSelector(CallCenter::getInstanceOfViewController("MasterViewController").get(), "jumpToPageNamed:withAnimation:",
                    {Value(String("GameViewController")), Value(animation)});
}

// The first finished roost of the player's board that passes the test.
template <class Test>
Ref<CreatureCell> screenFirstFinishedRoost(Test test) {
    Ref<BoardBase> board = BoardBase::ownBoard();
    if (!board) return {};
    for (const Ref<CellBase>& cell : board->cells()) {
        Ref<CreatureCell> roost = cast<CreatureCell>(cell);
        if (roost && !roost->isBeingBuilt() && test(*roost)) return roost;
    }
    return {};
}
}  // namespace

// ---------------------------------------------------------------- placing

void CreatureGameViewController::enterPlaceCitizenMode(int32_t mode, int32_t citizenId, int32_t citizenItemId,
                                               const Ref<CellBase>& fromCell, const Ref<CellBase>& targetCell) {
    placingCitizen_ = true;
    placeCitizenMode_ = mode;
    if (CreatureGameController* creatures = screenCreatureController()) {
        creatures->setSelectedCitizenId(citizenId);
        creatures->setSelectedCitizenItemId(citizenItemId);
        creatures->setPreviousSelectedCell(fromCell);
    }
    if (!TutorialHelper::service()->isUserInTutorial()) ContextMenu::instance().showMenu("cancel-menu", Ref<Object>(this), {});
    hideHudUnderCancelBar();
    screenGameController().focusCameraOnPoint(targetCell ? targetCell->point() : Vertex{});
}

void CreatureGameViewController::hideHudUnderCancelBar() {
    for (UIView* view : {static_cast<UIView*>(navigationView_.get()), static_cast<UIView*>(mainMenuButton_.get()),
                         static_cast<UIView*>(socialButton_.get()), static_cast<UIView*>(cameraButton_.get())})
        if (view && !view->isHidden()) {
            view->setHidden(true);
            hudHiddenUnderCancelBar_.emplace_back(view);
        }
}

void CreatureGameViewController::restoreHudUnderCancelBar() {
    for (const Ref<UIView>& view : hudHiddenUnderCancelBar_) view->setHidden(false);
    hudHiddenUnderCancelBar_.clear();
}

void CreatureGameViewController::exitPlaceCitizenMode() {
    restoreHudUnderCancelBar();
    placingCitizen_ = false;
    placeCitizenMode_ = 0;
    placingItemFromStorage_ = false;
    placingItemFromCraft_ = false;
    if (CreatureGameController* creatures = screenCreatureController()) {
        creatures->setSelectedCitizenItemId(0);
        creatures->setSelectedCitizenId(0);
        creatures->setPreviousSelectedCell({});
    }
    setMode(0);
}

namespace {
enum class Placement { Stay, Refuse, Finish };

// Why a habitat does not take the creature: full, or of another kind; nothing while built.
void explainRefusal(const CreatureCell& habitat) {
    if (habitat.isBeingBuilt()) return;
    const size_t residents = habitat.citizens() ? habitat.citizens()->count() : 0;
    const ItemBase* item = habitat.itemPointer();
    const bool full = item && residents >= static_cast<size_t>(std::max(0, item->population()));
    MessageFailureDialogView::viewWithDescription(StringFormats::localizedString(full ? "S_HABITAT_FULL" : "S_HABITAT_NOT_AVAILABLE"))->display();
}
}  // namespace

void CreatureGameViewController::placeCitizenToCell(const Ref<CellBase>& target) {
    CreatureGameController* creatures = screenCreatureController();
    if (!creatures) return;
    // The board's own cell: a tapped copy knows neither its residents nor its egg.
    Ref<CreatureCell> cell = cast<CreatureCell>(liveCellOf(target.get()));
    const ItemBase* item = cell ? cell->itemPointer() : nullptr;
    auto is = [&](bool (ItemBase::*kind)() const) { return item && (item->*kind)(); };
    CreatureBoardManager& boards = CreatureBoardManager::instance();
    Ref<CreatureBoard> board = cast<CreatureBoard>(BoardBase::currentBoard());
    const int32_t citizenId = creatures->selectedCitizenId();
    const int32_t citizenItemId = creatures->selectedCitizenItemId();
    const Ref<CellBase> from = creatures->previousSelectedCell();

    Placement outcome = Placement::Stay;
    Ref<CreatureCitizen> placed = citizenId && board ? cast<CreatureCitizen>(board->findCitizen(citizenId)) : Ref<CreatureCitizen>();
    Ref<CreatureCitizen> stored = !placed && citizenId && board ? cast<CreatureCitizen>(board->findStoredCitizen(citizenId)) : Ref<CreatureCitizen>();
    if (placed && placeCitizenMode_ == 2) {
        Ref<CreatureCell> home = boards.habitatOfCitizen(placed.get());
        if (cell && boards.canMoveCitizenToHabitat(placed->itemId(), cell.get())) {
            if (home) boards.moveCitizenFromHabitatToHabitat(placed.get(), cell.get());
            outcome = Placement::Finish;
        } else if (is(&ItemBase::isHabitat)) {
            outcome = Placement::Refuse;
        } else if (is(&ItemBase::isStorageCave) && board) {
            // A cave that cannot take it says why (none, being built, full), and the creature
            // waits for another place.
            Ref<CreatureCell> cave = board->storageCaveCell();
            if (boards.canMoveCitizenFromHabitatToStorageCave(placed.get(), home.get(), cave.get())) {
                boards.moveCitizenFromHabitatToStorageCave(placed.get(), home.get(), cave.get());
                outcome = Placement::Finish;
            }
        }
    } else if (placed && placeCitizenMode_ == 3) {
        Ref<CreatureCell> home = boards.habitatOfCitizen(placed.get());
        if (cell && boards.canMoveCitizenFromHabitatToMetamorphosisCave(placed.get(), home.get(), cell.get())) {
            if (home) startMorphStage1(placed->citizenId(), cell);
            outcome = Placement::Finish;
        } else if (is(&ItemBase::isMetamorphosisCave)) {
            fertilizeMetamorphosisCave(cell);
        }
    } else if (stored && placeCitizenMode_ == 2) {
        if (cell && board && boards.canMoveCitizenToHabitat(stored->itemId(), cell.get())) {
            boards.moveCitizenFromStorageCaveToHabitat(stored.get(), board->storageCaveCell().get(), cell.get());
            outcome = Placement::Finish;
        } else if (is(&ItemBase::isHabitat)) {
            outcome = Placement::Refuse;
        }
    } else if (!placed && !stored && placeCitizenMode_ == 1 && is(&ItemBase::isRoost)) {
        if (!cell->canAddEgg()) {
            MessageFailureDialogView::viewWithDescription(StringFormats::localizedString("S_NEED_TO_HATCH_EGG"))->display();
        } else if (from && placingItemFromCraft_) {
            if (boards.canHarvestCell(from.get())) boards.harvestCell(from.get());
            boards.moveCitizenFromCraftToRoost(from->secondaryItemId(), cast<CreatureCell>(from).get(), cell.get());
            placingItemFromCraft_ = false;
            outcome = Placement::Finish;
        } else if (from) {
            if (boards.moveEgg(citizenItemId, cast<CreatureCell>(liveCellOf(from.get())).get(), cell.get())) outcome = Placement::Finish;
        } else if (placingItemFromStorage_ ? boards.unstoreEgg(citizenItemId, cell.get()) : boards.buyCitizen(citizenItemId, cell.get())) {
            // An egg the player cannot pay for (the shortage says so) stays in hand.
            placingItemFromStorage_ = false;
            outcome = Placement::Finish;
        }
    } else if (!placed && !stored && placeCitizenMode_ == 2) {
        if (!cell || !boards.canMoveCitizenToHabitat(citizenItemId, cell.get())) {
            if (is(&ItemBase::isHabitat)) outcome = Placement::Refuse;
        } else {
            if (from) {
                TutorialHelper::service()->tappedOnPlaceCitizen();
                boards.moveCitizenFromRoostToHabitat(citizenItemId, cast<CreatureCell>(liveCellOf(from.get())).get(), cell.get());
            } else {
                LOG_DIAG("Roost Cell cannot be found!!!!!!!!!!!!!!!!!!!!");
            }
            outcome = Placement::Finish;
        }
    }

    if (outcome == Placement::Refuse) explainRefusal(*cell);
    if (outcome == Placement::Finish) {
        if (toolMenuView_) toolMenuView_->setHidden(false);
        exitPlaceCitizenMode();
    }
    screenSelectWithCameraFocus(target);
}

// ---------------------------------------------------------------- roosts

void CreatureGameViewController::showNoRoostDialog() {
    const String hatch = StringFormats::localizedString("S_NEED_TO_HATCH_EGG");
    const String view = StringFormats::localizedString("S_VIEW_NEST");
    Ref<MessageFailureDialogView> dialog;
    const char* selector = "selectAndSpeedUpEgg:";
    Ref<CreatureCell> roost = screenFirstFinishedRoost([](const CreatureCell& cell) { return cell.isRoostNursing(); });
    if (!roost) {
        selector = "selectAndViewEgg:";
        roost = screenFirstFinishedRoost([](const CreatureCell& cell) { return cell.canHatchEgg(); });
    }
    if (roost) {
        Ref<ItemBase> nest = ItemBase::loadById(roost->item() ? roost->item()->unrotatedItemId() : 0);
        dialog = MessageFailureDialogView::viewWithItem(nest.get(), hatch, view, this, selector, roost.get());
    } else if (Ref<CreatureItem> nest = CreatureItem::itemByCategory(kScreenNestCategory, kScreenNestSubcategory)) {
        const String action("showMarket:" + std::to_string(kScreenNestCategory) + "," + std::to_string(kScreenNestSubcategory) + ",i," +
                            std::to_string(nest->id()));
        dialog = MessageFailureDialogView::viewWithItem(nest.get(), StringFormats::localizedString("S_NO_AVAILABLE_ROOST"),
                                                        StringFormats::localizedString("S_BUY_NEST"), action);
    }
    if (dialog) dialog->display();
}

// ---------------------------------------------------------------- the special creature

namespace {
constexpr int32_t kSpecialCreatureItemId = 2090;
// The special creature's habitat with the creature in it.
constexpr int32_t kFilledSpecialHabitatItemId = 4061;
constexpr int32_t kCustomActsLivingState = 2;
}  // namespace

void CreatureGameViewController::finishGMDQuest() {
    Ref<BoardBase> board = BoardBase::ownBoard();
    if (!board) return;
    Ref<CreatureCell> habitat;
    for (const Ref<CellBase>& cell : board->cells()) {
        Ref<Item> item = cast<Item>(cell->item());
        if (item && item->isGMDHabitat()) {
            habitat = cast<CreatureCell>(cell);
            break;
        }
    }
    if (!habitat) return;
    Ref<Dictionary> fields = Dictionary::mutableDictionary();
    fields->setObject(Value(kSpecialCreatureItemId), Value("itemId"));
    Ref<Citizen> creature = Citizen::citizenWithDictionary(fields.get());
    creature->setCitizenId(board->nextAvailableCitizenId());
    board->addCitizen(creature);
    CreatureBoardManager::instance().recordIncomeFromCell(habitat.get(), GameContext::instance().now());
    habitat->addCitizen(creature->citizenId());
    habitat->setItemId(kFilledSpecialHabitatItemId);
    creature->setLocationToHabitat(habitat.get());
    CitizenManager::instance().initializeGraphicsPathForCitizen(*creature, habitat.get());
    CitizenManager::instance().startCustomActs(*creature, habitat.get(), kCustomActsLivingState);
}
