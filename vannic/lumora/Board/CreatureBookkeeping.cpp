// The genre board manager's small services: the cells outside the board, citizens by
// creature type, part and breeding checks, material limits by storage type, collection
// quests, food, the worlds the player has unlocked, the ice-age egg going to storage, buying
// items for favor, and the genre's additions to making and adding cells.

#include <cstdint>
#include <utility>
#include <vector>

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/BoardSupport.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Store/PurchaseManager.h"
#include "vannic/lumora/Board/CreatureBoard.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Board/CreatureBoardServices.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/BoardObjects/CreatureBuildingDriveStar.h"
#include "vannic/lumora/Citizens/CreatureCitizen.h"
#include "vannic/lumora/Items/CreatureItem.h"

using board_detail::appConstant;
using board_detail::decimalKey;

namespace {
constexpr int32_t kIceAgeEggItemId = 2007;
constexpr int32_t kFavorCurrency = 1;

// A member of a record that may be a dictionary or a model object.
Value memberOf(const Value& record, std::string_view key) {
    if (const auto* dictionary = record.ptr<Dictionary>()) return dictionary->objectForKey(key);
    if (const Object* object = record.object()) return valueForKey(*object, key);
    return {};
}
}  // namespace

CreatureBoardManager::CreatureBoardManager() : typeToCitizensMap_(Dictionary::mutableDictionary()) {}

// ---- indexes ----

void CreatureBoardManager::refreshOutsideBoardCells() {
    Ref<CreatureBoard> board = cast<CreatureBoard>(BoardBase::currentBoard());
    if (!board) return;
    board->outsideBoardCells()->removeAllObjects();
    for (const Ref<CellBase>& cell : board->cells())
        if (!insideCurrentBoard(cell->center())) board->outsideBoardCells()->addObject(Value(cell));
}

void CreatureBoardManager::refreshTypeToCitizensMap() {
    typeToCitizensMap_->removeAllObjects();
    Ref<CreatureBoard> board = cast<CreatureBoard>(BoardBase::currentBoard());
    if (!board) return;
    Ref<Dictionary> citizens = board->allCitizens();
    for (const Dictionary::Entry& entry : *citizens) {
        auto* citizen = entry.value.ptr<CitizenBase>();
        Ref<CreatureItem> kind = citizen ? cast<CreatureItem>(citizen->item()) : Ref<CreatureItem>();
        if (!kind || !kind->types()) continue;
        for (const Value& type : *kind->types()) {
            const String name = type.stringValue();
            Ref<Array> list = typeToCitizensMap_->arrayForKey(name);
            if (!list) {
                list = Array::mutableArray();
                typeToCitizensMap_->setObject(Value(list), Value(name));
            }
            list->addObject(entry.value);
        }
    }
}

bool CreatureBoardManager::hasCitizenForPart(const Dictionary* requirement) const {
    if (!requirement) return false;
    const Value type = requirement->objectForKey("citizenType");
    if (!type.isNilOrNull()) {
        Ref<Array> citizens = typeToCitizensMap_->arrayForKey(type.stringValue());
        return citizens && !citizens->isEmpty();
    }
    Ref<CreatureItem> item = cast<CreatureItem>(ItemBase::loadById(requirement->intForKey("itemId")));
    if (!item) return false;
    if (!item->types() || item->types()->isEmpty()) return true;
    Ref<Array> citizens = typeToCitizensMap_->arrayForKey(item->types()->firstObject().stringValue());
    if (!citizens) return false;
    for (const Value& citizen : *citizens)
        if (auto* creature = citizen.ptr<CitizenBase>(); creature && creature->itemId() == item->id()) return true;
    return false;
}

bool CreatureBoardManager::isBreedable(const CreatureCitizen* citizen) const { return citizen && citizen->isInBoard(); }

bool CreatureBoardManager::canBreedWithParent1(int64_t parent1, int64_t parent2) const {
    Ref<BoardBase> board = BoardBase::currentBoard();
    if (!board) return false;
    auto first = cast<CreatureCitizen>(board->findCitizen(static_cast<int32_t>(parent1)));
    auto second = cast<CreatureCitizen>(board->findCitizen(static_cast<int32_t>(parent2)));
    return isBreedable(first.get()) && isBreedable(second.get());
}

