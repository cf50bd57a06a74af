// The census of names called by name. Every operation, class and service name that the
// client's sources hand to a by-name call, and every action and class that a layout or
// shipped data file names, must be registered (generated/answered-names.txt, written at
// build time by census_names), or be awaited: tests/census/awaited.txt pairs it with the tag
// of the issue that will answer it, and loses the line when that issue lands.
//
// What answers: the classes the client registers at start-up, with the operations, class
// operations and fields of each and of the classes it builds on; for a class it never
// registers (a helper made directly, whose operations are still called by name), the
// operations its BEGIN_METHODS block in the sources declares; for a service, the service rows
// the game registers in AppInit.cpp.
//
// Where the class a name is sent to can be read from the source (the object's declared class,
// "this", an object or class looked up by a literal name, a helper that always sends to the
// game screen), the name must be answered by that class, by a class it builds on, or, unless
// the class was named outright, by a class built on it. Elsewhere any class answering it will do.
//
// What counts as a use; production sources only (base/, vannic/, apps/), comments skipped:
// - .cpp and .h: the name argument of a call of census::kCalls (CensusReader.cpp), read by
//   the census's readers: literals, constants, each branch of a ternary, concatenations and
//   format() (a part known only at run time checked as a pattern), local variables, tables a
//   loop walks, the returns of a function, the values a member is given; and a selector among
//   performSelector's arguments ("...withTarget:withSelector:"), sent to that target. A name
//   the readers cannot read is the parameter of a helper of kCalls (read at the helper's
//   callers), a member given by keepers of kCalls (read at theirs), or known only at run time
//   (kNamesKnownAtRunTime below); no other call passes.
// - .nib: the selector of an <action> and the class of an <object>.
// - .json: the value of "type" (a record's class) and of "dialogType" (a dialog's class);
//   in the context menu file, each item's "action" and the classes of "viewClassName" and "class".
//   Action strings ("showMarket:2") are words of the dialog action table, not selectors;
//   the operations they reach are the table's own calls in DialogActions.cpp.
// - DialogDebugList.txt: each line, a page or dialog class the dialog debug page opens by name.
// An optional operation of a protocol (performOptionalSelector, invokeOptionalClassMethod
// and the helpers built on them) needs no answerer: the target may leave it out, and the
// call then reports nothing; unless its target is a class named outright, which must answer it.
// A field read by name (valueForKey and the helpers built on it) must be a field of its
// target, or of some class when the target is unknown; a dictionary answers every key.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/census/AwaitedList.h"
#include "tests/census/CensusReader.h"
#include "tests/census/NameCensus.h"
#include "tests/test_support/SourceText.h"

