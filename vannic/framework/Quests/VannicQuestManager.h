#pragma once
// The framework's quest manager: the hooks through which the rest of the game reports what
// the player did (each moves the open tasks of its task type that the action matches), the
// recounts that set "have" tasks from the player's state, and the rewards around the life
// cycle (paying a completed quest, buying an expired quest's reward, paying coins or
// handing stored items toward a task, the skip reward). Every write goes through
// setProgress, which refuses tasks of quests tied to another board version.
//
// Callers reach it through shared(), the shared quest manager the game installed (an idle
// one, moving nothing, when that is a bare base manager).

#include <cstdint>

#include "vannic/framework/Quests/QuestManagerBase.h"

class ItemBase;

class VannicQuestManager : public QuestManagerBase {
    DECLARE_CLASS(VannicQuestManager, QuestManagerBase)
public:
    VannicQuestManager() = default;
    // The shared manager; the game's manager derives from this class.
    static VannicQuestManager& shared();

    bool setProgress(int64_t progress, QuestTaskBase& task, bool startQuestIfNeeded, int32_t mode, bool forceCompleteQuest) override;
    using QuestManagerBase::setProgress;

    // ---- generic operations: each posts the tasks it moved ----
    // A given item counts as its unrotated item; without one every open task of the type moves.
    Ref<Array> incrementTasksOfType(int32_t taskType, const ItemBase* item, int64_t value);
    void incrementTasksOfTypeWithIntegerId(int32_t taskType, int64_t id, int32_t value);
    Ref<Array> incrementTasksOfTypeWithRating(int32_t taskType, int32_t progress, int32_t rating);
    void incrementTasksOfTypeWithVictimLevel(int32_t taskType, int32_t victimLevel);
    Ref<Array> setTasksOfType(int32_t taskType, const ItemBase* item, int64_t value, bool startQuestIfNeeded);
    void setTasksOfTypeWithIntegerId(int32_t taskType, int64_t id, int32_t value);

    // ---- hooks by item (a hook marked "nil: none" ignores a nil item) ----
    void gainItem(const ItemBase* item, int64_t quantity);
    void placeItem(const ItemBase* item) { incrementTasksOfType(12, item, 1); }
    void upgradeItem(const ItemBase* item) { incrementTasksOfType(13, item, 1); }
    void tendItem(const ItemBase* item) { incrementTasksOfType(15, item, 1); }
    void removeItem(const ItemBase* item) { incrementTasksOfType(16, item, 1); }
    void startContract(const ItemBase* item) { incrementTasksOfType(20, item, 1); }
    void harvestContract(const ItemBase* item);
    void waterNeighborItem(const ItemBase* item) { incrementTasksOfType(30, item, 1); }
    void waterItem(const ItemBase* item) { incrementTasksOfType(31, item, 1); }
    // Only while visiting: the neighbour's watering counts twice, any visited board's once.
    void waterItemForProfile(const ItemBase* item, const Object* profile);
    void visitCommunity() { incrementTasksOfType(41, nullptr, 1); }
    void sendItem(const ItemBase* item, int64_t sentCount) { incrementIfItem(50, item, sentCount); }
    void receiveItem(const ItemBase* item) { incrementIfItem(51, item, 1); }
    void requestItem(const ItemBase* item) { incrementIfItem(52, item, 1); }
    void fertilizeItem(const ItemBase* item) { incrementIfItem(90, item, 1); }
    void repowerItem(const ItemBase* item) { incrementIfItem(91, item, 1); }
    void spendCashOnItem(int64_t coins, const ItemBase* item) { incrementIfItem(101, item, coins); }
    void changeAvatarItem(const ItemBase* item) { incrementIfItem(120, item, 1); }
    void feedAnimal(const ItemBase* item) { incrementTasksOfType(140, item, 1); }
    void startBreeding(const ItemBase* item) { incrementIfItem(141, item, 1); }
    void finishBreeding(const ItemBase* item);
    void startCrossbreeding(const ItemBase* item) { incrementIfItem(143, item, 1); }
    void finishCrossbreeding(const ItemBase* item);
    void crossBreed(const ItemBase* parent1, const ItemBase* parent2);
    void donateFood(int64_t amount) { incrementTasksOfType(171, nullptr, amount); }
    void collectMicroTappable() { incrementTasksOfType(190, nullptr, 1); }
    void collectGroupMicroTappables(int64_t count) { incrementTasksOfType(190, nullptr, count); }
    void gainCitizen(const ItemBase* item) { incrementTasksOfType(191, item, 1); }
    void movedCitizenTo(const ItemBase* item) { incrementTasksOfType(192, item, 1); }
    void clearFoliage(const ItemBase* item) { incrementTasksOfType(194, item, 1); }
    void movedSpecificCitizenToFunRoom(const ItemBase* item) { incrementTasksOfType(200, item, 1); }
    void consumeFoodForCitizenItem(int64_t food, const ItemBase* item);
    void usePowerup(const ItemBase* item, int64_t quantity) { incrementTasksOfType(315, item, quantity); }
    void sellItem(const ItemBase* item, int64_t quantity);
    void buyItem(const ItemBase* item, int64_t quantity);
    void discardOrder() { incrementTasksOfType(425, nullptr, 1); }
    void buySkin(const ItemBase* item) { incrementTasksOfType(428, item, 1); }
    void gainCash(int64_t amount) { incrementTasksOfType(442, nullptr, amount); }
    void storeItem(const ItemBase* item) { incrementTasksOfType(449, item, 1); }
    void moveItem(const ItemBase* item) { incrementTasksOfType(450, item, 1); }
    void chopItem(const ItemBase* item) { incrementTasksOfType(530, item, 1); }
    // A visited board of the first version: a neighbour's counts as a neighbour visit.
    void visitProfile(const Object* profile);

