// Harvesting a habitat: the income its citizens earned (or the part it makes instead) is
// paid out, a watered habitat adds its bonus, and one event records the harvest with the
// time in seconds and in milliseconds.

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/BoardSupport.h"
#include "vannic/framework/BoardObjects/InteractiveReward.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Items/ItemsSupport.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Board/CreatureBoardServices.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/Items/CreatureItem.h"

using board_detail::appConstant;

namespace {
constexpr int32_t kPaidInCash = 1;
constexpr int32_t kPaidInExperience = 2;
constexpr int32_t kPaidInItems = 32;
constexpr int32_t kPaidInFavor = 64;

void recordHabitatHarvest(const CellBase& habitat, int32_t time, int64_t nowInMilliseconds) {
    Ref<HarvestHabitatCellChangeEvent> event = make<HarvestHabitatCellChangeEvent>();
    event->time = time;
    event->x = habitat.x();
    event->z = habitat.z();
    event->itemId = habitat.itemId();
    event->nowInMilliseconds = static_cast<uint64_t>(nowInMilliseconds);
    board_detail::context().addChangeEvent(*event);
}

void leaveTutorialSelection() {
    if (!items_detail::isUserInTutorial()) return;
    BoardServices::instance().setSelectedCell({});
    CreatureBoardServices::instance().refreshContextualMenu();
}
}  // namespace

void CreatureBoardManager::showCollectParticle(CellBase& cell, const char* event) {
    const String scheme = board_detail::eventParticleScheme(event);
    if (scheme.isEmpty()) return;
    const Vertex center = cell.center(), point = cell.point();
    Ref<Object> shown = cell.showEventParticle(scheme, Vertex{center.x - point.x, center.y - point.y, center.z - point.z}, 101);
    if (auto* particle = dynamic_cast<BillboardPrimitive*>(shown.get())) particle->setScale(Vertex{1.7f, 1.7f, 1.7f});
}

bool CreatureBoardManager::harvestHabitatCell(CellBase* cell) {
    Ref<BoardBase> board = BoardBase::ownBoard();
    if (!cell || !board) return false;
    Ref<CreatureCell> habitat = cast<CreatureCell>(board->exactCellAtPoint(cell->point(), cell->itemId()));
    if (!habitat) return false;
    const bool ready = canHarvestCell(habitat.get());
    if (!habitat->isWatered() && !ready) return false;
    const int64_t now = board_detail::context().nowInMilliseconds();
    const auto eventTime = static_cast<int32_t>(now / 1000);
    const auto* item = dynamic_cast<const CreatureItem*>(habitat->itemPointer());
    const bool favorProducing = item && item->isFavorProducingItem();
    const int32_t part = item ? item->getPartForHabitat() : 0;
    InteractiveReward& rewards = InteractiveReward::instance();
    int64_t total = 0;
    if (ready) {
        BoardServices::instance().cellHarvested(*habitat);
        const int64_t income = incomeFromCell(habitat.get(), now);
        if (part >= 1) {
            Ref<ItemBase> partItem = ItemBase::loadById(part);
            const int64_t quantity = partItem ? quantityWithMaterialLimit(income, partItem.get()) : 0;
            if (partItem && quantity != income && quantity == 0 && getStorageType(part) >= 1) {
                // The part's storage is full: the stash dialog instead of the harvest.
                CreatureBoardServices::instance().showStashFullDialog(*partItem,
                                                                      firstFinishedCellForItemSelector("isRegularSilo").get());
                return false;
            }
            rewards.addReward(kPaidInItems, part, habitat.get(), quantity, true);
            if (partItem) BoardServices::instance().gainItem(partItem.get(), quantity);
        } else {
            rewards.addReward(favorProducing ? kPaidInFavor : kPaidInCash, income, habitat.get());
        }
        BoardServices::instance().harvestContract(item);
        total = income + collectIncomeFromCell(habitat.get(), now);
    }
    recordHabitatHarvest(*habitat, eventTime, now);
    if (habitat->isWatered() && !favorProducing) {
        if (UserInfoBase* player = board_detail::player())
            player->setKarmaAmount(player->karmaAmount() + appConstant("waterHarvestKarmaBonus").intValue());
        const int64_t withBonus = applyWateringBonusToCash(total, *habitat);
        rewards.addReward(kPaidInCash, withBonus - total, habitat.get());
        rewards.addReward(kPaidInExperience, appConstant("waterHarvestExperienceBonus").intValue(), habitat.get());
        habitat->setFlags(habitat->flags() & ~CellBase::kWatered);
        total = withBonus;
    }
    if (total >= 1) {
        const String event = favorProducing ? String("collectFavor") : part >= 1 ? format("collect%d", part) : String("collectHabitat");
        showCollectParticle(*habitat, event.c_str());
        CreatureBoardServices::instance().playSound(String(favorProducing ? "crystal_shattering" : "coins_dropping"));
    }
    leaveTutorialSelection();
    return true;
}

void CreatureBoardManager::harvestPartFromHabitat(const Dictionary* harvest) {
    Ref<CreatureCell> habitat = harvest ? harvest->objectForKey("cell").as<CreatureCell>() : Ref<CreatureCell>();
    if (!habitat) return;
    const int32_t partId = harvest->intForKey("partId");
    const int64_t quantity = harvest->intForKey("quantity");
    InteractiveReward::instance().addReward(kPaidInItems, partId, habitat.get(), quantity, true);
    if (Ref<ItemBase> partItem = harvest->objectForKey("partItem").as<ItemBase>())
        BoardServices::instance().gainItem(partItem.get(), quantity);
    GameContextBase& context = board_detail::context();
    const int64_t now = context.nowInMilliseconds();
    collectIncomeFromCell(habitat.get(), now);
    recordHabitatHarvest(*habitat, context.now(), now);
    if (quantity > 0) {
        showCollectParticle(*habitat, format("collect%d", partId).c_str());
        CreatureBoardServices::instance().playSound(String("coins_dropping"));
    }
    leaveTutorialSelection();
}