namespace {

namespace fs = std::filesystem;
using census::Call;
using census::Kind;
using census::Names;
using census::Answered;
using census::FileNames;
using census::FileUse;
using census::Sent;

// A call whose name is known only when it runs, and why.
// clang-format off
struct KnownAtRunTime {
    const char* file;
    const char* callee;
    const char* argument;
    const char* why;
};

const std::vector<KnownAtRunTime> kNamesKnownAtRunTime = {
    {"apps/devserver/GameRules.cpp", "valueForKey", "key",
     "a member of a server record, read only when its class declares it"},
    {"base/CoreRender/FileFormats/Texture/ImageContainer.cpp", "classNamed", "name",
     "a block class a texture file names"},
    {"base/CoreRender/FileFormats/Texture/ImageContainer.cpp", "hasClassNamed", "name",
     "a block class a texture file names"},
    {"base/CoreRender/FileFormats/Texture/ImageContainerBlocks.cpp", "classNamed", "name",
     "a block class a texture file names"},
    {"base/CoreRender/FileFormats/Texture/ImageContainerBlocks.cpp", "hasClassNamed", "name",
     "a block class a texture file names"},
    {"base/PAL/JsonClassRegistry.cpp", "classNamed", "declared",
     "the declared class of a reflected field"},
    {"base/PAL/JsonClassRegistry.cpp", "hasClassNamed", "declared",
     "the declared class of a reflected field"},
    {"base/PAL/JsonModelObjectParser.cpp", "classNamed", "className",
     "the class a JSON record's type member names"},
    {"base/PAL/ModelObject.cpp", "classForKey", "type.view()",
     "the type a server record names"},
    {"base/PAL/ModelObject.cpp", "valueForKey", "name.string().view()",
     "a model's own property names"},
    {"base/PAL/ModelObject.cpp", "valueForKey", "key",
     "a model's own property names"},
    {"base/PAL/ReflectionUtilPal.cpp", "valueForKey", "field.name",
     "the fields a class declares"},
    {"base/platform/foundation/DictionaryHelpers.cpp", "valueForKey", "part",
     "a part of a key path its caller gives"},
    {"base/platform/foundation/KeyedArchiver.cpp", "classNamed", "info.name()",
     "a class an archive names"},
    {"base/platform/foundation/KeyedArchiver.cpp", "classNamed", "name.view()",
     "a class an archive names"},
    {"base/platform/foundation/KeyedArchiver.cpp", "hasClassNamed", "info.name()",
     "a class an archive names"},
    {"base/platform/foundation/KeyedArchiver.cpp", "hasClassNamed", "name.view()",
     "a class an archive names"},
    {"base/platform/ui/UIControl.cpp", "sendAction", "t.action",
     "the actions addTarget keeps, read where it is called"},
    {"base/platform/ui/UIGestureRecognizer.cpp", "performSelector", "t.action",
     "the actions addTarget keeps, read where it is called"},
    {"base/platform/ui/UIGestureRecognizer.cpp", "respondsToSelector", "t.action",
     "the actions addTarget keeps, read where it is called"},
    {"base/platform/ui/UINib.cpp", "addTarget", "String(entry.second.first)",
     "an action a layout file names; the census reads the layouts"},
    {"base/platform/ui/UINib.cpp", "classNamed", "name",
     "a class a layout file names; the census reads the layouts"},
    {"base/platform/ui/UINib.cpp", "hasClassNamed", "name",
     "a class a layout file names; the census reads the layouts"},
    {"base/platform/ui/UINib.cpp", "create", "e->Attribute(\"class\")",
     "a class a layout file names; the census reads the layouts"},
    {"base/platform/ui/ViewAnimation.cpp", "call", "didStopSelector",
     "the selector an animation keeps, read where setAnimationDidStopSelector is called"},
    {"base/platform/ui/ViewAnimation.cpp", "call", "willStartSelector",
     "the selector an animation keeps, set by a name-read call only"},
    {"vannic/framework/Content/OfflineCacheManager.cpp", "valueForKey", "key.stringValue().view()",
     "the context's cached keys, each read only when the context declares it"},
    {"vannic/framework/Content/SecureCache.cpp", "valueForKey", "name.stringValue().view()",
     "the property names the cache was asked for"},
    {"vannic/framework/Debug/DebugFontStyleDialogView.cpp", "classNamed", "labelClasses_[row].str()",
     "the label classes registered at run time"},
    {"vannic/framework/Debug/DialogDebugViewController.cpp", "classNamed", "name",
     "a line of the dialog debug list; the census reads the list"},
    {"vannic/framework/Debug/DialogDebugViewController.cpp", "getInstanceOfViewController", "selectedDialogName_",
     "a line of the dialog debug list; the census reads the list"},
    {"vannic/framework/Debug/DialogDebugViewController.cpp", "hasClassNamed", "name",
     "a line of the dialog debug list; the census reads the list"},
    {"vannic/framework/Debug/GraphicsDebugManager.cpp", "DebugPages::openHub", "current ? String(current->className()) : String()",
     "the page the debug hub returns to: the one shown when it opened"},
    {"vannic/framework/Shell/RootGameContext.cpp", "RootGameContext::fieldValue", "key",
     "a field a server patch names"},
    {"vannic/framework/EntityComponent/ESAppComponents.cpp", "getInstanceOfViewController", "page",
     "the page part of the page name an entity scene gives"},
    {"vannic/framework/EntityComponent/ESComponent.cpp", "valueForKey", "name.string().view()",
     "a model's own property names"},
    {"vannic/framework/EntityComponent/ESEngine.cpp", "classForKey", "type.view()",
     "the type a scene file's object names, counted before the scene is built"},
    {"vannic/framework/GameScreen/BottomContextMenuView.cpp", "classNamed", "name.view()",
     "a view class of the context menu file; the census reads the file"},
    {"vannic/framework/GameScreen/BottomContextMenuView.cpp", "hasClassNamed", "name.view()",
     "a view class of the context menu file; the census reads the file"},
    {"vannic/framework/GameScreen/ContextMenu.cpp", "classNamed", "viewClassName.view()",
     "a view class of the context menu file; the census reads the file"},
    {"vannic/framework/GameScreen/ContextMenu.cpp", "hasClassNamed", "viewClassName.view()",
     "a view class of the context menu file; the census reads the file"},
    {"vannic/framework/GameScreen/ContextMenu.cpp", "invokeWithTarget", "action",
     "an item's action in the context menu file; the census reads the file"},
    {"vannic/framework/Lua/ESLuaSystem.cpp", "classNamed", "className.view()",
     "a class a script names"},
    {"vannic/framework/Lua/ESLuaSystem.cpp", "hasClassNamed", "className.view()",
     "a class a script names"},
    {"vannic/framework/Lua/LuaBridge.cpp", "classMethodForSelector", "name.view()",
     "an operation a script names"},
    {"vannic/framework/Lua/LuaBridge.cpp", "classNamed", "name.view()",
     "a class a script names"},
    {"vannic/framework/Lua/LuaBridge.cpp", "hasClassNamed", "name.view()",
     "a class a script names"},
    {"vannic/framework/Market/MarketViewControllerBase.cpp", "classNamed", "itemViewClassNameForItem(*item)",
     "the item view class a market page's override chooses"},
    {"vannic/framework/Market/ShopViewControllerBase.cpp", "classNamed", "sample.className()",
     "an object's own class"},
    {"vannic/framework/Playback/ChangeEventPlayBack.cpp", "performOptionalSelector", "row.optionalSelector",
     "a replay row's operation, registered by the game"},
    {"vannic/framework/Promotions/PromotionManager.cpp", "instanceForClassName", "ConfigManager::instance().C_SURVEY_DIALOG_VIEW()",
     "the survey dialog class of the configuration"},
    {"vannic/framework/Promotions/PromotionManager.cpp", "instanceForClassName", "adDialogViewClass",
     "the ad dialog class of the configuration"},
    {"vannic/framework/Social/BlockedUsers.cpp", "valueForKey", "idKey",
     "the id member of the records of each news list"},
    {"vannic/framework/Social/FacebookHelper.cpp", "performSelector", "pair->selector().view()",
     "the callback a social request keeps"},
    {"vannic/framework/Tutorial/MiniTutorial.cpp", "valueForKey", "name",
     "the label outlets a tutorial dialog class names"},
    {"vannic/framework/Tutorial/TutorialPresentation.cpp", "classNamed", "dialog_.view()",
     "a tutorial step's dialog from the tutorial data"},
    {"vannic/framework/UIToolkit/ConfirmDialogs.cpp", "performSelector", "action.view()",
     "the call a confirm dialog keeps, read where its init is called"},
    {"vannic/framework/UIToolkit/DialogActions.cpp", "pageIsKnown", "page",
     "a page an action string names"},
    {"vannic/framework/UIToolkit/DialogManagerBase.cpp", "classForKey", "dictionary->stringForKey(\"dialogType\")",
     "a dialog type of a data file; the census reads the files"},
    {"vannic/framework/UIToolkit/FontProvider.cpp", "classForName", "name",
     "the font helper class of the configuration"},
    {"vannic/framework/UIToolkit/FontProvider.cpp", "hasClassNamed", "name.view()",
     "the font helper class of the configuration"},
    {"vannic/framework/UIToolkit/FontProvider.cpp", "singletonForClassName", "name",
     "the font helper class of the configuration"},
    {"vannic/framework/UIToolkit/MessageDialogs.cpp", "initWithHeaderLabel", "textFor(dictionary, \"backgroundImage\")",
     "a message dialog's texts from its dictionary"},
    {"vannic/framework/UIToolkit/ScrollableTabs.cpp", "performSelector", "tab->action().view()",
     "the action a tab keeps"},
    {"vannic/framework/UIToolkit/ScrollableTabs.cpp", "performSelector", "trigger.selector.view()",
     "the selector a change trigger keeps"},
    {"vannic/framework/UIToolkit/ScrollableTabs.cpp", "respondsToSelector", "tab->action().view()",
     "the action a tab keeps"},
    {"vannic/framework/UIToolkit/ScrollableTabs.cpp", "respondsToSelector", "trigger.selector.view()",
     "the selector a change trigger keeps"},
    {"vannic/framework/Widgets/wrappers/GLView.cpp", "classNamed", "view->className",
     "a class a widget file names"},
    {"vannic/lumora/GameController/MandatoryNoticeDialogs.cpp", "isKindOfClassNamed", "stageNoticeClass",
     "the notice class a stage event answers"},
    {"vannic/lumora/Items/StashViewController.cpp", "classNamed", "sample->className()",
     "an object's own class"},
    {"vannic/lumora/ShellScreens/MasterViewController.cpp", "getInstanceOfViewController", "className",
     "the page part of a \"Page.section\" name"},
};
// clang-format on

const fs::path kCensusRoot = LUMORA_SOURCE_DIR;
const fs::path kAwaited = kCensusRoot / "tests/census/awaited.txt";
const fs::path kAnswered = fs::path(LUMORA_BINARY_DIR) / "generated/answered-names.txt";

class CensusTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        sources_ = new census::Sources(census::Sources::read(kCensusRoot));
        calls_ = new std::vector<Call>(sources_->calls());
        files_ = new FileNames(kCensusRoot);
        answered_ = new Answered(Answered::read(kAnswered, *files_, *sources_));
    }
    static void TearDownTestSuite() {
        delete sources_;
        delete calls_;
        delete files_;
        delete answered_;
    }

    static std::vector<Sent> sent() { return census::sentNames(*calls_, *files_, *answered_); }
    static std::vector<std::string> unansweredBy(const Sent& s) { return census::unansweredBy(s, *answered_); }

    static census::Sources* sources_;
    static std::vector<Call>* calls_;
    static FileNames* files_;
    static Answered* answered_;
};
census::Sources* CensusTest::sources_ = nullptr;
std::vector<Call>* CensusTest::calls_ = nullptr;
FileNames* CensusTest::files_ = nullptr;
Answered* CensusTest::answered_ = nullptr;

