// The census's readers on small sources: the names a by-name call's argument can take and
// the classes the name is sent to.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/census/CensusReader.h"

namespace {

using census::Call;
using census::Names;

struct ReaderCase {
    const char* what;
    const char* source;
    const char* callee;                     // the call looked at (its last in the source)
    Names::Origin origin;
    std::set<std::string> names;            // Read, Member: what it can take
    std::set<std::string> targets;          // the classes it is sent to
};

census::Sources sourcesOf(const char* path, const char* text) { return census::Sources(std::map<std::string, std::string>{{path, text}}); }

// clang-format off
const ReaderCase kReaderCases[] = {
    {"a literal sent to this", R"(
        void Page::go() { performSelector(this, "tapped:"); })",
     "performSelector", Names::Origin::Read, {"tapped:"}, {"Page"}},
    {"a constant", R"(
        constexpr const char* kTapped = "tapped:";
        void go(Object* o) { performSelector(o, kTapped); })",
     "performSelector", Names::Origin::Read, {"tapped:"}, {}},
    {"each branch of a ternary", R"(
        void go(Object* o, bool f) { performSelector(o, f ? "a:" : "b:"); })",
     "performSelector", Names::Origin::Read, {"a:", "b:"}, {}},
    {"a concatenation over the names a loop walks", R"(
        void go(Object* o) {
            for (const char* kind : {"Market", "Store"}) performSelector(o, std::string("show") + kind + ":");
        })",
     "performSelector", Names::Origin::Read, {"showMarket:", "showStore:"}, {}},
    {"a concatenation with a part known at run time, as a pattern", R"(
        void go(Object* o, const Dictionary& d) { performSelector(o, "show" + d.stringForKey("page") + ":"); })",
     "performSelector", Names::Origin::Read, {"show*:"}, {}},
    {"a format", R"(
        void go(Object* o, int tab) { performSelector(o, format("load%dTab", tab)); })",
     "performSelector", Names::Origin::Read, {"load*Tab"}, {}},
    {"a format chosen by a condition", R"(
        void go(Object* o, bool f, int tab) { performSelector(o, format(f ? "load%dTab" : "show%d:", tab)); })",
     "performSelector", Names::Origin::Read, {"load*Tab", "show*:"}, {}},
    {"a format a helper is given, read at its callers", R"(
        void send(Object* o, const char* pattern, int tab) { performSelector(o, format(pattern, tab)); })",
     "performSelector", Names::Origin::Parameter, {}, {}},
    {"a variable given on two paths", R"(
        void go(Object* o, bool f) {
            String selector = "a";
            if (f) selector = "b";
            performSelector(o, selector);
        })",
     "performSelector", Names::Origin::Read, {"a", "b"}, {}},
    {"a field of the rows a loop walks", R"(
        struct Row { const char* name; const char* cls; };
        constexpr Row kRows[] = {{"a", "A"}, {"b", "B"}};
        void go() { for (const Row& row : kRows) ClassRegistry::classNamed(row.cls); })",
     "classNamed", Names::Origin::Read, {"A", "B"}, {}},
    {"what a function answers", R"(
        const char* pageFor(bool f) { if (f) return "StorePage"; return "ShopPage"; }
        void go(bool f) { CallCenter::getInstanceOfViewController(pageFor(f)); })",
     "getInstanceOfViewController", Names::Origin::Read, {"StorePage", "ShopPage"}, {}},
    {"the object's declared class", R"(
        void go(const Ref<CreatureGameViewController>& screen) { performSelector(screen.get(), "refresh"); })",
     "performSelector", Names::Origin::Read, {"refresh"}, {"CreatureGameViewController"}},
    {"an object looked up by its class's name", R"(
        void go() {
            Ref<Object> game = CallCenter::getInstanceOfViewController("GameViewController");
            performSelector(game.get(), "goToCashStore");
        })",
     "performSelector", Names::Origin::Read, {"goToCashStore"}, {"GameViewController"}},
    {"a service by its name", R"(
        struct ServiceRow { const char* name; const char* className; bool shared; };
        constexpr ServiceRow kServices[] = {{"TutorialHelper", "TutorialParse", true}};
        void go() { performSelector(ClassFactory::instance().objectWithName("TutorialHelper").get(), "advance"); })",
     "performSelector", Names::Origin::Read, {"advance"}, {"TutorialParse"}},
    {"a helper whose body sends to the game screen", R"(
        Value askGameScreen(std::string_view selector) {
            return performSelector(CallCenter::getInstanceOfViewController("GameViewController").get(), selector);
        }
        void go() { askGameScreen("isVisiting"); })",
     "askGameScreen", Names::Origin::Read, {"isVisiting"}, {"GameViewController"}},
    {"a helper's parameter, read at its callers", R"(
        void send(Object* o, const char* selector) { performSelector(o, selector); })",
     "performSelector", Names::Origin::Parameter, {}, {}},
    {"a selector among performSelector's arguments, sent to its target", R"(
        void Page::go(Object* dialog) {
            performSelector(dialog, "initWithText:withTarget:withSelector:", {Value("hi"), Value(this), Value("closed:")});
        })",
     "performSelector", Names::Origin::Read, {"closed:"}, {"Page"}},
    {"a member its keeper gives", R"(
        Keeper::Keeper(Object* target, const String& selector) : target_(target), selector_(selector) {}
        void Keeper::fire() { performSelector(target_.get(), selector_.view()); })",
     "performSelector", Names::Origin::Member, {}, {}},
    {"a name from data", R"(
        void go(Object* o, const Dictionary& d) { performSelector(o, d.stringForKey("selector")); })",
     "performSelector", Names::Origin::Unknown, {}, {}},
};
// clang-format on

