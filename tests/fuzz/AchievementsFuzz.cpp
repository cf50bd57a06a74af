// Arbitrary bytes as game data from the server: its achievements and their ranks, the
// player record's ranks, counters and saved "stats", items and achievement quests, through
// every raise (paid, announced), the item-count check, the server check, the values and
// needs of every type, statistics recorded for every item, the progress of every task and
// the collectable count. Nothing may crash, hang, leak, wrap or read out of bounds.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tests/test_support/GameDataSetUp.h"
#include "base/PAL/AppConstants.h"
#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Achievements/Achievements.h"
#include "vannic/framework/Achievements/AchievementText.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Quests/QuestManagerBase.h"
#include "vannic/lumora/Lumora.h"
#include "vannic/lumora/Shell/AppInit.h"
#include "vannic/lumora/Shell/GameContext.h"

namespace {
void makeAchievementGame() {
    setUpGameData();
    GameContext::instance().setAppConstants(make<AppConstants>());
    QuestManagerBase::instance();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool ready = (makeAchievementGame(), true);
    (void)ready;
    Ref<Dictionary> data = JsonParser::parseWithString(String(std::string_view(reinterpret_cast<const char*>(bytes), size))).as<Dictionary>();
    GameContext& context = GameContext::instance();
    context.setUserAchievements({});
    if (data) context.update(data);
    QuestManagerBase& manager = QuestManagerBase::instance();
    manager.clear();
    manager.start();
    Ref<UserAchievement> ranks = UserAchievement::current();
    Achievement::isEnabled();
    if (Ref<Dictionary> all = context.achievements())
        for (const Dictionary::Entry& entry : *all) {
            const Achievement* achievement = entry.value.ptr<Achievement>();
            const int32_t type = achievement ? achievement->type() : entry.key.intValue();
            if (achievement) {
                achievement->maxRank();
                achievement->isItemCountedWithCategory(4, 1);
                achievement->achievementRankForRank(1);
                // The server's texts as the views format them.
                achievement_text::formatWithObjects(achievement->unlockText(), {achievement_text::amount(INT64_MIN)});
                achievement_text::formatWithObjects(achievement->statusText(), {achievement_text::amount(-1)});
                achievement_text::rankName(achievement->maxRank());
            }
            if (ranks) {
                ranks->currentValueForType(type);
                ranks->valueIncreaseNeededForType(type);
            }
            UserAchievement::increaseRankIfNeeded(type, true, true);
            UserAchievement::increaseRankIfNeeded(type, INT64_MAX, true, false);
        }
    UserAchievement::increaseItemCountRankIfNeeded(true, true);
    if (ranks) ranks->checkForServerUpdate(false);
    if (Ref<Dictionary> items = context.items())
        for (const Dictionary::Entry& entry : *items) {
            const ItemBase* item = entry.value.ptr<ItemBase>();
            for (int64_t stat = 800; stat <= 808; ++stat) AchievementUtil::updateUserStat(stat, INT64_MAX / 2, item);
        }
    AchievementUtil::updateUserStat(808, -1, int64_t{0});
    if (Ref<Dictionary> quests = context.quests())
        for (const Dictionary::Entry& entry : *quests)
            if (const QuestBase* quest = entry.value.ptr<QuestBase>())
                for (QuestTaskBase* task : quest->taskList()) {
                    AchievementUtil::achievementProgressForTask(*task);
                    AchievementUtil::hasAnyForStat(task->taskType());
                }
    AchievementUtil::numberOfAchievementsCollectable();
    AchievementUtil::hasQuestToCollect();
    context.setQuests(nullptr);
    context.setAchievements(nullptr);
    context.setUserInfo(nullptr);
    context.setUserAchievements({});
    context.removeAllChangeEvents();
    return 0;
}
