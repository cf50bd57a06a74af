// Citizens, eggs and newborns moving between the genre's cells: every action asks its query
// first, records one change event, books the habitats whose citizens change, then changes
// cells, citizens and the board, and shows its particles and sound. Also the area the
// expansions may cover and the taps that start or finish an expansion.

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/foundation/RunLoop.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/BoardSupport.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/Board/Land.h"
#include "vannic/framework/BoardObjects/InteractiveReward.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Items/ItemsSupport.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Store/PurchaseManager.h"
#include "vannic/lumora/Board/CreatureBoard.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Board/CreatureBoardServices.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/Citizens/Citizen.h"
#include "vannic/lumora/Items/CreatureItem.h"

using board_detail::appConstant;
using board_detail::decimalKey;

namespace {
constexpr int32_t kParticleLayer = 101;
constexpr int32_t kRewardExperience = 2;
// The heal cost is paid when a citizen checks in: the spending check's game action.
constexpr int32_t kHealAction = 32;

CreatureBoardServices& services() { return CreatureBoardServices::instance(); }
int32_t moveNow() { return board_detail::context().now(); }

bool holdsHabitat(const CreatureCell* cell) {
    const ItemBase* item = cell ? cell->itemPointer() : nullptr;
    return item && item->isHabitat();
}

// A citizen of the board on show (stored citizens are not on the board).
bool isBoardCitizen(const CreatureCitizen* citizen) {
    Ref<BoardBase> board = BoardBase::currentBoard();
    return citizen && board && board->findCitizen(citizen->citizenId()).get() == citizen;
}

void placeCitizen(CreatureCitizen& citizen, CreatureCell* cell) { services().initializeGraphicsPathForCitizen(citizen, cell); }

// Just above the roost, where its new egg shows.
void showNewEgg(CreatureCell& roost) {
    Vertex above;
    above.x = 1;
    above.z = 1;
    roost.showEventParticle(String("newEgg"), above, kParticleLayer);
}

int32_t primaryTypeHeldIn(const CreatureCell& cave) {
    Ref<CreatureItem> held = cast<CreatureItem>(cave.secondaryItem());
    return held ? held->getPrimaryType() : 0;
}

Ref<CreatureBoard> currentCreatureBoard() { return cast<CreatureBoard>(BoardBase::currentBoard()); }
}  // namespace

void CreatureBoardManager::moveCitizen(CreatureCitizen& citizen, CreatureCell& from, CreatureCell* to) {
    moveCitizen(&citizen, from, to, citizen.itemId());
}

void CreatureBoardManager::moveCitizenToHabitatSound(const CreatureCell& habitat) {
    const ItemBase* item = habitat.itemPointer();
    Ref<Dictionary> map = appConstant("subcategoryToTypeMap").as<Dictionary>();
    if (!item || !map) return;
    const Value type = map->objectForKey(decimalKey(item->subcategory()));
    if (!type.isNilOrNull()) services().playSound(format("%@_place", type));
}

// ---- eggs and newborns ----

bool CreatureBoardManager::canMoveCitizenFromCraftToRoost(int32_t, const CreatureCell* craftCell,
                                                          const CreatureCell* roost) const {
    return craftCell && roost && craftCell->canCollectCraft() && roost->canAddEgg();
}

void CreatureBoardManager::moveCitizenFromCraftToRoost(int32_t eggItemId, CreatureCell* craftCell, CreatureCell* roost) {
    if (!canMoveCitizenFromCraftToRoost(eggItemId, craftCell, roost)) return;
    moveCitizen(nullptr, *craftCell, roost, eggItemId);
    roost->setPoweredCount(0);
    updateBoardRatingStar();
    showNewEgg(*roost);
    services().playSound(String("warm_melody"));
}

bool CreatureBoardManager::canMoveCitizenFromRoostToHabitat(int32_t citizenItemId, const CreatureCell* roost,
                                                            const CreatureCell* habitat) const {
    return canMoveCitizenToHabitat(citizenItemId, habitat) && roost && roost->canHatchEgg();
}

