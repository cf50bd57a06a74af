// The board's context menu: the value rules against the Python oracle's golden items, the
// controller's showing and addressing of items, the shipped menu file, the bottom bar's
// layout, change-over, presses and energy badge, the sprouting menu's fan, and the faults
// mended (a tap never calls with the wrong arguments, the file makes only menu views).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/UIGeometry.h"
#include "base/platform/ui/UIWindow.h"
#include "tests/test_support/LogCapture.h"
#include "tests/test_support/UnansweredCalls.h"
#include "tests/vannic/lumora/QuestScreens/QuestScreensFixture.h"
#include "vannic/framework/GameScreen/BottomContextMenuView.h"
#include "vannic/framework/GameScreen/ContextMenu.h"
#include "vannic/framework/GameScreen/SproutingContextMenuView.h"
#include "vannic/lumora/Board/BoardManager.h"
#include "vannic/lumora/Shell/UserInfo.h"
#include "vannic/lumora/GameScreen/CreatureBottomContextMenuView.h"
#include "vannic/lumora/GameScreen/GameViewController.h"

namespace context_menu_test {

namespace fs = std::filesystem;

const fs::path kValues = fs::path(LUMORA_SOURCE_DIR) / "tests/vannic/lumora/GameScreen/context_menu_values";
const fs::path kShippedFile = fs::path(LUMORA_SOURCE_DIR) / "vannic/lumora/GameScreen/resources/contextMenu.json";

Value parseFile(const fs::path& path) { return JsonParser::parseFromFile(String(path.string()), false); }

ContextMenu::FileContents contentsOf(const std::string& json) {
    Ref<Data> data = String(json).utf8Data();
    return ContextMenu::readMenuFile(data.get());
}

// A menu view that writes down what the controller asks of it.
class MenuRecorder : public ContextMenuViewBase {
    DECLARE_CLASS(MenuRecorder, ContextMenuViewBase)
public:
    void init() override {}
    void displayMenuItems(const Ref<Array>& items) override {
        std::string ids;
        for (const Value& item : *items) ids += (ids.empty() ? "" : ",") + item.ptr<Dictionary>()->objectForKey("id").stringValue().str();
        calls.push_back("display " + ids);
        shown = items;
    }
    void enableMenuItem(const Ref<Dictionary>& item) override { calls.push_back("enable " + idOf(item)); }
    void hideMenuItem(const Ref<Dictionary>& item) override { calls.push_back("hide " + idOf(item)); }
    void resetMenuItems(bool animated) override { calls.push_back(animated ? "reset YES" : "reset NO"); }
    static std::string idOf(const Ref<Dictionary>& item) { return item ? item->objectForKey("id").stringValue().str() : "nil"; }
    std::vector<std::string> calls;
    Ref<Array> shown;
};
DEFINE_CLASS(MenuRecorder)

// What a menu item's action reaches: a cell, a number and no argument.
class Receiver : public Object {
    DECLARE_CLASS(Receiver, Object)
public:
    void takeCell(CellBase* cell) { calls.push_back(cell ? "cell" : "nil cell"); }
    void takeCount(int count) { calls.push_back("count " + std::to_string(count)); }
    void takeCellAndWord(CellBase* cell, const String& word) { calls.push_back("cell and " + word.str()); }
    void ping() { calls.push_back("ping"); }
    std::vector<std::string> calls;
};
BEGIN_METHODS(Receiver)
METHOD("takeCell:", &Receiver::takeCell)
METHOD("takeCount:", &Receiver::takeCount)
METHOD("takeCellAndWord:word:", &Receiver::takeCellAndWord)
METHOD("ping", &Receiver::ping)
END_METHODS

// ---------------------------------------------------------------- value rules

TEST(ContextMenuValues, FilledItemsMatchTheOraclesGoldenItems) {
    const Ref<Array> cases = parseFile(kValues / "fixtures.json").as<Array>();
    const Ref<Array> golden = parseFile(kValues / "golden.json").as<Array>();
    ASSERT_TRUE(cases && golden);
    ASSERT_EQ(cases->count(), golden->count()) << "run oracle.py after changing the fixtures";
    for (size_t i = 0; i < cases->count(); ++i) {
        const Dictionary* c = (*cases)[i].ptr<Dictionary>();
        const Dictionary* expected = (*golden)[i].ptr<Dictionary>();
        ASSERT_TRUE(c && expected);
        SCOPED_TRACE(c->stringForKey("name").str());
        ASSERT_EQ(expected->stringForKey("name"), c->stringForKey("name"));
        const Ref<Dictionary> params = c->objectForKey("params").as<Dictionary>();
        const Ref<Object> target = c->objectForKey("target").as<Dictionary>();
        const Ref<Dictionary> filled = ContextMenu::filledItem(*c->objectForKey("definition").ptr<Dictionary>(), params.get(), target);
        EXPECT_TRUE(Value(filled) == expected->objectForKey("filled")) << filled->description().str() << "\nexpected "
                                                                        << expected->objectForKey("filled").description().str();
    }
}

TEST(ContextMenuValues, AParameterObjectIsTheVeryObjectAndTheDefinitionStaysAsWritten) {
    Ref<Receiver> cell = make<Receiver>();
    const Ref<Dictionary> definition = Dictionary::with({{"id", "x"}, {"params", "<cell>"}, {"title", Value(Array::with({"<cell>"}))}});
    const Ref<Dictionary> filled = ContextMenu::filledItem(*definition, Dictionary::with({{"cell", Value(cell)}}).get(), {});
    EXPECT_EQ(filled->arrayForKey("params")->objectAtIndex(0).object(), cell.get());
    EXPECT_EQ(filled->objectForKey("title").object(), cell.get());
    EXPECT_TRUE(filled->isMutable()) << "the views write into filled items";
    EXPECT_EQ(definition->objectForKey("params").string(), "<cell>");
}

// ---------------------------------------------------------------- the controller

class ContextMenuControllerTest : public ::testing::Test {
protected:
    void SetUp() override { registerClass<MenuRecorder>(); }
    void TearDown() override { SingletonSlot<ContextMenu>::reset(); }
    ContextMenu& install(const std::string& menus, const char* viewClass = "MenuRecorder") {
        SingletonSlot<ContextMenu>::install(
            make<ContextMenu>(contentsOf(std::string(R"({"settings": {"viewClassName": ")") + viewClass + R"("}, "menus": )" + menus + "}")));
        return ContextMenu::menu();
    }
    MenuRecorder& recorder() { return dynamic_cast<MenuRecorder&>(*ContextMenu::menu().menuView()); }
};

TEST_F(ContextMenuControllerTest, ExtraItemsComeFirstOrAtTheirIndexesAndOnlyTheFirstShowResetsWithoutAnimation) {
    ContextMenu& menu = install(R"({"m": [{"id": "a"}, {"id": "b"}], "n": [{"id": "c"}]})");
    const Ref<Array> extras = Array::with({Value(Dictionary::with({{"id", "x"}})), Value(Dictionary::with({{"id", "y"}}))});
    menu.showMenu("m", {}, {}, extras);
    menu.showMenu("n", {}, {}, extras, {0, 2});
    menu.showMenu("absent", {}, {});
    EXPECT_EQ(recorder().calls, (std::vector<std::string>{"reset NO", "enable a", "enable b", "display x,y,a,b", "reset YES", "enable c",
                                                          "display x,c,y", "reset YES"}));
    EXPECT_EQ(menu.currentMenu(), "absent") << "a menu the file lacks is still the current one";
}

TEST_F(ContextMenuControllerTest, ItemsAreFoundByIdInTheFileAndEnableMenuItemKeyReachesExtraItemsToo) {
    ContextMenu& menu = install(R"({"m": [{"id": "a"}]})");
    menu.showMenu("m", {}, {}, Array::with({Value(Dictionary::with({{"id", "x"}}))}));
    recorder().calls.clear();
    menu.enableMenuItem("x");
    menu.enableMenuItemKey("x");
    menu.hideMenuItem("a");
    menu.hideMenuItem("x");
    EXPECT_EQ(recorder().calls, (std::vector<std::string>{"enable nil", "enable x", "hide a", "hide nil"}));
}

TEST_F(ContextMenuControllerTest, TheFileMakesOnlyMenuViewsAndABrokenFileLeavesNoMenus) {
    const struct {
        const char* file;
        bool menus, view;
    } rows[] = {
        {R"({"settings": {"viewClassName": "BottomContextMenuView"}, "menus": {"m": []}})", true, true},
        {R"({"settings": {"viewClassName": "Receiver"}, "menus": {"m": []}})", true, false},
        {R"({"settings": {"viewClassName": "ContextMenuViewBase"}, "menus": {"m": []}})", true, false},
        {R"({"settings": {"viewClassName": "NoSuchClass"}, "menus": {"m": []}})", true, false},
        {R"({"settings": {"viewClassName": 3}, "menus": {"m": []}})", true, false},
        {R"({"settings": {"viewClassName": "BottomContextMenuView"}, "menus": []})", false, false},
        {R"({"settings": {)", false, false},
        {"", false, false},
    };
    registerClass<Receiver>();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        const ContextMenu::FileContents contents = contentsOf(row.file);
        EXPECT_EQ(static_cast<bool>(contents.menus), row.menus);
        EXPECT_EQ(contents.viewClass != nullptr, row.view);
    }
    // Without a file: one line, no menus, and every request goes nowhere.
    LogCapture log;
    SingletonSlot<ContextMenu>::install(make<ContextMenu>());
    EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(), [](const std::string& l) { return l.find("ContextMenu:") != std::string::npos; }), 1);
    ContextMenu& menu = ContextMenu::menu();
    EXPECT_FALSE(menu.menuView());
    menu.showMenu("main-menu", {}, {});
    menu.hideMenuItem("album");
    EXPECT_FALSE(menu.objectForAttribute("itemData", "album"));
    EXPECT_TRUE(menu.isViewHidden());
}