    // ---- hooks by id ----
    void expandBlock(int64_t expansionId);
    void haveExpansion(int64_t expansionId) { incrementTasksOfTypeWithIntegerId(82, expansionId, 1); }
    void startMission(int64_t missionId) { incrementTasksOfTypeWithIntegerId(180, missionId, 1); }
    void finishMission(int64_t missionId) { incrementTasksOfTypeWithIntegerId(181, missionId, 1); }
    void startJob(int64_t jobId) { incrementTasksOfTypeWithIntegerId(210, jobId, 1); }
    void completeJob(int64_t jobId) { incrementTasksOfTypeWithIntegerId(211, jobId, 1); }
    void startCraft(int64_t craftId) { incrementTasksOfTypeWithIntegerId(240, craftId, 1); }
    void harvestCraft(int64_t craftId, int32_t value = 1) { incrementTasksOfTypeWithIntegerId(241, craftId, value); }
    void removeMonster(int64_t monsterId) { incrementTasksOfTypeWithIntegerId(250, monsterId, 1); }
    void tapOnItem(int64_t itemId);
    void interact(int64_t id, int32_t quantity) { incrementTasksOfTypeWithIntegerId(301, id, quantity); }
    void completeScene(int64_t sceneId) { incrementTasksOfTypeWithIntegerId(310, sceneId, 1); }
    void addCraftSlot(int64_t itemId) { incrementTasksOfTypeWithIntegerId(422, itemId, 1); }
    void swapSkin(int64_t skinItemId) { incrementTasksOfTypeWithIntegerId(427, skinItemId, 1); }
    void turnInCollection(int64_t collectionId) { incrementTasksOfTypeWithIntegerId(455, collectionId, 1); }
    void collectMicroTappableCollectible(int64_t id) { incrementTasksOfTypeWithIntegerId(456, id, 1); }
    void completeDragonCombat(int64_t enemyItemId) { incrementTasksOfTypeWithIntegerId(490, enemyItemId, 1); }
    void winDragonCombat(int64_t enemyItemId) { incrementTasksOfTypeWithIntegerId(491, enemyItemId, 1); }
    void collectFromHospital(int64_t itemId) { incrementTasksOfTypeWithIntegerId(492, itemId, 1); }
    void completeDragonTournament(int64_t tournamentId) { incrementTasksOfTypeWithIntegerId(493, tournamentId, 1); }

    // ---- one-step hooks ----
    void inviteNeighbor() { stepTasksOfType(111, false, 1); }
    void submitOrder() { stepTasksOfType(424, true, 3); }
    void startTrufflHunting() { stepTasksOfType(429, true, 3); }
    void dartMinigameTilePopped() { stepTasksOfType(430, true, 3); }
    void completeTrade() { stepTasksOfType(431, true, 3); }
    void startMining() { stepTasksOfType(454, true, 3); }
    void haveRequestedTroops() { stepTasksOfType(477, false, 1); }

