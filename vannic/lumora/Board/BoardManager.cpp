#include "vannic/lumora/Board/BoardManager.h"

#include <algorithm>
#include <cmath>

#include "base/PAL/MathUtil.h"
#include "base/PAL/Vertex.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/BoardSupport.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/GameController/GameControllerServices.h"
#include "vannic/framework/Items/ItemsSupport.h"
#include "vannic/framework/Items/UserItem.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/GameContextServices.h"
#include "vannic/framework/Store/PurchaseManager.h"
#include "vannic/lumora/Board/CreatureBoard.h"
#include "vannic/lumora/Board/CreatureBoardServices.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/Citizens/Citizen.h"
#include "vannic/lumora/Items/CreatureItem.h"
#include "vannic/lumora/Board/GamePlayer.h"
#include "vannic/lumora/Shell/UserInfo.h"

DEFINE_CLASS(BoardManager)

using board_detail::appConstant;
using board_detail::decimalKey;

namespace {
constexpr int32_t kHealAction = 32;
constexpr int32_t kFavor = 1;


int32_t ownBoardVersion() {
    Ref<BoardBase> board = BoardBase::ownBoard();
    return board ? GameContextServices::instance().boardVersion(*board) : 0;
}
}  // namespace

// ---- super food ----

int64_t BoardManager::getSuperFoodCount() const {
    Ref<Dictionary> stored = board_detail::context().storedItems();
    auto entry = stored ? stored->objectForKey(decimalKey(appConstant("superFoodItemId").intValue())).as<UserItem>()
                        : Ref<UserItem>();
    return entry ? entry->count() : 0;
}

bool BoardManager::userIsEligibleToBuildSuperFoodCrops() const {
    Ref<UserInfo> user = gamePlayer();
    if (!user) return false;
    if (user->isSuperFoodUnlocked()) return true;
    Ref<ItemBase> superFood = ItemBase::loadById(appConstant("superFoodItemId").intValue());
    if (!superFood || user->level() < superFood->minLevel()) return false;
    auto current = cast<CreatureBoard>(BoardBase::currentBoard());
    Ref<Dictionary> citizens = current ? current->allCitizens() : Ref<Dictionary>();
    if (citizens)
        for (const Dictionary::Entry& entry : *citizens)
            if (auto citizen = entry.value.as<Citizen>(); citizen && citizen->isSuperFoodRequired()) return true;
    return false;
}

// ---- worlds ----

void BoardManager::switchToBoard() {
    const int32_t version = ownBoardVersion() % 2 + 1;
    GameControllerServices::instance().showProcessingWithAnimation(String("vurira_travel"));
    Ref<Object> controller(&GameControllerBase::instance());
    TavrelApi::instance().switchToBoard(version, TavrelApi::delegateWithTarget(controller, "receiveSwitchBoardResponse:"));
}

// ---- healing ----

int64_t BoardManager::healCost(const CreatureCitizen& citizen) const {
    Ref<UserInfo> user = gamePlayer();
    const int64_t stay = user ? user->limitAtCurrentLevel("hospitalDurationScheduleMap") : 0;
    return MathUtil::proratedFertilizeCost(stay, static_cast<float>(appConstant("healCost").intValue()), citizen.exhaustedTime(),
                                           board_detail::now(), 1);
}

bool BoardManager::healCitizen(CreatureCitizen* citizen) {
    Ref<UserInfo> user = gamePlayer();
    if (!citizen || !user) return false;
    const int64_t cost = healCost(*citizen);
    if (!PurchaseManagerRoot::instance().checkIfUserCanAfford(kHealAction, cost, kFavor, 0)) return false;
    Ref<HealCitizenChangeEvent> event = make<HealCitizenChangeEvent>();
    event->time = board_detail::now();
    event->citizenId = citizen->citizenId();
    event->healCost = cost;
    board_detail::context().addChangeEvent(*event);
    user->adjustFavorAmount(cost);
    citizen->setExhaustedTime(0);
    citizen->setHitPoints(citizen->getMaxHP());
    return true;
}

// ---- cells given at a level ----

void BoardManager::checkToAddUniqueCells() {
    Ref<UserInfo> user = gamePlayer();
    Ref<Dictionary> uniqueCells = appConstant("toAddUniqueCells").as<Dictionary>();
    if (!user || !uniqueCells) return;
    for (const Dictionary::Entry& entry : *uniqueCells) {
        Ref<ItemBase> item = ItemBase::loadById(entry.key.intValue());
        const Dictionary* place = entry.value.ptr<Dictionary>();
        if (!item || !place || place->intForKey("minLevel") != user->level()) continue;
        addUniqueCell(Vertex{place->floatForKey("x"), place->floatForKey("y"), place->floatForKey("z")}, item->id());
    }
}