void CreatureBoardManager::moveCitizenFromRoostToHabitat(int32_t citizenItemId, CreatureCell* roost, CreatureCell* habitat) {
    if (!canMoveCitizenFromRoostToHabitat(citizenItemId, roost, habitat)) return;
    Ref<BoardBase> board = BoardBase::ownBoard();
    if (!board) return;
    const int32_t citizenId = board->nextAvailableCitizenId();
    // No id left, or the id is somehow taken: nothing hatches.
    if (citizenId < 1 || board->hasCitizen(citizenId)) return;
    Ref<Dictionary> fields = Dictionary::mutableWith({{"itemId", Value(citizenItemId)},
                                                      {"citizenId", Value(citizenId)},
                                                      {"location", Value(habitat->itemId())},
                                                      {"justMorphed", Value(false)},
                                                      {"experience", appConstant("numberOfFeedingPerLevel")},
                                                      {"boardVersion", Value(board->boardVersion())}});
    Ref<Citizen> citizen = Citizen::citizenWithDictionary(fields.get());
    moveCitizen(citizen.get(), *roost, habitat, citizenItemId);
    roost->setPoweredCount(0);
    board->addCitizen(citizen);
    placeCitizen(*citizen, habitat);

    Ref<ItemBase> item = ItemBase::loadById(citizenItemId);
    InteractiveReward::instance().addReward(kRewardExperience, item ? item->experience() : 0, habitat);
    updateBoardRatingStar();
    refreshTypeToCitizensMap();
    if (item) {
        BoardServices::instance().gainItem(item.get(), 1);
        services().updateCitizenAtLevel(citizen->level(), *item);
    }
    services().showCitizenParticle(*citizen, String("placement"), 0, 1.5f);
    NotificationCenter::defaultCenter().post(String("AchievementChangedNotification"));
    services().playSound(String("egg_cracking"));
}

// ---- metamorphosis ----

bool CreatureBoardManager::canMoveCitizenFromHabitatToMetamorphosisCave(const CreatureCitizen* citizen,
                                                                        const CreatureCell* habitat,
                                                                        const CreatureCell* cave) const {
    if (!cave || !cave->canAddToMetamorphosisCave() || !isBoardCitizen(citizen) || cave->hasCitizen(citizen->citizenId()))
        return false;
    const ItemBase* caveItem = cave->itemPointer();
    if (caveItem && caveItem->isMetamorphosisCave() && !citizen->canMorph()) return false;
    return holdsHabitat(habitat) && habitat->hasCitizen(citizen->citizenId());
}

void CreatureBoardManager::moveCitizenFromHabitatToMetamorphosisCave(CreatureCitizen* citizen, CreatureCell* habitat,
                                                                     CreatureCell* cave) {
    if (!canMoveCitizenFromHabitatToMetamorphosisCave(citizen, habitat, cave)) return;
    moveCitizen(*citizen, *habitat, cave);
    placeCitizen(*citizen, cave);
    updateBoardRatingStar();
    services().playSound(String("long_vibration_string"));
}

bool CreatureBoardManager::canMoveCitizenFromMetamorphosisCaveToHabitat(const CreatureCitizen* citizen,
                                                                        const CreatureCell* cave,
                                                                        const CreatureCell* habitat) const {
    return isBoardCitizen(citizen) && cave && cave->hasCitizen(citizen->citizenId()) && cave->canCollectMetamorphosis() &&
           holdsHabitat(habitat) && habitat->hasCitizen(citizen->citizenId());
}