// ---- limits and lookups ----

int64_t CreatureBoardManager::getMaterialLimit(const ItemBase* item) const {
    if (!item) return appConstant("materialLimit").intValue();
    if (item->maxAllowed() > 0) return item->maxAllowed();
    const int32_t storageType = getStorageType(item->id());
    if (storageType < 1) return appConstant("materialLimit").intValue();
    int64_t limit = 0;
    if (Ref<BoardBase> board = BoardBase::ownBoard())
        for (const Ref<CellBase>& cell : board->cells())
            if (const auto* building = dynamic_cast<const CreatureItem*>(cell->itemPointer()))
                if (const int32_t room = building->getStorageLimit(storageType); room > 0) limit += room;
    return limit;
}

int32_t CreatureBoardManager::getStorageType(int64_t itemId) const {
    Ref<Dictionary> map = appConstant("storageTypeMap").as<Dictionary>();
    return map ? map->intForKey(decimalKey(itemId)) : 0;
}

bool CreatureBoardManager::isCollectionQuestPart(const ItemBase* item) const {
    Ref<Array> quests = appConstant("collectionQuests").as<Array>();
    Ref<Dictionary> all = board_detail::context().quests();
    if (!item || !quests || quests->isEmpty() || !all) return false;
    const Value quest = all->objectForKey(decimalKey(quests->lastObject().intValue()));
    const Value tasks = memberOf(quest, "tasks");
    const auto* taskList = tasks.ptr<Dictionary>();
    if (!taskList) return false;
    for (const Dictionary::Entry& task : *taskList) {
        const Value criteria = memberOf(task.value, "criteria");
        const auto* list = criteria.ptr<Array>();
        if (!list) continue;
        for (const Value& criterion : *list)
            if (memberOf(criterion, "itemId").intValue() == item->id()) return true;
    }
    return false;
}

// ---- food and worlds ----

void CreatureBoardManager::consumeFood(int32_t amount) {
    if (UserInfoBase* player = board_detail::player()) player->setFood(player->food() - amount);
}

Ref<Array> CreatureBoardManager::getUnlockedBoards() const {
    UserInfoBase* player = board_detail::player();
    Ref<Dictionary> saved = player ? player->savedState() : Ref<Dictionary>();
    Ref<Array> boards = saved ? saved->arrayForKey("unlockedBoards") : Ref<Array>();
    return boards ? boards : Array::array();
}

void CreatureBoardManager::addUnlockedBoard(int64_t boardVersion) {
    UserInfoBase* player = board_detail::player();
    if (!player) return;
    Ref<Dictionary> saved = player->savedState();
    if (!saved) {
        saved = Dictionary::mutableDictionary();
        player->setSavedState(saved);
    }
    Ref<Array> existing = saved->arrayForKey("unlockedBoards");
    Ref<Array> boards = existing ? existing->mutableCopy() : Array::mutableArray();
    boards->addObject(Value(format("%d", static_cast<int32_t>(boardVersion))));
    saved->setObject(Value(boards), Value("unlockedBoards"));
    Ref<UnlockedBoardChangeEvent> event = make<UnlockedBoardChangeEvent>();
    event->boardVersion = static_cast<int32_t>(boardVersion);
    event->itemId = kIceAgeEggItemId;
    board_detail::context().addChangeEvent(*event);
}