TEST(CensusReaderTest, EachFormOfANameIsReadWithTheClassItIsSentTo) {
    for (const ReaderCase& c : kReaderCases) {
        SCOPED_TRACE(c.what);
        const census::Sources sources = sourcesOf("vannic/lumora/Case.cpp", c.source);
        const std::vector<Call> calls = sources.calls();
        const auto last = std::find_if(calls.rbegin(), calls.rend(), [&](const Call& call) { return call.callee == c.callee; });
        ASSERT_NE(last, calls.rend());
        EXPECT_EQ(last->names.origin, c.origin) << last->names.why;
        EXPECT_EQ(std::set<std::string>(last->names.alternatives.begin(), last->names.alternatives.end()), c.names);
        EXPECT_EQ(std::set<std::string>(last->target.classes.begin(), last->target.classes.end()), c.targets);
    }
}

TEST(CensusReaderTest, AKeptMemberNamesItsKeeper) {
    const census::Sources sources = sourcesOf("vannic/lumora/Keeper.cpp", R"(
        Keeper::Keeper(Object* target, const String& selector) : target_(target), selector_(selector) {}
        void Keeper::fire() { performSelector(target_.get(), selector_.view()); })");
    const std::vector<Call> calls = sources.calls();
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0].names.keepers.size(), 1u);
    EXPECT_EQ(calls[0].names.keepers[0].function, "Keeper::Keeper");
    EXPECT_EQ(calls[0].names.keepers[0].parameter, 1u);
}

TEST(CensusReaderTest, ATargetGivenWithItsNameIsPairedWithIt) {
    // "grow ? screen : this" with "grow ? a : b": a goes to the screen, b to this page.
    const census::Sources sources = sourcesOf("vannic/lumora/Pairs.cpp", R"(
        void Page::ask(MessageAlertDialogView& dialog, const Ref<CreatureGameViewController>& screen, bool grow) {
            dialog.initWithHeaderLabel("h", "i", "d", "b", grow ? screen.get() : this, grow ? "selectAvailableFarm" : "foodButtonTapped", nullptr);
        })");
    std::set<std::string> pairs;
    for (const Call& call : sources.calls())
        for (const std::string& name : call.names.alternatives)
            for (const std::string& cls : call.target.classes) pairs.insert(cls + "." + name);
    EXPECT_EQ(pairs, (std::set<std::string>{"CreatureGameViewController.selectAvailableFarm", "Page.foodButtonTapped"}));
}

TEST(CensusReaderTest, AnArgumentThatIsNoTextIsAnotherOverloadNotACallByName) {
    const census::Sources sources = sourcesOf("vannic/lumora/Overloads.cpp", R"(
        void Scroller::scrolled() { tellDelegate([&](Delegate& d) { d.didScroll(*this); }); })");
    EXPECT_TRUE(sources.calls().empty());
}

TEST(CensusReaderTest, TheBranchesThatReadAreKeptBesideOneThatDoesNot) {
    const census::Sources sources = sourcesOf("vannic/lumora/Partial.cpp", R"(
        void go(Object* o, const Dictionary& d, bool f) { performSelector(o, f ? "tapped:" : d.stringForKey("selector")); })");
    const std::vector<Call> calls = sources.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].names.origin, Names::Origin::Unknown);
    EXPECT_EQ(calls[0].names.partial, std::vector<std::string>{"tapped:"});
}

TEST(CensusReaderTest, AFunctionThatPassesANameThroughIsReadAsItsArgument) {
    census::Sources sources = sourcesOf("vannic/lumora/Through.cpp", R"(
        void go(Object* o, Board* board) { performSelector(o, board->prefixed("tapped:")); })");
    EXPECT_EQ(sources.calls().at(0).names.origin, Names::Origin::Unknown);
    sources.passNamesThrough({"prefixed"});
    EXPECT_EQ(sources.calls().at(0).names.alternatives, std::vector<std::string>{"tapped:"});
}

TEST(CensusReaderTest, PatternsMatchAnyTextForTheirStars) {
    EXPECT_EQ(census::formatPattern("icon_%d.png"), "icon_*.png");
    EXPECT_EQ(census::formatPattern("guide_%d%02d_%%_%@.png"), "guide_*_%_*.png");
    EXPECT_TRUE(census::matches("show*:", "showMarket:"));
    EXPECT_TRUE(census::matches("show*:", "show:"));
    EXPECT_FALSE(census::matches("show*:", "showMarket"));
    EXPECT_FALSE(census::matches("load*Tab", "loadTabs"));
}

}  // namespace
