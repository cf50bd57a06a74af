// The board manager's land expansions: buying a block for coins, favor and permits with
// its rewards and the objects it places, timed expansions, and finishing either early.

#include "base/PAL/MathUtil.h"
#include "base/platform/device/RectOperations.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Api/ApiServices.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/Board/BoardActionSupport.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/Store/PurchaseManager.h"

using namespace board_detail;

namespace {

// A cell placed with an item this far above every level stays locked.
constexpr int32_t kLockedItemMinLevel = 1000;

Ref<UserExpansion> ownUserExpansion(int64_t expansionId) {
    Ref<BoardBase> board = BoardBase::ownBoard();
    return board ? board->userExpansion(expansionId) : Ref<UserExpansion>();
}

bool hasExpansionUnderWay(int64_t expansionId) {
    Ref<BoardBase> board = BoardBase::ownBoard();
    return !board || board->incompleteUserExpansion() || board->userExpansion(expansionId);
}

bool expansionAffordable(int32_t action, int64_t cost, int32_t currency, int64_t expansionId) {
    return PurchaseManagerRoot::instance().checkIfUserCanAfford(action, cost, currency, static_cast<int32_t>(expansionId));
}

// The expansion's rectangle in grid units, where its rewards are shown.
Rect gridRect(const Expansion& expansion) {
    Rect rect = expansion.rect();
    boardRectToGridUnits(rect);
    return rect;
}

void refreshCurrentBoardExpansions() {
    if (Ref<BoardBase> board = BoardBase::currentBoard()) board->refreshOnBoardExpansions();
}

}  // namespace

// ---- prices ----

int64_t BoardManagerBase::fertilizeBlockExpansionCost(int64_t expansionId) const {
    Ref<UserExpansion> started = ownUserExpansion(expansionId);
    Ref<Expansion> expansion = expansionWithId(expansionId);
    Ref<BoardBase> own = BoardBase::ownBoard();
    Ref<BoardBase> current = BoardBase::currentBoard();
    int32_t maturity = 0;
    int32_t fertilizeCost = 0;
    if (current && current->isFlexBlockCostEnabled(expansion.get())) {
        if (expansion && expansion->isDisabled()) return 0;
        Ref<Dictionary> costsMap = context().expansionCostsMap();
        Ref<Dictionary> costs = costsMap && own ? costsMap->objectForKey(decimalKey(own->boardVersion())).as<Dictionary>()
                                                : Ref<Dictionary>();
        Ref<ExpansionCost> row = costs ? costs->objectForKey(decimalKey(current->countOfEnabledUserExpansions())).as<ExpansionCost>()
                                       : Ref<ExpansionCost>();
        if (!row) return 0;
        maturity = row->maturity();
        fertilizeCost = row->fertilizeCost();
    } else {
        if (!expansion) return 0;
        maturity = expansion->maturity();
        fertilizeCost = expansion->fertilizeCost();
    }
    if (!started) return fertilizeCost;
    return MathUtil::proratedFertilizeCost(maturity, static_cast<float>(fertilizeCost), started->secondsToMaturity(), 1);
}

int32_t BoardManagerBase::blockExpansionMaturity(int64_t expansionId) const {
    Ref<Expansion> expansion = expansionWithId(expansionId);
    Ref<BoardBase> current = BoardBase::currentBoard();
    if (current && current->isFlexBlockCostEnabled(expansion.get())) {
        Ref<Dictionary> costsMap = context().expansionCostsMap();
        Ref<Dictionary> costs = costsMap ? costsMap->objectForKey(decimalKey(current->boardVersion())).as<Dictionary>()
                                         : Ref<Dictionary>();
        Ref<ExpansionCost> row = costs ? costs->objectForKey(decimalKey(current->countOfEnabledUserExpansions())).as<ExpansionCost>()
                                       : Ref<ExpansionCost>();
        return row ? row->maturity() : 1;
    }
    return expansion ? expansion->maturity() : 1;
}

// ---- buying a block ----

bool BoardManagerBase::canAffordExpansion(int64_t expansionId, bool withFavor) const {
    Ref<Expansion> expansion = expansionWithId(expansionId);
    Ref<BoardBase> own = BoardBase::ownBoard();
    Ref<BoardBase> current = BoardBase::currentBoard();
    const UserInfoBase* user = player();
    if (!expansion || !own || !current || !user || user->level() < expansion->minLevel()) return false;
    if (!own->checkExpansionRequirement(expansion.get())) return false;
    Ref<Dictionary> cost = current->addBlockExpansionCost(expansionId);
    if (const int32_t permit = current->permitItemId(expansion.get()); permit != 0) {
        Ref<Dictionary> stored = context().storedItems();
        Ref<Object> record = stored ? stored->objectForKey(decimalKey(permit)).object() : Ref<Object>();
        const int64_t held = record ? valueForKey(*record, "count").longLongValue() : 0;
        if (held < cost->intForKey("numPermits")) return false;
    }
    if (cost->intForKey("favorCost") >= 1 && withFavor)
        return expansionAffordable(kBuyExpansionAction, cost->intForKey("favorCost"), kFavorCurrency, expansionId);
    return expansionAffordable(kBuyExpansionAction, cost->intForKey("cost"), kCoins, expansionId) &&
           user->groupSize() >= cost->intForKey("groupSize");
}

