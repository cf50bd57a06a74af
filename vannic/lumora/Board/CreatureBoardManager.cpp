#include "vannic/lumora/Board/CreatureBoardManager.h"

#include <algorithm>
#include <cmath>

#include "base/PAL/AppConstants.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardSupport.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Items/ItemsSupport.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/lumora/Board/CreatureBoard.h"
#include "vannic/lumora/Board/CreatureBoardServices.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/Citizens/CreatureCitizen.h"
#include "vannic/lumora/Items/CreatureItem.h"

using board_detail::appConstant;
using board_detail::decimalKey;

BEGIN_METHODS(CreatureBoardManager)
METHOD("receiveChildIdResponse:", &CreatureBoardManager::receiveChildIdResponse)
METHOD("harvestHabitatCell:", &CreatureBoardManager::harvestHabitatCell)
METHOD("tradeEgg:", &CreatureBoardManager::tradeEgg)
METHOD("sellCitizen:", &CreatureBoardManager::sellCitizen)
END_METHODS

namespace {
Ref<BoardBase> ownBoard() { return BoardBase::ownBoard(); }

// Every cell of the own board, in board order, as the genre's cell.
template <class Visit>
void forEachCell(Visit&& visit) {
    Ref<BoardBase> board = ownBoard();
    if (!board) return;
    for (const Ref<CellBase>& cell : board->cells())
        if (auto* creatureCell = dynamic_cast<CreatureCell*>(cell.get()); creatureCell && !visit(*creatureCell)) return;
}

template <class Test>
Ref<CreatureCell> firstCell(Test&& test) {
    Ref<CreatureCell> found;
    forEachCell([&](CreatureCell& cell) {
        if (!test(cell)) return true;
        found = Ref<CreatureCell>(&cell);
        return false;
    });
    return found;
}

template <class Test>
int32_t countCells(Test&& test) {
    int32_t count = 0;
    forEachCell([&](CreatureCell& cell) {
        if (test(cell)) ++count;
        return true;
    });
    return count;
}

bool itemIs(const CreatureCell& cell, bool (ItemBase::*kind)() const) {
    const ItemBase* item = cell.itemPointer();
    return item && (item->*kind)();
}

int32_t metamorphosisStage(const CreatureCell& cell) {
    const auto* item = dynamic_cast<const CreatureItem*>(cell.itemPointer());
    return item ? item->metamorphosisStage() : 0;
}

bool sharesType(const Array* wanted, const ItemBase* item) {
    const auto* creatureItem = dynamic_cast<const CreatureItem*>(item);
    if (!wanted || !creatureItem || !creatureItem->types()) return false;
    for (const Value& type : *wanted)
        if (creatureItem->types()->containsObject(type)) return true;
    return false;
}

int32_t roundedDown(double amount) {
    return static_cast<int32_t>(std::clamp(std::floor(amount), static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX)));
}
}  // namespace

// ---- citizens ----

bool CreatureBoardManager::isCitizenHome(int32_t citizenId) const {
    Ref<BoardBase> board = ownBoard();
    auto citizen = board ? cast<CreatureCitizen>(board->findCitizen(citizenId)) : Ref<CreatureCitizen>();
    return citizen && citizen->isHome();
}

Ref<CreatureCell> CreatureBoardManager::habitatOfCitizen(const CreatureCitizen* citizen) const {
    if (!citizen) return {};
    if (appConstant("userCitizenEnabled").boolValue()) {
        Ref<CreatureBoard> board = cast<CreatureBoard>(ownBoard());
        return board ? board->cellById(citizen->homeCellId()) : Ref<CreatureCell>();
    }
    return firstCell([id = citizen->citizenId()](const CreatureCell& cell) {
        return itemIs(cell, &ItemBase::isHabitat) && cell.isCurrentCell(id);
    });
}

Ref<CreatureCell> CreatureBoardManager::locationOfCitizen(const CreatureCitizen* citizen) const {
    if (!citizen) return {};
    if (citizen->isHome()) return habitatOfCitizen(citizen);
    return firstCell([id = citizen->citizenId()](const CreatureCell& cell) {
        const ItemBase* item = cell.itemPointer();
        return item && !item->isHabitat() && cell.isCurrentCell(id);
    });
}

