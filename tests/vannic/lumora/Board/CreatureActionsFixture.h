#pragma once
// The game's own board manager, context and board read from game data, with the API client
// pointed at a fixture server on 127.0.0.1, for the genre's player actions. Board reports
// (quests, sounds, messages) are recorded.

#include <string>
#include <vector>

#include "tests/test_support/SharedGameController.h"
#include "tests/test_support/FakeBoardServices.h"
#include "tests/vannic/framework/Api/ApiFixture.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/BoardObjects/InteractiveReward.h"
#include "vannic/framework/Items/ItemServices.h"
#include "vannic/framework/Shell/GameContextServices.h"
#include "vannic/lumora/Shell/AppInit.h"
#include "vannic/lumora/Board/Board.h"
#include "vannic/lumora/Board/BoardManager.h"
#include "vannic/lumora/Board/Cell.h"
#include "vannic/lumora/Citizens/Citizen.h"
#include "vannic/lumora/Shell/GameContext.h"

// Board reports, the genre's among them, as lines in the order made.
class CreatureReports : public FakeBoardServices {
public:
    void crossBreed(const ItemBase* a, const ItemBase* b) override { line("crossBreed", 0, a, b); }
    void startBreeding(const ItemBase* child) override { line("startBreeding", 0, child); }
    void finishBreeding(const ItemBase* egg) override { line("finishBreeding", 0, egg); }
    void feedAnimal(const ItemBase* item) override { line("feedAnimal", 0, item); }
    void consumeFoodForCitizenItem(int64_t food, const ItemBase* item) override { line("consumeFood", food, item); }
    void updateCitizenAtLevel(int32_t level, const ItemBase* item) override { line("citizenAtLevel", level, item); }
    void clearFoliage(const ItemBase* item) override { line("clearFoliage", 0, item); }
    void repowerItem(const ItemBase* item) override { line("repowerItem", 0, item); }
    void startCraft(int32_t craftId) override { reports.push_back("startCraft " + std::to_string(craftId)); }
    void harvestCraft(int32_t craftId) override { reports.push_back("harvestCraft " + std::to_string(craftId)); }
    void playSound(const String& name) override { sounds.push_back(name.str()); }
    void showFailureMessage(const String& text) override { messages.push_back(text.str()); }
    void showFoodShortage(bool offerToGrowFood) override { messages.push_back(offerToGrowFood ? "grow food" : "buy food"); }
    void showCollectCraftDialog(const ItemBase* product, const CellBase&, int64_t quantity) override {
        line("collectCraft", quantity, product);
    }
    void showStashFull(const ItemBase* product, const Ref<CellBase>&, std::function<void()> collectAnyway) override {
        line("stashFull", 0, product);
        stashAction = std::move(collectAnyway);
    }
    std::function<void()> stashAction;

private:
    void line(const char* name, int64_t value, const ItemBase* a, const ItemBase* b = nullptr) {
        std::string text = name;
        if (value != 0) text += " " + std::to_string(value);
        text += a ? " " + std::to_string(a->id()) : std::string(" nil");
        if (b) text += " " + std::to_string(b->id());
        reports.push_back(text);
    }
};

class CreatureActionsTest : public ApiTest {
protected:
    static constexpr int32_t kNow = 100000;

    void SetUp() override {
        ApiTest::SetUp();
        clock_->set(kNow);
        // The game's own services, context and board manager, as start-up makes them.
        SingletonSlot<GameContextServices>::reset();
        SingletonSlot<ItemServices>::reset();
        SingletonSlot<InteractiveReward>::reset();
        SingletonSlot<BoardManagerBase>::reset();
        SingletonSlot<RootGameContext>::install(make<GameContext>());
        AppInit::setUpClassFactory();
        SingletonSlot<BoardServices>::install(reports_);
    }
    void TearDown() override {
        retireSharedGameController();
        SingletonSlot<BoardServices>::reset();
        SingletonSlot<BoardManagerBase>::reset();
        SingletonSlot<InteractiveReward>::reset();
        SingletonSlot<ItemServices>::reset();
        SingletonSlot<GameContextServices>::reset();
        ApiTest::TearDown();
    }

    // Game data from JSON members: "userInfo", "appConstants" (with per-citizen cells),
    // "items", "schedules" and the board's members; the citizens tied to their cells.
    Ref<Board> load(const std::string& userInfo, const std::string& constants, const std::string& items,
                    const std::string& board, const std::string& more = "") {
        const std::string text = R"({"userInfo": {"type": "UserInfo", "id": 12345)" + prefixed(userInfo) + R"(},
            "appConstants": {"type": "AppConstants", "userCitizenEnabled": true, "numberOfFeedingPerLevel": 2)" +
                                 prefixed(constants) + R"(},
            "items": {)" + items + R"(},
            "board": {"type": "Board", "width": 2400, "height": 2400)" + prefixed(board) + "}" + prefixed(more) + "}";
        Ref<Dictionary> data = JsonParser::parseWithString(text).as<Dictionary>();
        EXPECT_TRUE(data) << text;
        if (!data) return {};
        GameContext::instance().update(data);
        Ref<Board> loaded = cast<Board>(BoardBase::ownBoard());
        if (loaded) loaded->populateCellsWithCitizens();
        return loaded;
    }

    static CreatureBoardManager& manager() { return CreatureBoardManager::instance(); }
    static Ref<CreatureCell> cellById(int32_t id) { return cast<Board>(BoardBase::ownBoard())->cellById(id); }
    static Ref<CreatureCitizen> citizen(int32_t id) { return cast<CreatureCitizen>(BoardBase::ownBoard()->findCitizen(id)); }
    UserInfoBase& player() { return *context().userInfo(); }

    std::vector<std::string> records() const {
        std::vector<std::string> out;
        if (Ref<Array> events = GameContextBase::instance().changeEvents())
            for (const Value& event : *events) out.push_back(event.ptr<ChangeEvent>()->csv().str());
        return out;
    }

    Ref<CreatureReports> reports_ = make<CreatureReports>();

private:
    static std::string prefixed(const std::string& members) { return members.empty() ? "" : ", " + members; }
};