Ref<Expansion> BoardManagerBase::canAddExpansion(int64_t expansionId, bool withFavor) const {
    // One expansion at a time.
    if (hasExpansionUnderWay(expansionId)) return {};
    Ref<BoardBase> own = BoardBase::ownBoard();
    Ref<Expansion> expansion = expansionWithId(expansionId);
    if (!expansion || expansion->isDisabled() || !own->isAdjacentExpansion(expansion.get())) return {};
    if (own->boardVersion() > 0 && expansion->getBoardVersion() != own->boardVersion()) return {};
    return expansion->isUnlocked() || canAffordExpansion(expansionId, withFavor) ? expansion : Ref<Expansion>();
}

Ref<UserExpansion> BoardManagerBase::addExpansion(int64_t expansionId, bool withFavor) {
    Ref<Expansion> expansion = canAddExpansion(expansionId, withFavor);
    Ref<BoardBase> own = BoardBase::ownBoard();
    Ref<BoardBase> current = BoardBase::currentBoard();
    if (!expansion || !own || !current) return {};
    const int32_t time = now();
    Ref<AddExpansionChangeEvent> event = make<AddExpansionChangeEvent>();
    event->time = time;
    event->expansionId = expansionId;
    event->withFavor = withFavor;
    event->startingCellId = CellBase::nextAvailableCellId();
    queue(event);

    Ref<Dictionary> cost = current->addBlockExpansionCost(expansionId);
    Ref<UserExpansion> added = UserExpansion::userExpansionWithId(expansionId, time + cost->intForKey("maturity"));
    own->addUserExpansion(added);

    UserInfoBase* user = player();
    if (user && !expansion->isUnlocked() && !expansion->isDisabled()) {
        if (cost->intForKey("favorCost") > 0 && withFavor) {
            user->adjustFavorAmount(cost->intForKey("favorCost"));
            services().increaseRankIfNeeded(kTotalFavorSpent);
        } else {
            user->adjustCashAmount(cost->intForKey("cost"));
            services().increaseRankIfNeeded(kTotalCashSpent);
        }
        if (const int32_t permit = current->permitItemId(expansion.get()); permit != 0)
            user->unstoreItem(permit, cost->intForKey("numPermits"));
    }
    userExpansionAdded(added, time);
    services().expandBlock(expansionId);
    current->refreshOnBoardExpansions();
    return added;
}

void BoardManagerBase::userExpansionAdded(const Ref<UserExpansion>& userExpansion, int32_t time) {
    Ref<Expansion> expansion = userExpansion ? userExpansion->expansion() : Ref<Expansion>();
    Ref<Dictionary> reward = expansion ? expansion->reward() : Ref<Dictionary>();
    if (!reward) return;
    BoardRewardServices& rewards = BoardRewardServices::instance();
    if (const int64_t cash = reward->longLongForKey("cash"); cash > 0) rewards.addReward(kCash, cash, gridRect(*expansion));
    if (const int64_t experience = reward->longLongForKey("exp"); experience > 0)
        rewards.addReward(kExperience, experience, gridRect(*expansion));
    if (const int64_t favor = reward->longLongForKey("favor"); favor > 0)
        if (UserInfoBase* user = player()) user->setFavorAmount(MathUtil::saturatingAdd(user->favorAmount(), favor), true);
    if (const int32_t itemId = reward->intForKey("item"); itemId > 0)
        if (Ref<ItemBase> item = ItemBase::loadById(itemId); item && !item->isUnlocked()) item->forceUnlock();

    std::vector<Ref<CellBase>> placed;
    auto placeAll = [&](const Ref<Array>& entries) {
        if (!entries) return;
        for (const Value& entry : *entries) addExpansionCell(entry.as<Array>(), *expansion, placed, time);
    };
    addExpansionCell(reward->arrayForKey("aspirationalObject"), *expansion, placed, time);
    placeAll(reward->arrayForKey("aspirationalObjects"));
    placeAll(reward->arrayForKey("foliage"));
    if (const int32_t templateId = reward->intForKey("foliageTemplate"); templateId != 0) {
        Ref<Expansion> model = expansionWithId(templateId);
        if (Ref<Dictionary> modelReward = model ? model->reward() : Ref<Dictionary>())
            placeAll(modelReward->arrayForKey("foliage"));
    }
}