TEST_F(CensusTest, TheRegisteredNamesWereWritten) {
    // Without the build's list every name would look unanswered.
    EXPECT_TRUE(answered_->classes.count("GameViewController")) << kAnswered;
    EXPECT_TRUE(answered_->operations.count("dismissed:")) << kAnswered;
    EXPECT_TRUE(answered_->classOperations.count("instance")) << kAnswered;
    EXPECT_TRUE(answered_->superclass.count("GameViewController")) << kAnswered;
    EXPECT_FALSE(answered_->services.empty()) << "the service rows of AppInit.cpp";
}

TEST_F(CensusTest, EveryNameCalledByNameIsAnsweredOrAwaited) {
    std::set<std::string> awaited;
    for (const Awaited& a : readAwaited(kAwaited)) awaited.insert(a.name);
    const std::map<std::string, std::vector<std::string>> missing = census::unansweredUses(sent(), *answered_, awaited);
    std::ostringstream report;
    for (const auto& [name, places] : missing) {
        const size_t dot = name.find('.');
        report << "  " << name << (dot == std::string::npos ? "" : " (its class, the classes it builds on and those built on it answer no such name)")
               << " used at";
        for (const std::string& place : places) report << ' ' << place;
        report << '\n';
    }
    EXPECT_TRUE(missing.empty()) << missing.size()
                                 << " names are called by name but no class they are sent to registers them ('*': any text; CLASS.NAME: "
                                    "sent to CLASS); register them, or add them to tests/census/awaited.txt with the tag of the "
                                    "issue that answers them:\n"
                                 << report.str();
}