TEST_F(ContextMenuControllerTest, ATapCallsOnlyWithArgumentsOfTheRightNumberAndKind) {
    Ref<Receiver> target = make<Receiver>();
    Ref<CellBase> cell = make<CellBase>();
    Ref<Dictionary> params = Dictionary::with({{"cell", Value(cell)}});
    const struct {
        const char* definition;
        const char* call;  // nullptr: nothing is called
    } rows[] = {
        {R"({"id": "a", "action": "takeCell:", "params": "<cell>"})", "cell"},
        {R"({"id": "b", "action": "takeCell:", "params": "<missing>"})", nullptr},
        {R"({"id": "c", "action": "takeCell:", "params": "<cell>, <cell>"})", nullptr},
        {R"({"id": "d", "action": "takeCell:"})", nullptr},
        {R"({"id": "e", "action": "takeCount:", "params": [4]})", "count 4"},
        {R"({"id": "f", "action": "takeCount:", "params": "4"})", nullptr},
        {R"({"id": "g", "action": "takeCellAndWord:word:", "params": "<cell>, hello"})", "cell and hello"},
        {R"({"id": "h", "action": "ping"})", "ping"},
        {R"({"id": "i", "action": "ping", "target": "<missing>"})", nullptr},
        {R"({"id": "j", "action": "", "params": "<cell>"})", nullptr},
    };
    LogCapture log;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.definition);
        target->calls.clear();
        const Ref<Dictionary> definition = JsonParser::parseWithString(row.definition).as<Dictionary>();
        ASSERT_TRUE(definition);
        ContextMenu::performItem(*ContextMenu::filledItem(*definition, params.get(), target));
        EXPECT_EQ(target->calls, row.call ? std::vector<std::string>{row.call} : std::vector<std::string>{});
    }
    EXPECT_EQ(log.count(), 6u) << "each refused tap is logged";
    ExpectUnansweredCalls unanswered;
    ContextMenu::performItem(*ContextMenu::filledItem(*Dictionary::with({{"id", "k"}, {"action", "fly"}}), nullptr, target));
    EXPECT_EQ(unanswered.names(), std::vector<std::string>{"fly"});
}

