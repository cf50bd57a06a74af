#pragma once
// A fresh game for the quest tests: the game's context, constants and player record, the
// game data's quests from JSON, the shared quest manager, a recording game screen, and the
// change events and quest notifications as texts.

#include <string>
#include <vector>

#include "base/PAL/AppConstants.h"
#include "base/PAL/JsonParser.h"
#include "tests/test_support/SharedGameController.h"
#include "tests/vannic/framework/Shell/ShellFixture.h"
#include "vannic/framework/BoardObjects/GameScreenServices.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/GameController/GameControllerServices.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Quests/QuestManagerBase.h"
#include "vannic/lumora/Quests/CreatureQuestManager.h"
#include "vannic/lumora/Quests/Quest.h"
#include "vannic/lumora/Shell/GameContext.h"
#include "vannic/lumora/Shell/LumoraGameContextServices.h"
#include "vannic/lumora/Items/LumoraItemServices.h"
#include "base/PAL/ConfigManager.h"

class RecordingQuestGameScreen : public GameScreenServices {
public:
    int hideHints = 0;
    // "type item value" per report, the item's id or 0.
    std::vector<std::string> increments;
    std::vector<int32_t> illustrated;
    void hideHint() override { ++hideHints; }
    void questTaskIncremented(int32_t taskType, const ItemBase* item, int64_t value) override {
        increments.push_back(std::to_string(taskType) + " " + std::to_string(item ? item->id() : 0) + " " + std::to_string(value));
    }
    void tryToShowQuestIllustrationDialogViewWithQuest(const Ref<Object>& quest) override {
        if (const auto* shown = dynamic_cast<const QuestBase*>(quest.get())) illustrated.push_back(shown->questId());
    }
};

// The game's manager with a switchable tutorial mode.
class TutorialSwitchQuestManager : public QuestManager {
public:
    bool tutorial = false;
    bool isTutorialMode() const override { return tutorial; }
};

class QuestsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        SingletonSlot<ConfigManager>::reset();
        SingletonSlot<GameContextServices>::install(make<LumoraGameContextServices>());
        SingletonSlot<ItemServices>::install(make<LumoraItemServices>());
        SingletonSlot<RootGameContext>::install(make<GameContext>());
        SingletonSlot<GameScreenServices>::install(screen_);
        SingletonSlot<QuestManagerBase>::install(manager_);
        JsonParser::setup(&ModelObject::staticClassInfo(), ModelObjectManager::instance().registeredClasses(), "type");
    }
    void TearDown() override {
        SingletonSlot<QuestManagerBase>::reset();
        retireSharedGameController();
        SingletonSlot<GameControllerServices>::reset();
        SingletonSlot<GameScreenServices>::reset();
        SingletonSlot<ItemServices>::reset();
        SingletonSlot<ConfigManager>::reset();
        ShellTest::TearDown();
    }

    // Game data with these quests (members of "quests"), player and constants members, items
    // and further top-level members (a board).
    void load(const std::string& quests, const std::string& player = "", const std::string& constants = "",
              const std::string& items = "", const std::string& more = "") {
        const std::string text = R"({"userInfo": {"type": "UserInfo", "id": 7, "level": 10)" + (player.empty() ? "" : ", " + player) +
                                 R"(}, "appConstants": {"type": "AppConstants")" + (constants.empty() ? "" : ", " + constants) +
                                 R"(}, "items": {)" + items + R"(}, "quests": {)" + quests + "}" +
                                 (more.empty() ? "" : ", " + more) + "}";
        Ref<Dictionary> data = JsonParser::parseWithString(text).as<Dictionary>();
        ASSERT_TRUE(data) << text;
        GameContext::instance().update(data);
    }
    QuestManagerBase& manager() { return *manager_; }
    Ref<Quest> quest(int id) { return cast<Quest>(QuestBase::loadById(id)); }
    Ref<QuestTask> task(int id, int index) { return cast<QuestTask>(quest(id)->taskAtIndex(index)); }
    // The start as a log-in makes it.
    void logIn() {
        manager().clear();
        manager().start();
    }
    // The next game-loop update: the completions scheduled so far run.
    void nextUpdate() {
        GameControllerBase& controller = GameControllerBase::instance();
        std::vector<Ref<GameLoopTimerSelector>> due;
        for (const GameLoopTimerTable::Entry& entry : controller.timedSelectors().entries())
            if (entry.timer->isValid() && entry.timer->selector() == String("delayedQuestCompletion:")) due.push_back(entry.timer);
        for (const Ref<GameLoopTimerSelector>& timer : due) timer->fireIfReadyAtTime(clock_->now() + 1);
    }
    // The queued change events without version and time ("sq,5").
    std::vector<std::string> events() {
        std::vector<std::string> records;
        if (Ref<Array> list = context().changeEvents())
            for (const Value& element : *list) {
                std::string csv = element.ptr<ChangeEvent>()->csv().str();
                records.push_back(csv.substr(csv.find(',', csv.find(',') + 1) + 1));
            }
        return records;
    }
    void dropEvents() { context().removeAllChangeEvents(); }

    Ref<RecordingQuestGameScreen> screen_ = make<RecordingQuestGameScreen>();
    Ref<TutorialSwitchQuestManager> manager_ = make<TutorialSwitchQuestManager>();
};

// A quest as JSON: id, tasks (index: "taskType, value" pairs) and more members.
inline std::string questJson(int id, const std::string& more = "", const std::string& tasks = "") {
    return "\"" + std::to_string(id) + R"(": {"type": "Quest", "questId": )" + std::to_string(id) + (more.empty() ? "" : ", " + more) +
           R"(, "tasks": {)" + tasks + "}}";
}

inline std::string taskJson(int questId, int index, int taskType, int value, const std::string& more = "") {
    return "\"" + std::to_string(index) + R"(": {"type": "QuestTask", "questId": )" + std::to_string(questId) +
           ", \"taskIndex\": " + std::to_string(index) + ", \"taskType\": " + std::to_string(taskType) +
           ", \"value\": " + std::to_string(value) + (more.empty() ? "" : ", " + more) + "}";
}