// A parameter of a helper of the table: the helper's callers are read. A constructor is
// called as "make<Class>(...)".
bool sourceDeclares(const std::string& path, const std::string& scope) {
    return readText(kCensusRoot / path).find("namespace " + scope + " ") != std::string::npos;
}

std::optional<size_t> helperOfTheTable(const std::string& function, size_t parameter, const std::string& path) {
    const size_t cut = function.rfind(':');
    const std::string shortName = function.substr(cut == std::string::npos ? 0 : cut + 1);
    for (size_t r = 0; r < census::kCalls.size(); ++r) {
        const census::CallRule& rule = census::kCalls[r];
        const std::string callee = rule.callee;
        if (rule.argument != parameter || (rule.inFile && path != rule.inFile)) continue;
        if (callee.starts_with("make<")) {
            if (census::matches(callee.substr(5, callee.size() - 6), shortName)) return r;
            continue;
        }
        const size_t colons = callee.rfind("::");
        if (callee.substr(colons == std::string::npos ? 0 : colons + 2) != shortName) continue;
        if (colons != std::string::npos && function.find(callee.substr(0, colons) + "::") == std::string::npos &&
            path.find(callee.substr(0, colons)) == std::string::npos && !sourceDeclares(path, callee.substr(0, colons)))
            continue;
        return r;
    }
    return std::nullopt;
}

