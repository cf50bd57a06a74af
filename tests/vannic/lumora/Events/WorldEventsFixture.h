#pragma once
// A world event on the quest fixture's game: the event and the community counts from JSON,
// the game's manager installed as "WorldEventProtocol" with its dialogs recorded, a home
// board, the server clock set at will, and the server calls caught unsent.

#include <string>
#include <vector>

#include "base/PAL/JsonParser.h"
#include "tests/vannic/lumora/Quests/QuestActionsFixture.h"
#include "vannic/framework/Api/ApiCall.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/Events/Events.h"
#include "vannic/framework/Shell/AppDelegateBase.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/lumora/Events/WorldEventManager.h"

// The game's manager with its dialogs written down instead of shown.
class RecordingWorldEventManager : public WorldEventManager {
public:
    std::vector<std::string> shown;

protected:
    void showPrizeUnlockedDialog(const Ref<Dictionary>& options) override {
        auto text = [&](const char* key) { return options->objectForKey(key).stringValue().str(); };
        shown.push_back("prize " + text("rewardItemId") + " x" + text("rewardQuantity") + " at " + text("threshold") +
                        (options->boolForKey("isCommunityReward") ? " community" : ""));
    }
    void showEligibilityNotice(const Ref<WorldEvent>& event) override { shown.push_back("eligible " + std::to_string(event->id())); }
    void showMenuDialog() override { shown.push_back("menu"); }
};

// Server calls are kept, not sent.
class CatchingApi : public TavrelApi {
public:
    std::vector<std::string> methods;
    void executeApiCall(const Ref<ApiCall>& call) override { methods.push_back(call->method().str()); }
};

// The start of the sample event (2023-11-14 22:13:20 UTC) and its end, a week later.
inline constexpr int kWorldStart = 1700000000;
inline constexpr int kWorldEnd = kWorldStart + 7 * 86400;

// An event of item 600 (task type 10), any level, entry count 15, with these members more.
inline std::string worldEventJson(const std::string& more = "", int id = 77, int start = kWorldStart, int end = kWorldEnd) {
    return R"({"type": "WorldEvent", "id": )" + std::to_string(id) +
           R"(, "itemId": 600, "taskType": 10, "minLevel": 1, "entryCount": 15, "startTime": )" + std::to_string(start) +
           R"(, "endAccumulationTime": )" + std::to_string(end) +
           R"(, "info": {"titleText": "Harvest Moon", "backgroundImageName": "moon.png", "prizeUnlockedBackgroundImageName": ""})" +
           (more.empty() ? "" : ", " + more) + "}";
}

inline std::string communityJson(int eventId, double count) {
    return R"({"type": "WorldEventCommunityCount", "worldEventId": )" + std::to_string(eventId) +
           ", \"communityCount\": " + std::to_string(count) + "}";
}

// Items: the resource 600 (favor cost 3), prizes 610, 620, 630 and a building 640.
inline const std::string kWorldItems = itemJson(600, R"("favorCost": 3, "imagePath": "acorn.png")") + "," +
                                       itemJson(610, R"("imagePath": "lamp.png", "name": "Lamp")") + "," + itemJson(620) + "," +
                                       itemJson(630) + "," + itemJson(640, R"("category": 22)");

class WorldEventsTest : public QuestActionsTest {
protected:
    void SetUp() override {
        QuestActionsTest::SetUp();
        ClassFactory::instance().setObject(Ref<Object>(worlds_), "WorldEventProtocol");
        SingletonSlot<TavrelApi>::install(api_);
        useBoard(1);
    }
    void TearDown() override {
        SingletonSlot<TavrelApi>::reset();
        QuestActionsTest::TearDown();
    }
    // The game data with the active event (and more members), the player at level 10.
    void loadWorld(const std::string& active, const std::string& more = "", const std::string& player = "\"favorAmount\": 50") {
        load("", player, "", kWorldItems, "\"activeWorldEvent\": " + active + (more.empty() ? "" : ", " + more));
        useBoard(1);
        at(kWorldStart + 100);
        dropEvents();
        boards_->calls.clear();
    }
    void at(int64_t time) {
        context().userInfo()->setTimeSkew(static_cast<double>(time) - AppDelegateBase::absoluteTimeGetCurrent());
        ASSERT_EQ(context().now(), time);
    }
    WorldEventManager& worlds() { return *worlds_; }
    Ref<WorldEvent> active() { return cast<WorldEvent>(context().activeWorldEvent()); }
    static std::string received(const Dictionary* completed) {
        std::string text;
        if (!completed) return text;
        std::vector<std::string> parts;
        for (const auto& entry : *completed) parts.push_back(entry.key.stringValue().str() + ":" + entry.value.stringValue().str());
        std::sort(parts.begin(), parts.end());
        for (const std::string& part : parts) text += (text.empty() ? "" : ",") + part;
        return text;
    }

    Ref<RecordingWorldEventManager> worlds_ = make<RecordingWorldEventManager>();
    Ref<CatchingApi> api_ = make<CatchingApi>();
};
