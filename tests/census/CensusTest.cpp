// The census of names called by name. Every operation and class name that the client's
// sources hand to a by-name call, and every action and class that a layout or shipped data
// file names, must be registered by some class of the client (generated/answered-names.txt,
// written at build time by census_names), or be awaited: tests/census/awaited.txt pairs it
// with the tag of the issue that will answer it, and loses the line when that issue lands.
//
// What answers: the classes the client registers at start-up, with the operations, class
// operations and fields of each and of the classes it builds on; and, for a class it never
// registers (a helper made directly, whose operations are still called by name), the
// operations its BEGIN_METHODS block in the sources declares.
//
// What counts as a use; production sources only (base/, vannic/, apps/), comments skipped:
// - .cpp and .h: a string literal, or a constant named kSomething defined as one, in the
//   name position of a call to a helper of kCalls below. A new helper that passes a name on
//   to performSelector, classNamed and the like belongs in that table.
// - .nib: the selector of an <action> and the class of an <object>.
// - .json: the value of "type" (a record's class) and of "dialogType" (a dialog's class);
//   in the context menu file, each item's "action" and the classes of "viewClassName" and "class".
//   Action strings ("showMarket:2") are words of the dialog action table, not selectors;
//   the operations they reach are the table's own calls in DialogActions.cpp.
// - DialogDebugList.txt: each line, a page or dialog class the dialog debug page opens by name.
// An optional operation of a protocol (performOptionalSelector, invokeOptionalClassMethod
// and the helpers built on them) needs no answerer: the target may leave it out, and the
// call then reports nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/test_support/SourceText.h"