void CreatureBoardManager::updateCitizenLocations() {
    Ref<BoardBase> board = BoardBase::currentBoard();
    if (!board) return;
    for (const Ref<CellBase>& cell : board->cells()) {
        auto* creatureCell = dynamic_cast<CreatureCell*>(cell.get());
        const ItemBase* item = cell->itemPointer();
        if (!creatureCell || !item || item->isStorageCave() || !creatureCell->citizens()) continue;
        for (const Value& id : *creatureCell->citizens()) {
            auto citizen = cast<CreatureCitizen>(board->findCitizen(id.intValue()));
            if (!citizen) continue;
            // A citizen listed in a habitat keeps where it went.
            if (citizen->location() == 0 || (citizen->location() != cell->itemId() && !item->isHabitat()))
                citizen->setLocation(cell->itemId());
        }
    }
}

// The building the citizen is at; lent, the game data keep it.
static const ItemBase* locationOf(const CreatureCitizen* citizen) {
    return citizen ? ItemBase::definitionById(citizen->location()) : nullptr;
}

static bool locatedIn(const CreatureCitizen* citizen, bool (ItemBase::*kind)() const) {
    const ItemBase* where = locationOf(citizen);
    return where && (where->*kind)();
}

// The current board when it is the game's (asked per comparison while sorting: no cast of a copy).
static const CreatureBoard* currentCreatureBoard(const Ref<Object>& current) {
    return current && current->isKindOfClass(CreatureBoard::staticClassInfo()) ? static_cast<const CreatureBoard*>(current.get())
                                                                              : nullptr;
}

bool CreatureBoardManager::isCitizenAvailable(const CreatureCitizen* citizen) const {
    return areCitizensAvailable(citizen, nullptr).first;
}

std::pair<bool, bool> CreatureBoardManager::areCitizensAvailable(const CreatureCitizen* first, const CreatureCitizen* second) const {
    const auto away = [](const CreatureCitizen* citizen) {
        const ItemBase* where = locationOf(citizen);
        return where && (where->isMetamorphosisCave() || where->isBreedingCave() || where->isAdventureBuilding() || where->isHospital());
    };
    const bool firstAway = first && away(first);
    // Two citizens at one place are both away or neither.
    const bool secondAway = second && (first && first->location() == second->location() ? firstAway : away(second));
    std::pair<bool, bool> available{!(first && (first->isExhausted() || firstAway)), !(second && (second->isExhausted() || secondAway))};
    if (!(first && available.first) && !(second && available.second)) return available;
    // The board is looked up once for both.
    const Ref<Object> current = board_detail::context().currentBoard();
    if (const CreatureBoard* board = currentCreatureBoard(current)) {
        if (first && available.first) available.first = !board->findStoredCitizen(first->citizenId());
        if (second && available.second) available.second = !board->findStoredCitizen(second->citizenId());
    }
    return available;
}

bool CreatureBoardManager::isCitizenMorphing(const CreatureCitizen* citizen) const {
    return locatedIn(citizen, &ItemBase::isMetamorphosisCave);
}

bool CreatureBoardManager::isCitizenBreeding(const CreatureCitizen* citizen) const {
    return locatedIn(citizen, &ItemBase::isBreedingCave);
}

bool CreatureBoardManager::isCitizenAdventuring(const CreatureCitizen* citizen) const {
    return locatedIn(citizen, &ItemBase::isAdventureBuilding);
}

bool CreatureBoardManager::isCitizenInHospital(const CreatureCitizen* citizen) const {
    return locatedIn(citizen, &ItemBase::isHospital);
}

bool CreatureBoardManager::isCitizenExhausted(const CreatureCitizen* citizen) const {
    return citizen && citizen->isExhausted();
}

bool CreatureBoardManager::isCitizenInStorage(const CreatureCitizen* citizen) const {
    if (!citizen) return false;
    const Ref<Object> current = board_detail::context().currentBoard();
    const CreatureBoard* board = currentCreatureBoard(current);
    return board && board->findStoredCitizen(citizen->citizenId());
}

