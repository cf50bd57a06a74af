// Arbitrary bytes as game data from the server, then every quest through the quest screens'
// set-up: a menu row (each of its layouts, countdown and reward slots), the quest part page
// with its header and a row per task, the alert dialog (with the expired quest's reward
// text and expiration format), the complete dialog and the illustrated story, read page by
// page until it leaves, from the shipped interface files. Nothing may crash, hang, leak or
// read out of bounds.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tests/test_support/GameDataSetUp.h"
#include "base/PAL/AppConstants.h"
#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UI.h"
#include "vannic/framework/QuestScreens/QuestIllustrationDialog.h"
#include "vannic/framework/QuestScreens/QuestScreens.h"
#include "vannic/framework/Quests/QuestManagerBase.h"
#include "vannic/lumora/Lumora.h"
#include "vannic/lumora/Shell/AppInit.h"
#include "vannic/lumora/Shell/GameContext.h"

namespace {
void makeGame() {
    registerUIClasses();
    setUpGameData();
    Bundle::setMainBundlePath(QUEST_SCREENS_RESOURCES);
    GameContext::instance().setAppConstants(make<AppConstants>());
    QuestManagerBase::instance().setBlockNotifications(false);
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
    QuestMenuViewController::assistant()->updateCurrentlyDisplayedQuests();
    Ref<QuestPartViewController> page = make<QuestPartViewController>();
    if (Ref<Dictionary> quests = context.quests())
        for (const Dictionary::Entry& entry : *quests) {
            Ref<QuestBase> quest(entry.value.ptr<QuestBase>());
            if (!quest) continue;
            Ref<QuestMenuRowView> row = make<QuestMenuRowView>();
            row->init();
            row->setQuest(quest, true);
            row->updateTimer();
            page->setQuest(quest);
            page->refresh();
            if (UITableView* table = page->questPartTableView().get()) {
                table->layoutSubviews();
                for (long i = 0; i < page->tableViewNumberOfRowsInSection(*table, 1); ++i) page->tableViewCellForRowAtIndexPath(*table, {1, i});
            }
            for (QuestTaskBase* task : quest->taskList()) {
                Ref<QuestPartRowView> taskRow = make<QuestPartRowView>();
                taskRow->init();
                taskRow->setupWithQuestTask(Ref<QuestTaskBase>(task));
            }
            QuestAlertDialogView::viewWithQuest(quest);
            QuestAlertDialogView::expiredQuestRewardString(*quest);
            QuestCompleteDialogView::viewWithQuest(quest);
            // Each page takes a tap to finish its text and one to turn.
            Ref<QuestIllustrationDialogView> story = QuestIllustrationDialogView::viewWithQuest(quest);
            const size_t pages = quest->illustrationViews() ? quest->illustrationViews()->count() : 0;
            for (size_t tap = 0; tap < 2 * pages + 2 && !story->alreadyDismissed(); ++tap) story->actionClicked(nullptr);
        }
    RunLoop::main().cancelAll();
    return 0;
}