void CreatureBoardManager::moveCitizenFromMetamorphosisCaveToHabitat(CreatureCitizen* citizen, CreatureCell* cave,
                                                                     CreatureCell* habitat) {
    if (!canMoveCitizenFromMetamorphosisCaveToHabitat(citizen, cave, habitat)) return;
    const int32_t type = primaryTypeHeldIn(*cave);
    moveCitizen(*citizen, *cave, habitat);
    services().setSelectedCellWithCameraFocus(cave);
    cave->showEventParticle(format("%d-%d_shatter", cave->itemId(), type));
    citizen->setJustMorphed(true);
    if (Ref<ItemBase> item = citizen->item()) {
        services().completeEvolution(*item, citizen->level());
        services().updateCitizenAtLevel(citizen->level(), *item);
    }
    services().focusCameraOnPoint(habitat->point());
    placeCitizen(*citizen, habitat);
    const String scheme(citizen->level() == citizen->getMaxLevel() ? "metamorphosisB" : "metamorphosisA");
    services().showCitizenParticle(*citizen, scheme, 1.0f / 9, 2.0f);
    services().setSelectedCellWithCameraFocus(habitat);
    services().playSound(String("crystal_shattering"));
    updateBoardRatingStar();
}

bool CreatureBoardManager::canDeleteCitizenFromMetamorphosisCave(const CreatureCitizen* citizen,
                                                                 const CreatureCell* cave) const {
    const ItemBase* item = cave ? cave->itemPointer() : nullptr;
    return citizen && item && item->isMetamorphosisCave() && cave->citizens() && !cave->citizens()->isEmpty() &&
           isCitizenMorphing(citizen) && !habitatOfCitizen(citizen);
}

void CreatureBoardManager::deleteCitizenFromMetamorphosisCave(CreatureCitizen* citizen, CreatureCell* cave) {
    if (!canDeleteCitizenFromMetamorphosisCave(citizen, cave)) return;
    const int32_t type = primaryTypeHeldIn(*cave);
    moveCitizen(*citizen, *cave, nullptr);
    services().setSelectedCellWithCameraFocus(cave);
    cave->showEventParticle(format("%d-%d_shatter", cave->itemId(), type));
    citizen->setJustMorphed(true);
    updateBoardRatingStar();
}

// ---- hospital ----

bool CreatureBoardManager::canMoveCitizenFromHabitatToHospital(const CreatureCitizen* citizen, const CreatureCell* habitat,
                                                               const CreatureCell* hospital) const {
    if (!hospital || !hospital->canAddToHospital() || !isBoardCitizen(citizen) || hospital->hasCitizen(citizen->citizenId()))
        return false;
    const ItemBase* hospitalItem = hospital->itemPointer();
    if (hospitalItem && hospitalItem->isHospital() && !citizen->isExhausted()) return false;
    if (!holdsHabitat(habitat) || !habitat->hasCitizen(citizen->citizenId())) return false;
    return PurchaseManagerRoot::instance().checkIfUserCanAfford(kHealAction, appConstant("healCost").longLongValue(), 0, 0);
}

void CreatureBoardManager::moveCitizenFromHabitatToHospital(CreatureCitizen* citizen, CreatureCell* habitat,
                                                            CreatureCell* hospital) {
    if (!canMoveCitizenFromHabitatToHospital(citizen, habitat, hospital)) return;
    moveCitizen(*citizen, *habitat, hospital);
    if (UserInfoBase* player = board_detail::player())
        player->setCash(player->cash() - appConstant("healCost").longLongValue());
    placeCitizen(*citizen, hospital);
    BoardServices::instance().playSoundForAction(String("Hospital_Start"));
    services().setSelectedCellWithCameraFocus(hospital);
}

bool CreatureBoardManager::canMoveCitizenFromHospitalToHabitat(const CreatureCitizen* citizen, const CreatureCell* hospital,
                                                               const CreatureCell* habitat) const {
    return isBoardCitizen(citizen) && hospital && hospital->hasCitizen(citizen->citizenId()) &&
           hospital->canCollectHospital() && holdsHabitat(habitat) && habitat->hasCitizen(citizen->citizenId());
}