// ---- moves ----

void CreatureBoardManager::moveCitizen(CreatureCitizen* citizen, CreatureCell& from, CreatureCell* to,
                                       int32_t citizenItemId) {
    GameContextBase& context = board_detail::context();
    const int32_t now = context.now();
    Ref<MoveCitizenFromCellToCellChangeEvent> event = make<MoveCitizenFromCellToCellChangeEvent>();
    event->time = now;
    event->x = from.x();
    event->z = from.z();
    event->itemId = from.itemId();
    event->citizenItemId = citizenItemId;
    event->citizenId = citizen ? citizen->citizenId() : 0;
    event->newX = to ? to->x() : 0;
    event->newZ = to ? to->z() : 0;
    event->newItemId = to ? to->itemId() : 0;
    if (citizen) event->name = citizen->name();
    context.addChangeEvent(*event);

    const bool toHabitat = to && itemIs(*to, &ItemBase::isHabitat);
    if (itemIs(from, &ItemBase::isHabitat)) {
        recordIncomeFromCell(&from, now);
        // A citizen off to a cave or the hospital keeps this habitat as its home.
        from.removeCitizen(citizen ? citizen->citizenId() : 0, toHabitat);
    } else {
        from.removeAllCitizens();
        from.setSecondaryItemId(0);
        from.setStartTime(0);
        from.setFlags(0);
    }
    if (to && toHabitat) {
        recordIncomeFromCell(to, now);
        if (citizen) citizen->setHomeCellId(to->cellId());
    } else if (to) {
        to->setStartTime(now);
        to->setFlags(0);
        to->setSecondaryItemId(citizenItemId);
    }
    if (citizen) {
        citizen->setLocation(to ? to->itemId() : 0);
        citizen->setCurrentCellId(to ? to->cellId() : 0);
        if (to) to->addCitizen(citizen->citizenId());
    }
}

bool CreatureBoardManager::canMoveCitizenToHabitat(int32_t citizenItemId, const CreatureCell* habitat) const {
    if (!habitat || !habitat->canMoveToHabitat()) return false;
    Ref<BoardBase> current = BoardBase::currentBoard();
    if (!current || !current->isOnBoard(habitat->point(), habitat->itemPointer())) return false;
    const auto* habitatItem = dynamic_cast<const CreatureItem*>(habitat->itemPointer());
    if (habitatItem && habitatItem->types() && habitatItem->types()->containsObject("all")) return true;
    Ref<ItemBase> creature = ItemBase::loadById(citizenItemId);
    const auto* creatureItem = dynamic_cast<const CreatureItem*>(creature.get());
    return creatureItem && sharesType(creatureItem->types().get(), habitatItem);
}

void CreatureBoardManager::moveCitizenFromHabitatToHabitat(CreatureCitizen* citizen, CreatureCell* habitat) {
    if (!citizen || !canMoveCitizenToHabitat(citizen->itemId(), habitat)) return;
    Ref<CreatureCell> from = habitatOfCitizen(citizen);
    if (!from) return;
    moveCitizen(citizen, *from, habitat, citizen->itemId());
    CreatureBoardServices::instance().initializeGraphicsPathForCitizen(*citizen, habitat);
    moveCitizenToHabitatSound(*habitat);
}

bool CreatureBoardManager::canMoveEgg(int32_t, const CreatureCell* breedingCave, const CreatureCell* roost) const {
    return breedingCave && roost && breedingCave->canCollectBreeding() && roost->canAddEgg();
}

