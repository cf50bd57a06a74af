// Caring for citizens (feeding, renaming, their sounds) and the small questions the screens
// ask of the genre's board: whether a habitat's income can be collected, which cells show
// a ready status, item counts with stored creatures, the rating bar and limit growth.

#include <cmath>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/BoardSupport.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/lumora/Board/CreatureBoard.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/Citizens/CreatureCitizen.h"
#include "vannic/lumora/Items/CreatureItem.h"

using board_detail::appConstant;
using board_detail::context;
using board_detail::now;
using board_detail::player;

namespace care {

constexpr int32_t kParticleLayer = 101;
constexpr int32_t kIceAgeWorld = 2;

// The level the feeding limit counts with: feedings over the feedings per level.
int32_t feedingLevel(const CreatureCitizen& citizen) {
    const int32_t perLevel = appConstant("numberOfFeedingPerLevel").intValue();
    return perLevel != 0 ? citizen.experience() / perLevel : 0;
}

bool itemIs(const CreatureCell* cell, bool (ItemBase::*kind)() const) {
    const ItemBase* item = cell ? cell->itemPointer() : nullptr;
    return item && (item->*kind)();
}

// The material part a habitat yields; nil for none.
Ref<ItemBase> habitatPart(const CreatureItem& habitat) {
    return habitat.getPartForHabitat() > 0 ? ItemBase::loadById(habitat.getPartForHabitat()) : Ref<ItemBase>();
}

}  // namespace care

// ---- feeding and naming ----

bool CreatureBoardManager::canFeedCitizen(const CreatureCitizen* citizen) const {
    if (!citizen || !isCitizenHome(citizen->citizenId())) return false;
    Ref<ItemBase> kind = citizen->item();
    if (!kind || !kind->isAnimal()) return false;
    if (!care::itemIs(habitatOfCitizen(citizen).get(), &ItemBase::isHabitat)) return false;
    if (care::feedingLevel(*citizen) >= citizen->getMaxLevel()) return false;
    return getFoodCount() >= citizen->foodNeededAtCurrentLevel();
}

bool CreatureBoardManager::feedCitizen(CreatureCitizen* citizen) {
    if (!canFeedCitizen(citizen)) return false;
    const int32_t time = now();
    Ref<FeedCitizenChangeEvent> event = make<FeedCitizenChangeEvent>();
    event->time = time;
    event->citizenId = citizen->citizenId();
    context().addChangeEvent(*event);

    const int32_t levelBefore = citizen->level();
    recordIncomeFromCell(habitatOfCitizen(citizen).get(), time);
    const int32_t food = citizen->foodNeededAtCurrentLevel();
    consumeFood(food);
    citizen->setExperience(citizen->experience() + 1);
    citizen->setJustMorphed(false);

    BoardServices& services = BoardServices::instance();
    Ref<ItemBase> kind = citizen->item();
    services.feedAnimal(kind.get());
    services.consumeFoodForCitizenItem(food, kind.get());
    if (citizen->level() > levelBefore) services.updateCitizenAtLevel(citizen->level(), kind.get());

    Ref<BoardBase> current = BoardBase::currentBoard();
    const bool iceAge = current && current->boardVersion() == care::kIceAgeWorld;
    const String feeding = board_detail::eventParticleScheme("feeding");
    const String scheme = iceAge ? format("%@_ice", feeding) : feeding;
    if (Ref<DriveStar> view = citizen->associatedView()) {
        ParticleRequest request;
        request.scheme = scheme;
        request.atPosition = true;
        request.position = view->position();
        request.withLayer = true;
        request.layer = care::kParticleLayer;
        services.showEventParticle(*view, request);
    }
    return true;
}

bool CreatureBoardManager::citizenChangeNameTo(CreatureCitizen* citizen, const String& name) {
    if (citizen) {
        Ref<CitizenNameChangeChangeEvent> event = make<CitizenNameChangeChangeEvent>();
        event->time = now();
        event->citizenId = citizen->citizenId();
        event->changedName = name;
        context().addChangeEvent(*event);
        citizen->setName(name);
    }
    return true;
}

// ---- sounds ----

void CreatureBoardManager::playCreatureSound(const CreatureCitizen* citizen, const String& action) const {
    Ref<CreatureItem> kind = citizen ? cast<CreatureItem>(citizen->item()) : Ref<CreatureItem>();
    const Value soundName = kind ? kind->creatureField("animalSoundFileName") : Value();
    if (soundName.isNilOrNull() || soundName.stringValue().isEmpty()) return;
    const bool adult = citizen->level() >= appConstant("adultMinLevel").intValue();
    BoardServices::instance().playSound(
        format("%@_%@%@", soundName.stringValue(), String(adult ? "adult" : "baby"), action));
}

void CreatureBoardManager::playHabitatDragonSound(const CreatureCell* cell) const {
    if (!cell || !cell->citizens() || cell->citizens()->isEmpty()) return;
    // A watered habitat stands on the neighbour's board on show, with the neighbour's creatures.
    Ref<BoardBase> board = BoardBase::currentBoard();
    auto first = board ? cast<CreatureCitizen>(board->findCitizen(cell->citizens()->firstObject().intValue()))
                       : Ref<CreatureCitizen>();
    playCreatureSound(first.get(), String(""));
}

// ---- habitat income ----