TEST_F(CensusTest, EveryNameTheCensusCannotReadIsAccountedFor) {
    std::ostringstream report;
    size_t count = 0;
    for (const Call& call : *calls_) {
        const auto listed = [&] {
            return std::any_of(kNamesKnownAtRunTime.begin(), kNamesKnownAtRunTime.end(), [&](const KnownAtRunTime& row) {
                return call.path == row.file && call.callee == row.callee && call.argument == row.argument;
            });
        };
        switch (call.names.origin) {
        case Names::Origin::Read: continue;
        case Names::Origin::Parameter:
            if (helperOfTheTable(call.names.function, call.names.parameter, call.path) || listed()) continue;
            report << "  " << call.where() << ": " << call.callee << "(" << call.argument << "): a parameter of " << call.names.function
                   << " (argument " << call.names.parameter << "): add that helper to census::kCalls\n";
            break;
        case Names::Origin::Member: {
            std::ostringstream unread;
            for (const Names::Keeper& k : call.names.keepers)
                if (!helperOfTheTable(k.function, k.parameter, k.path)) unread << ' ' << k.function << " (argument " << k.parameter << ")";
            if (unread.str().empty()) continue;
            report << "  " << call.where() << ": " << call.callee << "(" << call.argument << "): the member " << call.names.why
                   << " is given by" << unread.str() << ": add that keeper to census::kCalls\n";
            break;
        }
        case Names::Origin::NotAName: continue;
        case Names::Origin::Unknown:
            if (listed()) continue;
            report << "  " << call.where() << ": " << call.callee << "(" << call.argument << "): " << call.names.why
                   << ": make it readable, or list it in kNamesKnownAtRunTime with the reason\n";
            break;
        }
        ++count;
    }
    EXPECT_EQ(count, 0u) << count << " by-name calls pass names the census cannot read:\n" << report.str();
}

TEST_F(CensusTest, TheNamesKnownAtRunTimeAreOnlyCallsStillMadeSo) {
    for (const KnownAtRunTime& k : kNamesKnownAtRunTime)
        EXPECT_TRUE(std::any_of(calls_->begin(), calls_->end(),
                                [&](const Call& call) {
                                    return call.path == k.file && call.callee == k.callee && call.argument == k.argument &&
                                           (call.names.origin == Names::Origin::Unknown || call.names.origin == Names::Origin::Parameter);
                                }))
            << k.file << ": no " << k.callee << "(" << k.argument << ") whose name the census cannot read; remove its line";
}