bool CreatureBoardManager::moveEgg(int32_t eggItemId, CreatureCell* breedingCave, CreatureCell* roost) {
    if (!canMoveEgg(eggItemId, breedingCave, roost)) return false;
    Ref<BoardBase> board = ownBoard();
    Ref<Array> parents = breedingCave->citizens() ? breedingCave->citizens()->copy() : Array::array();
    for (const Value& id : *parents) {
        auto parent = board ? cast<CreatureCitizen>(board->findCitizen(id.intValue())) : Ref<CreatureCitizen>();
        if (!parent) continue;
        Ref<CreatureCell> home = habitatOfCitizen(parent.get());
        recordIncomeFromCell(home.get(), board_detail::context().now());
        parent->setLocationToHabitat(home.get());
        CreatureBoardServices::instance().initializeGraphicsPathForCitizen(*parent, home.get());
    }
    moveCitizen(nullptr, *breedingCave, roost, eggItemId);
    roost->setPoweredCount(0);
    updateBoardRatingStar();
    if (Ref<ItemBase> egg = ItemBase::loadById(eggItemId)) CreatureBoardServices::instance().finishCrossbreeding(*egg);
    breedingCave->showEventParticle(String("collectBaby"));
    Vertex aboveRoost;
    aboveRoost.x = 1;
    aboveRoost.z = 1;
    roost->showEventParticle(String("newEgg"), aboveRoost, 101);
    CreatureBoardServices::instance().playSound(String("warm_melody"));
    breedingCave->setIsBoostedBreed(false);
    return true;
}

double CreatureBoardManager::incomeRateWithItem(const ItemBase* item, int32_t level) const {
    const auto* creatureItem = dynamic_cast<const CreatureItem*>(item);
    if (!creatureItem || !creatureItem->hasCreature()) return 0;
    double base = static_cast<double>(creatureItem->income());
    if (creatureItem->isFavorProducingItem())
        base = creatureItem->info() ? creatureItem->info()->doubleForKey("favor_income") : 0;
    const auto* constants = dynamic_cast<const CreatureGameConstants*>(board_detail::context().appConstants().get());
    Ref<Dictionary> schedules = constants ? constants->citizenIncomeSchedules() : Ref<Dictionary>();
    Ref<Dictionary> schedule;
    if (schedules) {
        const Value scheduleId = creatureItem->creatureField("incomeScheduleIdString");
        if (!scheduleId.isNilOrNull()) schedule = schedules->dictionaryForKey(scheduleId.stringValue());
        if (!schedule) schedule = schedules->dictionaryForKey("1");
    }
    bool found = false;
    const double factor = schedule ? schedule->doubleForKey(decimalKey(level), &found) : 0;
    return found ? base * factor : base * level * 0.25;
}

// ---- habitat income ----

int32_t CreatureBoardManager::incomeFromCell(const CreatureCell* cell) const {
    return incomeFromCell(cell, board_detail::context().nowInMilliseconds());
}

int32_t CreatureBoardManager::incomeFromCell(const CreatureCell* cell, int64_t nowInMilliseconds) const {
    return incomeFromCell(cell, nowInMilliseconds, 0);
}

int32_t CreatureBoardManager::incomeFromCell(const CreatureCell* cell, int64_t nowInMilliseconds,
                                             int32_t threshold) const {
    if (!cell || !cell->storedIncome()) return 0;
    const Dictionary& stored = *cell->storedIncome();
    double income = stored.doubleForKey("amount");
    const int64_t since = stored.intForKey("time");
    if (!cell->citizens() || cell->citizens()->isEmpty() || since == 0) return roundedDown(income);
    const float multiplier = itemSpecificIncomeStorageIncreaseWithItemId(cell->itemId()).income;
    // A booking stamped ahead of this clock has earned nothing yet.
    const int64_t elapsed = std::max<int64_t>(0, nowInMilliseconds - since * 1000);
    Ref<BoardBase> board = ownBoard();
    const auto* constants = dynamic_cast<const AppConstants*>(board_detail::context().appConstants().get());
    const int32_t defaultMaturity = constants ? constants->defaultMaturityTime() : 0;
    const bool perCitizenCells = constants && constants->userCitizenEnabled();
    // Citizens of one habitat are mostly of one kind and level: the last rate serves again.
    const ItemBase* lastKind = nullptr;
    int32_t lastLevel = 0;
    double rate = 0;
    for (const Value& id : *cell->citizens()) {
        auto* citizen = board ? dynamic_cast<CreatureCitizen*>(board->findCitizen(id.intValue()).get()) : nullptr;
        if (!citizen || !citizen->isHome(perCitizenCells)) continue;
        Ref<ItemBase> kindRef = citizen->item();
        const ItemBase* kind = kindRef.get();
        const int32_t maturity = kind && kind->maturity() != 0 ? kind->maturity() : defaultMaturity;
        if (maturity == 0) continue;
        const int32_t level = citizen->level();
        if (!lastKind || kind != lastKind || level != lastLevel) {
            rate = incomeRateWithItem(kind, level);
            lastKind = kind;
            lastLevel = level;
        }
        income += multiplier * (static_cast<double>(elapsed) * (rate / maturity) / 1000.0);
        if (threshold != 0 && income > threshold) break;
    }
    if (items_detail::isUserInTutorial()) income += tutorialIncrease();
    return roundedDown(std::min(income, static_cast<double>(storageForCell(cell))));
}