// ---------------------------------------------------------------- the shipped file

// Item ids callers address, by menu.
const std::map<std::string, std::vector<std::string>> kAddressed = {
    {"main-menu", {"album", "storage"}},
    {"visit-menu", {"switchBoard", "comments", "gift", "invite"}},
    {"feature-menu", {"mine"}},
    {"empty-menu", {}},
    {"edit-menu", {}},
    {"cancel-menu", {}},
    {"building-menu", {"move"}},
    {"farm-contract-menu", {"speedup", "one_tap_purchase", "collect_food", "move"}},
    {"habitat-menu", {"collect_coins", "collect_gem", "move"}},
    {"habitat-menu-boosted", {"collect_coins", "collect_gem", "move"}},
    {"foliage-menu", {}},
    {"craft-menu", {"show_craft", "move"}},
    {"adventure-menu", {"show_adventure", "move"}},
    {"trade-menu", {"speedup", "one_tap_purchase", "collect_trade", "trade", "move"}},
    {"powered-menu", {"powered_cell", "repower_cell", "move"}},
    {"arena-menu", {"show_arena", "move"}},
};

// Names a later change of the game will answer (tests/census/awaited.txt).
std::set<std::string> awaitedNames() {
    std::set<std::string> names;
    std::ifstream in(fs::path(LUMORA_SOURCE_DIR) / "tests/census/awaited.txt");
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string name;
        if (words >> name && name[0] != '#') names.insert(name);
    }
    return names;
}

