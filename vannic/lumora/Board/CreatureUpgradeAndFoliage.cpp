// Two genre actions: a cell turned into its upgraded item and put at a new point in one
// step, and foliage cleared in three (started for coins, finished early for favor,
// completed for experience).

#include <algorithm>

#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/BoardSupport.h"
#include "vannic/framework/BoardObjects/InteractiveReward.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"
#include "vannic/framework/Store/PurchaseManager.h"
#include "vannic/lumora/Board/CreatureBoard.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Board/CreatureCell.h"

using board_detail::appConstant;
using board_detail::context;
using board_detail::now;
using board_detail::player;

namespace foliage {

enum AchievementType : int32_t { kTotalFavorSpent = 60, kTotalCashSpent = 70 };
constexpr int32_t kExperience = 2;
constexpr int32_t kFinishEarlyAction = 30;
constexpr int32_t kFavorCurrency = 1;
constexpr int32_t kParticleLayer = 101;

template <class Event>
void recordAt(const CellBase& cell) {
    Ref<Event> event = make<Event>();
    event->time = now();
    event->x = cell.x();
    event->z = cell.z();
    event->itemId = cell.itemId();
    context().addChangeEvent(*event);
}

// The clearing particle on the land where the foliage stood, sized to its footprint.
void showClearing(const ItemBase* item, const Vertex& center) {
    Ref<CreatureBoard> board = cast<CreatureBoard>(BoardBase::currentBoard());
    Ref<Dictionary> data = context().driveStarData();
    Ref<Dictionary> particles = data ? data->dictionaryForKey("eventParticles") : Ref<Dictionary>();
    const String scheme = particles ? particles->stringForKey("clearingFoliage") : String();
    if (!board || !board->land() || !item) return;
    Ref<Object> shown = board->land()->showEventParticle(scheme, center, kParticleLayer);
    if (auto* particle = dynamic_cast<BillboardPrimitive*>(shown.get())) {
        const float width = static_cast<float>(item->width()) / 120.0f;
        const float height = static_cast<float>(item->height()) / 120.0f;
        particle->setScale(Vertex{width, (width + height) * 0.5f, height});
    }
}

}  // namespace foliage

// ---- upgrade and move ----

bool CreatureBoardManager::canUpgradeAndMoveCell(const CellBase* cell, const Vertex& newPoint,
                                                 int32_t upgradedItemId) const {
    if (!cell) return false;
    const Vertex at = cell->point();
    if (at.x == newPoint.x && at.y == newPoint.y && at.z == newPoint.z && upgradedItemId == cell->itemId())
        return false;
    if (cell->isFactoryWithContract() || !cell->canTransitionToItemId(upgradedItemId)) return false;
    if (!ItemBase::loadById(upgradedItemId)) return false;
    if (!canAddCellWithPoint(newPoint, upgradedItemId, cell)) return false;
    if (missingPartsForItemId(upgradedItemId)->count() > 0) return false;
    return canOccupyCellWithPoint(newPoint, upgradedItemId, cell);
}

bool CreatureBoardManager::upgradeAndMoveCell(CellBase* cell, const Vertex& newPoint, int32_t upgradedItemId) {
    if (!canUpgradeAndMoveCell(cell, newPoint, upgradedItemId)) return false;
    Ref<ItemBase> item = ItemBase::loadById(upgradedItemId);
    flushCachedQuantityChangesIfNecessary(item->cost());
    const int32_t time = now();
    Ref<UpgradeAndMoveCellChangeEvent> event = make<UpgradeAndMoveCellChangeEvent>();
    event->time = time;
    event->x = cell->x();
    event->z = cell->z();
    event->itemId = cell->itemId();
    event->newX = static_cast<int32_t>(newPoint.x * 120.0f);
    event->newZ = static_cast<int32_t>(newPoint.z * 120.0f);
    event->newItemId = upgradedItemId;
    context().addChangeEvent(*event);

    cell->setItemId(upgradedItemId);
    cell->setPoint(newPoint);
    cell->setStartTime(item->buildMaturity() > 0 ? time + item->buildMaturity() : time);
    cell->setFlags(0);
    UserInfoBase* user = player();
    if (user) {
        user->setCash(user->cash() - item->cost(), true);
        user->setFavorAmount(user->favorAmount() - item->favorCost(), true);
    }
    InteractiveReward::instance().addReward(foliage::kExperience, item->experience(), cell);

    BoardServices& services = BoardServices::instance();
    if (item->isCrop()) {
        services.startContract(item.get());
    } else {
        services.gainItem(item.get(), 1);
        services.placeItem(item.get());
        services.upgradeItem(item.get());
    }
    services.spendCashOnItem(item->cost(), item.get());
    if (user) {
        user->setTotalSpentCash(user->totalSpentCash() + item->cost());
        user->setTotalSpentFavorPoints(user->totalSpentFavorPoints() + item->favorCost());
    }
    services.increaseRankIfNeeded(foliage::kTotalCashSpent);
    services.increaseRankIfNeeded(foliage::kTotalFavorSpent);
    services.increaseItemCountRankIfNeeded();
    return true;
}