void CreatureBoardManager::recordIncomeFromCell(CreatureCell* cell, int32_t now) {
    if (!cell || !cell->storedIncome()) return;
    const int32_t income = incomeFromCell(cell, static_cast<int64_t>(now) * 1000);
    Dictionary& stored = *cell->storedIncome();
    const int32_t time = partialCollectStartTimeFromCell(*cell, income - stored.intForKey("amount"), now);
    stored.setObject(Value(income), Value("amount"));
    stored.setObject(Value(time), Value("time"));
}

int64_t CreatureBoardManager::collectIncomeFromCell(CreatureCell* cell, int64_t nowInMilliseconds) {
    Ref<ItemBase> item = cell ? ItemBase::loadById(cell->itemId()) : Ref<ItemBase>();
    if (!item) return 0;
    const auto now = static_cast<int32_t>(std::floor(nowInMilliseconds / 1000.0));
    if (!item->isHabitat()) return BoardManagerBase::collectIncomeFromCell(*cell, now);
    if (!cell->storedIncome()) return 0;
    int64_t amount = incomeFromCell(cell);
    const auto* creatureItem = dynamic_cast<const CreatureItem*>(item.get());
    if (creatureItem && creatureItem->getPartForHabitat() >= 1)
        if (Ref<ItemBase> part = ItemBase::loadById(creatureItem->getPartForHabitat()))
            amount = quantityWithMaterialLimit(amount, part.get());
    if (amount < 1) return 0;
    Dictionary& stored = *cell->storedIncome();
    const int32_t time =
        partialCollectStartTimeFromCell(*cell, static_cast<int32_t>(amount - stored.intForKey("amount")), now);
    stored.setObject(Value(0), Value("amount"));
    stored.setObject(Value(time), Value("time"));
    return amount;
}

int32_t CreatureBoardManager::tutorialIncrease() const { return appConstant("tutorialCollectionIncrease").intValue(); }

// ---- storage and increasers ----

int32_t CreatureBoardManager::storageForItem(const ItemBase* item) const {
    if (!item) return 0;
    return static_cast<int32_t>(itemSpecificIncomeStorageIncreaseWithItemId(item->id()).storage *
                                static_cast<float>(item->income()));
}

int32_t CreatureBoardManager::storageForCell(const CreatureCell* cell) const {
    Ref<ItemBase> item = cell ? cell->item() : Ref<ItemBase>();
    if (!item) return 0;
    Ref<ItemBase> sized = cell->isBeingUpgraded() ? item->baseItem() : item;
    const double base = sized ? static_cast<double>(sized->income()) : 0;
    return static_cast<int32_t>(base * itemSpecificIncomeStorageIncreaseWithItemId(cell->itemId()).storage);
}

bool CreatureBoardManager::isHabitatCapacityBoosted(const ItemBase* item) const {
    return item && itemSpecificIncomeStorageIncreaseWithItemId(item->id()).storage > 1.0f;
}

bool CreatureBoardManager::isHabitatIncomeBoosted(const ItemBase* item) const {
    return item && itemSpecificIncomeStorageIncreaseWithItemId(item->id()).income > 1.0f;
}