void BoardManager::addUniqueCell(const Vertex& position, int32_t itemId) {
    auto board = cast<CreatureBoard>(BoardBase::ownBoard());
    if (!board) return;
    const int32_t now = board_detail::now();
    const auto x = static_cast<int32_t>(position.x);
    const auto z = static_cast<int32_t>(position.z);
    Ref<AddUniqueCellChangeEvent> event = make<AddUniqueCellChangeEvent>();
    event->time = now;
    event->x = x;
    event->z = z;
    event->itemId = itemId;
    board_detail::context().addChangeEvent(*event);
    Ref<CellBase> cell = cellWithX(x, z, itemId, now);
    if (!cell) return;
    cell->initCellId();
    board->addCell(cell);
    board->mapCell(cell);
}

// ---- sounds ----

void BoardManager::playCreatureSound(const CreatureCitizen* citizen, const String& action) const {
    auto item = citizen ? cast<CreatureItem>(citizen->item()) : Ref<CreatureItem>();
    const String fileName = item ? item->creatureField("animalSoundFileName").string() : String();
    if (fileName.isEmpty()) return;
    const char* age = citizen->level() < appConstant("adultMinLevel").intValue() ? "baby" : "adult";
    BoardServices::instance().playSound(format("%@_%s_%@", fileName, age, action.isEmpty() ? String("roar") : action));
}

// ---- expansions ----

Ref<CellBase> BoardManager::addExpansionCell(const Ref<Array>& entry, const Expansion& expansion,
                                             std::vector<Ref<CellBase>>& expansionCells, int32_t time, bool) {
    Ref<CellBase> cell = CreatureBoardManager::addExpansionCell(entry, expansion, expansionCells, time, false);
    auto habitat = cast<CreatureCell>(cell);
    if (!habitat) return cell;
    const ItemBase* item = habitat->itemPointer();
    if (item && item->isFoliage()) habitat->setStartTime(0);
    habitat->setExpansionId(expansion.id());
    if (!item || !item->isHabitat() || entry->count() < 5) return cell;
    const int32_t creatureItemId = (*entry)[3].intValue();
    Ref<ItemBase> creature = creatureItemId > 0 ? ItemBase::loadById(creatureItemId) : Ref<ItemBase>();
    Ref<BoardBase> own = BoardBase::ownBoard();
    if (!creature || !creature->isAnimal() || !own) return cell;

    const Value& name = (*entry)[4];
    Ref<Dictionary> fields = Dictionary::mutableDictionary();
    fields->setObject(Value(creatureItemId), Value("itemId"));
    fields->setObject(Value(own->nextAvailableCitizenId()), Value("citizenId"));
    fields->setObject(Value(habitat->itemId()), Value("location"));
    // It stands and lives in the habitat, or nothing finds its home until the next log-in.
    fields->setObject(Value(habitat->cellId()), Value("currentCellId"));
    fields->setObject(Value(habitat->cellId()), Value("homeCellId"));
    fields->setObject(Value(false), Value("justMorphed"));
    fields->setObject(name.isString() ? name : Value(String()), Value("name"));
    fields->setObject(appConstant("numberOfFeedingPerLevel"), Value("experience"));
    fields->setObject(Value(own->boardVersion()), Value("boardVersion"));
    Ref<Citizen> citizen = Citizen::citizenWithDictionary(fields.get());
    own->addCitizen(citizen);
    const int32_t now = GameContextBase::instance().now();
    recordIncomeFromCell(habitat.get(), now);
    habitat->addCitizen(citizen->citizenId());
    CreatureBoardServices::instance().initializeGraphicsPathForCitizen(*citizen, habitat.get());
    habitat->setStartTime(now);
    return cell;
}

bool BoardManager::canStartFoliageRemovalAtCell(const CreatureCell* cell) const {
    if (!CreatureBoardManager::canStartFoliageRemovalAtCell(cell)) return false;
    if (cell->expansionId() <= 0) return true;
    Ref<BoardBase> current = BoardBase::currentBoard();
    Ref<UserExpansion> expansion = current ? current->userExpansion(cell->expansionId()) : Ref<UserExpansion>();
    return expansion && expansion->isComplete();
}

bool BoardManager::startFoliageRemovalAtCell(CreatureCell* cell) {
    if (!CreatureBoardManager::startFoliageRemovalAtCell(cell)) return false;
    cell->setExpansionId(0);
    return true;
}

