// The game board manager's expansions, metamorphoses, foliage clearing and feeding: a bought
// expansion's reward may unlock a kind of creature, and all count towards the player's
// achievements.

#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/lumora/Board/BoardManager.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/Citizens/CreatureCitizen.h"
#include "vannic/lumora/Citizens/CreatureRecords.h"

Ref<UserExpansion> BoardManager::addExpansion(int64_t expansionId, bool withFavor) {
    Ref<UserExpansion> added = CreatureBoardManager::addExpansion(expansionId, withFavor);
    if (added) BoardServices::instance().updateUserStat(802, 1, expansionId);
    return added;
}

void BoardManager::userExpansionAdded(const Ref<UserExpansion>& userExpansion, int32_t time) {
    Ref<Expansion> expansion = userExpansion ? userExpansion->expansion() : Ref<Expansion>();
    Ref<Dictionary> reward = expansion ? expansion->reward() : Ref<Dictionary>();
    if (const int32_t type = reward ? reward->intForKey("type") : 0; type > 0)
        if (Ref<CreatureType> kind = CreatureType::loadByType(type); kind && !kind->isUnlocked()) kind->unlock();
    CreatureBoardManager::userExpansionAdded(userExpansion, time);
}

bool BoardManager::completeFoliageRemovalAtCell(CreatureCell* cell) {
    Ref<ItemBase> item = cell ? cell->item() : Ref<ItemBase>();
    if (!CreatureBoardManager::completeFoliageRemovalAtCell(cell)) return false;
    BoardServices::instance().updateUserStat(803, 1, item.get());
    return true;
}

bool BoardManager::feedCitizen(CreatureCitizen* citizen) {
    if (!CreatureBoardManager::feedCitizen(citizen)) return false;
    BoardServices::instance().updateUserStat(806, 1, citizen->item().get());
    return true;
}

void BoardManager::moveCitizenFromMetamorphosisCaveToHabitat(CreatureCitizen* citizen, CreatureCell* cave,
                                                             CreatureCell* habitat) {
    CreatureBoardManager::moveCitizenFromMetamorphosisCaveToHabitat(citizen, cave, habitat);
    if (citizen && citizen->isHome()) BoardServices::instance().updateUserStat(807, 1, citizen->item().get());
}