TEST(ShippedContextMenuFile, HasEveryMenuAndAddressedItemAndEachActionIsInItsTargetsMethodTable) {
    const Ref<Dictionary> file = parseFile(kShippedFile).as<Dictionary>();
    ASSERT_TRUE(file) << "valid JSON";
    EXPECT_EQ(file->dictionaryForKey("settings")->stringForKey("viewClassName"), "CreatureBottomContextMenuView");
    const Ref<Dictionary> menus = file->dictionaryForKey("menus");
    ASSERT_TRUE(menus);
    EXPECT_EQ(menus->count(), kAddressed.size());
    const std::set<std::string> awaited = awaitedNames();
    const std::map<std::string, const ClassInfo*> targets = {{"", &GameViewController::staticClassInfo()},
                                                             {"<BoardManager>", &BoardManager::staticClassInfo()}};
    for (const auto& [name, ids] : kAddressed) {
        SCOPED_TRACE(name);
        const Ref<Array> items = menus->arrayForKey(name);
        ASSERT_TRUE(items);
        std::set<std::string> present;
        for (const Value& value : *items) {
            const Dictionary* item = value.ptr<Dictionary>();
            ASSERT_TRUE(item);
            const std::string id = item->stringForKey("id").str();
            EXPECT_TRUE(present.insert(id).second) << "one " << id << " a menu";
            EXPECT_FALSE(item->stringForKey("title").isEmpty()) << id;
            EXPECT_FALSE(item->stringForKey("image").isEmpty()) << id;
            const std::string action = item->stringForKey("action").str();
            auto target = targets.find(item->containsKey("target") ? item->stringForKey("target").str() : "");
            ASSERT_NE(target, targets.end()) << id;
            const MethodInfo* method = target->second->methodForSelector(action);
            EXPECT_TRUE(method || awaited.count(action)) << action << " of " << id << " on " << target->second->name();
            const size_t arguments = item->containsKey("params") ? 1 : 0;
            if (method) EXPECT_EQ(method->argumentCount(), arguments) << action;
        }
        for (const std::string& id : ids) EXPECT_TRUE(present.count(id)) << id;
    }
}

// ---------------------------------------------------------------- the bottom bar