Ref<Dictionary> BoardManager::expansionInfo(int64_t expansionId) const {
    Ref<Dictionary> infos = appConstant("aspirationalExpansionInfo").as<Dictionary>();
    return infos ? infos->dictionaryForKey(format("%lld", static_cast<long long>(expansionId))) : Ref<Dictionary>();
}

bool BoardManager::tappedOnAspirationalExpansionInfo(const Point& screenPoint) const {
    if (items_detail::isUserInTutorial() || !board_detail::context().isCurrentBoardHome()) return false;
    if (gameScreenAnswers("inMovingEditingMode") || gameScreenAnswers("selectExpansionMode")) return false;
    const Vertex p = BoardServices::instance().worldPointFromScreenPoint(screenPoint);
    Ref<Dictionary> expansions = board_detail::context().expansions();
    if (!expansions) return false;
    for (const Dictionary::Entry& entry : *expansions) {
        auto* expansion = entry.value.ptr<Expansion>();
        Ref<Dictionary> info = expansion ? expansionInfo(expansion->id()) : Ref<Dictionary>();
        if (!info) continue;
        const Vertex corner = expansion->position();
        const float width = static_cast<float>(expansion->width() / 120), height = static_cast<float>(expansion->height() / 120);
        if (corner.x < p.x && p.x < corner.x + width && corner.z < p.z && p.z < corner.z + height) {
            GameControllerServices::instance().showMessageDialog(info);
            return true;
        }
    }
    return false;
}

bool BoardManager::showExpansionRewardInfo(const Point& screenPoint) {
    if (items_detail::isUserInTutorial() || tappedOnAspirationalExpansionInfo(screenPoint)) return false;
    return CreatureBoardManager::showExpansionRewardInfo(screenPoint);
}

int64_t BoardManager::getMaterialLimit(const ItemBase* item) const {
    Ref<BoardBase> board = BoardBase::ownBoard();
    if (item && board && item->id() == appConstant("expansionPermitId").intValue()) {
        Ref<Dictionary> costs = board_detail::context().expansionCostsMap();
        Ref<Dictionary> ofVersion = costs ? costs->dictionaryForKey(decimalKey(ownBoardVersion())) : Ref<Dictionary>();
        const int64_t next = static_cast<int64_t>(board->countOfEnabledUserExpansions()) + 1;
        auto cost = ofVersion ? ofVersion->objectForKey(decimalKey(next)).as<ExpansionCost>() : Ref<ExpansionCost>();
        if (cost) return cost->numPermits();
    }
    return CreatureBoardManager::getMaterialLimit(item);
}

// ---- habitat income ----

int32_t BoardManager::partialCollectStartTimeFromCell(const CreatureCell& cell, int32_t income, int32_t now) const {
    const ItemBase* item = cell.itemPointer();
    const Ref<Dictionary>& stored = cell.storedIncome();
    const int32_t storedTime = stored ? stored->intForKey("time") : 0;
    if (!item || !item->isFavorProducingItem() || storageForCell(&cell) <= income || storedTime == 0) return now;
    const double multiplier = itemSpecificIncomeStorageIncreaseWithItemId(cell.itemId()).income;
    Ref<BoardBase> board = BoardBase::ownBoard();
    const int32_t defaultMaturity = appConstant("defaultMaturityTime").intValue();
    double rate = 0;
    if (cell.citizens() && board)
        for (const Value& id : *cell.citizens()) {
            if (!isCitizenHome(id.intValue())) continue;
            auto citizen = cast<CreatureCitizen>(board->findCitizen(id.intValue()));
            Ref<ItemBase> kind = citizen ? citizen->item() : Ref<ItemBase>();
            const int32_t maturity = kind && kind->maturity() != 0 ? kind->maturity() : defaultMaturity;
            if (!citizen || maturity == 0) continue;
            rate += multiplier * citizen->incomeRateWithItem() / maturity;
        }
    if (rate <= 0) return now;
    const double start = std::trunc(storedTime + income / rate);
    return start < now ? static_cast<int32_t>(start) : now;
}

int64_t BoardManager::collectIncomeFromCell(CreatureCell* cell, int64_t nowInMilliseconds) {
    const int64_t amount = CreatureBoardManager::collectIncomeFromCell(cell, nowInMilliseconds);
    const ItemBase* item = cell ? cell->itemPointer() : nullptr;
    if (amount > 0 && item && item->isHabitat()) BoardServices::instance().updateUserStat(808, amount, item->subcategory());
    return amount;
}

bool BoardManager::harvestContractCell(CellBase* cell) {
    Ref<ItemBase> contract = cell ? cell->secondaryItem() : Ref<ItemBase>();
    if (!CreatureBoardManager::harvestContractCell(cell)) return false;
    BoardServices::instance().updateUserStat(804, 1, contract.get());
    return true;
}
