// New creatures reach the board as eggs: bought into a roost, taken out of storage into
// one, or bred in a cave from two citizens. Breeding is the one board action that asks the
// server: the egg it chooses arrives with the answer.

#include <utility>
#include <vector>

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/BoardSupport.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Items/ItemsSupport.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/Store/PurchaseManager.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Board/CreatureBoardServices.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/Citizens/CreatureCitizen.h"

using board_detail::appConstant;
using board_detail::context;
using board_detail::now;
using board_detail::player;

namespace breeding {

enum Currency : int32_t { kCash = 0, kFavor = 1, kFood = 4 };
enum GameAction : int32_t { kBreeding = 1, kBuyingEgg = 13, kBoostedBreeding = 56 };

bool canAfford(int32_t action, int64_t cost, int32_t currency, int32_t objectId) {
    return PurchaseManagerRoot::instance().checkIfUserCanAfford(action, cost, currency, objectId);
}

// Adds to (or, negative, takes from) the balance of the currency.
void changeBalance(int32_t currency, int64_t amount) {
    UserInfoBase* user = player();
    if (!user) return;
    switch (currency) {
        case kFavor:
            user->setFavorAmount(user->favorAmount() + amount, true);
            break;
        case kFood:
            user->setFood(user->food() + amount);
            break;
        default:
            user->setCash(user->cash() + amount, true);
            break;
    }
}

Ref<CreatureCitizen> boardCitizen(int32_t citizenId) {
    Ref<BoardBase> board = BoardBase::ownBoard();
    return board ? cast<CreatureCitizen>(board->findCitizen(citizenId)) : Ref<CreatureCitizen>();
}

// The "newEgg" particle over the roost's top.
void showNewEgg(CreatureCell& roost) {
    Ref<Dictionary> particles =
        context().driveStarData() ? context().driveStarData()->dictionaryForKey("eventParticles") : Ref<Dictionary>();
    const String scheme = particles ? particles->stringForKey("newEgg") : String();
    if (scheme.isEmpty()) return;
    roost.showEventParticle(scheme, Vertex{1, 0, 1}, 101);
}

void eggArrived(CreatureBoardManager& manager, CreatureCell& roost) {
    manager.updateBoardRatingStar();
    showNewEgg(roost);
    BoardServices::instance().playSound("warm_melody");
}

}  // namespace breeding

int64_t CreatureBoardManager::breedingCost() const {
    const UserInfoBase* user = player();
    return user ? user->limitAtLevel("breedingCostScheduleMap", user->level()) : 0;
}

// ---- eggs into roosts ----

bool CreatureBoardManager::canBuyCitizen(int32_t itemId, const CreatureCell* roost) const {
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    if (!item || !item->isAnimal()) return false;
    return breeding::canAfford(breeding::kBuyingEgg, item->cost(), breeding::kCash, item->id()) &&
           breeding::canAfford(breeding::kBuyingEgg, item->favorCost(), breeding::kFavor, item->id()) && roost &&
           roost->canAddEgg();
}

bool CreatureBoardManager::buyCitizen(int32_t itemId, CreatureCell* roost) {
    if (!canBuyCitizen(itemId, roost)) return false;
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    const int32_t time = now();
    Ref<BuyCitizenToRoostChangeEvent> event = make<BuyCitizenToRoostChangeEvent>();
    event->time = time;
    event->citizenItemId = itemId;
    event->x = roost->x();
    event->z = roost->z();
    event->itemId = roost->itemId();
    context().addChangeEvent(*event);

    roost->setSecondaryItemId(itemId);
    roost->setStartTime(time);
    roost->setState(0);
    roost->setFlags(0);
    roost->setPoweredCount(0);
    if (UserInfoBase* user = player()) {
        user->setCash(user->cash() - item->cost(), true);
        user->setFavorAmount(user->favorAmount() - item->favorCost(), true);
        user->setTotalSpentCash(user->totalSpentCash() + item->cost());
        user->setTotalSpentFavorPoints(user->totalSpentFavorPoints() + item->favorCost());
    }
    BoardServices::instance().spendCashOnItem(item->cost(), item.get());
    breeding::eggArrived(*this, *roost);
    return true;
}

bool CreatureBoardManager::canUnstoreEgg(int64_t itemId, const CreatureCell* roost) const {
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    return item && item->isAnimal() && roost && roost->canAddEgg() && hasStoredItemId(static_cast<int32_t>(itemId));
}

bool CreatureBoardManager::unstoreEgg(int64_t itemId, CreatureCell* roost) {
    UserInfoBase* user = player();
    if (!canUnstoreEgg(itemId, roost) || !user || !user->unstoreItem(static_cast<int32_t>(itemId))) return false;
    if (items_detail::isUserInTutorial()) BoardServices::instance().setSelectedCell({});
    Ref<UnstoreSecondaryItemChangeEvent> event = make<UnstoreSecondaryItemChangeEvent>();
    event->time = now();
    event->x = roost->x();
    event->z = roost->z();
    event->itemId = roost->itemId();
    event->secondaryItemId = static_cast<int32_t>(itemId);
    context().addChangeEvent(*event);

    roost->setSecondaryItemId(static_cast<int32_t>(itemId));
    roost->setStartTime(event->time);
    roost->setState(0);
    roost->setFlags(0);
    breeding::eggArrived(*this, *roost);
    return true;
}