Ref<CellBase> BoardManagerBase::addExpansionCell(const Ref<Array>& entry, const Expansion& expansion,
                                                 std::vector<Ref<CellBase>>& expansionCells, int32_t time, bool checkBounds) {
    if (!entry || entry->count() < 3) return {};
    const int32_t x = (*entry)[0].intValue() + expansion.x();
    const int32_t z = (*entry)[1].intValue() + expansion.z();
    const int32_t itemId = (*entry)[2].intValue();
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    Ref<BoardBase> own = BoardBase::ownBoard();
    if (!item || !own) {
        LOG_DIAG("expansion %d: placement of unknown item %d skipped", expansion.id(), itemId);
        return {};
    }
    const Rect footprint = makeRect(x, z, item->width(), item->height());
    if (checkBounds && !rectContainsRect(expansion.rect(), footprint)) return {};
    for (const Ref<CellBase>& other : expansionCells) {
        const ItemBase* otherItem = other ? other->itemPointer() : nullptr;
        if (otherItem && rectContainsRect(makeRect(other->x(), other->z(), otherItem->width(), otherItem->height()), footprint))
            return {};
    }

    Ref<CellBase> cell = cellWithX(x, z, itemId, time);
    cell->initCellId();
    setFlag(*cell, CellBase::kBoardAsset, true);
    if (item->minLevel() >= kLockedItemMinLevel) {
        setFlag(*cell, CellBase::kLocked, true);
        cell->setStartTime(0);
    }
    if (expansion.maturity() > 0) {
        if (cell->startTime() >= 1) cell->setStartTime(cell->startTime() + expansion.maturity());
        cell->setExpansionId(expansion.id());
    }
    if (!cell->isUnderConstruction() && !cell->isInPreparation()) {
        if (UserInfoBase* user = player()) user->setHappiness(user->happiness() + item->happiness());
        services().gainItem(item.get(), 1);
    }
    own->addCell(cell);
    expansionCells.push_back(cell);
    return cell;
}

// ---- taps on the board's expansion models ----

bool BoardManagerBase::expandIfNeeded(const Point& screenPoint) {
    Ref<BoardBase> board = BoardBase::currentBoard();
    if (!board || !board->onBoardExpansions()) return false;
    for (const Dictionary::Entry& entry : *board->onBoardExpansions())
        if (auto* model = entry.value.ptr<OnBoardExpansion>(); model && model->expandIfNeeded(screenPoint)) return true;
    return false;
}

bool BoardManagerBase::showExpansionRewardInfo(const Point& screenPoint) {
    Ref<BoardBase> board = BoardBase::currentBoard();
    if (!board || !board->expansionRewards()) return false;
    for (const Dictionary::Entry& entry : *board->expansionRewards())
        if (auto* marker = entry.value.ptr<BlockExpansionReward>(); marker && marker->showRewardInfo(screenPoint)) return true;
    return false;
}

// ---- timed expansions ----

bool BoardManagerBase::canAddTimingExpansion(int64_t expansionId) const {
    if (hasExpansionUnderWay(expansionId)) return false;
    Ref<ItemBase> item = ItemBase::loadById(expansionId);
    if (!item || playerLevel() < item->minLevel()) return false;
    if (item->favorCost() > 0 && !expansionAffordable(kBuyExpansionAction, item->favorCost(), kFavorCurrency, expansionId)) return false;
    if (item->cost() > 0 && !expansionAffordable(kBuyExpansionAction, item->cost(), kCoins, expansionId)) return false;
    return true;
}

Ref<UserExpansion> BoardManagerBase::addTimingExpansion(int64_t expansionId) {
    // The check also makes sure there is an own board.
    if (!canAddTimingExpansion(expansionId)) return {};
    Ref<BoardBase> own = BoardBase::ownBoard();
    Ref<ItemBase> item = ItemBase::loadById(expansionId);
    const int32_t time = now();
    Ref<AddTimingExpansionChangeEvent> event = make<AddTimingExpansionChangeEvent>();
    event->time = time;
    event->expansionId = expansionId;
    queue(event);
    Ref<UserExpansion> added = UserExpansion::userExpansionWithId(expansionId, time + item->buildMaturity());
    own->addUserExpansion(added);
    if (UserInfoBase* user = player()) {
        // Both prices were checked; only one is paid, favor first.
        if (item->favorCost() < 1) {
            user->adjustCashAmount(item->cost());
            services().increaseRankIfNeeded(kTotalCashSpent);
        } else {
            user->adjustFavorAmount(item->favorCost());
            services().increaseRankIfNeeded(kTotalFavorSpent);
        }
    }
    refreshCurrentBoardExpansions();
    if (added->isComplete()) own->completeOrExpandOnBoardExpansions();
    return added;
}