bool CreatureBoardManager::storeVurIraEgg(int64_t eggItemId, CreatureCell* breedingCave) {
    if (!breedingCave) return false;
    const int32_t now = board_detail::context().now();
    Ref<StoreVurIraEggToStorageChangeEvent> event = make<StoreVurIraEggToStorageChangeEvent>();
    event->time = now;
    event->eggItemId = static_cast<int32_t>(eggItemId);
    event->x = breedingCave->x();
    event->z = breedingCave->z();
    event->itemId = breedingCave->itemId();
    board_detail::context().addChangeEvent(*event);

    storeItem(breedingCave->secondaryItemId(), 1);
    breedingCave->setSecondaryItemId(0);
    breedingCave->setStartTime(0);
    breedingCave->setState(0);
    breedingCave->setFlags(0);
    breedingCave->setIsBoostedBreed(false);

    std::vector<std::pair<Ref<CreatureCitizen>, Ref<CreatureCell>>> parents;
    Ref<BoardBase> board = BoardBase::currentBoard();
    if (board && breedingCave->citizens()) {
        for (const Value& id : *breedingCave->citizens()) {
            auto parent = cast<CreatureCitizen>(board->findCitizen(id.intValue()));
            if (!parent) continue;
            Ref<CreatureCell> home = habitatOfCitizen(parent.get());
            parent->setLocationToHabitat(home.get());
            recordIncomeFromCell(home.get(), now);
            parents.emplace_back(parent, home);
        }
    }
    breedingCave->removeAllCitizens();
    for (auto& [parent, home] : parents) CreatureBoardServices::instance().initializeGraphicsPathForCitizen(*parent, home.get());
    return true;
}

bool CreatureBoardManager::buyItemWithFavor(int32_t itemId, int64_t quantity, int64_t favorEventType) {
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    if (!item || quantity < 1 || item->favorCost() < 0) return false;
    if (item->favorCost() > 0 && quantity > INT64_MAX / item->favorCost()) return false;
    // What is charged is what the check covers: every piece at the favor price.
    const int64_t total = quantity * item->favorCost();
    if (!PurchaseManagerRoot::instance().checkIfUserCanAfford(static_cast<int32_t>(favorEventType), total, kFavorCurrency,
                                                              item->id(), quantity))
        return false;
    if (!storeItem(item->id(), quantity, false)) return false;
    Ref<BuyItemWithFavorEventTypeChangeEvent> event = make<BuyItemWithFavorEventTypeChangeEvent>();
    event->time = board_detail::context().now();
    event->itemId = item->id();
    event->quantity = quantity;
    event->favorEventType = static_cast<int32_t>(favorEventType);
    board_detail::context().addChangeEvent(*event);
    if (UserInfoBase* player = board_detail::player()) player->adjustFavorAmount(total);
    BoardServices::instance().gainItem(item.get(), quantity);
    BoardServices::instance().playSoundForAction(String("buyItemWithFavor"));
    return true;
}

// ---- making and adding cells ----

Ref<CellBase> CreatureBoardManager::cellWithX(int32_t x, int32_t z, int32_t itemId, int32_t startTime) const {
    Ref<CellBase> cell = BoardManagerBase::cellWithX(x, z, itemId, startTime);
    const ItemBase* item = cell ? cell->itemPointer() : nullptr;
    if (item && item->isArenaBuilding()) cell->setStartTime(0);
    return cell;
}

Ref<CellBase> CreatureBoardManager::addCellWithPoint(const Vertex& point, int32_t itemId, bool isReward,
                                                     ChangeEvent& event) {
    Ref<CellBase> cell = BoardManagerBase::addCellWithPoint(point, itemId, isReward, event);
    if (Ref<CreatureBoard> board = cast<CreatureBoard>(BoardBase::ownBoard()); cell && board) board->mapCell(cell);
    return cell;
}

Ref<CellBase> CreatureBoardManager::addExpansionCell(const Ref<Array>& entry, const Expansion& expansion,
                                                     std::vector<Ref<CellBase>>& expansionCells, int32_t time,
                                                     bool checkBounds) {
    Ref<CellBase> cell = BoardManagerBase::addExpansionCell(entry, expansion, expansionCells, time, checkBounds);
    if (Ref<CreatureBoard> board = cast<CreatureBoard>(BoardBase::ownBoard()); cell && board) board->mapCell(cell);
    return cell;
}

int32_t CreatureBoardManager::habitatPriority(const CreatureCitizen* citizen) const {
    Ref<CreatureCell> cell = locationOfCitizen(citizen);
    auto* view = cell ? dynamic_cast<CreatureBuildingDriveStar*>(cell->associatedView().get()) : nullptr;
    return view ? view->billboardPriority() : 0;
}