void CreatureBoardManager::moveCitizenFromHospitalToHabitat(CreatureCitizen* citizen, CreatureCell* hospital,
                                                            CreatureCell* habitat) {
    if (!canMoveCitizenFromHospitalToHabitat(citizen, hospital, habitat)) return;
    moveCitizen(*citizen, *hospital, habitat);
    citizen->setHitPoints(citizen->getMaxHP());
    services().collectFromHospital(citizen->itemId());
    placeCitizen(*citizen, habitat);
    services().playSound(String("crystal_shattering"));
    services().focusCameraOnPoint(habitat->point());
}

bool CreatureBoardManager::canDeleteCitizenFromHospital(const CreatureCitizen* citizen, const CreatureCell* hospital) const {
    const ItemBase* item = hospital ? hospital->itemPointer() : nullptr;
    return citizen && item && item->isHospital() && hospital->citizens() && !hospital->citizens()->isEmpty() &&
           isCitizenInHospital(citizen) && !habitatOfCitizen(citizen);
}

void CreatureBoardManager::deleteCitizenFromHospital(CreatureCitizen* citizen, CreatureCell* hospital) {
    if (!canDeleteCitizenFromHospital(citizen, hospital)) return;
    moveCitizen(*citizen, *hospital, nullptr);
    services().setSelectedCellWithCameraFocus(hospital);
    citizen->setHitPoints(0);
    updateBoardRatingStar();
}

// ---- storage cave ----

bool CreatureBoardManager::canMoveCitizenFromHabitatToStorageCave(const CreatureCitizen* citizen,
                                                                  const CreatureCell* habitat,
                                                                  const CreatureCell* storageCave) const {
    if (!storageCave || !storageCave->canAddToStorageCave()) {
        const ItemBase* caveItem = storageCave ? storageCave->itemPointer() : nullptr;
        if (!storageCave) {
            services().showFailureOverlay(items_detail::localized("S_STORAGE_CAVE_NOT_EXIST"),
                                          items_detail::localized("S_GO_TO_MARKET"), format("showMarket:%d", 3));
        } else if (storageCave->isBeingBuilt()) {
            services().showFailureOverlay(items_detail::localized("S_STORAGE_CAVE_UNDER_CONSTRUCTION"), String(), String());
        } else if (caveItem && static_cast<int64_t>(storageCave->citizens() ? storageCave->citizens()->count() : 0) >=
                                   caveItem->population()) {
            services().showFailureOverlay(items_detail::localized("S_STORAGE_CAVE_LIMIT_REACHED"), String(), String());
        }
        return false;
    }
    Ref<CreatureBoard> board = currentCreatureBoard();
    if (!citizen || !board || board->findStoredCitizen(citizen->citizenId()) || storageCave->hasCitizen(citizen->citizenId()))
        return false;
    return holdsHabitat(habitat) && habitat->hasCitizen(citizen->citizenId());
}

void CreatureBoardManager::moveCitizenFromHabitatToStorageCave(CreatureCitizen* citizen, CreatureCell* habitat,
                                                               CreatureCell* storageCave) {
    if (!canMoveCitizenFromHabitatToStorageCave(citizen, habitat, storageCave)) return;
    Ref<CreatureBoard> board = currentCreatureBoard();
    const int32_t now = moveNow();
    Ref<StoreCitizenChangeEvent> event = make<StoreCitizenChangeEvent>();
    event->time = now;
    event->citizenItemId = citizen->itemId();
    event->citizenId = citizen->citizenId();
    board_detail::context().addChangeEvent(*event);

    recordIncomeFromCell(habitat, now);
    habitat->removeCitizen(citizen->citizenId(), true);
    storageCave->addCitizen(citizen->citizenId());
    Ref<CreatureCitizen> kept(citizen);
    board->removeCitizen(citizen->citizenId());
    board->storedCitizens()->setObject(Value(kept), Value(decimalKey(citizen->citizenId())));
    citizen->setLocation(0);
    placeCitizen(*citizen, storageCave);
    updateBoardRatingStar();
    refreshTypeToCitizensMap();
    BoardServices::instance().playSoundForAction(String("putDragonInStable"));
    storageCave->showEventParticle(String("storeCitizen"));
}

