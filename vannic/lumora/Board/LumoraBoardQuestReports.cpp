// The board's reports of player actions, told to the shared quest manager.

#include <algorithm>

#include "base/platform/foundation/Array.h"
#include "vannic/framework/Quests/VannicQuestManager.h"
#include "vannic/lumora/Board/LumoraBoardServices.h"
#include "vannic/lumora/Board/LumoraCreatureBoardServices.h"

namespace {
VannicQuestManager& boardQuests() { return VannicQuestManager::shared(); }
}  // namespace

void LumoraBoardServices::updateBoardRating(const Ref<Array>& stars) { boardQuests().updateBoardRating(stars.get()); }
void LumoraBoardServices::updateHaveExpansion() { boardQuests().updateHaveExpansion(); }
void LumoraBoardServices::spendCashOnItem(int64_t cost, const ItemBase* item) { boardQuests().spendCashOnItem(cost, item); }
void LumoraBoardServices::gainItem(const ItemBase* item, int64_t quantity) { boardQuests().gainItem(item, quantity); }
void LumoraBoardServices::placeItem(const ItemBase* item) { boardQuests().placeItem(item); }
void LumoraBoardServices::upgradeItem(const ItemBase* item) { boardQuests().upgradeItem(item); }
void LumoraBoardServices::moveItem(const ItemBase* item) { boardQuests().moveItem(item); }
void LumoraBoardServices::startContract(const ItemBase* item) { boardQuests().startContract(item); }
void LumoraBoardServices::harvestContract(const ItemBase* item) { boardQuests().harvestContract(item); }
void LumoraBoardServices::storeItem(const ItemBase* item) { boardQuests().storeItem(item); }
void LumoraBoardServices::loseItem(const ItemBase* item, int64_t quantity) { boardQuests().loseItem(item, quantity); }
void LumoraBoardServices::updateCitizensAlreadyOnBoard() { boardQuests().updateCitizensAlreadyOnBoard(); }
void LumoraBoardServices::waterItem(const ItemBase* item, const Object* profile) { boardQuests().waterItemForProfile(item, profile); }
void LumoraBoardServices::haveOnBoardCompleteItem(const ItemBase* item) { boardQuests().haveOnBoardCompleteItem(item); }
void LumoraBoardServices::fertilizeItem(const ItemBase* item) { boardQuests().fertilizeItem(item); }
void LumoraBoardServices::expandBlock(int64_t expansionId) { boardQuests().expandBlock(expansionId); }
void LumoraBoardServices::completeDragonCombat(int32_t itemId) { boardQuests().completeDragonCombat(itemId); }
void LumoraBoardServices::winDragonCombat(int32_t itemId) { boardQuests().winDragonCombat(itemId); }
void LumoraBoardServices::completeDragonTournament(int32_t tournamentId) { boardQuests().completeDragonTournament(tournamentId); }
void LumoraBoardServices::startCraft(int32_t craftId) { boardQuests().startCraft(craftId); }
void LumoraBoardServices::harvestCraft(int32_t craftId) { boardQuests().harvestCraft(craftId); }
void LumoraBoardServices::harvestCraft(int32_t craftId, int64_t value) {
    boardQuests().harvestCraft(craftId, static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)));
}
void LumoraBoardServices::addCraftSlot(int32_t itemId) { boardQuests().addCraftSlot(itemId); }
void LumoraBoardServices::donateFood(int64_t amount) { boardQuests().donateFood(amount); }
void LumoraBoardServices::crossBreed(const ItemBase* parent1, const ItemBase* parent2) { boardQuests().crossBreed(parent1, parent2); }
void LumoraBoardServices::startBreeding(const ItemBase* child) { boardQuests().startBreeding(child); }
void LumoraBoardServices::finishBreeding(const ItemBase* egg) { boardQuests().finishBreeding(egg); }
void LumoraBoardServices::feedAnimal(const ItemBase* item) { boardQuests().feedAnimal(item); }
void LumoraBoardServices::consumeFoodForCitizenItem(int64_t food, const ItemBase* item) { boardQuests().consumeFoodForCitizenItem(food, item); }
void LumoraBoardServices::updateCitizenAtLevel(int32_t level, const ItemBase* item) { boardQuests().updateCitizenAtLevel(level, item); }
void LumoraBoardServices::clearFoliage(const ItemBase* item) { boardQuests().clearFoliage(item); }
void LumoraBoardServices::repowerItem(const ItemBase* item) { boardQuests().repowerItem(item); }
void LumoraBoardServices::collectMicroTappable() { boardQuests().collectMicroTappable(); }

void LumoraCreatureBoardServices::finishCrossbreeding(const ItemBase& item) { boardQuests().finishCrossbreeding(&item); }
void LumoraCreatureBoardServices::completeEvolution(const ItemBase& item, int32_t level) { boardQuests().completeEvolution(&item, level); }
void LumoraCreatureBoardServices::updateCitizenAtLevel(int32_t level, const ItemBase& item) { boardQuests().updateCitizenAtLevel(level, &item); }
void LumoraCreatureBoardServices::collectFromHospital(int32_t itemId) { boardQuests().collectFromHospital(itemId); }