// ---- finishing early ----

bool BoardManagerBase::canFertilizeExpansion(int64_t expansionId) const {
    Ref<UserExpansion> started = ownUserExpansion(expansionId);
    if (!started || !started->canFertilize() || !started->expansion() || started->isComplete()) return false;
    return expansionAffordable(kFertilizeAction, fertilizeBlockExpansionCost(expansionId), kFavorCurrency, expansionId);
}

bool BoardManagerBase::fertilizeExpansion(int64_t expansionId) {
    if (!canFertilizeExpansion(expansionId)) return false;
    const int32_t time = now();
    const int64_t cost = fertilizeBlockExpansionCost(expansionId);
    Ref<FertilizeExpansionChangeEvent> event = make<FertilizeExpansionChangeEvent>();
    event->time = time;
    event->expansionId = expansionId;
    event->fertilizeCost = cost;
    queue(event);
    Ref<UserExpansion> started = ownUserExpansion(expansionId);
    started->fertilize();
    if (UserInfoBase* user = player()) user->adjustFavorAmount(cost);
    rankSpending();
    userExpansionFertilized(started, time);
    services().fertilizeItem(ItemBase::loadById(expansionId).get());
    refreshCurrentBoardExpansions();
    if (Ref<BoardBase> own = BoardBase::ownBoard()) own->setupPathfinder();
    return true;
}

bool BoardManagerBase::canFertilizeExpansionWithSocialPoints(int64_t expansionId) const {
    Ref<UserExpansion> started = ownUserExpansion(expansionId);
    if (!started || !started->canFertilize() || !started->expansion() || started->isComplete()) return false;
    return expansionAffordable(kFertilizeAction, UserInfoBase::socialPointsCostFromFavorPoints(fertilizeBlockExpansionCost(expansionId)),
                     kSocialPoints, expansionId);
}

bool BoardManagerBase::fertilizeExpansionWithSocialPoints(int64_t expansionId) {
    if (!canFertilizeExpansionWithSocialPoints(expansionId)) return false;
    const int32_t time = now();
    const int64_t cost = UserInfoBase::socialPointsCostFromFavorPoints(fertilizeBlockExpansionCost(expansionId));
    Ref<FertilizeExpansionWithSocialPointsChangeEvent> event = make<FertilizeExpansionWithSocialPointsChangeEvent>();
    event->time = time;
    event->expansionId = expansionId;
    event->fertilizeCost = cost;
    queue(event);
    Ref<UserExpansion> started = ownUserExpansion(expansionId);
    started->fertilize();
    if (UserInfoBase* user = player()) user->deductSocialPointsAmount(cost);
    services().increaseRankIfNeeded(kTotalCashSpent);
    userExpansionFertilized(started, time);
    services().fertilizeItem(ItemBase::loadById(expansionId).get());
    refreshCurrentBoardExpansions();
    if (Ref<BoardBase> own = BoardBase::ownBoard()) own->setupPathfinder();
    return true;
}

bool BoardManagerBase::canFertilizeTimingExpansion(int64_t expansionId) const {
    Ref<UserExpansion> started = ownUserExpansion(expansionId);
    if (!started || !started->canFertilize()) return false;
    Ref<ItemBase> item = ItemBase::loadById(expansionId);
    if (!item || started->isComplete()) return false;
    return expansionAffordable(kFertilizeAction, item->buildFertilizeCost(), kFavorCurrency, expansionId);
}

bool BoardManagerBase::fertilizeTimingExpansion(int64_t expansionId) {
    if (!canFertilizeTimingExpansion(expansionId)) return false;
    // The server finishes it and answers the new state: nothing is recorded or charged here.
    services().setProcessing(true);
    TavrelApi::instance().fertilizeTimingExpansionTavrelApi(
        ownUserExpansion(expansionId)->expansionId(),
        TavrelApi::delegateWithTarget(Ref<Object>(this), "receiveExpandBoardResponse:"));
    rankSpending();
    services().fertilizeItem(ItemBase::loadById(expansionId).get());
    refreshCurrentBoardExpansions();
    return true;
}

void BoardManagerBase::receiveExpandBoardResponse(const Ref<Dictionary>& result) {
    services().setProcessing(false);
    if (!result) return;
    ApiServices::instance().showDialogIfNeededWithCallResult(result);
    if (!result->boolForKey("success")) return;
    for (const char* screen : {"MarketViewController", "ProductionViewController"})
        if (Ref<Object> controller = CallCenter::getInstanceOfViewController(screen)) performSelector(controller.get(), "refresh");
    if (Ref<BoardBase> current = BoardBase::currentBoard()) current->refreshOnBoardExpansionsView();
    services().checkAchievementsForServerUpdate();
}