bool CreatureBoardManager::canClickCollectIncomeFromHabitat(const CreatureCell* cell, bool withOneClick) const {
    if (!cell) return false;
    if (cell->isWatered()) return true;
    Ref<CreatureItem> habitat = cast<CreatureItem>(cell->item());
    if (!habitat || !habitat->isHabitat()) return false;
    int64_t amount = habitat->income();
    if (Ref<ItemBase> part = care::habitatPart(*habitat)) {
        if (withOneClick) return false;
        amount = quantityWithMaterialLimit(amount, part.get());
    }
    if (amount == 0 || !canHarvestCell(cell)) return false;
    const float threshold = appConstant("incomeCollectionThreshold").floatValue();
    const double capacity = static_cast<double>(habitat->income());
    const int32_t counted = incomeFromCell(cell, context().nowInMilliseconds(),
                                           static_cast<int32_t>(threshold * static_cast<float>(capacity)));
    return counted / capacity > threshold;
}

bool CreatureBoardManager::canOneClickCollectFromHabitat(const CreatureCell* cell) const {
    return cell && (cell->isWatered() || canClickCollectIncomeFromHabitat(cell, true));
}

bool CreatureBoardManager::canShowFullCTA(const CreatureCell* cell) const {
    Ref<CreatureItem> habitat = cell ? cast<CreatureItem>(cell->item()) : Ref<CreatureItem>();
    if (!habitat || !habitat->isHabitat()) return false;
    Ref<ItemBase> part = care::habitatPart(*habitat);
    return part && quantityWithMaterialLimit(habitat->income(), part.get()) == 0 &&
           incomeFromCell(cell) >= habitat->income();
}

bool CreatureBoardManager::isCellStatusReady(const CreatureCell* cell) const {
    if (!cell) return false;
    if (care::itemIs(cell, &ItemBase::isBreedingCave) && cell->canCollectBreeding()) return true;
    if (care::itemIs(cell, &ItemBase::isMetamorphosisCave) && cell->canCollectMetamorphosis()) return true;
    if (care::itemIs(cell, &ItemBase::isHabitat) && canOneClickCollectFromHabitat(cell)) return true;
    if (care::itemIs(cell, &ItemBase::isFactory) && cell->canHarvestContract()) return true;
    if (care::itemIs(cell, &ItemBase::isGemTree) && cell->canHarvest()) return true;
    return care::itemIs(cell, &ItemBase::isFoliage) && canCompleteFoliageRemovalAtCell(cell, now());
}

// ---- counts, the rating bar and limits ----

Ref<Dictionary> CreatureBoardManager::onAndOffBoardItemCounts() const {
    Ref<BoardBase> board = BoardBase::ownBoard();
    Ref<Dictionary> boardCounts = board ? board->itemCounts() : Ref<Dictionary>();
    Ref<Dictionary> counts = boardCounts ? boardCounts->mutableCopy() : Dictionary::mutableDictionary();
    auto add = [&counts](int64_t itemId, int64_t count) {
        const std::string_view key = board_detail::decimalKey(itemId);
        counts->setObject(Value(static_cast<long long>(counts->longLongForKey(key) + count)), Value(std::string(key)));
    };
    if (Ref<Dictionary> stored = context().storedItems())
        for (const Dictionary::Entry& entry : *stored) {
            const Object* record = entry.value.object();
            if (!record) continue;
            const int32_t itemId = valueForKey(*record, "itemId").intValue();
            const int64_t count = valueForKey(*record, "count").longLongValue();
            Ref<ItemBase> kind = ItemBase::loadById(itemId);
            if (count > 0 && kind && !kind->isAnimal()) add(itemId, count);
        }
    auto creatureBoard = cast<CreatureBoard>(board);
    if (creatureBoard && creatureBoard->storedCitizens())
        for (const Dictionary::Entry& entry : *creatureBoard->storedCitizens()) {
            const auto* stored = entry.value.ptr<CreatureCitizen>();
            Ref<ItemBase> kind = stored ? stored->item() : Ref<ItemBase>();
            if (kind && kind->isAnimal()) add(stored->itemId(), 1);
        }
    return counts;
}

float CreatureBoardManager::ratingBarWidth(int32_t fullWidth) const {
    const double share = overallBoardRatingStar() / 5.0 * 0.9 + 0.05;
    return static_cast<float>(static_cast<int64_t>(fullWidth * share));
}

int64_t CreatureBoardManager::limitIncrease(const Object* object) const {
    const auto* item = dynamic_cast<const ItemBase*>(object);
    const UserInfoBase* user = player();
    if (!item || !user) return 0;
    const int64_t level = user->level();
    const String key = item->limitKey();
    if (level == 1 || level == item->minLevel() || key.isEmpty()) return 0;
    return user->limitAtLevel(key, level) - user->limitAtLevel(key, level - 1);
}

int64_t CreatureBoardManager::nextLevelIncrease(const String& limitName) const {
    Ref<Dictionary> schedules = context().schedules();
    Ref<Dictionary> schedule = schedules ? schedules->dictionaryForKey(limitName) : Ref<Dictionary>();
    const UserInfoBase* user = player();
    if (!schedule || !user) return 0;
    return user->nextLevelIncrease(user->level(), schedule.get(), format("%@ScheduleMap", limitName));
}