class BottomMenuTest : public QuestScreensTest {
protected:
    void SetUp() override {
        QuestScreensTest::SetUp();
        for (const char* folder : {FRAMEWORK_GAME_SCREEN_RESOURCES, GAME_SCREEN_RESOURCES})
            for (const auto& entry : fs::directory_iterator(folder))
                fs::copy_file(entry.path(), bundle_ / ("res/" + entry.path().filename().string()), fs::copy_options::overwrite_existing);
        clock_ = make<ManualClock>(5000);
        Clock::setCurrent(clock_);
        SingletonSlot<BoardManagerBase>::useClass<BoardManager>();
    }
    void TearDown() override {
        SingletonSlot<ContextMenu>::reset();
        SingletonSlot<BoardManagerBase>::reset();
        Clock::setCurrent(nullptr);
        QuestScreensTest::TearDown();
    }
    BottomContextMenuView& install(const std::string& menus, const char* viewClass = "BottomContextMenuView", double width = 1000) {
        SingletonSlot<ContextMenu>::install(
            make<ContextMenu>(contentsOf(std::string(R"({"settings": {"viewClassName": ")") + viewClass + R"("}, "menus": )" + menus + "}")));
        auto& view = dynamic_cast<BottomContextMenuView&>(*ContextMenu::menu().menuView());
        view.setFrame(makeRect(0, 0, width, 600));
        return view;
    }
    // Moves the clock on and lets the animations report.
    void after(double seconds) {
        clock_->set(clock_->now() + seconds);
        RunLoop::main().runOnce();
        RunLoop::main().runOnce();
    }
    static std::vector<double> xs(const BottomContextMenuView& view) {
        std::vector<double> out;
        for (const auto& item : view.currentItemViews()) out.push_back(item->isHidden() ? -1 : item->frame().origin.x);
        return out;
    }
    Ref<ManualClock> clock_;
};

TEST_F(BottomMenuTest, GroupsLieAlongTheBottomEdgeAndTheTitlePlateKeepsItsRightEdge) {
    BottomContextMenuView& view = install(R"({
        "right": [{"id": "r1"}, {"id": "r2"}, {"id": "r3"}],
        "left": [{"id": "l1", "position": "left"}, {"id": "l2", "position": "left"},
                 {"id": "u1", "position": "leftUp"}, {"id": "u2", "position": "leftUp"}, {"id": "u3", "position": "leftUp"},
                 {"id": "c1", "position": "center"}]})");
    ContextMenu& menu = ContextMenu::menu();
    menu.showMenu("right", {}, {});
    // The items' interface file is 60 points square (W = 1000).
    const double iw = view.itemViewSize().width, ih = view.itemViewSize().height;
    ASSERT_EQ(iw, 60);
    menu.hideMenuItem("r1");
    menu.hideMenuItem("r2");
    EXPECT_EQ(xs(view), (std::vector<double>{-1, -1, 1000 - iw})) << "flush with the right edge";
    menu.showMenuItem("r2");
    EXPECT_EQ(xs(view), (std::vector<double>{-1, 1000 - 2 * iw, 1000 - iw}));

    menu.showMenu("left", {}, {});
    after(0.01);  // the right items' removal reported: the left ones are laid out
    const double bottom = view.itemContainer()->frame().size.height;
    EXPECT_EQ(xs(view), (std::vector<double>{0, iw, 0, 0, 0, 500 - iw / 2}));
    const auto& items = view.currentItemViews();
    EXPECT_EQ(items[0]->frame().origin.y, bottom - ih);
    EXPECT_EQ(items[2]->frame().origin.y, bottom - 2 * ih) << "the lowest left-up item sits directly above the left row";
    EXPECT_EQ(items[3]->frame().origin.y, bottom - 3 * ih);
    EXPECT_EQ(items[4]->frame().origin.y, bottom - 4 * ih);

    // A title narrower than an item: a plate 1.2 items wide, its right edge where it was.
    UIView* plate = view.menuNameView().get();
    const double right = plate->frame().origin.x + plate->frame().size.width;
    menu.setMenuTitle("Ox");
    EXPECT_FALSE(plate->isHidden());
    EXPECT_DOUBLE_EQ(plate->frame().size.width, 1.2 * iw);
    EXPECT_DOUBLE_EQ(plate->frame().origin.x + plate->frame().size.width, right);
    menu.setMenuTitle(String());
    EXPECT_TRUE(plate->isHidden());
}

