#pragma once
// The achievement tests: the quest fixture with a scripted board manager, achievement
// definitions from JSON and the unlock dialogs asked for, as "type:rank".

#include <string>
#include <vector>

#include "tests/vannic/lumora/Quests/QuestActionsFixture.h"
#include "vannic/framework/Achievements/Achievements.h"

class RecordingAchievementServices : public AchievementServices {
public:
    std::vector<std::string> dialogs;
    void showUnlockDialog(const Achievement& achievement, int32_t rank) override {
        dialogs.push_back(std::to_string(achievement.type()) + ":" + std::to_string(rank));
    }
};

class AchievementsTest : public QuestActionsTest {
protected:
    void SetUp() override {
        QuestActionsTest::SetUp();
        SingletonSlot<AchievementServices>::install(shown_);
    }
    void TearDown() override {
        SingletonSlot<AchievementServices>::reset();
        QuestActionsTest::TearDown();
    }
    // The game context's achievements from the members of a JSON object.
    void achievements(const std::string& members) {
        Ref<Dictionary> all = JsonParser::parseWithString("{" + members + "}").as<Dictionary>();
        ASSERT_TRUE(all) << members;
        context().setAchievements(all->mutableCopy());
    }
    Ref<UserAchievement> ranks() { return UserAchievement::current(); }
    std::string serverRank(int type) {
        Ref<Dictionary> ranks = context().userInfo()->achievementRanks();
        return ranks ? ranks->stringForKey(std::to_string(type)).str() : "";
    }
    std::string localRank(int type) { return ranks()->rankByAchievementType()->stringForKey(std::to_string(type)).str(); }

    Ref<RecordingAchievementServices> shown_ = make<RecordingAchievementServices>();
};

// An achievement as JSON; ranks are "rank": {members} pairs.
inline std::string achievementJson(int type, const std::string& ranks, const std::string& more = "") {
    return "\"" + std::to_string(type) + R"(": {"type": "Achievement", "achievementType": )" + std::to_string(type) +
           (more.empty() ? "" : ", " + more) + R"(, "ranks": {)" + ranks + "}}";
}

inline std::string rankJson(int rank, int threshold, const std::string& more = "") {
    return "\"" + std::to_string(rank) + R"(": {"type": "AchievementRank", "rank": )" + std::to_string(rank) +
           ", \"threshold\": " + std::to_string(threshold) + (more.empty() ? "" : ", " + more) + "}";
}