TEST_F(CensusTest, TheAwaitedListHoldsOnlyNamesStillUnanswered) {
    static const std::regex tag(R"([a-z]+(-[a-z0-9]+)*)");
    std::set<std::string> seen;
    const std::vector<Sent> all = sent();
    for (const Awaited& a : readAwaited(kAwaited)) {
        const std::string where = "tests/census/awaited.txt:" + std::to_string(a.line);
        EXPECT_TRUE(std::regex_match(a.tag, tag)) << where << ": " << a.name << " has no issue tag";
        EXPECT_TRUE(seen.insert(a.name).second) << where << ": " << a.name << " is listed twice";
        // Still awaited while some use of it is unanswered; a name no source uses literally
        // while nothing registers it as a class or operation.
        bool used = false, unanswered = false;
        const size_t dot = a.name.find('.');
        const std::string cls = dot == std::string::npos ? std::string() : a.name.substr(0, dot);
        const std::string name = dot == std::string::npos ? a.name : a.name.substr(dot + 1);
        for (const Sent& s : all) {
            if (s.name != name) continue;
            const std::vector<std::string> missing = unansweredBy(s);
            if (!cls.empty() && std::find(s.target.begin(), s.target.end(), cls) == s.target.end()) continue;
            used = true;
            unanswered = unanswered || std::find(missing.begin(), missing.end(), cls) != missing.end();
        }
        const bool answeredNow = used ? !unanswered
                                 : !cls.empty() ? answered_->answersOn(Kind::Operation, cls, false, name)
                                                : answered_->classes.count(name) || answered_->operations.count(name) ||
                                                      answered_->classOperations.count(name);
        EXPECT_FALSE(answeredNow) << where << ": " << a.name << " is answered now; remove its line";
    }
}

// Where the sources call a helper of the table, as text: its name as the rule writes it, any
// template arguments, then arguments enough for the name that are no parameter declarations
// (its own definitions and declarations have those), of the rule's arity when it has one.
std::vector<std::string> callsAsText(const census::Sources& sources, const census::CallRule& rule) {
    std::string callee = rule.callee;
    if (const size_t angle = callee.find('<'); angle != std::string::npos) callee.resize(angle);
    const std::regex call("(?:^|[^\\w])" + std::regex_replace(callee, std::regex(":"), "\\:") + "\\s*(?:<[^;(){}]*>)?\\s*\\(");
    std::vector<std::string> places;
    for (const census::SourceFile& file : sources.files()) {
        if ((rule.inFile && file.path != rule.inFile) || file.text.find(callee) == std::string::npos) continue;
        for (std::sregex_iterator it(file.text.begin(), file.text.end(), call), end; it != end; ++it) {
            const std::vector<std::string> arguments =
                census::argumentsAt(file.text, static_cast<size_t>(it->position(0) + it->length(0)) - 1);
            if (arguments.size() <= rule.argument || (rule.arity && arguments.size() != rule.arity) ||
                std::any_of(arguments.begin(), arguments.end(), census::looksLikeDeclaration))
                continue;
            places.push_back(file.path + ":" + std::to_string(file.lineAt(static_cast<size_t>(it->position(0)))));
        }
    }
    return places;
}

TEST_F(CensusTest, EveryHelperOfTheTableIsStillCalledWithNames) {
    // A rule that finds no call while the sources call its helper means the census does not
    // read those calls (the reader follows). A helper nothing calls is still read in its own
    // body, which hands its parameter on; a rule whose helper is neither called nor has such a
    // body was renamed or dropped: the table follows.
    std::vector<size_t> calls(census::kCalls.size()), bodies(census::kCalls.size());
    for (const Call& call : *calls_) {
        if (call.rule < calls.size()) ++calls[call.rule];
        if (call.names.origin == Names::Origin::Parameter)
            if (const std::optional<size_t> helper = helperOfTheTable(call.names.function, call.names.parameter, call.path)) ++bodies[*helper];
        for (const Names::Keeper& k : call.names.keepers)
            if (const std::optional<size_t> helper = helperOfTheTable(k.function, k.parameter, k.path)) ++bodies[*helper];
    }
    for (size_t r = 0; r < census::kCalls.size(); ++r) {
        if (calls[r]) continue;
        const census::CallRule& rule = census::kCalls[r];
        const std::vector<std::string> unread = callsAsText(*sources_, rule);
        EXPECT_TRUE(unread.empty()) << rule.callee << " (argument " << rule.argument << ") is called at "
                                    << ::testing::PrintToString(unread) << " but the census reads none of those calls";
        EXPECT_GT(bodies[r], 0u) << rule.callee << " (argument " << rule.argument << ") finds no call and no body that hands the name on";
    }
}

}  // namespace
