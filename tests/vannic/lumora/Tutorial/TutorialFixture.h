#pragma once
// A fresh game for the tutorial tests: the quests' fixture (context, constants, player,
// change events as texts) with a new game tutorial registered as "TutorialHelper", and the
// game data's script and table of contents from JSON.

#include <string>
#include <vector>

#include "base/platform/foundation/Array.h"
#include "tests/vannic/lumora/Quests/QuestsFixture.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/lumora/Tutorial/TutorialParse.h"

// A game controller whose selection the tests set without the reports a tap makes.
class SelectingGameController : public GameControllerBase {
public:
    using GameControllerBase::storeSelectedCell;
};

class TutorialTest : public QuestsTest {
protected:
    static constexpr int kFinish = 65536;

    void SetUp() override {
        QuestsTest::SetUp();
        SingletonSlot<GameControllerBase>::install(controller_);
        SingletonSlot<TutorialParseBase>::install(tutorial_);
        ClassFactory::instance().setObject(tutorial_, "TutorialHelper");
    }
    void TearDown() override {
        // Dialogs a step opened leave with the test.
        SingletonSlot<ViewUtilOverlays>::reset();
        SingletonSlot<TutorialParseBase>::reset();
        QuestsTest::TearDown();
    }

    // Game data with this script (a JSON array), table of contents (JSON object members)
    // and saved state; more constants may follow.
    void loadScript(const std::string& steps, int state, const std::string& toc = "", const std::string& constants = "") {
        const std::string text = R"({"userInfo": {"type": "UserInfo", "id": 7, "level": 10, "tutorialState": )" + std::to_string(state) +
                                 R"(}, "appConstants": {"type": "AppConstants", "tutorialFinishState": )" + std::to_string(kFinish) +
                                 (constants.empty() ? "" : ", " + constants) + R"(}, "tutorialData": )" + steps +
                                 R"(, "tutorialTOC": {)" + toc + "}}";
        Ref<Dictionary> data = JsonParser::parseWithString(text).as<Dictionary>();
        ASSERT_TRUE(data) << text;
        GameContext::instance().update(data);
    }
    // Loads and resumes, as a log-in does.
    void start(const std::string& steps, int state = 0, const std::string& toc = "", const std::string& constants = "") {
        loadScript(steps, state, toc, constants);
        tutorial().resumeTutorialIfNeeded();
    }
    TutorialParse& tutorial() { return *tutorial_; }
    int saved() { return context().userInfo()->tutorialState(); }
    // The texts of the advance entries still open.
    std::vector<std::string> openEntries() {
        std::vector<std::string> out;
        if (Ref<Array> entries = tutorial().advance())
            for (const Value& entry : *entries) out.push_back(JsonParser::writeObjectToString(entry).str());
        return out;
    }
    static Ref<CellBase> cellAt(int x, int z, int itemId) { return CellBase::cellWithX(x, z, itemId, 0); }
    void select(const Ref<CellBase>& cell) { controller_->storeSelectedCell(cell); }

    Ref<TutorialParse> tutorial_ = make<TutorialParse>();
    Ref<SelectingGameController> controller_ = make<SelectingGameController>();
};
