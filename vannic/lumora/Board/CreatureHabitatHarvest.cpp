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

// The collect particle over the habitat's middle and its sound.
void showCollected(CellBase& habitat, const String& scheme, const char* sound) {
    const Vertex center = habitat.center(), point = habitat.point();
    Vertex offset;
    offset.x = center.x - point.x;
    offset.y = center.y - point.y;
    offset.z = center.z - point.z;
    Ref<Object> particle = habitat.showEventParticle(scheme, offset, 101);
    performSelector(particle.get(), "setScale:", {Value(1.7f)});
    CreatureBoardServices::instance().playSound(String(sound));
}

void leaveTutorialSelection() {
    if (!items_detail::isUserInTutorial()) return;
    BoardServices::instance().setSelectedCell({});
    CreatureBoardServices::instance().refreshContextualMenu();
}
}  // namespace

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
        if (favorProducing) showCollected(*habitat, String("collectFavor"), "crystal_shattering");
        else showCollected(*habitat, part >= 1 ? format("collect%d", part) : String("collectHabitat"), "coins_dropping");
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
    if (quantity > 0) showCollected(*habitat, format("collect%d", partId), "coins_dropping");
    leaveTutorialSelection();
}