// ---- foliage removal ----

bool CreatureBoardManager::canStartFoliageRemovalAtCell(const CreatureCell* cell) const {
    Ref<ItemBase> item = cell ? cell->item() : Ref<ItemBase>();
    const UserInfoBase* user = player();
    return item && user && cell->canStartFoliageRemoval() && user->cash() >= item->cost();
}

bool CreatureBoardManager::startFoliageRemovalAtCell(CreatureCell* cell) {
    if (!canStartFoliageRemovalAtCell(cell)) return false;
    foliage::recordAt<FoliageStartRemovalChangeEvent>(*cell);
    cell->setStartTime(now());
    const int64_t cost = cell->item()->cost();
    UserInfoBase* user = player();
    user->setCash(user->cash() - cost, true);
    user->setTotalSpentCash(user->totalSpentCash() + cost);
    return true;
}

bool CreatureBoardManager::canFertilizeFoliageRemovalAtCell(const CreatureCell* cell, int32_t time) const {
    return cell && cell->canFertilizeFoliageRemoval(time) &&
           PurchaseManagerRoot::instance().checkIfUserCanAfford(
               foliage::kFinishEarlyAction, cell->fertilizeFoliageCost(time), foliage::kFavorCurrency, cell->itemId());
}

bool CreatureBoardManager::fertilizeFoliageRemovalAtCell(CreatureCell* cell) {
    const int32_t time = now();
    if (!canFertilizeFoliageRemovalAtCell(cell, time)) return false;
    // A price below zero would pay the player for finishing.
    const int64_t cost = std::max<int64_t>(0, cell->fertilizeFoliageCost(time));
    foliage::recordAt<FoliageFertilizeRemovalChangeEvent>(*cell);
    cell->setFlags(cell->flags() | CellBase::kFertilized);
    if (UserInfoBase* user = player()) {
        user->setFavorAmount(user->favorAmount() - cost, true);
        user->setTotalSpentFavorPoints(user->totalSpentFavorPoints() + cost);
    }
    return true;
}

bool CreatureBoardManager::canCompleteFoliageRemovalAtCell(const CreatureCell* cell, int32_t time) const {
    return cell && cell->canCompleteFoliageRemoval(time);
}

bool CreatureBoardManager::completeFoliageRemovalAtCell(CreatureCell* cell) {
    if (!canCompleteFoliageRemovalAtCell(cell, now())) return false;
    const Ref<CellBase> kept(cell);
    Ref<ItemBase> item = cell->item();
    foliage::recordAt<FoliageCompleteRemovalChangeEvent>(*cell);
    const Vertex center = cell->center();
    BoardServices& services = BoardServices::instance();
    services.clearFoliage(item.get());
    removeCellFromBoard(kept);
    InteractiveReward::instance().addReward(foliage::kExperience, item ? item->experience() : 0, cell);
    foliage::showClearing(item.get(), center);
    Ref<Dictionary> sounds = appConstant("foliageSoundTypes").as<Dictionary>();
    const String sound = sounds ? sounds->stringForKey(board_detail::decimalKey(cell->itemId())) : String();
    if (!sound.isEmpty()) services.playSound(sound);
    return true;
}