IncomeStorageMultipliers CreatureBoardManager::itemSpecificIncomeStorageIncreaseWithItemId(int32_t itemId) const {
    instantiateIncomeStorageIncreasers();
    auto found = multipliers_.find(ItemBase::unrotatedItemIdForItemId(itemId));
    return found != multipliers_.end() ? found->second : IncomeStorageMultipliers{};
}

void CreatureBoardManager::instantiateIncomeStorageIncreasers() const {
    if (increasers_) return;
    increasers_ = appConstant("itemSpecificIncomeStorageIncreasers").as<Dictionary>();
    if (!increasers_) increasers_ = Dictionary::dictionary();
    scanIncomeStorageIncreasers();
}

void CreatureBoardManager::setItemSpecificIncomeStorageIncreasers(const Ref<Dictionary>& increasers) {
    increasers_ = increasers;
    if (increasers_) scanIncomeStorageIncreasers();
}

void CreatureBoardManager::scanIncomeStorageIncreasers() const {
    multipliers_.clear();
    if (!increasers_) return;
    Ref<Dictionary> counts = onBoardItemCounts();
    if (!counts) return;
    for (const Dictionary::Entry& entry : *increasers_) {
        const Value* count = counts->find(entry.key);
        if (count) changeIncomeStorageIncreaserWithItemId(entry.key.intValue(), count->intValue(), false);
    }
}

void CreatureBoardManager::changeIncomeStorageIncreaserWithItemId(int64_t itemId, int64_t amount, bool remove) const {
    Ref<Dictionary> increaser = increasers_ ? increasers_->dictionaryForKey(decimalKey(itemId)) : Ref<Dictionary>();
    Ref<Dictionary> habitats = increaser ? increaser->dictionaryForKey("affectedHabitats") : Ref<Dictionary>();
    if (!habitats) return;
    for (const Dictionary::Entry& entry : *habitats) {
        const int32_t habitat = entry.key.intValue();
        const Dictionary* effect = entry.value.ptr<Dictionary>();
        const float incomeChange = static_cast<float>(amount) * (effect ? effect->floatForKey("incomeEffect") : 0);
        const float storageChange = static_cast<float>(amount) * (effect ? effect->floatForKey("storageEffect") : 0);
        IncomeStorageMultipliers next;
        auto existing = multipliers_.find(habitat);
        if (existing != multipliers_.end()) {
            const float sign = remove ? -1.0f : 1.0f;
            next.income = std::max(1.0f, existing->second.income + sign * incomeChange);
            next.storage = std::max(1.0f, existing->second.storage + sign * storageChange);
        } else if (!remove) {
            next = {1.0f + incomeChange, 1.0f + storageChange};
        }
        if (next.income != 1.0f || next.storage != 1.0f) multipliers_[habitat] = next;
        else multipliers_.erase(habitat);
    }
}

void CreatureBoardManager::addIncomeStorageIncreaserWithItemId(int64_t itemId) {
    instantiateIncomeStorageIncreasers();
    changeIncomeStorageIncreaserWithItemId(itemId, 1, false);
}

void CreatureBoardManager::removeIncomeStorageIncreaserWithItemId(int64_t itemId) {
    instantiateIncomeStorageIncreasers();
    changeIncomeStorageIncreaserWithItemId(itemId, 1, true);
}

void CreatureBoardManager::cellAdded(CellBase& cell, int32_t time) {
    BoardManagerBase::cellAdded(cell, time);
    addIncomeStorageIncreaserWithItemId(cell.itemId());
}

void CreatureBoardManager::cellUnstored(CellBase& cell, int32_t time) {
    BoardManagerBase::cellUnstored(cell, time);
    addIncomeStorageIncreaserWithItemId(cell.itemId());
}

void CreatureBoardManager::cellStored(CellBase& cell, int32_t time) {
    BoardManagerBase::cellStored(cell, time);
    removeIncomeStorageIncreaserWithItemId(cell.itemId());
}