    // ---- hooks with their own rules ----
    // Each harvested item id counts once per task.
    void harvestContractUnique(const ItemBase* item);
    // Each neighbour (the profile id before its first "/") counts once per task.
    void visitNeighbor(const String& profileId);
    // Element 0 is the overall star, element n that of rating category n.
    void updateBoardRating(const Array* ratings);
    void fightVictory(int32_t victimLevel) { incrementTasksOfTypeWithVictimLevel(160, victimLevel); }
    void fightRob(int32_t victimLevel) { incrementTasksOfTypeWithVictimLevel(161, victimLevel); }
    void completeEvolution(const ItemBase* item, int32_t level);
    void haveHappiness(int64_t happiness);
    void spawnMonster(int64_t monsterId, bool notifyServer = false);
    void haveSkill(int64_t skillId, const String& criteriaName, int32_t criteriaValue);
    void haveSceneMastery(int64_t sceneId, int64_t mastery) { raiseTasksById(311, sceneId, mastery); }
    void haveChapterMastery(int64_t chapterId, int64_t mastery) { raiseTasksById(312, chapterId, mastery); }
    void earnSceneScore(int64_t sceneId, int64_t score) { raiseTasksById(314, sceneId, score); }
    void unlockScene(int64_t sceneId);
    void gachaMachineSpun(int32_t boxId);
    void submitTrainOrder(int64_t orderId, double completion);
    void startTrainOrder(int64_t orderId);
    void haveDonatedTroops(int64_t itemId, int64_t quantity);
    void completeBattleLevel(int64_t levelId);

    // ---- recounts of what the player has ----
    void haveItem(const ItemBase* item);
    void loseItem(const ItemBase* item, int64_t quantity);
    void updateHaveItem();
    void haveOnBoardCompleteItem(const ItemBase* item);
    void updateHaveOnBoardCompleteItem();
    void updateHaveCompletedUnitUpgrade();
    void updateCitizensAlreadyOnBoard();
    void updateHaveCitizen();
    void haveCitizen(const ItemBase* item, int32_t level);
    void updateCitizenAtLevel(int32_t level, const ItemBase* item);
    void updateHaveExpansion();
    void haveExpansion();
    void autoCompleteBlockExpansionQuests();
    void autoCompleteUpgradeQuests();
    void updateHaveHappiness();
    void updateFoliageItem();
    void updateSceneProgress();
    void haveTotalMastery();
    void updateAvatarStyle();
    void haveUserXP();
    void haveUserLevel();
    void havePopulation();
    void haveNeighbors();
    void haveJoinedClan();
    void haveTrophies();
    void refreshUserInfo();
    void updateGiftQuests() { tryToCompleteQuestsOfType(50); }
    void updateUserNameQuests() { tryToCompleteQuestsOfType(60); }
    void updateQ7IDQuests() { tryToCompleteQuestsOfType(61); }
    void levelUp() override;
    void refreshTasks() override;
    void gameDataDidUpdate(const String& key) override;

    // ---- rewards ----
    void awardUserForCompletingQuest(QuestBase& quest) override;
    void awardItemToUserForCompletingQuest(const ItemBase& item, int32_t quantity);
    // The deferred report of a stored reward: {"itemId", "quantity"}.
    void gainItemReport(const Ref<Dictionary>& reward);
    void applyUnlockItem(int32_t itemId);
    bool canBuyRewardsForExpiredQuest(const QuestBase& quest) const;
    bool buyQuestReward(QuestBase& quest) override;
    void spendCash(int64_t coins, int32_t questId, int32_t taskIndex);
    void spendItem(const Ref<ItemBase>& item, int32_t questId, int32_t taskIndex);
    void skipTask(QuestTaskBase& task) override;
    void wipeQuestProgress(int32_t questId, bool addToCompleted = true);
    void questProducerStartQuest(int32_t questId, int32_t startTime);
    bool isTutorialMode() const override;
    void delayedQuestCompletion(const Ref<QuestBase>& quest) override;
    static void sortQuestMenuQuests(Array& quests);
    Ref<Set> currentMissionIds() const;

protected:
    // A quest's rewards other than its item: currencies and unlocks.
    void payCurrenciesAndUnlocks(QuestBase& quest);

private:
    void incrementIfItem(int32_t taskType, const ItemBase* item, int64_t value) {
        if (item) incrementTasksOfType(taskType, item, value);
    }
    void stepTasksOfType(int32_t taskType, bool startQuestIfNeeded, int32_t mode);
    void raiseTasksById(int32_t taskType, int64_t id, int64_t value);
    // The recount shared by haveItem and updateHaveItem over types 11, 17 and 19 (and 51).
    void recountItems(const ItemBase* item, Array& progressed);
    int64_t citizenCount(const QuestTaskBase& task) const;
};