namespace {

namespace fs = std::filesystem;

enum class Kind {
    Operation,
    ClassOperation,
    Class,
    AppConstant,       // a field of the app constants' class "AppConstants" or a class it builds on
    OperationOrField,  // an operation of that name, or else the field
    SetterOrField,     // the setter ("setName:") of a name, or else the field
    Optional,          // an optional operation of a protocol, sent only when answered: nothing need answer it
};

struct CallRule {
    const char* callee;  // "name", or "Qualifier::name"
    size_t argument;     // the position of the name among the arguments
    Kind kind;
    const char* inFile = nullptr;  // for helpers local to one file whose name others share
};

// clang-format off
constexpr CallRule kCalls[] = {
    // foundation and platform
    {"performSelector", 1, Kind::Operation},
    {"respondsToSelector", 1, Kind::Operation},
    {"invokeClassMethod", 0, Kind::ClassOperation},
    {"performOptionalSelector", 1, Kind::Optional},
    {"invokeOptionalClassMethod", 0, Kind::Optional},
    {"classMethodForSelector", 0, Kind::ClassOperation},
    {"classNamed", 0, Kind::Class},
    {"hasClassNamed", 0, Kind::Class},
    {"isKindOfClassNamed", 0, Kind::Class},
    {"classForName", 0, Kind::Class},
    {"addTarget", 1, Kind::Operation},
    {"removeTarget", 1, Kind::Operation},
    {"setAnimationDidStopSelector", 0, Kind::Operation},
    // screens and services by name
    {"getInstanceOfViewController", 0, Kind::Class},
    {"currentInstanceOfViewController", 0, Kind::Class},
    {"sharedInstanceOfClassNamed", 0, Kind::Class},
    {"newDialog", 0, Kind::Class},
    {"newDialog", 1, Kind::Operation},
    {"dialogOfClass", 0, Kind::Class},
    {"dialogOfClass", 1, Kind::Operation},
    {"classDialog", 0, Kind::Class},
    {"classDialog", 1, Kind::ClassOperation},
    {"callClassNamed", 0, Kind::Class},
    {"callClassNamed", 1, Kind::ClassOperation},
    {"driveStarNamed", 1, Kind::Class},
    {"classForKey", 0, Kind::Class},  // the dialog manager's dialog types
    {"buildDialog", 0, Kind::Class},
    {"showCreatureDialog", 0, Kind::Class, "vannic/lumora/GameScreen/GameScreenBreeding.cpp"},
    {"showCreatureDialog", 1, Kind::ClassOperation, "vannic/lumora/GameScreen/GameScreenBreeding.cpp"},
    // helpers that send to an object of their own choosing
    {"sendIfAnswered", 1, Kind::Operation},
    {"askService", 1, Kind::Operation},
    {"askGameScreen", 0, Kind::Operation},
    {"askStorageGameScreen", 0, Kind::Operation},
    {"gameScreenAllows", 0, Kind::Operation},
    {"gameScreenFlag", 0, Kind::Operation},
    {"gameScreenAnswers", 0, Kind::Operation},
    {"screenAnswers", 1, Kind::Operation},
    {"tellGameScreen", 0, Kind::Operation},
    {"sendToGameScreen", 0, Kind::Operation},
    {"tutorialAllows", 0, Kind::Operation},
    {"tellTutorial", 0, Kind::Operation},
    {"askTutorial", 0, Kind::Operation},
    {"askQuest", 1, Kind::Operation},
    {"tellDelegate", 0, Kind::Operation},
    {"askForIndexPath", 0, Kind::Optional},
    {"FontProvider::ask", 0, Kind::Operation},
    {"ask", 1, Kind::Operation, "vannic/framework/Logging/StageEventLogManager.cpp"},
    {"ask", 1, Kind::OperationOrField, "vannic/framework/GameController/GameControllerBase.cpp"},
    {"setProperty", 1, Kind::SetterOrField, "vannic/framework/GameController/GameControllerBase.cpp"},
    {"overlay", 1, Kind::Operation, "vannic/framework/GameController/GameInputEventHandlerBase.cpp"},
    {"tell", 0, Kind::Optional, "vannic/framework/UIToolkit/SmallControls.cpp"},
    {"answers", 0, Kind::Operation, "vannic/framework/Promotions/PromotionBillboard.cpp"},
    {"add", 1, Kind::Operation, "vannic/lumora/GameController/CreatureGameLoop.cpp"},
    // selectors kept and called later
    {"delegateWithTarget", 1, Kind::Operation},
    {"performerWith", 1, Kind::Operation},
    {"fadeOut", 2, Kind::Operation},
    {"addStandardTimer", 1, Kind::Operation},
    {"timerSelectorWithTarget", 1, Kind::Operation},
    {"isInGameLoopTimedSelector", 0, Kind::Operation},
    {"fireGameLoopTimedSelector", 0, Kind::Operation},
    {"removeGameLoopTimedSelectorWithTarget", 1, Kind::Operation},
    {"askBeforeDebugAction", 3, Kind::Operation},
    // the server's app constants, read by name
    {"appConstantForKey", 0, Kind::AppConstant},
    {"appConstant", 0, Kind::AppConstant},
    {"selectionConstant", 0, Kind::AppConstant},
    {"menuConstant", 0, Kind::AppConstant},
    {"serverConstant", 0, Kind::AppConstant},
    {"levelUpConstant", 0, Kind::AppConstant},
    {"constantText", 0, Kind::AppConstant},
    {"constant", 0, Kind::AppConstant, "vannic/framework/GameController/GameControllerBase.cpp"},
    {"constant", 0, Kind::AppConstant, "vannic/framework/Shell/UserInfoBase.cpp"},
    {"constant", 0, Kind::AppConstant, "vannic/lumora/Logging/LumoraLogCoreServices.cpp"},
};
// clang-format on

struct Use {
    Kind kind;
    std::string name;
    std::string where;  // "path:line", from the source root
};

size_t lineAt(const std::string& text, size_t offset) {
    return 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// The top-level arguments of the call whose "(" is at `open`, trimmed.
std::vector<std::string> argumentsAt(const std::string& text, size_t open) {
    std::vector<std::string> arguments;
    std::string current;
    int depth = 0;
    for (size_t i = open; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"' || c == '\'') {
            size_t j = i + 1;
            while (j < text.size() && text[j] != c && text[j] != '\n') j += text[j] == '\\' ? 2 : 1;
            current.append(text, i, j + 1 - i);
            i = j;
            continue;
        }
        if (c == '(' || c == '[' || c == '{') {
            if (depth++ > 0) current += c;
        } else if (c == ')' || c == ']' || c == '}') {
            if (--depth == 0) {
                arguments.push_back(current);
                break;
            }
            current += c;
        } else if (c == ',' && depth == 1) {
            arguments.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    for (std::string& a : arguments) {
        const size_t first = a.find_first_not_of(" \t\r\n");
        const size_t last = a.find_last_not_of(" \t\r\n");
        a = first == std::string::npos ? std::string() : a.substr(first, last - first + 1);
    }
    return arguments;
}

bool isIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// A plain literal "name" (no escapes), or a kConstant with exactly one literal definition.
bool nameOf(const std::string& argument, const std::map<std::string, std::set<std::string>>& constants, std::string& name) {
    static const std::regex literal(R"re("([^"\\]*)")re");
    static const std::regex constant(R"(k[A-Z]\w*)");
    std::smatch m;
    if (std::regex_match(argument, m, literal)) {
        name = m[1];
        return !name.empty();
    }
    if (std::regex_match(argument, constant)) {
        auto it = constants.find(argument);
        if (it == constants.end() || it->second.size() != 1) return false;
        name = *it->second.begin();
        return !name.empty();
    }
    return false;
}

class Census {
public:
    explicit Census(fs::path root) : root_(std::move(root)) {
        for (const char* top : {"base", "vannic", "apps"})
            for (const auto& entry : fs::recursive_directory_iterator(root_ / top))
                if (entry.is_regular_file()) files_.push_back(entry.path());
        std::sort(files_.begin(), files_.end());
        collectConstants();
        for (const fs::path& file : files_) {
            const std::string ext = file.extension().string();
            if (ext == ".cpp" || ext == ".h") {
                scanSource(file);
                scanDeclarations(file);
            }
            else if (ext == ".nib") scanLayout(file);
            else if (ext == ".json") scanData(file);
            else if (file.filename() == "DialogDebugList.txt") scanNameList(file);
        }
    }

    const std::vector<Use>& uses() const { return uses_; }
    // Per class name (as registered), the operations and class operations its
    // BEGIN_METHODS block declares.
    const std::map<std::string, std::pair<std::set<std::string>, std::set<std::string>>>& declared() const { return declared_; }
    // How many literal uses each rule of kCalls found.
    const std::vector<size_t>& ruleHits() const { return ruleHits_; }

private:
    std::string relative(const fs::path& file) const { return fs::relative(file, root_).generic_string(); }

    void collectConstants() {
        static const std::regex definition(R"re(\b(k[A-Z]\w*)\s*(?:\[\]\s*)?(?:=\s*|\(\s*|\{\s*)"([^"\\]*)"\s*[;)}])re");
        for (const fs::path& file : files_) {
            const std::string ext = file.extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            const std::string text = withoutComments(readText(file));
            for (std::sregex_iterator it(text.begin(), text.end(), definition), end; it != end; ++it)
                constants_[(*it)[1]].insert((*it)[2]);
        }
    }

    void scanSource(const fs::path& file) {
        const std::string path = relative(file);
        const std::string text = withoutComments(readText(file));
        ruleHits_.resize(std::size(kCalls));
        for (size_t r = 0; r < std::size(kCalls); ++r) {
            const CallRule& rule = kCalls[r];
            if (rule.inFile && path != rule.inFile) continue;
            std::string_view callee = rule.callee;
            std::string_view qualifier;
            if (const size_t colons = callee.rfind("::"); colons != std::string_view::npos) {
                qualifier = callee.substr(0, colons + 2);
                callee.remove_prefix(colons + 2);
            }
            for (size_t at = text.find(callee); at != std::string::npos; at = text.find(callee, at + 1)) {
                const size_t after = at + callee.size();
                if (at > 0 && isIdentifierChar(text[at - 1])) continue;
                if (after < text.size() && isIdentifierChar(text[after])) continue;
                if (!qualifier.empty() && (at < qualifier.size() || text.compare(at - qualifier.size(), qualifier.size(), qualifier) != 0))
                    continue;
                const size_t open = text.find_first_not_of(" \t\r\n", after);
                if (open == std::string::npos || text[open] != '(') continue;
                const std::vector<std::string> arguments = argumentsAt(text, open);
                std::string name;
                if (rule.argument >= arguments.size() || !nameOf(arguments[rule.argument], constants_, name)) continue;
                uses_.push_back({rule.kind, name, path + ":" + std::to_string(lineAt(text, at))});
                ++ruleHits_[r];
            }
        }
    }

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
            uses_.push_back({kind, (*it)[1], relative(file) + ":" + std::to_string(lineAt(text, static_cast<size_t>(it->position(1))))});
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
    std::vector<fs::path> files_;
    std::map<std::string, std::set<std::string>> constants_;
    std::vector<Use> uses_;
    std::vector<size_t> ruleHits_;
    std::map<std::string, std::pair<std::set<std::string>, std::set<std::string>>> declared_;
};

// What the client registers: class names, and the operations, class operations and fields
// of every class (a name answered by any class counts).
struct Answered {
    std::set<std::string> classes, described, operations, classOperations, fields, appConstants;
    std::map<std::string, std::string> superclass;
    std::map<std::string, std::set<std::string>> operationsOf;

    static Answered read(const fs::path& file, const Census& census) {
        Answered a;
        std::map<std::string, std::set<std::string>> fieldsOf;
        std::ifstream in(file);
        std::string kind, owner, name;
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            if (!(words >> kind)) continue;
            if (kind == "class" && words >> name) a.classes.insert(name);
            else if (kind == "described" && words >> name) {
                a.described.insert(name);
                if (words >> owner) a.superclass[name] = owner;
            }
            else if (words >> owner >> name) {
                if (kind == "operation") {
                    a.operations.insert(name);
                    a.operationsOf[owner].insert(name);
                }
                else if (kind == "class-operation") a.classOperations.insert(name);
                else if (kind == "field") {
                    a.fields.insert(name);
                    fieldsOf[owner].insert(name);
                }
            }
        }
        for (std::string cls = "AppConstants"; !cls.empty();) {
            a.appConstants.insert(fieldsOf[cls].begin(), fieldsOf[cls].end());
            const auto up = a.superclass.find(cls);
            cls = up == a.superclass.end() ? std::string() : up->second;
        }
        for (const auto& [cls, operations] : census.declared()) {
            if (a.described.count(cls)) continue;
            a.operations.insert(operations.first.begin(), operations.first.end());
            a.classOperations.insert(operations.second.begin(), operations.second.end());
        }
        return a;
    }

    bool answers(Kind kind, const std::string& name) const {
        switch (kind) {
        case Kind::Operation: return operations.count(name) > 0;
        case Kind::ClassOperation: return classOperations.count(name) > 0;
        case Kind::Class: return classes.count(name) > 0;
        case Kind::AppConstant: return appConstants.count(name) > 0;
        case Kind::Optional: return true;
        case Kind::OperationOrField: return operations.count(name) > 0 || fields.count(name) > 0;
        case Kind::SetterOrField: {
            std::string setter = "set" + name + ":";
            setter[3] = static_cast<char>(std::toupper(static_cast<unsigned char>(setter[3])));
            return operations.count(setter) > 0 || fields.count(name) > 0;
        }
        }
        return false;
    }
    // An operation of a class or of a class it builds on ("Citizen.tapped").
    bool classAnswers(std::string cls, const std::string& selector) const {
        for (; !cls.empty();) {
            if (auto it = operationsOf.find(cls); it != operationsOf.end() && it->second.count(selector)) return true;
            const auto up = superclass.find(cls);
            cls = up == superclass.end() ? std::string() : up->second;
        }
        return false;
    }
    // A name that only runs into by-name calls at run time (no source names it literally).
    bool answersClassOrOperation(const std::string& name) const {
        return classes.count(name) || operations.count(name) || classOperations.count(name);
    }
};

struct Awaited {
    std::string name, tag;
    size_t line;
};

std::vector<Awaited> readAwaited(const fs::path& file) {
    std::vector<Awaited> out;
    std::ifstream in(file);
    size_t number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        std::istringstream words(line);
        Awaited a{{}, {}, number};
        if (!(words >> a.name) || a.name[0] == '#') continue;
        words >> a.tag;
        out.push_back(a);
    }
    return out;
}

const fs::path kRoot = LUMORA_SOURCE_DIR;
const fs::path kAwaited = kRoot / "tests/census/awaited.txt";
const fs::path kAnswered = fs::path(LUMORA_BINARY_DIR) / "generated/answered-names.txt";

class CensusTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        census_ = new Census(kRoot);
        answered_ = new Answered(Answered::read(kAnswered, *census_));
    }
    static void TearDownTestSuite() {
        delete census_;
        delete answered_;
    }
    static Census* census_;
    static Answered* answered_;
};
Census* CensusTest::census_ = nullptr;
Answered* CensusTest::answered_ = nullptr;

TEST_F(CensusTest, TheRegisteredNamesWereWritten) {
    // Without the build's list every name would look unanswered.
    EXPECT_TRUE(answered_->classes.count("GameViewController")) << kAnswered;
    EXPECT_TRUE(answered_->operations.count("dismissed:")) << kAnswered;
    EXPECT_TRUE(answered_->classOperations.count("instance")) << kAnswered;
}

TEST_F(CensusTest, EveryNameCalledByNameIsAnsweredOrAwaited) {
    std::set<std::string> awaited;
    for (const Awaited& a : readAwaited(kAwaited)) awaited.insert(a.name);
    std::map<std::string, std::vector<std::string>> missing;  // name: where it is used
    for (const Use& use : census_->uses())
        if (!answered_->answers(use.kind, use.name) && !awaited.count(use.name)) missing[use.name].push_back(use.where);
    std::ostringstream report;
    for (const auto& [name, places] : missing) {
        report << "  " << name << " used at";
        for (const std::string& place : places) report << ' ' << place;
        report << '\n';
    }
    EXPECT_TRUE(missing.empty()) << missing.size()
                                 << " names are called by name but no class registers them; register them, or add"
                                    " them to tests/census/awaited.txt with the tag of the issue that answers them:\n"
                                 << report.str();
}

TEST_F(CensusTest, TheAwaitedListHoldsOnlyNamesStillUnanswered) {
    static const std::regex tag(R"([a-z]+(-[0-9]+)?)");
    std::set<std::string> seen;
    for (const Awaited& a : readAwaited(kAwaited)) {
        const std::string where = "tests/census/awaited.txt:" + std::to_string(a.line);
        EXPECT_TRUE(std::regex_match(a.tag, tag)) << where << ": " << a.name << " has no issue tag";
        EXPECT_TRUE(seen.insert(a.name).second) << where << ": " << a.name << " is listed twice";
        // Still awaited while some use of it is unanswered; a name no source uses literally
        // while nothing registers it as a class or operation.
        bool used = false, unanswered = false;
        for (const Use& use : census_->uses())
            if (use.name == a.name) {
                used = true;
                unanswered = unanswered || !answered_->answers(use.kind, use.name);
            }
        const size_t dot = a.name.find('.');
        const bool answeredNow = dot != std::string::npos ? answered_->classAnswers(a.name.substr(0, dot), a.name.substr(dot + 1))
                                 : used                   ? !unanswered
                                                          : answered_->answersClassOrOperation(a.name);
        EXPECT_FALSE(answeredNow) << where << ": " << a.name << " is answered now; remove its line";
    }
}

TEST_F(CensusTest, EveryHelperOfTheTableIsStillCalledWithNames) {
    // A rule that finds nothing means its helper was renamed or dropped: the table follows.
    for (size_t r = 0; r < std::size(kCalls); ++r)
        EXPECT_GT(census_->ruleHits()[r], 0u) << kCalls[r].callee << " (argument " << kCalls[r].argument << ") finds no names";
}

}  // namespace
