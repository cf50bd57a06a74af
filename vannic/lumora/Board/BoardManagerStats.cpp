// The game board manager's actions that also count towards the player's achievements.

#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/lumora/Board/BoardManager.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/Citizens/CreatureCitizen.h"

Ref<UserExpansion> BoardManager::addExpansion(int64_t expansionId, bool withFavor) {
    Ref<UserExpansion> added = CreatureBoardManager::addExpansion(expansionId, withFavor);
    if (added) BoardServices::instance().updateUserStat(802, 1, expansionId);
    return added;
}

void BoardManager::moveCitizenFromMetamorphosisCaveToHabitat(CreatureCitizen* citizen, CreatureCell* cave,
                                                             CreatureCell* habitat) {
    CreatureBoardManager::moveCitizenFromMetamorphosisCaveToHabitat(citizen, cave, habitat);
    if (citizen && citizen->isHome()) BoardServices::instance().updateUserStat(807, 1, citizen->item().get());
}
