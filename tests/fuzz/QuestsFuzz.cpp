// Arbitrary bytes as game data from the server: its quests, the player record's completed
// quests and progress entries, and the installed-application list, through the quest
// manager's start, the chain and parent queries, the action hooks and recounts over every
// task's criteria, coins and stored items toward every task, progress on every task and the
// completions (with their rewards) of the next game-loop update. Nothing may crash, hang,
// leak or read out of bounds.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tests/test_support/GameDataSetUp.h"
#include "base/PAL/AppConstants.h"
#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Quests/VannicQuestManager.h"
#include "vannic/lumora/Lumora.h"
#include "vannic/lumora/Shell/AppInit.h"
#include "vannic/lumora/Shell/GameContext.h"

namespace {
void makeGame() {
    setUpGameData();
    GameContext::instance().setAppConstants(make<AppConstants>());
    QuestManagerBase::instance();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool ready = (makeGame(), true);
    (void)ready;
    applyGameDataBytes(bytes, size);
    GameContext& context = GameContext::instance();
    QuestManagerBase& manager = QuestManagerBase::instance();
    manager.clear();
    manager.start();
    if (Ref<Dictionary> installed = context.installedBinaryList()) manager.didReceiveInstalledBinaryList(installed);
    VannicQuestManager& hooks = VannicQuestManager::shared();
    hooks.refreshTasks();
    hooks.updateBoardRating(Array::with({3, 1, 4}).get());
    hooks.submitTrainOrder(1, 0.5);
    hooks.startTrainOrder(1);
    hooks.gachaMachineSpun(1);
    hooks.haveSkill(1, "level", 3);
    hooks.updateAvatarStyle();
    hooks.visitNeighbor("57/abc");
    hooks.currentMissionIds();
    if (Ref<Dictionary> items = context.items())
        for (const Dictionary::Entry& entry : *items) {
            const ItemBase* item = entry.value.ptr<ItemBase>();
            hooks.placeItem(item);
            hooks.harvestContract(item);
            hooks.completeEvolution(item, 3);
            hooks.haveCitizen(item, 3);
            hooks.gainItem(item, 2);
        }
    if (Ref<Dictionary> quests = context.quests()) {
        for (const Dictionary::Entry& entry : *quests) {
            if (const QuestBase* quest = entry.value.ptr<QuestBase>())
                for (QuestTaskBase* task : quest->taskList()) {
                    hooks.spendCash(5, task->questId(), task->taskIndex());
                    hooks.spendItem(ItemBase::loadById(task->skipRewardItemId()), task->questId(), task->taskIndex());
                    hooks.skipTask(*task);
                }
        }
        for (const Dictionary::Entry& entry : *quests) {
            QuestBase* quest = entry.value.ptr<QuestBase>();
            if (!quest) continue;
            quest->chainPart();
            quest->chainLength();
            quest->finalChainQuest();
            quest->isUnlocked();
            quest->timeRemaining();
            for (QuestTaskBase* task : quest->taskList()) {
                manager.skipCostForTask(*task);
                manager.incrementProgress(1, *task);
            }
        }
        Ref<Array> current = manager.currentQuests() ? manager.currentQuests()->allObjects() : Array::array();
        for (const Value& element : *current) manager.completeExpiredQuest(*element.ptr<QuestBase>(), false);
    }
    GameControllerBase::instance().updateGameState(0);
    context.setQuests(nullptr);
    context.setUserInfo(nullptr);
    context.setInstalledBinaryList(nullptr);
    context.removeAllChangeEvents();
    return 0;
}
