// The script menu: the names the shipped script offers, the table it takes over, and the
// chosen name's way back to the script.

#include "vannic/framework/Debug/DebugFunctions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/platform/ui/UILabel.h"
#include "tests/vannic/framework/EntityComponent/EntityComponentFixture.h"
#include "vannic/framework/Shell/DebugTools.h"
#include "vannic/framework/Lua/ESLuaComponent.h"

namespace {

// The script's names as the test sees them, and the last message it heard.
const char* const kRecordingScript =
    "heard = {}\n"
    "function getFunctionNames() return {'b', 'A', 'c'} end\n"
    "function onMessage(m) heard[#heard + 1] = m:msgString() end\n"
    "function heardList() return table.concat(heard, ',') end\n";

class DebugFunctionsTest : public EntityComponentTest {
protected:
    void SetUp() override {
        EntityComponentTest::SetUp();
        SingletonSlot<ESLuaSystem>::reset();
    }
    void TearDown() override {
        menu = nullptr;
        SingletonSlot<ESLuaSystem>::reset();
        EntityComponentTest::TearDown();
    }
    void ship(const std::string& script) {
        std::ofstream(std::filesystem::path(resources_.path()) / DebugFunctions::kScriptFile) << script;
    }
    Ref<DebugFunctions> started() {
        menu = make<DebugFunctions>();
        menu->init();
        return menu;
    }
    static std::vector<std::string> names(const DebugFunctions& functions) {
        std::vector<std::string> out;
        for (const Value& name : *functions.functionNames()) out.push_back(name.string().str());
        return out;
    }
    static void activate(UITableView* table) {
        Ref<Dictionary> info = Dictionary::mutableDictionary();
        if (table) info->setObject(Value(table), Value(String("tableView")));
        NotificationCenter::defaultCenter().post(DebugFunctions::kActivateNotification, Value(), info);
    }
    std::string heard() { return menu->scriptComponent()->callMethod("heardList", {}).string().str(); }

    Ref<DebugFunctions> menu;
};

TEST_F(DebugFunctionsTest, NamesAreOrderedIgnoringCaseAndOnlyTextsCount) {
    const struct {
        const char* names;
        std::vector<std::string> expected;
    } cases[] = {
        {"{'b', 'A', 'c'}", {"A", "b", "c"}},
        {"{z = 'Zed', y = 'apple', 3, true}", {"apple", "Zed"}},
        {"{'b', 'B', 'a'}", {"a", "B", "b"}},
        {"'not a table'", {}},
        {"nil", {}},
    };
    for (const auto& c : cases) {
        ship(std::string("function getFunctionNames() return ") + c.names + " end\n");
        EXPECT_EQ(names(*started()), c.expected) << c.names;
    }
}

TEST_F(DebugFunctionsTest, AMissingOrBrokenScriptOffersNothingAndIsNotLookedForElsewhere) {
    for (const char* script : {"", "function getFunctionNames( return {'a'} end", "error('no')"}) {
        std::filesystem::remove(std::filesystem::path(resources_.path()) / DebugFunctions::kScriptFile);
        if (*script) ship(script);
        Ref<DebugFunctions> functions = started();
        EXPECT_TRUE(names(*functions).empty()) << script;
        EXPECT_FALSE(functions->scriptComponent()->isLoaded()) << script;
        // Without a path the component never turns to downloaded content for the file.
        EXPECT_TRUE(functions->scriptComponent()->filePath().isEmpty()) << script;
    }
}

TEST_F(DebugFunctionsTest, TheEntityRunsInTheEngineWithTheScriptStarted) {
    ship(std::string(kRecordingScript) + "started = false\nfunction start() started = true end\nfunction wasStarted() return started end\n");
    started();
    ASSERT_EQ(engine().entities().size(), 1u);
    EXPECT_EQ(engine().entities().front().get(), menu->scriptEntity().get());
    EXPECT_EQ(menu->scriptComponent()->filePath(), DebugFunctions::kScriptFile);
    EXPECT_TRUE(menu->scriptComponent()->callMethod("wasStarted", {}).boolValue());
}

TEST_F(DebugFunctionsTest, TheTakenTableListsTheNames40HighAndSendsTheChosenOneToTheScript) {
    ship(kRecordingScript);
    started();
    Ref<UITableView> table = make<UITableView>(makeRect(0, 0, 300, 400), UITableView::StylePlain);
    table->setRowHeight(60);
    activate(table.get());
    activate(table.get());  // a second post leaves the one list
    table->layoutSubviews();

    ASSERT_EQ(table->numberOfRowsInSection(0), 3);
    std::vector<std::string> shown;
    for (const Ref<UITableViewCell>& cell : table->visibleCells()) {
        EXPECT_EQ(cell->reuseIdentifier(), DebugFunctions::kCellIdentifier);
        shown.push_back(cell->textLabel()->text().str());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"A", "b", "c"}));
    for (long row = 0; row < 3; ++row) EXPECT_EQ(table->rectForRowAtIndexPath({0, row}).size.height, 40) << row;

    menu->tableViewDidSelectRowAtIndexPath(*table, {0, 1});
    EXPECT_EQ(heard(), "b");
}

TEST_F(DebugFunctionsTest, ANotificationWithoutATableOrWithATableGoneChangesNothing) {
    ship(kRecordingScript);
    started();
    activate(nullptr);
    {
        Ref<UITableView> table = make<UITableView>(makeRect(0, 0, 300, 400), UITableView::StylePlain);
        activate(table.get());
    }
    // The table is gone; later posts and this object's end must not reach it.
    activate(nullptr);
    menu = nullptr;
    Ref<UITableView> other = make<UITableView>(makeRect(0, 0, 300, 400), UITableView::StylePlain);
    activate(other.get());
    EXPECT_FALSE(other->dataSource());
    EXPECT_EQ(other->numberOfRowsInSection(0), 0);
}

TEST_F(DebugFunctionsTest, TheSharedMenuIsMadeOnlyWithTheDebugGate) {
    ship(kRecordingScript);
    struct Case {
        bool production, enableDebug, made;
    };
    for (const Case& c : {Case{true, false, false}, Case{true, true, true}, Case{false, false, true}}) {
        SCOPED_TRACE(std::to_string(c.production) + " " + std::to_string(c.enableDebug));
        ConfigManager::instance().setC_ENV_PROD(c.production);
        DebugTools::setEnabled(c.enableDebug);
        EXPECT_EQ(DebugFunctions::startShared() != nullptr, c.made);
        EXPECT_EQ(DebugFunctions::shared() != nullptr, c.made);
        DebugFunctions::forgetShared();
    }
    DebugTools::setEnabled(false);
}

TEST_F(DebugFunctionsTest, TheShippedScriptOffersItsActionsAndAnswersEachOne) {
    std::ifstream shipped(DEBUG_RESOURCES "/DebugFunctions.esl");
    ship(std::string(std::istreambuf_iterator<char>(shipped), {}));
    started();
    EXPECT_EQ(names(*menu), (std::vector<std::string>{"countMessages", "LogDataVersions", "LogPlayer"}));
    for (const Value& name : *menu->functionNames()) menu->runFunctionNamed(name.string());
    menu->runFunctionNamed("unknown");
    EXPECT_TRUE(menu->scriptComponent()->isLoaded());
}

}  // namespace