TEST_F(BottomMenuTest, TheChangeOverStepsOnAnimationReportsAndANewMenuInterruptsIt) {
    BottomContextMenuView& view = install(R"({"one": [{"id": "a"}, {"id": "b"}], "two": [{"id": "c"}], "three": [{"id": "d"}]})");
    ContextMenu& menu = ContextMenu::menu();
    menu.showMenu("one", {}, {});
    // The first menu pops in at once: nothing to take away.
    EXPECT_EQ(view.animationStep(), BottomContextMenuView::PoppingIn);
    EXPECT_EQ(view.itemContainer()->subviews().size(), 2u);
    after(1);
    EXPECT_FALSE(view.inAnimationSequence());
    EXPECT_EQ(view.animationStep(), BottomContextMenuView::Idle);

    // A reset alone scales the items on screen out, then the same items pop in again.
    menu.resetMenuItems();
    EXPECT_EQ(view.animationStep(), BottomContextMenuView::ScalingOutShown);
    std::vector<long> steps;
    for (int i = 0; i < 4 && view.inAnimationSequence(); ++i) {
        after(0.3);
        steps.push_back(view.animationStep());
    }
    EXPECT_EQ(steps, (std::vector<long>{BottomContextMenuView::ScalingOutNew, BottomContextMenuView::PoppingIn, BottomContextMenuView::Idle}));
    EXPECT_FALSE(view.inAnimationSequence());

    // A new menu: its reset starts taking "one" away, its display interrupts that at once, and
    // the ends of the removed animations bring "two" in; "three" interrupts "two" the same way.
    menu.showMenu("two", {}, {});
    EXPECT_EQ(view.animationStep(), BottomContextMenuView::Idle);
    EXPECT_TRUE(view.itemContainer()->subviews().empty());
    after(0.01);
    EXPECT_EQ(view.animationStep(), BottomContextMenuView::PoppingIn);
    ASSERT_EQ(view.itemContainer()->subviews().size(), 1u);
    menu.showMenu("three", {}, {});
    after(0.01);
    after(1);
    EXPECT_FALSE(view.inAnimationSequence());
    ASSERT_EQ(view.itemContainer()->subviews().size(), 1u);
    EXPECT_EQ(view.viewForMenuItemKey("d"), view.itemContainer()->subviews()[0].get());
    EXPECT_DOUBLE_EQ(view.itemContainer()->subviews()[0]->layer()->presentationValueForKeyPath("transform.scale").doubleValue(), 1.0);
}

TEST_F(BottomMenuTest, OnePressDownPerformsOneItem) {
    Ref<Receiver> target = make<Receiver>();
    BottomContextMenuView& view = install(R"({"m": [{"id": "a", "action": "ping"}, {"id": "b", "action": "ping"}]})");
    ContextMenu::menu().showMenu("m", target, {});
    BottomContextMenuItemView* a = view.viewForMenuItemKey("a");
    BottomContextMenuItemView* b = view.viewForMenuItemKey("b");
    a->buttonPressed();
    EXPECT_TRUE(target->calls.empty()) << "no press-down since the menu appeared";
    a->buttonDown();
    b->buttonDown();
    a->buttonPressed();
    b->buttonPressed();
    a->buttonPressed();
    EXPECT_EQ(target->calls, std::vector<std::string>{"ping"});
}

// The clear square round an item's button and its title plate pass a finger to what lies
// under them; the button takes it.
TEST_F(BottomMenuTest, AnItemTakesOnlyTheTouchesOnItsButton) {
    BottomContextMenuView& view = install(R"({"m": [{"id": "a", "title": "Home", "action": "ping"}]})");
    ContextMenu::menu().showMenu("m", make<Receiver>(), {});
    BottomContextMenuItemView* item = view.viewForMenuItemKey("a");
    ASSERT_TRUE(item && item->actionButton());
    const Rect button = item->actionButton()->convertRectToView(item->actionButton()->bounds(), item);
    EXPECT_EQ(item->hitTest({rectMidX(button), rectMidY(button)}, nullptr), item->actionButton().get());
    EXPECT_EQ(item->hitTest({1, 1}, nullptr), nullptr) << "the corner beside the button";
    EXPECT_EQ(item->hitTest({30, item->bounds().size.height - 2}, nullptr), nullptr) << "the title plate";
}