bool CreatureBoardManager::canMoveCitizenFromStorageCaveToHabitat(const CreatureCitizen* citizen,
                                                                  const CreatureCell* storageCave,
                                                                  const CreatureCell* habitat) const {
    Ref<CreatureBoard> board = currentCreatureBoard();
    if (!citizen || !board || !board->findStoredCitizen(citizen->citizenId()) || board->hasCitizen(citizen->citizenId()))
        return false;
    if (!storageCave || !storageCave->hasCitizen(citizen->citizenId())) return false;
    return holdsHabitat(habitat) && !habitat->hasCitizen(citizen->citizenId()) &&
           canMoveCitizenToHabitat(citizen->itemId(), habitat);
}

void CreatureBoardManager::moveCitizenFromStorageCaveToHabitat(CreatureCitizen* citizen, CreatureCell* storageCave,
                                                               CreatureCell* habitat) {
    if (!canMoveCitizenFromStorageCaveToHabitat(citizen, storageCave, habitat)) return;
    Ref<CreatureBoard> board = currentCreatureBoard();
    const int32_t now = moveNow();
    Ref<UnstoreCitizenChangeEvent> event = make<UnstoreCitizenChangeEvent>();
    event->time = now;
    event->citizenItemId = citizen->itemId();
    event->citizenId = citizen->citizenId();
    event->newX = habitat->x();
    event->newZ = habitat->z();
    event->newItemId = habitat->itemId();
    board_detail::context().addChangeEvent(*event);

    recordIncomeFromCell(habitat, now);
    habitat->addCitizen(citizen->citizenId());
    storageCave->removeCitizen(citizen->citizenId(), true);
    Ref<CreatureCitizen> kept(citizen);
    board->addCitizen(kept);
    board->storedCitizens()->removeObjectForKey(decimalKey(citizen->citizenId()));
    services().setSelectedCellWithCameraFocus(habitat);
    citizen->setLocationToHabitat(habitat);
    placeCitizen(*citizen, habitat);
    BoardServices::instance().playSoundForAction(String("putDragonInStable"));
    updateBoardRatingStar();
    refreshTypeToCitizensMap();
}

// ---- the area expansions may cover ----

void CreatureBoardManager::widenByNextExpansions(BoardBase& board, const std::function<void(const Expansion&)>& widen) const {
    if (Ref<Array> next = board.nextExpansions())
        for (const Value& expansion : *next)
            if (auto* block = expansion.ptr<Expansion>()) widen(*block);
}

// ---- taps on expansions ----

bool CreatureBoardManager::gameScreenAnswers(const char* query) {
    static const String name("GameViewController");
    Ref<Object> gameScreen = CallCenter::currentInstanceOfViewController(name);
    return gameScreen && performSelector(gameScreen.get(), query).boolValue();
}

bool CreatureBoardManager::fertilizeExpansion(int64_t expansionId) {
    if (!BoardManagerBase::fertilizeExpansion(expansionId)) return false;
    services().playSound(String("glistening_gemstone"));
    return true;
}

bool CreatureBoardManager::expandIfNeeded(const Point& screenPoint) {
    if (!board_detail::context().isCurrentBoardHome()) return false;
    Ref<CreatureBoard> board = cast<CreatureBoard>(BoardBase::currentBoard());
    if (!board) return false;
    const bool selecting = gameScreenAnswers("selectExpansionMode");
    if (!selecting) {
        Ref<ProceduralLand> land = board->proceduralLand();
        if (land && (land->tappedOnExpansionArrows(screenPoint) || land->tappedOnExpansionOverlay(screenPoint))) {
            board->completeOrExpandOnBoardExpansions();
            return true;
        }
    }
    if (!selecting && !board->incompleteUserExpansion()) return false;
    if (!canEnterExpandIfNeeded_) return false;
    // One purchase or finishing dialog per tap burst.
    canEnterExpandIfNeeded_ = false;
    RunLoop::main().perform(this, [this] { openExpandIfNeeded(); }, 2.0);
    return BoardManagerBase::expandIfNeeded(screenPoint);
}