void CreatureBoardManager::cellSold(CellBase& cell, int32_t time) {
    BoardManagerBase::cellSold(cell, time);
    removeIncomeStorageIncreaserWithItemId(cell.itemId());
}

// ---- finding special cells ----

Ref<CreatureCell> CreatureBoardManager::firstUnfullRoostCell() const {
    return firstCell([](const CreatureCell& cell) { return cell.canAddEgg(); });
}

int32_t CreatureBoardManager::numberofUnfullRoostCell() const {
    return countCells([](const CreatureCell& cell) { return cell.canAddEgg(); });
}

Ref<CreatureCell> CreatureBoardManager::firstBreedingCaveCell() const {
    Ref<CreatureCell> candidate;
    Ref<CreatureCell> ready;
    forEachCell([&](CreatureCell& cell) {
        if (!itemIs(cell, &ItemBase::isBreedingCave) || cell.isDead()) return true;
        if (cell.canBreed()) {
            ready = Ref<CreatureCell>(&cell);
            return false;
        }
        if (!candidate || (candidate->isBeingBuilt() && !cell.isBeingBuilt())) candidate = Ref<CreatureCell>(&cell);
        return true;
    });
    return ready ? ready : candidate;
}

Ref<CreatureCell> CreatureBoardManager::firstHabitatCellAmongTypes(const Array* types) const {
    return firstCell([types](const CreatureCell& cell) {
        return itemIs(cell, &ItemBase::isHabitat) && sharesType(types, cell.itemPointer());
    });
}

Ref<CreatureCell> CreatureBoardManager::firstUnfullMetamorphosisCell() const {
    return firstCell([](const CreatureCell& cell) { return cell.canAddToMetamorphosisCave(); });
}

int32_t CreatureBoardManager::numberOfUnfullMetamorphosisCell() const {
    return countCells([](const CreatureCell& cell) { return cell.canAddToMetamorphosisCave(); });
}

Ref<CreatureCell> CreatureBoardManager::firstFullMetamorphosisCell() const {
    return firstCell([](const CreatureCell& cell) {
        return itemIs(cell, &ItemBase::isMetamorphosisCave) && cell.secondaryItemId() > 0 && !cell.isBeingAdded();
    });
}

Ref<CreatureCell> CreatureBoardManager::nextStageMetamorphosisCaveCell(const CreatureCell* from) const {
    if (!from || !itemIs(*from, &ItemBase::isMetamorphosisCave)) return {};
    const int32_t nextStage = metamorphosisStage(*from) + 1;
    return firstCell([nextStage](const CreatureCell& cell) {
        return itemIs(cell, &ItemBase::isMetamorphosisCave) && metamorphosisStage(cell) == nextStage;
    });
}

bool CreatureBoardManager::hasAvailableMetamorphosisCell() const {
    return firstUnfullMetamorphosisCell() && !firstFullMetamorphosisCell();
}

Ref<CreatureCell> CreatureBoardManager::firstBeingBuiltCell(std::string_view itemPredicateName) const {
    ItemPredicate answers = itemPredicateNamed(itemPredicateName);
    if (!answers) return {};
    return firstCell([answers](const CreatureCell& cell) {
        const ItemBase* item = cell.itemPointer();
        return cell.isBeingBuilt() && item && answers(*item);
    });
}

static bool onCurrentBoard(const CreatureCell& cell) {
    Ref<BoardBase> current = BoardBase::currentBoard();
    return current && current->isOnBoard(cell.point(), cell.itemPointer());
}

Ref<CreatureCell> CreatureBoardManager::firstUnfullHabitatCellAmongTypes(const Array* types) const {
    Ref<CellBase> previous = CreatureBoardServices::instance().previousSelectedCell();
    const bool cameFromHabitat = previous && previous->itemPointer() && previous->itemPointer()->isHabitat();
    Ref<CreatureCell> found;
    Ref<CreatureCell> storageCave;
    forEachCell([&](CreatureCell& cell) {
        if (cell.canMoveToHabitat()) {
            if (!onCurrentBoard(cell) || !sharesType(types, cell.itemPointer())) return true;
            found = Ref<CreatureCell>(&cell);
            return false;
        }
        if (cell.canAddToStorageCave() && cameFromHabitat) storageCave = Ref<CreatureCell>(&cell);
        return true;
    });
    return found ? found : storageCave;
}

