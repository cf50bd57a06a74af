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
#include "tests/test_support/SourceText.h"

namespace {

namespace fs = std::filesystem;
using census::Call;
using census::Kind;
using census::Names;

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

// A name in a layout, data or list file.
struct FileUse {
    Kind kind;
    std::string name;
    std::string where;
    std::vector<std::string> target;  // the layout's owner, when it is a class
};

size_t lineAt(const std::string& text, size_t offset) {
    return 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// The names of the layout, data and list files, and the operations each unregistered class's
// BEGIN_METHODS block declares.
class FileNames {
public:
    explicit FileNames(const fs::path& root) : root_(root) {
        std::vector<fs::path> files;
        for (const char* top : {"base", "vannic", "apps"})
            for (const auto& entry : fs::recursive_directory_iterator(root / top))
                if (entry.is_regular_file()) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            const std::string ext = file.extension().string();
            if (ext == ".cpp" || ext == ".h") scanDeclarations(file);
            else if (ext == ".nib") scanLayout(file);
            else if (ext == ".json") scanData(file);
            else if (file.filename() == "DialogDebugList.txt") scanNameList(file);
        }
    }

    const std::vector<FileUse>& uses() const { return uses_; }
    // Per class name (as registered), the operations and class operations its
    // BEGIN_METHODS block declares.
    const std::map<std::string, std::pair<std::set<std::string>, std::set<std::string>>>& declared() const { return declared_; }

private:
    std::string relative(const fs::path& file) const { return fs::relative(file, root_).generic_string(); }

    void scanDeclarations(const fs::path& file) {
        static const std::regex block(R"re(BEGIN_METHODS(?:_NAMED)?\(\s*(\w+)\s*(?:,\s*"(\w+)"\s*)?\)([\s\S]*?)END_METHODS)re");
        static const std::regex method(R"re(\b(CLASS_)?METHOD\(\s*"([^"]+)")re");
        const std::string text = withoutComments(readText(file));
        for (std::sregex_iterator it(text.begin(), text.end(), block), end; it != end; ++it) {
            auto& [operations, classOperations] = declared_[(*it)[2].matched ? (*it)[2].str() : (*it)[1].str()];
            const std::string body = (*it)[3];
            for (std::sregex_iterator m(body.begin(), body.end(), method); m != end; ++m)
                ((*m)[1].matched ? classOperations : operations).insert((*m)[2]);
        }
    }

    void scanMatches(const fs::path& file, const std::regex& pattern, Kind kind) {
        const std::string text = readText(file);
        for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
            uses_.push_back({kind, (*it)[1], relative(file) + ":" + std::to_string(lineAt(text, static_cast<size_t>(it->position(1)))), {}});
    }

    void scanLayout(const fs::path& file) {
        static const std::regex action(R"re(<action\b[^>]*\bselector="([^"]+)")re");
        static const std::regex object(R"re(<object\b[^>]*\bclass="([^"]+)")re");
        scanMatches(file, action, Kind::Operation);
        scanMatches(file, object, Kind::Class);
    }

    void scanNameList(const fs::path& file) {
        static const std::regex name(R"re(\b([A-Za-z_]\w*)\b)re");
        scanMatches(file, name, Kind::Class);
    }

    void scanData(const fs::path& file) {
        static const std::regex type(R"re("(?:type|dialogType)"\s*:\s*"([^"]+)")re");
        scanMatches(file, type, Kind::Class);
        if (file.filename() != "contextMenu.json") return;
        static const std::regex action(R"re("action"\s*:\s*"([^"]+)")re");
        static const std::regex view(R"re("(?:viewClassName|class)"\s*:\s*"([^"]+)")re");
        scanMatches(file, action, Kind::Operation);
        scanMatches(file, view, Kind::Class);
    }

    fs::path root_;
    std::vector<FileUse> uses_;
    std::map<std::string, std::pair<std::set<std::string>, std::set<std::string>>> declared_;
};

// What the client registers: class names, and the operations, class operations and fields
// of every class, with the classes each builds on.
struct Answered {
    std::set<std::string> classes, described, operations, classOperations, fields, appConstants;
    std::map<std::string, std::string> superclass;
    std::map<std::string, std::set<std::string>> operationsOf, classOperationsOf, fieldsOf, subclasses;
    std::map<std::string, std::string> services;

    static Answered read(const fs::path& file, const FileNames& files, const census::Sources& sources) {
        Answered a;
        std::ifstream in(file);
        std::string kind, owner, name;
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            if (!(words >> kind)) continue;
            if (kind == "class" && words >> name) a.classes.insert(name);
            else if (kind == "described" && words >> name) {
                a.described.insert(name);
                if (words >> owner) {
                    a.superclass[name] = owner;
                    a.subclasses[owner].insert(name);
                }
            }
            else if (words >> owner >> name) {
                if (kind == "operation") {
                    a.operations.insert(name);
                    a.operationsOf[owner].insert(name);
                }
                else if (kind == "class-operation") {
                    a.classOperations.insert(name);
                    a.classOperationsOf[owner].insert(name);
                }
                else if (kind == "field") {
                    a.fields.insert(name);
                    a.fieldsOf[owner].insert(name);
                }
            }
        }
        for (const std::string& cls : a.chain("AppConstants")) a.appConstants.insert(a.fieldsOf[cls].begin(), a.fieldsOf[cls].end());
        for (const auto& [cls, operations] : files.declared()) {
            if (a.described.count(cls)) continue;
            a.described.insert(cls);
            a.operations.insert(operations.first.begin(), operations.first.end());
            a.classOperations.insert(operations.second.begin(), operations.second.end());
            a.operationsOf[cls].insert(operations.first.begin(), operations.first.end());
            a.classOperationsOf[cls].insert(operations.second.begin(), operations.second.end());
        }
        a.services = sources.services();
        return a;
    }

    // The class and the classes it builds on.
    std::vector<std::string> chain(std::string cls) const {
        std::vector<std::string> out;
        while (!cls.empty()) {
            out.push_back(cls);
            const auto up = superclass.find(cls);
            cls = up == superclass.end() ? std::string() : up->second;
        }
        return out;
    }
    // The classes an object declared as `cls` can be: it, the classes it builds on and,
    // unless it is exactly of that class, the classes built on it.
    std::vector<std::string> reach(const std::string& cls, bool exact) const {
        std::vector<std::string> out = chain(cls);
        if (exact) return out;
        std::vector<std::string> below{cls};
        for (size_t i = 0; i < below.size(); ++i)
            if (auto it = subclasses.find(below[i]); it != subclasses.end())
                for (const std::string& s : it->second) {
                    below.push_back(s);
                    out.push_back(s);
                }
        return out;
    }

    static bool anyMatches(const std::set<std::string>& names, const std::string& pattern) {
        if (pattern.find('*') == std::string::npos) return names.count(pattern) > 0;
        return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return census::matches(pattern, n); });
    }
    static bool anyMatches(const std::map<std::string, std::string>& names, const std::string& pattern) {
        return std::any_of(names.begin(), names.end(), [&](const auto& n) { return census::matches(pattern, n.first); });
    }

    // Answered by some class, whatever the target.
    bool answers(Kind kind, const std::string& name) const {
        switch (kind) {
        case Kind::Operation: return anyMatches(operations, name);
        case Kind::ClassOperation: return anyMatches(classOperations, name);
        case Kind::Class: return anyMatches(classes, name);
        case Kind::SharedClass: {
            if (name.find('*') != std::string::npos) return anyMatches(classes, name);
            if (!classes.count(name)) return false;
            for (const std::string& c : chain(name))
                if (auto it = classOperationsOf.find(c); it != classOperationsOf.end() && it->second.count("instance")) return true;
            return false;
        }
        case Kind::Service: return anyMatches(services, name);
        case Kind::AppConstant: return anyMatches(appConstants, name);
        case Kind::Optional: return true;
        case Kind::Key: return anyMatches(fields, name);
        case Kind::Picture: return false;  // no class answers a picture
        case Kind::OperationOrField: return anyMatches(operations, name) || anyMatches(fields, name);
        case Kind::SetterOrField: {
            std::string setter = "set" + name + ":";
            setter[3] = static_cast<char>(std::toupper(static_cast<unsigned char>(setter[3])));
            return anyMatches(operations, setter) || anyMatches(fields, name);
        }
        }
        return false;
    }
    // Answered by one of the classes an object of `cls` can be.
    bool answersOn(Kind kind, const std::string& cls, bool exact, const std::string& name) const {
        for (const std::string& c : reach(cls, exact)) {
            if (kind == Kind::Key) {
                if (auto it = fieldsOf.find(c); it != fieldsOf.end() && anyMatches(it->second, name)) return true;
                continue;
            }
            if (kind != Kind::ClassOperation)
                if (auto it = operationsOf.find(c); it != operationsOf.end() && anyMatches(it->second, name)) return true;
            if (kind != Kind::Operation)
                if (auto it = classOperationsOf.find(c); it != classOperationsOf.end() && anyMatches(it->second, name)) return true;
        }
        return false;
    }
    // The classes of a target the census knows, so their own answers count.
    bool knows(const std::string& cls) const { return described.count(cls) > 0; }
};

// One name a use can take, with where it goes.
struct Sent {
    Kind kind;
    std::string name;
    std::string where;
    std::vector<std::string> target;
    bool exact = false;
};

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

    // Every name each use can take, the source calls' and the files'.
    static std::vector<Sent> sent() {
        std::vector<Sent> out;
        for (const Call& call : *calls_) {
            if (call.names.origin != Names::Origin::Read && call.names.origin != Names::Origin::Member) continue;
            // A dictionary answers every key read from it.
            if (call.kind == Kind::Key && std::any_of(call.target.classes.begin(), call.target.classes.end(), [](const std::string& cls) {
                    return cls == "Dictionary" || cls == "MutableDictionary";
                }))
                continue;
            for (const std::string& name : call.names.alternatives) {
                Sent s{call.kind, name, call.where(), {}, call.target.exact};
                for (const std::string& cls : call.target.classes)
                    if (answered_->knows(cls)) s.target.push_back(cls);
                // A target the census does not know leaves the name to any class.
                if (s.target.size() != call.target.classes.size()) s.target.clear();
                out.push_back(std::move(s));
            }
        }
        for (const FileUse& use : files_->uses()) out.push_back({use.kind, use.name, use.where, use.target, false});
        return out;
    }
    // The classes of the target that do not answer the name; for a name without a target,
    // {""} when no class answers it.
    static std::vector<std::string> unansweredBy(const Sent& s) {
        std::vector<std::string> out;
        // An optional operation sent to a class named outright must be answered there, or it is
        // never sent: only an object of unknown class may leave it out.
        const bool targeted = !s.target.empty() && (s.kind == Kind::Operation || s.kind == Kind::ClassOperation || s.kind == Kind::Key ||
                                                    (s.kind == Kind::Optional && s.exact));
        if (!targeted) {
            if (!answered_->answers(s.kind, s.name)) out.push_back("");
            return out;
        }
        for (const std::string& cls : s.target)
            if (!answered_->answersOn(s.kind, cls, s.exact, s.name)) out.push_back(cls);
        return out;
    }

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
    std::map<std::string, std::vector<std::string>> missing;  // "name" or "Class.name": where it is used
    for (const Sent& s : sent())
        for (const std::string& cls : unansweredBy(s)) {
            const std::string key = cls.empty() ? s.name : cls + "." + s.name;
            if (!awaited.count(s.name) && !awaited.count(key)) missing[key].push_back(s.where);
        }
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

TEST_F(CensusTest, EveryHelperOfTheTableIsStillCalledWithNames) {
    // A rule that finds no call, nor a helper whose name parameter it reads at the helper's
    // callers, means its helper was renamed or dropped: the table follows.
    std::vector<size_t> hits(census::kCalls.size());
    for (const Call& call : *calls_) {
        if (call.rule < hits.size()) ++hits[call.rule];
        if (call.names.origin == Names::Origin::Parameter)
            if (const std::optional<size_t> helper = helperOfTheTable(call.names.function, call.names.parameter, call.path)) ++hits[*helper];
        for (const Names::Keeper& k : call.names.keepers)
            if (const std::optional<size_t> helper = helperOfTheTable(k.function, k.parameter, k.path)) ++hits[*helper];
    }
    for (size_t r = 0; r < census::kCalls.size(); ++r)
        EXPECT_GT(hits[r], 0u) << census::kCalls[r].callee << " (argument " << census::kCalls[r].argument << ") finds no call";
}

}  // namespace