TEST_F(BottomMenuTest, AttributesReachTheItemAndNonFiniteNumbersAreIgnored) {
    BottomContextMenuView& view = install(R"({"m": [{"id": "a", "progress": "0.5", "title": "S_STORAGE"}]})");
    ContextMenu& menu = ContextMenu::menu();
    menu.showMenu("m", {}, {});
    BottomContextMenuItemView* item = view.viewForMenuItemKey("a");
    UIView* bar = item->progressBarImageView().get();
    const double full = bar->superview()->frame().size.width;
    EXPECT_FALSE(item->progressView()->isHidden());
    EXPECT_DOUBLE_EQ(bar->frame().size.width, full * 0.5);
    for (const Value& bad : {Value("nan"), Value("inf"), Value("-inf"), Value(std::nan(""))}) {
        menu.setAttribute("progress", bad, "a");
        menu.setAttribute("scaleButton", bad, "a");
    }
    EXPECT_FALSE(item->progressView()->isHidden());
    EXPECT_DOUBLE_EQ(bar->frame().size.width, full * 0.5);
    EXPECT_EQ(item->actionButton()->frame(), item->originalFrame());
    menu.setAttribute("progress", Value("1.5"), "a");
    EXPECT_TRUE(item->progressView()->isHidden());
    menu.setAttribute("scaleButton", Value("0.5"), "a");
    const Rect o = item->originalFrame();
    EXPECT_EQ(item->actionButton()->frame(),
              makeRect(o.origin.x + o.size.width / 4, o.origin.y + o.size.height / 4, o.size.width / 2, o.size.height / 2));
    menu.setAttribute("notifier", Value("7"), "a");
    EXPECT_EQ(item->notifierButton()->titleForState(UIControl::StateNormal), "7");
    EXPECT_EQ(menu.objectForAttribute("actionButton", "a").object(), item->actionButton().get());
    EXPECT_FALSE(menu.objectForAttribute("actionButton", "zz"));
}

TEST_F(BottomMenuTest, AnItemsClassIsMadeOnlyFromTheItemViewFamily) {
    registerClass<Receiver>();
    BottomContextMenuView& view = install(R"({"m": [{"id": "up", "class": "BottomUpContextMenuItemView"}, {"id": "other", "class": "Receiver"},
        {"id": "menu", "class": "BottomContextMenuView"}, {"id": "none", "class": "NoSuchClass"}, {"id": "number", "class": 7}]})");
    ContextMenu::menu().showMenu("m", {}, {});
    const struct {
        const char* id;
        const char* className;
    } rows[] = {{"up", "BottomUpContextMenuItemView"}, {"other", "BottomContextMenuItemView"}, {"menu", "BottomContextMenuItemView"},
                {"none", "BottomContextMenuItemView"}, {"number", "BottomContextMenuItemView"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        ASSERT_TRUE(view.viewForMenuItemKey(row.id));
        EXPECT_STREQ(view.viewForMenuItemKey(row.id)->className(), row.className);
    }
}

TEST_F(BottomMenuTest, TheEnergyBadgeShowsTheEnergyOnceBattlesAreOpen) {
    Ref<UserInfoBase> player = make<UserInfo>();
    GameContextBase::instance().setUserInfo(player);
    player->setLevel(5);
    install(R"({"m": [{"id": "fight", "showEnergyNotifier": true}, {"id": "plain"}]})", "CreatureBottomContextMenuView");
    dynamic_cast<CreatureBottomContextMenuView&>(*ContextMenu::menu().menuView()).scalingView()->setHasQ7ScalingViewLayoutComplete(true);
    for (const int64_t energy : {3, 0}) {
        SCOPED_TRACE(energy);
        player->setEnergy(energy);
        player->setDisplayEnergy(energy);
        ContextMenu::menu().showMenu("m", {}, {});
        auto& view = dynamic_cast<CreatureBottomContextMenuView&>(*ContextMenu::menu().menuView());
        ASSERT_TRUE(view.viewForMenuItemKey("fight"));
        UIButton* badge = view.viewForMenuItemKey("fight")->notifierButton().get();
        EXPECT_EQ(badge->isHidden(), energy == 0);
        if (energy) EXPECT_EQ(badge->titleForState(UIControl::StateNormal), "3");
        EXPECT_TRUE(view.viewForMenuItemKey("plain")->notifierButton()->isHidden());
    }
}