// ---- breeding ----

int32_t CreatureBoardManager::boostedBreedingCurrency() {
    const String name = appConstant("boostedBreedingCostType").stringValue();
    return name == "favor" ? breeding::kFavor : name == "food" ? breeding::kFood : breeding::kCash;
}

bool CreatureBoardManager::canBreedCitizenAtCell(const CreatureCell* cave, int32_t parent1, int32_t parent2,
                                                 bool boost) const {
    if (!cave || !cave->canBreed() || !canBreedWithParent1(parent1, parent2)) return false;
    // Parents already inside wait for an answer: a second request would pay twice.
    if (cave->citizens() && !cave->citizens()->isEmpty()) return false;
    if (!boost) return breeding::canAfford(breeding::kBreeding, breedingCost(), breeding::kCash, cave->itemId());
    if (!appConstant("boostedBreedingEnabled").boolValue()) return false;
    return breeding::canAfford(breeding::kBoostedBreeding, appConstant("boostedBreedingCost").intValue(), boostedBreedingCurrency(), 0);
}

bool CreatureBoardManager::breedCitizenAtCell(CreatureCell* cave, int32_t parent1, int32_t parent2, bool boost) {
    if (!canBreedCitizenAtCell(cave, parent1, parent2, boost)) return false;
    const int32_t time = now();
    cave->addCitizen(parent1);
    cave->addCitizen(parent2);
    Ref<CreatureCitizen> parents[] = {breeding::boardCitizen(parent1), breeding::boardCitizen(parent2)};
    for (const Ref<CreatureCitizen>& parent : parents) {
        if (!parent) continue;
        CreatureBoardServices::instance().initializeGraphicsPathForCitizen(*parent, cave);
        recordIncomeFromCell(habitatOfCitizen(parent.get()).get(), time);
        parent->setLocation(cave->itemId());
        parent->setCurrentCellId(cave->cellId());
    }

    BreedingCharge charge{breeding::kCash, breedingCost()};
    if (boost) charge = {boostedBreedingCurrency(), appConstant("boostedBreedingCost").intValue()};
    breeding::changeBalance(charge.currency, -charge.amount);
    breedingCharges_[{cave->x(), cave->z(), cave->itemId()}] = charge;

    BoardServices& services = BoardServices::instance();
    services.crossBreed(parents[0] ? parents[0]->item().get() : nullptr,
                        parents[1] ? parents[1]->item().get() : nullptr);
    TavrelApi::instance().breedCitizenWithParent1(
        parent1, parent2, cave->x(), cave->z(), cave->itemId(), time, boost,
        TavrelApi::delegateWithTarget(Ref<Object>(this), "receiveChildIdResponse:"));
    services.playSound("short_mysterious_melody");
    cave->setIsBoostedBreed(boost);
    return true;
}

void CreatureBoardManager::receiveChildIdResponse(const Ref<Dictionary>& answer) {
    if (!answer) return;
    const int32_t x = answer->intForKey("x");
    const int32_t z = answer->intForKey("z");
    const int32_t caveItemId = answer->intForKey("itemId");
    BreedingCharge charge;
    const auto pending = breedingCharges_.find({x, z, caveItemId});
    const bool charged = pending != breedingCharges_.end();
    if (charged) {
        charge = pending->second;
        breedingCharges_.erase(pending);
    }
    Ref<BoardBase> board = BoardBase::ownBoard();
    Ref<CreatureCell> cave =
        board ? cast<CreatureCell>(board->exactCellAtPoint(Vertex{x / 120.0f, 0, z / 120.0f}, caveItemId))
              : Ref<CreatureCell>();
    BoardServices& services = BoardServices::instance();
    if (answer->boolForKey("success")) {
        if (!cave) {
            LOG_DIAG("breeding: no cave %d at %d,%d for the egg", caveItemId, x, z);
            return;
        }
        const int32_t childItemId = answer->intForKey("childItemId");
        cave->setStartTime(answer->intForKey("now"));
        cave->setFlags(0);
        cave->setSecondaryItemId(childItemId);
        Ref<ItemBase> child = ItemBase::loadById(childItemId);
        services.startBreeding(child.get());
        services.spendCashOnItem(breedingCost(), child.get());
        updateBoardRatingStar();
        return;
    }

    // Refused: the parents go home and the request's price comes back.
    if (charged) breeding::changeBalance(charge.currency, charge.amount);
    if (!cave) return;
    std::vector<std::pair<Ref<CreatureCitizen>, Ref<CreatureCell>>> parents;
    if (cave->citizens())
        for (const Value& id : *cave->citizens()) {
            Ref<CreatureCitizen> parent = breeding::boardCitizen(id.intValue());
            if (!parent) continue;
            Ref<CreatureCell> home = habitatOfCitizen(parent.get());
            parent->setLocationToHabitat(home.get());
            recordIncomeFromCell(home.get(), now());
            parents.emplace_back(parent, home);
        }
    cave->removeAllCitizens();
    for (const auto& parent : parents) CreatureBoardServices::instance().initializeGraphicsPathForCitizen(*parent.first, parent.second.get());
}