Ref<CreatureCell> CreatureBoardManager::firstUnfullHabitatCellBeingBuiltAmongTypes(const Array* types) const {
    return firstCell([types](const CreatureCell& cell) {
        return cell.isBeingBuilt() && itemIs(cell, &ItemBase::isHabitat) && sharesType(types, cell.itemPointer());
    });
}

Ref<CreatureCell> CreatureBoardManager::firstUnfullHabitatCellAmongTypes(const Array* types, int32_t withoutCitizen) const {
    Ref<CreatureBoard> current = cast<CreatureBoard>(BoardBase::currentBoard());
    const bool stored = current && current->findStoredCitizen(withoutCitizen);
    return firstCell([&](const CreatureCell& cell) {
        if (cell.canMoveToHabitat())
            return onCurrentBoard(cell) && sharesType(types, cell.itemPointer()) && !cell.isCurrentCell(withoutCitizen);
        return cell.canAddToStorageCave() && !stored;
    });
}

Ref<CreatureCell> CreatureBoardManager::firstHabitatIsBeingBuiltCellAmongTypes(const Array* types,
                                                                              int32_t withoutCitizen) const {
    return firstCell([&](const CreatureCell& cell) {
        return itemIs(cell, &ItemBase::isHabitat) && cell.isBeingBuilt() && sharesType(types, cell.itemPointer()) &&
               !cell.isCurrentCell(withoutCitizen);
    });
}

Ref<Expansion> CreatureBoardManager::nearestAvailableNeighborExpansions(const Vertex& point) const {
    Ref<BoardBase> current = BoardBase::currentBoard();
    Ref<Array> next = current ? current->nextExpansions() : Ref<Array>();
    if (!next) return {};
    UserInfoBase* player = board_detail::player();
    const int64_t level = player ? player->level() : 0;
    Ref<Expansion> nearest;
    double nearestDistance = 0;
    for (const Value& entry : *next) {
        Ref<Expansion> expansion = entry.as<Expansion>();
        if (!expansion || expansion->minLevel() > level || expansion->isDisabled()) continue;
        const double dx = expansion->x() / 120.0 - point.x, dy = -point.y, dz = expansion->z() / 120.0 - point.z;
        const double distance = std::sqrt(dx * dx + dy * dy + dz * dz);
        if (!nearest || distance < nearestDistance) {
            nearest = expansion;
            nearestDistance = distance;
        }
    }
    return nearest;
}

Ref<Expansion> CreatureBoardManager::firstAvailableNeighborExpansions() const {
    Ref<BoardBase> current = BoardBase::currentBoard();
    Ref<Array> next = current ? current->nextExpansions() : Ref<Array>();
    return next && !next->isEmpty() ? next->firstObject().as<Expansion>() : Ref<Expansion>();
}

Rect CreatureBoardManager::allowedBoundingBox() const {
    Ref<BoardBase> board = BoardBase::currentBoard();
    if (!board) return makeRect(0, 0, 0, 0);
    double minX = board->x(), minZ = board->z();
    double maxX = static_cast<double>(board->x()) + board->width(), maxZ = static_cast<double>(board->z()) + board->height();
    Ref<Dictionary> expansions = board_detail::context().expansions();
    if (board_detail::blockExpansions() && expansions) {
        for (const Dictionary::Entry& entry : *expansions) {
            auto* expansion = entry.value.ptr<Expansion>();
            if (!expansion || expansion->outsideBounds()) continue;
            minX = std::min<double>(minX, expansion->x());
            minZ = std::min<double>(minZ, expansion->z());
            maxX = std::max<double>(maxX, static_cast<double>(expansion->x()) + expansion->width());
            maxZ = std::max<double>(maxZ, static_cast<double>(expansion->z()) + expansion->height());
        }
    }
    return makeRect(minX, minZ, maxX - minX, maxZ - minZ);
}