TEST_F(BottomMenuTest, TheGenreBarWaitsForItsScaledLayout) {
    install(R"({"m": [{"id": "a"}]})", "CreatureBottomContextMenuView");
    auto& view = dynamic_cast<CreatureBottomContextMenuView&>(*ContextMenu::menu().menuView());
    ASSERT_TRUE(view.scalingView());
    view.scalingView()->setHasQ7ScalingViewLayoutComplete(false);
    ContextMenu::menu().showMenu("m", {}, {});
    EXPECT_TRUE(view.currentItemViews().empty());
    EXPECT_TRUE(view.tempItemViews());
    ContextMenu::menu().hideMenuItem("a");
    ContextMenu::menu().setAttribute("details", Value("+5"), "a");
    view.scalingView()->drawRect(view.scalingView()->bounds());
    EXPECT_FALSE(view.tempItemViews());
    ASSERT_TRUE(view.viewForMenuItemKey("a"));
    EXPECT_TRUE(view.viewForMenuItemKey("a")->isHidden()) << "what was asked while waiting is done once shown";
    EXPECT_EQ(view.viewForMenuItemKey("a")->detailsLabel()->text(), "+5");
}

// ---------------------------------------------------------------- the sprouting menu

TEST_F(BottomMenuTest, SproutedItemsFanOutOverTheUpperHalfCircle) {
    SingletonSlot<ContextMenu>::install(make<ContextMenu>(contentsOf(
        R"({"settings": {"viewClassName": "SproutingContextMenuView"}, "menus": {
            "one": [{"id": "a"}], "three": [{"id": "a"}, {"id": "b", "disabled": true}, {"id": "c"}]}})")));
    auto& view = dynamic_cast<SproutingContextMenuView&>(*ContextMenu::menu().menuView());
    view.setFrame(makeRect(0, 0, 1000, 600));
    const struct {
        const char* menu;
        std::vector<Point> ends;  // from the start point, cut to whole points
    } rows[] = {
        {"one", {{0, -75}}},
        {"three", {{64, -37}, {0, -75}, {-64, -37}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.menu);
        ContextMenu::menu().showMenu(row.menu, {}, {});
        const Point start = view.sproutBeginPoint();
        EXPECT_EQ(start.x, 500);
        EXPECT_EQ(start.y, 325);
        ASSERT_EQ(view.currentItemViews().size(), row.ends.size());
        for (size_t k = 0; k < row.ends.size(); ++k) {
            const Rect frame = view.currentItemViews()[k]->frame();
            const Point centre{frame.origin.x + frame.size.width / 2, frame.origin.y + frame.size.height / 2};
            EXPECT_NEAR(centre.x - start.x, row.ends[k].x, 1) << k;
            EXPECT_NEAR(centre.y - start.y, row.ends[k].y, 1) << k;
        }
    }
    const Point exact = view.endPointWithOriginPoint({0, 0}, 1);
    EXPECT_NEAR(exact.x, 64.952, 0.001);
    EXPECT_NEAR(exact.y, -37.5, 0.001);
    EXPECT_FALSE(view.viewForMenuItemKey("b")->actionButton()->isEnabled()) << "disabled items start disabled";
    ContextMenu::menu().setAttribute("opacity", Value("0.1"), "a");
    EXPECT_NEAR(view.viewForMenuItemKey("a")->actionButton()->alpha(), 0.6, 1e-6) << "the value is not read";
    ContextMenu::menu().hideMenuItem("a");
    EXPECT_FALSE(view.viewForMenuItemKey("a")->isHidden()) << "single items are not hidden here";
}

}  // namespace context_menu_test
