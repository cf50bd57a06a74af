#include "tests/census/CensusReader.h"

#include <algorithm>
#include <cctype>
#include <regex>

#include "tests/test_support/SourceText.h"

namespace census {

namespace fs = std::filesystem;

// clang-format off
const std::vector<CallRule> kCalls = {
    // foundation and platform
    {"performSelector", 1, Kind::Operation, toObject(0)},
    {"respondsToSelector", 1, Kind::Operation, toObject(0)},
    {"invokeClassMethod", 0, Kind::ClassOperation, toReceiver()},
    {"performOptionalSelector", 1, Kind::Optional, toObject(0)},
    {"invokeOptionalClassMethod", 0, Kind::Optional, toReceiver()},
    {"valueForKey", 1, Kind::Key, toObject(0)},
    // fields read by name through a helper; one that asks the class first reads optionally
    {"RootGameContext::fieldValue", 0, Kind::Optional},
    {"UtilPal::filterSet", 1, Kind::Key, toAnyClass()},
    {"entryOf", 1, Kind::Key, toAnyClass(), "vannic/framework/ChangeEvents/ChangeEventEncoders.cpp"},
    {"intOf", 1, Kind::Key, toAnyClass(), "vannic/framework/ChangeEvents/ChangeEventEncoders.cpp"},
    {"keyedPairs", 2, Kind::Key, toAnyClass(), "vannic/framework/ChangeEvents/ChangeEventEncoders.cpp"},
    {"keyedPairs", 3, Kind::Key, toAnyClass(), "vannic/framework/ChangeEvents/ChangeEventEncoders.cpp"},
    {"BottomContextMenuView::attribute", 0, Kind::Key},
    {"SproutingContextMenuView::attribute", 0, Kind::Key},
    {"levelUpOutlet", 1, Kind::Key, toObject(0), nullptr, 0, true},
    {"TutorialParseBase::setGameScreenViewHidden", 0, Kind::Key},
    {"memberOf", 1, Kind::Key, toAnyClass(), "vannic/lumora/Board/CreatureBookkeeping.cpp"},
    {"CreatureItem::creatureField", 0, Kind::Key},
    {"CreatureItem::creatureValue", 0, Kind::Key},
    {"schedule", 0, Kind::Key, {}, "vannic/lumora/Items/CreatureItem.cpp"},
    {"perBoard", 0, Kind::Key, {}, "vannic/lumora/Items/CreatureItem.cpp"},
    {"classMethodForSelector", 0, Kind::ClassOperation, toReceiver()},
    {"classNamed", 0, Kind::Class, toAnyClass()},
    {"hasClassNamed", 0, Kind::Class, toAnyClass()},
    {"isKindOfClassNamed", 0, Kind::Class, toAnyClass()},
    {"classForName", 0, Kind::Class, toAnyClass()},
    {"addTarget", 1, Kind::Operation, toObject(0)},
    {"removeTarget", 1, Kind::Operation, toObject(0)},
    {"setAnimationDidStopSelector", 0, Kind::Operation, toAnyClass()},
    {"sendAction", 0, Kind::Operation},
    {"make<*GestureRecognizer>", 1, Kind::Operation, toObject(0)},  // initWithTarget:action:
    {"call", 1, Kind::Operation, {}, "base/platform/ui/ViewAnimation.cpp"},
    {"create", 0, Kind::Class, toAnyClass(), "base/platform/ui/UINib.cpp"},
    {"addObserver", 2, Kind::Operation, toObject(1), nullptr, 4},  // the platform's, not the centre's own
    {"invocationWithTarget", 1, Kind::Operation, toObject(0)},
    {"make<GameLoopTimerSelector>", 1, Kind::Operation, toObject(0)},
    {"invokeWithTarget", 1, Kind::Operation},
    {"callIntSelector", 0, Kind::Operation},
    {"singletonForClassName", 0, Kind::Class, toAnyClass()},
    {"instanceForClassName", 0, Kind::Class, toAnyClass()},
    // screens and services by name
    {"getInstanceOfViewController", 0, Kind::Class, toAnyClass()},
    {"currentInstanceOfViewController", 0, Kind::Class, toAnyClass()},
    {"sharedInstanceOfClassNamed", 0, Kind::SharedClass, toAnyClass()},
    {"objectWithName", 0, Kind::Service, toAnyClass()},
    {"newDialog", 0, Kind::Class, toAnyClass()},
    {"newDialog", 1, Kind::Operation, toClassNamed(0)},
    {"dialogOfClass", 0, Kind::Class, toAnyClass()},
    {"dialogOfClass", 1, Kind::Operation, toClassNamed(0)},
    {"classDialog", 0, Kind::Class, toAnyClass()},
    {"classDialog", 1, Kind::ClassOperation, toClassNamed(0)},
    {"callClassNamed", 0, Kind::Class, toAnyClass()},
    {"callClassNamed", 1, Kind::ClassOperation, toClassNamed(0)},
    {"driveStarNamed", 1, Kind::Class, toAnyClass()},
    {"driveStarNamed", 0, Kind::Class, toAnyClass()},  // a cell's own
    {"screenNamed", 0, Kind::Class, toAnyClass()},
    {"namedScreen", 0, Kind::Class, toAnyClass()},
    {"pageIsKnown", 0, Kind::Class, toAnyClass()},
    {"page", 0, Kind::Class, toAnyClass(), "vannic/framework/ShellScreens/MainMenuControllerBase.cpp"},
    {"openDebugPage", 0, Kind::Class, toAnyClass()},
    {"namedDialog", 0, Kind::Class, toAnyClass()},
    {"namedDialog", 1, Kind::Operation},
    {"refreshOverlayOlderThan", 0, Kind::SharedClass, toAnyClass()},
    {"sharedOverlay", 0, Kind::Class, toAnyClass(), "vannic/framework/GameScreen/ItemOverlays.cpp"},
    {"registeredAs", 0, Kind::Class, toAnyClass(), "vannic/lumora/GameScreen/ItemOverlayViews.cpp"},
    {"itemViewForClassName", 0, Kind::Class, toAnyClass()},
    {"cardSizeForClassName", 0, Kind::Class, toAnyClass()},
    {"measuredSize", 0, Kind::Class, toAnyClass(), "vannic/framework/Social/NeighborLists.cpp"},
    {"reusableCell", 1, Kind::Class, toAnyClass(), "vannic/framework/Social/NeighborLists.cpp"},
    {"dismissDialogsOfClass", 0, Kind::Class, toAnyClass()},
    {"isKind", 1, Kind::Class, toAnyClass(), "vannic/framework/UIToolkit/ViewUtilOverlays.cpp"},
    {"overlayOfClass", 0, Kind::Class, toAnyClass()},
    {"showingOverlay", 0, Kind::Class, toAnyClass()},
    {"showingOverlayExcept", 0, Kind::Class, toAnyClass()},
    {"classForKey", 0, Kind::Class, toAnyClass()},  // the dialog manager's dialog types
    {"buildDialog", 0, Kind::Class, toAnyClass()},
    {"showCreatureDialog", 0, Kind::Class, toAnyClass(), "vannic/lumora/GameScreen/GameScreenBreeding.cpp"},
    {"showCreatureDialog", 1, Kind::ClassOperation, toClassNamed(0), "vannic/lumora/GameScreen/GameScreenBreeding.cpp"},
    // helpers that send to an object of their own choosing
    {"sendIfAnswered", 1, Kind::Operation},
    {"askService", 0, Kind::Service, toAnyClass()},
    {"askService", 1, Kind::Operation},
    {"sendAnswered", 1, Kind::Operation, {}, "vannic/framework/UIToolkit/DialogActions.cpp"},
    {"askKarma", 0, Kind::ClassOperation, {}, "vannic/framework/GameScreen/GameMenus.cpp"},
    {"openStore", 0, Kind::Operation, {}, "vannic/framework/Market/StorePages.cpp"},
    {"routesOpenStoreFromGame", 1, Kind::Operation},
    {"itemBySelector", 0, Kind::Operation},
    {"showProcessingForObject", 1, Kind::Operation},
    {"putBackButtonOn", 1, Kind::Operation},
    {"askGameScreen", 0, Kind::Operation},
    {"askStorageGameScreen", 0, Kind::Operation},
    {"gameScreenAllows", 0, Kind::Operation},
    {"gameScreenFlag", 0, Kind::Operation},
    {"gameScreenAnswers", 0, Kind::Operation},
    {"screenAnswers", 1, Kind::Operation},
    {"tellGameScreen", 0, Kind::Operation},
    {"sendToGameScreen", 0, Kind::Operation},
    {"askGameScreenAboutExpansion", 0, Kind::Operation},
    {"tutorialAllows", 0, Kind::Operation},
    {"tellTutorial", 0, Kind::Operation},
    {"askTutorial", 0, Kind::Operation},
    {"askQuest", 1, Kind::Operation},
    {"tellDelegate", 0, Kind::Optional},
    {"askForIndexPath", 0, Kind::Optional},
    {"FontProvider::ask", 0, Kind::Operation},
    {"ask", 1, Kind::Operation, {}, "vannic/framework/Logging/StageEventLogManager.cpp"},
    {"ask", 1, Kind::OperationOrField, {}, "vannic/framework/GameController/GameControllerBase.cpp"},
    {"setProperty", 1, Kind::SetterOrField, {}, "vannic/framework/GameController/GameControllerBase.cpp"},
    {"overlay", 1, Kind::Operation, {}, "vannic/framework/GameController/GameInputEventHandlerBase.cpp"},
    {"tell", 0, Kind::Optional, {}, "vannic/framework/UIToolkit/SmallControls.cpp"},
    {"answers", 0, Kind::Operation, {}, "vannic/framework/Promotions/PromotionBillboard.cpp"},
    {"add", 1, Kind::Operation, {}, "vannic/lumora/GameController/CreatureGameLoop.cpp"},
    // selectors kept and called later
    {"delegateWithTarget", 1, Kind::Operation, toObject(0)},
    {"performerWith", 1, Kind::Operation, toObject(0)},
    {"fadeOut", 2, Kind::Operation, toObject(1)},
    {"addStandardTimer", 1, Kind::Operation, toObject(0)},
    {"timerSelectorWithTarget", 1, Kind::Operation, toObject(0)},
    {"isInGameLoopTimedSelector", 0, Kind::Operation, toAnyClass()},
    {"fireGameLoopTimedSelector", 0, Kind::Operation, toAnyClass()},
    {"removeGameLoopTimedSelectorWithTarget", 1, Kind::Operation, toObject(0)},
    {"initWithHeaderLabel", 5, Kind::Operation, toObject(4), nullptr, 7},
    {"setCall", 1, Kind::Operation, toObject(0)},
    {"initWithItemName", 4, Kind::Operation, toObject(3), nullptr, 6},
    {"initWithItemName", 7, Kind::Operation, toObject(6), nullptr, 9},
    {"initWithItemName", 8, Kind::Operation, toObject(7), nullptr, 10},
    {"dialogWithItemName", 4, Kind::Operation, toObject(3), nullptr, 6},
    {"dialogWithItemName", 7, Kind::Operation, toObject(6), nullptr, 9},
    {"dialogWithItemName", 8, Kind::Operation, toObject(7), nullptr, 10},
    {"showMiniTutorialForItem", 4, Kind::Operation, toObject(3)},
    {"showMiniTutorialForCellFirstTap", 3, Kind::Operation, toObject(2)},
    {"initWithHeaderImage", 4, Kind::Operation, toObject(3), nullptr, 6},
    {"initWithItem", 4, Kind::Operation, toObject(3), nullptr, 6},
    {"initWithCitizenId", 4, Kind::Operation, toObject(3), nullptr, 6},
    {"viewWithItem", 4, Kind::Operation, toObject(3), nullptr, 6},
    {"initWithTransitionDelegate", 1, Kind::Operation, toObject(0)},
    {"make<AnimationDelegate>", 1, Kind::Operation, toObject(0)},
    {"make<AnimatorEndPerformer>", 1, Kind::Operation, toObject(0)},
    {"make<Invocation>", 1, Kind::Operation, toObject(0)},
    {"make<RenderLoopSelector>", 1, Kind::Operation, toObject(0)},
    {"viewWithCitizenId", 4, Kind::Operation, toObject(3), nullptr, 6},
    {"performAnimationWithTransitionDelegate", 1, Kind::Operation, toObject(0)},
    {"renderLoopSelectorWithTarget", 1, Kind::Operation, toObject(0)},
    {"performSelectorOnGameThread", 1, Kind::Operation, toObject(0)},
    {"setConfirmation", 1, Kind::Operation, toObject(0)},
    {"setLabelAnimationDidStopSelector", 0, Kind::Operation, toAnyClass()},
    {"setOnBackPageName", 0, Kind::Class, toAnyClass()},
    {"setOnClosePageName", 0, Kind::Class, toAnyClass()},
    {"setDriveStarName", 0, Kind::Class, toAnyClass()},
    {"setupWithItems", 1, Kind::Class, toAnyClass()},
    {"setupWithItems", 3, Kind::Class, toAnyClass(), nullptr, 5},
    {"setBackAndClose", 1, Kind::Class, toAnyClass()},
    {"setBackAndClose", 3, Kind::Class, toAnyClass()},
    {"setupWithCell", 1, Kind::Class, toAnyClass()},
    {"setupWithCell", 3, Kind::Class, toAnyClass()},
    {"useGift", 1, Kind::Class, toAnyClass()},
    {"openCoins", 0, Kind::Class, toAnyClass()},
    {"openPremium", 0, Kind::Class, toAnyClass()},
    {"MiningPages::goToGemStore", 0, Kind::Class, toAnyClass()},
    {"GiftRecipientViewController::setUpWithItemId", 2, Kind::Class, toAnyClass()},
    {"PartRequestViewController::setUpWithItemId", 1, Kind::Class, toAnyClass()},
    {"PartRequestViewController::setUpWithItemId", 3, Kind::Class, toAnyClass()},
    {"DebugPages::openHub", 0, Kind::Class, toAnyClass()},
    {"askBeforeDebugAction", 3, Kind::Operation},
    {"headerAnimationWithSelector", 0, Kind::Operation},
    {"countOnce", 1, Kind::Operation, {}, "vannic/framework/GameScreen/GameScreenHeader.cpp"},
    {"everySecondOnTheLoop", 1, Kind::Operation},
    {"jumpAndSpeedUp", 1, Kind::Operation},
    {"slideOut", 0, Kind::Operation, {}, "vannic/framework/UIToolkit/SliderDialogs.cpp"},
    {"animate", 2, Kind::Operation, toAnyClass(), "vannic/framework/UIToolkit/ScrollableTabs.cpp"},
    {"fetchGroupDataOrAsk", 1, Kind::Operation},
    {"getAllRequests", 1, Kind::Operation},
    // the server's app constants, read by name
    {"appConstantForKey", 0, Kind::AppConstant, toAnyClass()},
    {"appConstant", 0, Kind::AppConstant, toAnyClass()},
    {"selectionConstant", 0, Kind::AppConstant, toAnyClass()},
    {"menuConstant", 0, Kind::AppConstant, toAnyClass()},
    {"serverConstant", 0, Kind::AppConstant, toAnyClass()},
    {"levelUpConstant", 0, Kind::AppConstant, toAnyClass()},
    {"constantText", 0, Kind::AppConstant, toAnyClass()},
    {"constant", 0, Kind::AppConstant, toAnyClass(), "vannic/framework/GameController/GameControllerBase.cpp"},
    {"constant", 0, Kind::AppConstant, toAnyClass(), "vannic/framework/Shell/UserInfoBase.cpp"},
    {"constant", 0, Kind::AppConstant, toAnyClass(), "vannic/lumora/Logging/LumoraLogCoreServices.cpp"},
    {"constant", 0, Kind::AppConstant, toAnyClass(), "vannic/framework/Board/MicroTappableManagerBase.cpp"},
    {"constant", 0, Kind::AppConstant, toAnyClass(), "vannic/lumora/Citizens/CitizenDetailsViewController.cpp"},
    {"constant", 0, Kind::AppConstant, toAnyClass(), "vannic/lumora/Citizens/CitizenManager.cpp"},
    {"constant", 0, Kind::AppConstant, toAnyClass(), "vannic/lumora/Combat/CreatureCombatModel.cpp"},
    {"combat_screens::constant", 0, Kind::AppConstant, toAnyClass()},
    {"intConstant", 0, Kind::AppConstant, toAnyClass()},
    {"constant", 0, Kind::AppConstant, toAnyClass(), "vannic/framework/Board/BoardActions.cpp"},
    {"menuConstant", 2, Kind::AppConstant, toAnyClass(), "vannic/lumora/GameController/CreatureContextMenus.cpp"},
    {"toasterConstant", 0, Kind::AppConstant, toAnyClass()},
    {"toasterConstantList", 0, Kind::AppConstant, toAnyClass()},
    {"routesConstant", 0, Kind::AppConstant, toAnyClass()},
    {"leafConstant", 0, Kind::AppConstant, toAnyClass()},
    {"contentAddress", 2, Kind::AppConstant, toAnyClass(), "vannic/framework/Scene/ParticleSchemeManager.cpp"},
    {"add", 0, Kind::AppConstant, toAnyClass(), "vannic/lumora/Store/ShopCards.cpp"},
};
// clang-format on

namespace {

constexpr int kDepth = 8;

bool isIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// The offset past a string or character literal starting at i.
size_t pastLiteral(std::string_view text, size_t i) {
    const char quote = text[i];
    size_t j = i + 1;
    while (j < text.size() && text[j] != quote && text[j] != '\n') j += text[j] == '\\' ? 2 : 1;
    return std::min(j + 1, text.size());
}

// The offset of the bracket closing the one at `open`, or npos.
size_t closing(std::string_view text, size_t open) {
    int depth = 0;
    for (size_t i = open; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"' || c == '\'') {
            i = pastLiteral(text, i) - 1;
            continue;
        }
        if (c == '(' || c == '[' || c == '{') ++depth;
        else if (c == ')' || c == ']' || c == '}') {
            if (--depth == 0) return i;
            if (depth < 0) return std::string_view::npos;
        }
    }
    return std::string_view::npos;
}

// The offset of the bracket opening the one closing at `close`, or npos.
size_t opening(std::string_view text, size_t close) {
    int depth = 0;
    for (size_t i = close + 1; i-- > 0;) {
        const char c = text[i];
        if (c == '"') {
            // Walk back over the literal.
            size_t j = i;
            while (j > 0 && !(text[j - 1] == '"' && (j < 2 || text[j - 2] != '\\'))) --j;
            i = j > 0 ? j - 1 : 0;
            if (j == 0) return std::string_view::npos;
            continue;
        }
        if (c == ')' || c == ']' || c == '}') ++depth;
        else if (c == '(' || c == '[' || c == '{') {
            if (--depth == 0) return i;
        }
    }
    return std::string_view::npos;
}

// The parts of an expression split at a separator outside brackets and literals.
std::vector<std::string_view> splitTopLevel(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"' || c == '\'') {
            i = pastLiteral(text, i) - 1;
            continue;
        }
        if (c == '(' || c == '[' || c == '{') ++depth;
        else if (c == ')' || c == ']' || c == '}') --depth;
        else if (depth == 0 && c == separator) {
            if (separator == '+') {
                // A binary plus: not ++, +=, nor a sign.
                if ((i + 1 < text.size() && (text[i + 1] == '+' || text[i + 1] == '=')) || (i > 0 && text[i - 1] == '+')) continue;
                const std::string_view before = trim(text.substr(start, i - start));
                if (before.empty()) continue;
            }
            parts.push_back(trim(text.substr(start, i - start)));
            start = i + 1;
        }
    }
    parts.push_back(trim(text.substr(start)));
    return parts;
}

// A top-level conditional: its two branches.
bool splitConditional(std::string_view text, std::string_view& condition, std::string_view& yes, std::string_view& no) {
    int depth = 0;
    size_t question = std::string_view::npos;
    int nested = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"' || c == '\'') {
            i = pastLiteral(text, i) - 1;
            continue;
        }
        if (c == '(' || c == '[' || c == '{') ++depth;
        else if (c == ')' || c == ']' || c == '}') --depth;
        else if (depth == 0 && c == '?') {
            if (question == std::string_view::npos) question = i;
            else ++nested;
        } else if (depth == 0 && c == ':' && question != std::string_view::npos) {
            if ((i + 1 < text.size() && text[i + 1] == ':') || (i > 0 && text[i - 1] == ':')) continue;
            if (nested > 0) {
                --nested;
                continue;
            }
            condition = trim(text.substr(0, question));
            yes = trim(text.substr(question + 1, i - question - 1));
            no = trim(text.substr(i + 1));
            return true;
        }
    }
    return false;
}

// Outer parentheses around the whole expression dropped.
std::string_view unparenthesised(std::string_view e) {
    e = trim(e);
    while (e.size() >= 2 && e.front() == '(' && closing(e, 0) == e.size() - 1) e = trim(e.substr(1, e.size() - 2));
    return e;
}

// "callee(arguments)" as a whole: the callee's text and the arguments' inside.
bool wholeCall(std::string_view e, std::string_view& callee, std::string_view& inside) {
    if (e.empty() || e.back() != ')') return false;
    const size_t open = opening(e, e.size() - 1);
    if (open == std::string_view::npos || open == 0) return false;
    callee = trim(e.substr(0, open));
    inside = e.substr(open + 1, e.size() - open - 2);
    return !callee.empty() && (isIdentifierChar(callee.back()) || callee.back() == '>');
}

bool isIdentifier(std::string_view s) {
    if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
    return std::all_of(s.begin(), s.end(), isIdentifierChar);
}

// A parameter declaration written where a call's argument would be ("const String& name").
bool isDeclaration(std::string_view argument) {
    std::string_view a = trim(argument);
    if (const size_t eq = a.find('='); eq != std::string_view::npos) a = trim(a.substr(0, eq));
    if (a.empty() || a.find_first_of("\"?()+[{-") != std::string_view::npos) return false;
    static const std::regex declaration(
        R"(^(?:const\s+|unsigned\s+|signed\s+)*[A-Za-z_][\w:]*(?:\s*<[^;]*>)?(?:\s*const)?(?:\s*[*&]+\s*(?:const\s*)?|\s+)(?:[A-Za-z_]\w*)?$)");
    const std::string text(a);
    if (!std::regex_match(text, declaration)) return false;
    return text.find_first_of("*& \t\n") != std::string::npos;
}

// The words a C++ type is written with, without qualifiers, references and smart pointers:
// "const Ref<GameViewController>&" is "GameViewController".
std::string typeName(std::string_view type) {
    std::string t(trim(type));
    static const std::regex qualifiers(R"(\b(?:const|static|constexpr|inline|virtual|mutable|volatile|struct|class)\b)");
    t = std::regex_replace(t, qualifiers, "");
    t.erase(std::remove_if(t.begin(), t.end(), [](char c) { return c == '&' || c == '*' || std::isspace(static_cast<unsigned char>(c)); }),
            t.end());
    static const std::regex wrapper(R"(^(?:Ref|WeakRef|Mutable|std::shared_ptr|std::unique_ptr)<(.*)>$)");
    std::smatch m;
    while (std::regex_match(t, m, wrapper)) t = m[1];
    return t;
}

// Types that say nothing of the object's class: the receiver is read from its value.
bool saysNothing(const std::string& type) {
    static const std::set<std::string> vague = {"",     "auto",      "Object", "NSObject", "ClassInfo", "Value",
                                                "id",   "Object*",   "void",   "String",   "bool"};
    return vague.count(type) > 0;
}

// The last identifier of a parameter declaration, defaults dropped.
std::string parameterName(std::string_view parameter) {
    std::string_view p = trim(parameter);
    if (const size_t eq = p.find('='); eq != std::string_view::npos) p = trim(p.substr(0, eq));
    size_t end = p.size();
    while (end > 0 && (p[end - 1] == ']' || std::isspace(static_cast<unsigned char>(p[end - 1])))) {
        if (p[end - 1] == ']') {
            const size_t open = p.rfind('[', end - 1);
            if (open == std::string_view::npos) break;
            end = open;
        } else {
            --end;
        }
    }
    size_t start = end;
    while (start > 0 && isIdentifierChar(p[start - 1])) --start;
    const std::string_view name = p.substr(start, end - start);
    const std::string_view type = trim(p.substr(0, start));
    if (type.empty() || !isIdentifier(name)) return {};
    return std::string(name);
}

std::string lastComponent(std::string_view qualified) {
    const size_t colons = qualified.rfind("::");
    return std::string(colons == std::string_view::npos ? qualified : qualified.substr(colons + 2));
}

std::string qualifierOf(std::string_view qualified) {
    const size_t colons = qualified.rfind("::");
    return colons == std::string_view::npos ? std::string() : std::string(qualified.substr(0, colons));
}

Names notAName() {
    Names n;
    n.origin = Names::Origin::NotAName;
    return n;
}

// A declared type that can hold a name.
bool holdsText(const std::string& type) {
    static const std::set<std::string> text = {"", "auto", "String", "std::string", "std::string_view", "string_view", "char", "Value"};
    return text.count(type) > 0;
}

Names unknown(std::string why) {
    Names n;
    n.why = std::move(why);
    return n;
}

Names readNames(std::vector<std::string> alternatives) {
    Names n;
    n.origin = Names::Origin::Read;
    n.alternatives = std::move(alternatives);
    return n;
}

// Each alternative of the first followed by each of the second (a product of concatenation).
std::vector<std::string> product(const std::vector<std::string>& left, const std::vector<std::string>& right) {
    std::vector<std::string> out;
    for (const std::string& l : left)
        for (const std::string& r : right) {
            std::string joined = l + r;
            // One '*' for a run of unknown parts.
            joined.erase(std::unique(joined.begin(), joined.end(), [](char a, char b) { return a == '*' && b == '*'; }), joined.end());
            if (std::find(out.begin(), out.end(), joined) == out.end()) out.push_back(joined);
        }
    return out;
}

void addAll(std::vector<std::string>& to, const std::vector<std::string>& from) {
    for (const std::string& s : from)
        if (std::find(to.begin(), to.end(), s) == to.end()) to.push_back(s);
}

// A run of adjacent plain literals ("a" "b"); false for anything else or an escape.
bool literalText(std::string_view e, std::string& out) {
    out.clear();
    size_t i = 0;
    bool any = false;
    while (i < e.size()) {
        if (std::isspace(static_cast<unsigned char>(e[i]))) {
            ++i;
            continue;
        }
        if (e[i] != '"') return false;
        const size_t end = pastLiteral(e, i);
        const std::string_view inside = e.substr(i + 1, end - i - 2);
        if (inside.find('\\') != std::string_view::npos || end - i < 2 || e[end - 1] != '"') return false;
        out.append(inside);
        any = true;
        i = end;
    }
    return any;
}

// Only blanks before the offset on its line.
bool atLineStart(std::string_view text, size_t at) {
    while (at > 0 && (text[at - 1] == ' ' || text[at - 1] == '\t')) --at;
    return at == 0 || text[at - 1] == '\n';
}

// The offset of the newline ending the line at `at`, past continued lines ("\\" at the end).
size_t lineEnd(std::string_view text, size_t at) {
    for (size_t end = text.find('\n', at);; end = text.find('\n', end + 1)) {
        if (end == std::string_view::npos) return text.size();
        size_t last = end;
        while (last > at && (text[last - 1] == ' ' || text[last - 1] == '\t' || text[last - 1] == '\r')) --last;
        if (last == at || text[last - 1] != '\\') return end;
    }
}

// The offset past a template argument list opening at `open` ("<UILabel>", "<std::pair<A, B>>"),
// or npos when what follows is no such list (a comparison).
size_t pastTemplateArguments(std::string_view text, size_t open) {
    int depth = 0;
    for (size_t i = open; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '<') ++depth;
        else if (c == '>' && --depth == 0) return i + 1;
        else if (c == '(' || c == '[') {
            const size_t close = closing(text, i);
            if (close == std::string_view::npos) return std::string_view::npos;
            i = close;
        } else if (!(isIdentifierChar(c) || std::isspace(static_cast<unsigned char>(c)) || c == ':' || c == ',' || c == '*' || c == '&')) {
            return std::string_view::npos;
        }
    }
    return std::string_view::npos;
}

// What a call at `at` is made on: the postfix expression before "->" or "."; empty for none.
std::string receiverBefore(const std::string& text, size_t at) {
    size_t end = at;
    while (end > 0 && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    if (end < 2 || (text.compare(end - 2, 2, "->") != 0 && text[end - 1] != '.')) return {};
    end -= text[end - 1] == '.' ? 1 : 2;
    size_t start = end;
    while (start > 0) {
        const char c = text[start - 1];
        if (c == ')' || c == ']') {
            const size_t o = opening(text, start - 1);
            if (o == std::string::npos) break;
            start = o;
        } else if (isIdentifierChar(c) || c == ':' || c == '.') {
            --start;
        } else if (c == '>' && start >= 2 && text[start - 2] == '-') {
            start -= 2;
        } else {
            break;
        }
    }
    return text.substr(start, end - start);
}

// The function heads of a file: functions, methods and lambdas with their bodies.
void scanFunctions(SourceFile& file) {
    const std::string& text = file.text;
    struct Open {
        int function;         // index into file.functions, or -1
        std::string classIs;  // a class or struct body: its name
        int parens = 0;       // the parentheses open when it opened
        bool initialiser = false;
    };
    std::vector<Open> stack;
    size_t headStart = 0;
    int parens = 0;
    static const std::regex classHead(R"((?:^|[\s;}])(?:class|struct|union)\s+(?:\[\[[^\]]*\]\]\s*)?([A-Za-z_]\w*)[^(){}=]*$)");
    static const std::set<std::string> keywords = {"if",     "for",      "while",   "switch",   "catch", "return",
                                                   "sizeof", "decltype", "alignof", "noexcept", "static_assert"};
    auto currentClass = [&]() -> std::string {
        for (size_t i = stack.size(); i-- > 0;) {
            if (!stack[i].classIs.empty()) return stack[i].classIs;
            if (stack[i].function >= 0) return file.functions[static_cast<size_t>(stack[i].function)].cls;
        }
        return {};
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"' || c == '\'') {
            if (c == '"' && i > 0 && text[i - 1] == 'R') {
                const size_t paren = text.find('(', i);
                const std::string delimiter = ")" + text.substr(i + 1, paren - i - 1) + "\"";
                const size_t end = text.find(delimiter, paren);
                i = end == std::string::npos ? text.size() : end + delimiter.size() - 1;
                continue;
            }
            i = pastLiteral(text, i) - 1;
            continue;
        }
        // A preprocessor line belongs to no head: the first function's head starts after the
        // includes, and a macro's braces open nothing.
        if (c == '#' && atLineStart(text, i)) {
            i = lineEnd(text, i);
            headStart = i + 1;
            continue;
        }
        if (c == '(') ++parens;
        if (c == ')') --parens;
        if (c == ';') headStart = i + 1;
        if (c == '}') {
            bool initialiser = false;
            if (!stack.empty()) {
                if (stack.back().function >= 0) file.functions[static_cast<size_t>(stack.back().function)].close = i;
                initialiser = stack.back().initialiser;
                stack.pop_back();
            }
            if (!initialiser) headStart = i + 1;
        }
        if (c != '{') continue;
        std::string_view head = trim(std::string_view(text).substr(headStart, i - headStart));
        // Braces inside a call's or a head's parentheses that follow no parameter list: a
        // value ("= {}", "f({a, b})"), not a body; the head goes on past them.
        const int outerParens = stack.empty() ? 0 : stack.back().parens;
        if (parens > outerParens && (head.empty() || (head.back() != ')' && head.back() != ']' && !head.ends_with("mutable")))) {
            stack.push_back({-1, {}, parens, true});
            continue;
        }
        headStart = i + 1;
        Open open{-1, {}, parens, false};
        Function f;
        f.open = f.from = i;
        bool isFunction = false;
        // A constructor's initialisers: the parameters close before a single colon.
        size_t paramsClose = std::string_view::npos;
        {
            int depth = 0;
            for (size_t k = 0; k < head.size(); ++k) {
                const char h = head[k];
                if (h == '"' || h == '\'') {
                    k = pastLiteral(head, k) - 1;
                    continue;
                }
                if (h == '(') ++depth;
                else if (h == ')' && --depth == 0) {
                    size_t n = k + 1;
                    while (n < head.size() && std::isspace(static_cast<unsigned char>(head[n]))) ++n;
                    if (head.substr(n, 8) == "noexcept") n += 8;
                    while (n < head.size() && std::isspace(static_cast<unsigned char>(head[n]))) ++n;
                    if (n < head.size() && head[n] == ':' && (n + 1 >= head.size() || head[n + 1] != ':')) {
                        paramsClose = k;
                        break;
                    }
                }
            }
        }
        std::string_view h = head;
        if (paramsClose == std::string_view::npos) {
            for (bool stripped = true; stripped;) {
                stripped = false;
                for (std::string_view word : {"const", "override", "final", "noexcept", "mutable"})
                    if (h.size() > word.size() && h.ends_with(word) && !isIdentifierChar(h[h.size() - word.size() - 1])) {
                        h = trim(h.substr(0, h.size() - word.size()));
                        stripped = true;
                    }
            }
            if (const size_t arrow = h.rfind("->"); arrow != std::string_view::npos && h.find(')', arrow) == std::string_view::npos &&
                                                    h.rfind(')', arrow) != std::string_view::npos)
                h = trim(h.substr(0, arrow));
            for (bool stripped = true; stripped;) {
                stripped = false;
                for (std::string_view word : {"const", "override", "final", "noexcept", "mutable"})
                    if (h.size() > word.size() && h.ends_with(word) && !isIdentifierChar(h[h.size() - word.size() - 1])) {
                        h = trim(h.substr(0, h.size() - word.size()));
                        stripped = true;
                    }
            }
            if (!h.empty() && h.back() == ')') paramsClose = h.size() - 1;
        }
        static const std::regex namedLambda(R"((?:^|[^\w.>])([A-Za-z_]\w*)\s*=\s*\[[^\]]*\]\s*(?:\([^)]*\))?[^=]*$)");
        if (!h.empty() && h.back() == ']' && paramsClose == std::string_view::npos) {
            isFunction = true;  // a lambda without parameters
        } else if (paramsClose != std::string_view::npos) {
            const size_t paramsOpen = opening(h, paramsClose);
            if (paramsOpen != std::string_view::npos) {
                size_t end = paramsOpen;
                while (end > 0 && std::isspace(static_cast<unsigned char>(h[end - 1]))) --end;
                f.params = std::string(h.substr(paramsOpen + 1, paramsClose - paramsOpen - 1));
                f.from = static_cast<size_t>(h.data() - text.data()) + paramsOpen;
                if (end > 0 && h[end - 1] == ']') {
                    isFunction = true;
                } else {
                    size_t start = end;
                    while (start > 0 && (isIdentifierChar(h[start - 1]) || h[start - 1] == ':' || h[start - 1] == '~')) --start;
                    const std::string name(h.substr(start, end - start));
                    const std::string shortName = lastComponent(name);
                    if (!name.empty() && isIdentifier(shortName) && !keywords.count(shortName)) {
                        isFunction = true;
                        f.name = name;
                        f.returns = std::string(trim(h.substr(0, start)));
                        if (const size_t colon = f.returns.rfind(':'); colon != std::string::npos && f.returns.find("::") == std::string::npos)
                            f.returns = std::string(trim(std::string_view(f.returns).substr(colon + 1)));
                    }
                }
            }
        }
        if (isFunction && f.name.empty()) {
            // A lambda kept in a variable is called by that name.
            std::smatch m;
            const std::string headText(h);
            if (std::regex_search(headText, m, namedLambda)) f.name = m[1];
        }
        if (isFunction) {
            f.cls = f.name.empty() ? currentClass() : qualifierOf(f.name).empty() ? currentClass() : lastComponent(qualifierOf(f.name));
            if (!f.name.empty() && !qualifierOf(f.name).empty()) {
                // "ns::free()" has no class; a class's own methods are qualified by it.
                f.cls = lastComponent(qualifierOf(f.name));
            }
            f.close = text.size();
            open.function = static_cast<int>(file.functions.size());
            file.functions.push_back(std::move(f));
        } else {
            std::smatch m;
            const std::string headText(head);
            if (std::regex_search(headText, m, classHead) && headText.find("enum") == std::string::npos) open.classIs = m[1];
        }
        stack.push_back(std::move(open));
    }
}

// The statement's expression from an offset to the first top-level ';' (or ',' when asked).
std::string_view expressionFrom(std::string_view text, size_t from, size_t limit, bool stopAtComma = false) {
    int depth = 0;
    for (size_t i = from; i < limit && i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"' || c == '\'') {
            i = pastLiteral(text, i) - 1;
            continue;
        }
        if (c == '(' || c == '[' || c == '{') ++depth;
        else if (c == ')' || c == ']' || c == '}') {
            if (--depth < 0) return trim(text.substr(from, i - from));
        } else if (depth == 0 && (c == ';' || (stopAtComma && c == ','))) {
            return trim(text.substr(from, i - from));
        }
    }
    return {};
}

bool ruleCallee(const CallRule& rule, std::string_view& callee, std::string_view& qualifier) {
    callee = rule.callee;
    qualifier = {};
    if (const size_t colons = callee.rfind("::"); colons != std::string_view::npos) {
        qualifier = callee.substr(0, colons + 2);
        callee.remove_prefix(colons + 2);
    }
    return true;
}

}  // namespace

size_t SourceFile::lineAt(size_t offset) const {
    return static_cast<size_t>(std::upper_bound(lineStarts.begin(), lineStarts.end(), offset) - lineStarts.begin());
}

std::vector<const Function*> SourceFile::around(size_t offset) const {
    std::vector<const Function*> out;
    for (const Function& f : functions)
        if (f.from < offset && offset < f.close) out.push_back(&f);
    std::sort(out.begin(), out.end(), [](const Function* a, const Function* b) { return a->open > b->open; });
    return out;
}

bool looksLikeDeclaration(std::string_view argument) { return isDeclaration(argument); }

std::vector<std::string> argumentsAt(const std::string& text, size_t open) {
    std::vector<std::string> arguments;
    const size_t close = closing(text, open);
    if (close == std::string::npos) return arguments;
    const std::string_view inside = std::string_view(text).substr(open + 1, close - open - 1);
    if (trim(inside).empty()) return arguments;
    for (std::string_view part : splitTopLevel(inside, ',')) arguments.emplace_back(part);
    return arguments;
}

std::vector<std::string> formatTexts(std::string_view format) {
    std::vector<std::string> texts(1);
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            texts.back() += format[i];
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            texts.back() += '%';
            ++i;
            continue;
        }
        // Flags, width and precision, then the length and the conversion.
        size_t j = i + 1;
        while (j < format.size() && !std::isalpha(static_cast<unsigned char>(format[j])) && format[j] != '@') ++j;
        while (j < format.size() && (format[j] == 'l' || format[j] == 'h' || format[j] == 'z')) ++j;
        texts.emplace_back();
        i = j;
    }
    return texts;
}

std::string formatPattern(std::string_view format) {
    const std::vector<std::string> texts = formatTexts(format);
    std::string pattern = texts[0];
    for (size_t k = 1; k < texts.size(); ++k) pattern += (pattern.ends_with('*') ? "" : "*") + texts[k];
    return pattern;
}

bool matches(std::string_view pattern, std::string_view name) {
    if (pattern.find('*') == std::string_view::npos) return pattern == name;
    const size_t star = pattern.find('*');
    const std::string_view head = pattern.substr(0, star);
    if (!name.starts_with(head)) return false;
    std::string_view rest = pattern.substr(star + 1);
    for (size_t from = head.size(); from <= name.size(); ++from)
        if (matches(rest, name.substr(from))) return true;
    return false;
}

Sources Sources::read(const fs::path& root) {
    Sources s;
    std::vector<fs::path> paths;
    for (const char* top : {"base", "vannic", "apps"})
        for (const auto& entry : fs::recursive_directory_iterator(root / top))
            if (entry.is_regular_file() && (entry.path().extension() == ".cpp" || entry.path().extension() == ".h"))
                paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    for (const fs::path& p : paths) s.files_.push_back({fs::relative(p, root).generic_string(), withoutComments(readText(p)), {}, {}});
    s.index();
    return s;
}

Sources::Sources(const std::map<std::string, std::string>& texts) {
    for (const auto& [path, text] : texts) files_.push_back({path, withoutComments(text), {}, {}});
    index();
}

Sources Sources::withText(const std::string& path, const std::string& text) const {
    Sources changed = *this;
    for (SourceFile& file : changed.files_)
        if (file.path == path) {
            file = {path, withoutComments(text), {}, {}};
            scan(file);
        }
    changed.indexNames();
    return changed;
}

void Sources::scan(SourceFile& file) {
    file.lineStarts.push_back(0);
    for (size_t i = 0; i < file.text.size(); ++i)
        if (file.text[i] == '\n') file.lineStarts.push_back(i + 1);
    scanFunctions(file);
}

void Sources::index() {
    for (SourceFile& file : files_) scan(file);
    indexNames();
}

void Sources::indexNames() {
    functions_.clear();
    constants_.clear();
    services_.clear();
    static const std::regex definition(R"re(\b(k[A-Z]\w*)\s*(?:\[\]\s*)?(?:=\s*|\(\s*|\{\s*)"([^"\\]*)"\s*[;)}])re");
    for (size_t f = 0; f < files_.size(); ++f) {
        const SourceFile& file = files_[f];
        for (size_t i = 0; i < file.functions.size(); ++i)
            if (!file.functions[i].name.empty()) functions_[lastComponent(file.functions[i].name)].push_back({f, i});
        for (std::sregex_iterator it(file.text.begin(), file.text.end(), definition), end; it != end; ++it)
            constants_[(*it)[1]].push_back({f, static_cast<size_t>(it->position(0)), (*it)[2]});
    }
    // The classes each class builds on first: "class A : public B".
    bases_.clear();
    static const std::regex derived(R"(\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?:\s*(?:public|protected|private)?\s*([\w:]+))");
    for (const SourceFile& file : files_)
        for (std::sregex_iterator it(file.text.begin(), file.text.end(), derived), end; it != end; ++it)
            bases_.emplace((*it)[1], lastComponent((*it)[2].str()));
    // The service rows: each names a service and the class that provides it.
    static const std::regex rows(R"(\bServiceRow\s+(k\w+)\s*\[\s*\]\s*=)");
    for (const SourceFile& file : files_) {
        for (std::sregex_iterator it(file.text.begin(), file.text.end(), rows), end; it != end; ++it) {
            const size_t at = static_cast<size_t>(it->position(0));
            const size_t open = file.text.find('{', at);
            const size_t close = closing(file.text, open);
            if (open == std::string::npos || close == std::string::npos) continue;
            for (std::string_view row : splitTopLevel(std::string_view(file.text).substr(open + 1, close - open - 1), ',')) {
                row = unparenthesised(row);
                if (row.size() < 2 || row.front() != '{') continue;
                const std::vector<std::string_view> fields = splitTopLevel(row.substr(1, row.size() - 2), ',');
                std::string name, cls;
                if (fields.size() >= 2 && literalText(fields[0], name) && literalText(fields[1], cls)) services_[name] = cls;
            }
        }
    }
}

Names Sources::read(const SourceFile& file, size_t at, std::string_view expression) const { return readName(file, at, expression, 0); }

TargetReading Sources::receiver(const SourceFile& file, size_t at, std::string_view expression) const {
    return readReceiver(file, at, expression, 0);
}

std::vector<std::pair<const SourceFile*, const Function*>> Sources::definitions(const SourceFile& file, const std::string& qualifier,
                                                                               const std::string& name) const {
    std::vector<std::pair<const SourceFile*, const Function*>> all, chosen;
    if (auto it = functions_.find(name); it != functions_.end())
        for (const auto& [f, i] : it->second) all.push_back({&files_[f], &files_[f].functions[i]});
    if (!qualifier.empty()) {
        const std::string q = lastComponent(qualifier);
        for (const auto& d : all) {
            const std::string defined = qualifierOf(d.second->name);
            if (lastComponent(defined) == q || d.second->cls == q || d.first->text.find("namespace " + q + " ") != std::string::npos)
                chosen.push_back(d);
        }
        return chosen;
    }
    for (const auto& d : all)
        if (d.first == &file) chosen.push_back(d);
    return chosen.empty() ? all : chosen;
}

Sources::Declaration Sources::declaration(const SourceFile& file, size_t at, const std::string& name) const {
    Declaration d;
    d.file = &file;
    const std::string& text = file.text;
    const std::regex declared("(?:^|[^\\w.>:])((?:const\\s+|static\\s+|constexpr\\s+)*[A-Za-z_][\\w:]*(?:\\s*<[^;{}()]*>)?(?:\\s*const)?(?:\\s*[*&]+\\s*|\\s+))" +
                              name + "\\s*(=|\\(|\\{|;|:(?!:))");
    const std::regex assigned("(?:^|[^\\w.>:])" + name + "\\s*(\\+?)=(?!=)");
    static const std::set<std::string> notTypes = {"return", "else", "case", "new", "delete", "throw", "goto", "co_return", "not", "and", "or"};
    for (const Function* f : file.around(at)) {
        // A lambda's own copy: "[name = std::string(selector)]", read where the lambda is made.
        if (const size_t bracket = text.rfind(']', f->from); bracket != std::string::npos && text.find_first_not_of(" \t\r\n", bracket + 1) == f->from) {
            const size_t open = opening(text, bracket);
            if (open != std::string::npos)
                for (std::string_view capture : splitTopLevel(std::string_view(text).substr(open + 1, bracket - open - 1), ',')) {
                    const size_t eq = capture.find('=');
                    if (eq == std::string_view::npos || trim(capture.substr(0, eq)) != name) continue;
                    d.found = true;
                    d.at = open;
                    d.init = std::string(trim(capture.substr(eq + 1)));
                    return d;
                }
        }
        const std::vector<std::string_view> params = splitTopLevel(f->params, ',');
        for (size_t p = 0; p < params.size(); ++p)
            if (parameterName(params[p]) == name) {
                d.found = d.parameter = true;
                d.function = f;
                d.position = p;
                std::string_view type = trim(params[p]);
                if (const size_t eq = type.find('='); eq != std::string_view::npos) type = trim(type.substr(0, eq));
                d.type = std::string(type.substr(0, type.size() - name.size()));
                return d;
            }
        const auto begin = text.begin() + static_cast<std::ptrdiff_t>(f->open);
        const auto stop = text.begin() + static_cast<std::ptrdiff_t>(std::min(f->close, text.size()));
        size_t declarationEnd = 0;
        for (std::sregex_iterator it(begin, stop, declared), end; it != end; ++it) {
            const size_t position = static_cast<size_t>(it->position(0)) + f->open;
            if (position > at) break;
            const std::string type = trim((*it)[1].str()).data();
            if (notTypes.count(std::string(trim(type)))) continue;
            d = Declaration();
            d.file = &file;
            d.found = true;
            d.function = f;
            d.type = std::string(trim(type));
            d.at = position;
            const std::string delimiter = (*it)[2];
            const size_t after = position + static_cast<size_t>(it->length(0));
            declarationEnd = after;
            if (delimiter == "=") d.init = std::string(expressionFrom(text, after, f->close, true));
            else if (delimiter == "(" || delimiter == "{") {
                const size_t close = closing(text, after - 1);
                if (close != std::string::npos) d.init = text.substr(after, close - after);
            } else if (delimiter == ":") {
                d.walked = std::string(expressionFrom(text, after, f->close));
            }
        }
        if (!d.found) continue;
        for (std::sregex_iterator it(text.begin() + static_cast<std::ptrdiff_t>(declarationEnd), stop, assigned), end; it != end; ++it) {
            const size_t after = static_cast<size_t>(it->position(0) + it->length(0)) + declarationEnd;
            ((*it)[1].length() ? d.appended : d.assigned).emplace_back(expressionFrom(text, after, f->close));
        }
        return d;
    }
    // A variable of the file's own scope.
    std::smatch m;
    if (std::regex_search(text, m, declared) && !notTypes.count(std::string(trim(m[1].str())))) {
        const size_t after = static_cast<size_t>(m.position(0) + m.length(0));
        d.found = true;
        d.type = std::string(trim(m[1].str()));
        if (m[2] == "=") d.init = std::string(expressionFrom(text, after, text.size(), true));
        else if (m[2] == "(" || m[2] == "{") {
            const size_t close = closing(text, after - 1);
            if (close != std::string::npos) d.init = text.substr(after, close - after);
        }
    }
    return d;
}

Names Sources::readConstant(const SourceFile& file, const std::string& qualifier, const std::string& name) const {
    const auto it = constants_.find(name);
    if (it == constants_.end()) return unknown("the constant " + name + " is not defined by a literal");
    const std::string stem = fs::path(file.path).stem().string();
    const std::string q = lastComponent(qualifier);
    auto pick = [&](auto&& keep) {
        std::set<std::string> values;
        for (const Constant& c : it->second)
            if (keep(files_[c.file], c.at)) values.insert(c.value);
        return values;
    };
    std::set<std::string> values;
    if (!q.empty()) {
        // A class's constant: the one in the class's own body.
        const std::regex classAt("\\b(?:class|struct)\\s+" + q + "\\b[^;{]*\\{");
        values = pick([&](const SourceFile& f, size_t at) {
            for (std::sregex_iterator c(f.text.begin(), f.text.end(), classAt), end; c != end; ++c) {
                const size_t open = static_cast<size_t>(c->position(0) + c->length(0)) - 1;
                if (open < at && at < closing(f.text, open)) return true;
            }
            return false;
        });
    } else {
        values = pick([&](const SourceFile& f, size_t) { return &f == &file; });
        if (values.empty()) values = pick([&](const SourceFile& f, size_t) { return fs::path(f.path).stem() == stem; });
    }
    if (values.empty()) values = pick([](const SourceFile&, size_t) { return true; });
    if (values.size() != 1) return unknown("the constant " + name + " is defined differently in several files");
    return readNames({*values.begin()});
}

Names Sources::readReturns(const SourceFile& file, const std::string& qualifier, const std::string& name, int depth) const {
    const auto defs = definitions(file, qualifier, name);
    if (defs.empty()) return unknown("what " + name + "() answers");
    static const std::regex returned(R"(\breturn\b)");
    std::vector<std::string> alternatives;
    Names kept;  // a member the function answers: its keepers
    for (const auto& [defFile, fn] : defs) {
        const std::string& text = defFile->text;
        bool any = false;
        for (std::sregex_iterator it(text.begin() + static_cast<std::ptrdiff_t>(fn->open), text.begin() + static_cast<std::ptrdiff_t>(fn->close),
                                     returned),
             end;
             it != end; ++it) {
            const size_t at = static_cast<size_t>(it->position(0)) + fn->open;
            if (defFile->around(at).front() != fn) continue;  // a lambda's own return
            const std::string_view expression = expressionFrom(text, at + 6, fn->close);
            const Names n = readName(*defFile, at, expression, depth + 1);
            if (n.origin == Names::Origin::Member) {
                kept.origin = Names::Origin::Member;
                kept.why = n.why;
                kept.keepers.insert(kept.keepers.end(), n.keepers.begin(), n.keepers.end());
            } else if (n.origin != Names::Origin::Read) {
                return unknown("what " + name + "() answers");
            }
            addAll(alternatives, n.alternatives);
            any = true;
        }
        if (!any) return unknown("what " + name + "() answers");
    }
    if (kept.origin == Names::Origin::Member) {
        kept.alternatives = alternatives;
        return kept;
    }
    return readNames(alternatives);
}

Sources::Table Sources::table(const SourceFile& file, const std::string& name) const {
    Table t;
    const std::string& text = file.text;
    if (!isIdentifier(name)) return t;
    const std::regex tableAt("\\b" + name + "\\s*\\[\\s*\\w*\\s*\\]\\s*=\\s*\\{");
    std::smatch m;
    if (!std::regex_search(text, m, tableAt)) return t;
    const size_t open = static_cast<size_t>(m.position(0) + m.length(0)) - 1;
    const size_t close = closing(text, open);
    if (close == std::string::npos) return t;
    for (std::string_view row : splitTopLevel(std::string_view(text).substr(open + 1, close - open - 1), ','))
        if (!trim(row).empty()) t.rows.emplace_back(trim(row));
    t.file = &file;
    t.at = open;
    // The row type: an unnamed struct just before the name, or a named one.
    size_t before = static_cast<size_t>(m.position(0));
    while (before > 0 && std::isspace(static_cast<unsigned char>(text[before - 1]))) --before;
    if (before > 0 && text[before - 1] == '}') {
        const size_t body = opening(text, before - 1);
        if (body != std::string::npos) t.fields = fieldsOf(text.substr(body + 1, before - body - 2));
    } else {
        size_t start = before;
        while (start > 0 && (isIdentifierChar(text[start - 1]) || text[start - 1] == ':')) --start;
        t.fields = structFields(file, lastComponent(text.substr(start, before - start)));
    }
    return t;
}

std::vector<std::pair<std::string, std::string>> Sources::fieldsOf(const std::string& body) {
    std::vector<std::pair<std::string, std::string>> fields;
    for (std::string_view member : splitTopLevel(body, ';')) {
        if (member.empty() || member.find('(') != std::string_view::npos || member.starts_with("static") || member.starts_with("using"))
            continue;
        if (const size_t brace = member.find('{'); brace != std::string_view::npos) member = trim(member.substr(0, brace));
        if (const size_t eq = member.find('='); eq != std::string_view::npos) member = trim(member.substr(0, eq));
        const std::string name = parameterName(member);
        fields.push_back({name, typeName(member.substr(0, member.size() - name.size()))});
    }
    return fields;
}

std::vector<std::pair<std::string, std::string>> Sources::structFields(const SourceFile& file, const std::string& type) const {
    if (!isIdentifier(type)) return {};
    const std::regex structAt("\\b(?:struct|class)\\s+" + type + "\\s*\\{");
    std::vector<const SourceFile*> order{&file};
    for (const SourceFile& f : files_) order.push_back(&f);
    for (const SourceFile* f : order) {
        std::smatch s;
        if (f->text.find(type) == std::string::npos || !std::regex_search(f->text, s, structAt)) continue;
        const size_t open = static_cast<size_t>(s.position(0) + s.length(0)) - 1;
        const size_t close = closing(f->text, open);
        if (close != std::string::npos) return fieldsOf(f->text.substr(open + 1, close - open - 1));
    }
    return {};
}

Sources::Table Sources::rowsOf(const SourceFile& file, size_t at, const std::string& variable) const {
    Table none;
    const Declaration d = declaration(file, at, variable);
    if (!d.found) return none;
    // The rows the variable can be: those of the table a loop walks with it, of the only
    // table of its type, or those a function it is given from points into.
    Table rows = table(file, std::string(trim(d.walked)));
    const std::string rowType = typeName(d.type);
    if (rows.rows.empty() && !saysNothing(rowType)) {
        const std::regex tables("\\b" + rowType + "\\s+(k\\w+)\\s*\\[\\s*\\w*\\s*\\]\\s*=");
        std::set<std::string> found;
        for (std::sregex_iterator it(file.text.begin(), file.text.end(), tables), end; it != end; ++it) found.insert((*it)[1]);
        if (found.size() == 1) rows = table(file, *found.begin());
    }
    std::string_view callee, inside;
    if (rows.rows.empty() && wholeCall(unparenthesised(d.init), callee, inside) && isIdentifier(callee)) {
        // "&row.member" of a loop over a table, in each return of the function.
        static const std::regex pointed(R"(^&\s*([A-Za-z_]\w*)\s*\.\s*([A-Za-z_]\w*)$)");
        static const std::regex returned(R"(\breturn\b)");
        for (const auto& [defFile, fn] : definitions(file, {}, std::string(callee))) {
            const std::string& text = defFile->text;
            for (std::sregex_iterator it(text.begin() + static_cast<std::ptrdiff_t>(fn->open), text.begin() + static_cast<std::ptrdiff_t>(fn->close),
                                         returned),
                 end;
                 it != end; ++it) {
                const size_t position = static_cast<size_t>(it->position(0)) + fn->open;
                const std::string expression(expressionFrom(text, position + 6, fn->close));
                std::smatch m;
                if (expression == "nullptr") continue;
                if (!std::regex_match(expression, m, pointed)) return none;
                const Table walked = table(*defFile, std::string(trim(declaration(*defFile, position, m[1]).walked)));
                const auto member = std::find_if(walked.fields.begin(), walked.fields.end(), [&](const auto& f) { return f.first == m[2]; });
                if (member == walked.fields.end()) return none;
                const size_t index = static_cast<size_t>(member - walked.fields.begin());
                rows.file = defFile;
                rows.at = walked.at;
                rows.fields = structFields(*defFile, member->second);
                for (std::string_view row : walked.rows) {
                    if (row.size() < 2 || row.front() != '{') return none;
                    const std::vector<std::string_view> values = splitTopLevel(row.substr(1, row.size() - 2), ',');
                    if (index < values.size()) rows.rows.push_back(values[index]);
                }
            }
        }
    }
    if (d.walked.empty() || !d.function) return rows;
    // Inside "if (row.flag)", or its else, only the rows whose flag says so.
    const std::string& text = file.text;
    const std::regex test("\\bif\\s*\\(\\s*(!?)\\s*" + variable + "\\s*\\.\\s*(\\w+)\\s*\\)");
    const auto begin = text.begin() + static_cast<std::ptrdiff_t>(d.at);
    std::smatch last;
    for (std::sregex_iterator it(begin, text.begin() + static_cast<std::ptrdiff_t>(at), test), end; it != end; ++it) last = *it;
    if (last.empty()) return rows;
    const size_t thenAt = text.find_first_not_of(" \t\r\n", d.at + static_cast<size_t>(last.position(0) + last.length(0)));
    const size_t thenEnd = text[thenAt] == '{' ? closing(text, thenAt) : text.find(';', thenAt);
    bool wanted = last[1].length() == 0;
    if (at > thenEnd) {
        const size_t next = text.find_first_not_of(" \t\r\n", thenEnd + 1);
        if (text.compare(next, 4, "else") != 0) return rows;
        wanted = !wanted;
    }
    const auto flag = std::find_if(rows.fields.begin(), rows.fields.end(), [&](const auto& f) { return f.first == last[2]; });
    if (flag == rows.fields.end()) return rows;
    const size_t index = static_cast<size_t>(flag - rows.fields.begin());
    std::vector<std::string_view> kept;
    for (std::string_view row : rows.rows) {
        const std::vector<std::string_view> values = splitTopLevel(row.substr(1, row.size() - 2), ',');
        if (index < values.size() && (values[index] == "true") == wanted) kept.push_back(row);
    }
    rows.rows = kept;
    return rows;
}

Names Sources::readTableField(const SourceFile& file, size_t at, const std::string& variable, const std::string& field, int depth) const {
    const Table rows = rowsOf(file, at, variable);
    const auto member = std::find_if(rows.fields.begin(), rows.fields.end(), [&](const auto& f) { return f.first == field; });
    if (rows.rows.empty() || member == rows.fields.end()) return unknown("a field of " + variable);
    const size_t position = static_cast<size_t>(member - rows.fields.begin());
    std::vector<std::string> alternatives;
    for (std::string_view row : rows.rows) {
        if (row.size() < 2 || row.front() != '{') return unknown("a field of " + variable);
        const std::vector<std::string_view> values = splitTopLevel(row.substr(1, row.size() - 2), ',');
        if (position >= values.size()) continue;  // left to its default
        const Names n = readName(*rows.file, rows.at, values[position], depth + 1);
        if (n.origin != Names::Origin::Read) return unknown("a field of " + variable);
        addAll(alternatives, n.alternatives);
    }
    return readNames(alternatives);
}

std::vector<std::pair<Names, TargetReading>> Sources::readPairs(const SourceFile& file, size_t at, std::string_view name,
                                                                std::string_view target, Target::From from) const {
    std::vector<std::pair<Names, TargetReading>> pairs;
    auto targetOf = [&](const SourceFile& in, size_t where, std::string_view e) {
        if (from == Target::From::Object) return readReceiver(in, where, e, 0);
        TargetReading t;
        const Names n = readName(in, where, e, 0);
        if (n.origin != Names::Origin::Read) return t;
        for (const std::string& cls : n.alternatives)
            if (cls.find('*') == std::string::npos) t.classes.push_back(cls);
        t.exact = true;
        return t;
    };
    std::string_view c1, y1, n1, c2, y2, n2;
    if (splitConditional(unparenthesised(name), c1, y1, n1) && splitConditional(unparenthesised(target), c2, y2, n2) && c1 == c2) {
        pairs.push_back({readName(file, at, y1, 0), targetOf(file, at, y2)});
        pairs.push_back({readName(file, at, n1, 0), targetOf(file, at, n2)});
        return pairs;
    }
    static const std::regex field(R"(^([A-Za-z_]\w*)\s*(?:\.|->)\s*([A-Za-z_]\w*)$)");
    std::match_results<std::string_view::const_iterator> a, b;
    const std::string_view nameText = trim(name), targetText = trim(target);
    if (!std::regex_match(nameText.begin(), nameText.end(), a, field) || !std::regex_match(targetText.begin(), targetText.end(), b, field) ||
        a[1] != b[1])
        return pairs;
    const Table rows = rowsOf(file, at, a[1]);
    auto index = [&](const std::string& f) {
        const auto it = std::find_if(rows.fields.begin(), rows.fields.end(), [&](const auto& x) { return x.first == f; });
        return it == rows.fields.end() ? std::string::npos : static_cast<size_t>(it - rows.fields.begin());
    };
    const size_t ni = index(a[2]), ti = index(b[2]);
    if (ni == std::string::npos || ti == std::string::npos) return pairs;
    for (std::string_view row : rows.rows) {
        if (row.size() < 2 || row.front() != '{') return {};
        const std::vector<std::string_view> values = splitTopLevel(row.substr(1, row.size() - 2), ',');
        if (ni >= values.size() || ti >= values.size()) return {};
        pairs.push_back({readName(*rows.file, rows.at, values[ni], 0), targetOf(*rows.file, rows.at, values[ti])});
    }
    return pairs;
}

Names Sources::readMember(const SourceFile& file, size_t at, const std::string& member, int depth) const {
    std::string cls;
    for (const Function* f : file.around(at))
        if (!f->cls.empty()) {
            cls = f->cls;
            break;
        }
    Names n;
    n.origin = Names::Origin::Member;
    n.why = member;
    // Where the class's own files give the member a value: its default, an assignment, a
    // constructor's initialiser, or its field's setter ("setName(...)" for name_).
    std::string setter = "set" + member.substr(0, member.size() - 1);
    setter[3] = static_cast<char>(std::toupper(static_cast<unsigned char>(setter[3])));
    const std::regex given("(?:^|[^\\w])(?:" + member + "\\s*(=(?!=)|\\{|\\()|" + setter + "\\s*(\\())");
    bool any = false;
    for (const SourceFile& f : files_) {
        if (&f != &file && fs::path(f.path).stem() != cls) continue;
        for (std::sregex_iterator it(f.text.begin(), f.text.end(), given), end; it != end; ++it) {
            const size_t after = static_cast<size_t>(it->position(0) + it->length(0));
            const std::string how = (*it)[1].matched ? (*it)[1].str() : (*it)[2].str();
            std::string_view value;
            if (how == "=") value = expressionFrom(f.text, after, f.text.size(), true);
            else {
                const size_t close = closing(f.text, after - 1);
                if (close == std::string::npos) continue;
                value = std::string_view(f.text).substr(after, close - after);
            }
            // "action_.isEmpty()" and the like are no values; another class's member of the same name is not this one.
            if (how != "=" && f.text.compare(it->position(0), 1, ".") == 0) continue;
            const std::vector<const Function*> in = f.around(static_cast<size_t>(it->position(0)) + 1);
            if (!in.empty() && !in.back()->cls.empty() && in.back()->cls != cls) continue;
            if (trim(value).empty() || isDeclaration(value)) continue;
            any = true;
            const Names v = readName(f, after, value, depth + 1);
            if (v.origin == Names::Origin::Read) addAll(n.alternatives, v.alternatives);
            else if (v.origin == Names::Origin::Parameter) n.keepers.push_back({v.function, f.path, v.parameter});
            else if (v.origin == Names::Origin::Member) {
                addAll(n.alternatives, v.alternatives);
                n.keepers.insert(n.keepers.end(), v.keepers.begin(), v.keepers.end());
            }
            else return unknown("the member " + member + ", given " + (v.why.empty() ? "from elsewhere" : v.why));
        }
    }
    if (!any) return unknown("the member " + member + ", given nowhere the census reads");
    return n;
}

Names Sources::readVariable(const SourceFile& file, size_t at, const std::string& name, int depth) const {
    const Declaration d = declaration(file, at, name);
    if (!d.found) return unknown("the variable " + name + ", of unknown origin");
    if (!holdsText(typeName(d.type))) return notAName();
    if (d.parameter) {
        if (d.function->name.empty()) return unknown("a parameter of a lambda");
        Names n;
        n.origin = Names::Origin::Parameter;
        n.function = d.function->name;
        n.parameter = d.position;
        return n;
    }
    if (!d.walked.empty()) {
        std::string_view walked = trim(d.walked);
        std::vector<std::string> alternatives;
        if (walked.size() >= 2 && walked.front() == '{') {
            for (std::string_view element : splitTopLevel(walked.substr(1, walked.size() - 2), ',')) {
                const Names n = readName(file, at, element, depth + 1);
                if (n.origin != Names::Origin::Read) return unknown("the loop over " + std::string(walked));
                addAll(alternatives, n.alternatives);
            }
            return readNames(alternatives);
        }
        // A table of names.
        const Table names = table(file, std::string(walked));
        if (!names.rows.empty()) {
            for (std::string_view element : names.rows) {
                const Names n = readName(file, names.at, element, depth + 1);
                if (n.origin != Names::Origin::Read) return unknown("the loop over " + std::string(walked));
                addAll(alternatives, n.alternatives);
            }
            return readNames(alternatives);
        }
        return unknown("the loop over " + std::string(walked));
    }
    std::vector<std::string> expressions = d.assigned;
    if (!d.init.empty()) expressions.insert(expressions.begin(), d.init);
    if (expressions.empty()) return unknown("the variable " + name + ", of unknown origin");
    // A name built in steps ("s = a; s += b;") is its start followed by each part in turn.
    if (!d.appended.empty() && expressions.size() > 1) return unknown("the variable " + name + ", built on more than one path");
    std::vector<std::string> alternatives;
    for (const std::string& e : expressions) {
        const Names n = readName(file, d.at ? d.at : at, e, depth + 1);
        if (n.origin != Names::Origin::Read) return expressions.size() == 1 && d.appended.empty() ? n : unknown("the variable " + name + ", given " + (n.why.empty() ? "from elsewhere" : n.why));
        addAll(alternatives, n.alternatives);
    }
    for (const std::string& e : d.appended) {
        const Names n = readName(file, d.at ? d.at : at, e, depth + 1);
        alternatives = product(alternatives, n.origin == Names::Origin::Read && !n.alternatives.empty() ? n.alternatives
                                                                                                       : std::vector<std::string>{"*"});
    }
    return readNames(alternatives);
}

Names Sources::readName(const SourceFile& file, size_t at, std::string_view expression, int depth) const {
    std::string_view e = unparenthesised(expression);
    if (depth > kDepth) return unknown("a name read too deeply");
    if (e.empty() || e == "nullptr" || e == "NULL" || e == "{}" || e == "String()" || e == "Value()") return readNames({});
    std::string_view condition, yes, no;
    if (splitConditional(e, condition, yes, no)) {
        Names a = readName(file, at, yes, depth + 1);
        Names b = readName(file, at, no, depth + 1);
        // Unread, the names of the branches that do read, or that a member holds, are kept apart.
        if (a.origin != Names::Origin::Read || b.origin != Names::Origin::Read) {
            Names& unread = a.origin != Names::Origin::Read ? a : b;
            const Names& other = &unread == &a ? b : a;
            addAll(unread.partial, other.partial);
            if (other.origin == Names::Origin::Read || other.origin == Names::Origin::Member) addAll(unread.partial, other.alternatives);
            return unread;
        }
        std::vector<std::string> alternatives = a.alternatives;
        addAll(alternatives, b.alternatives);
        return readNames(alternatives);
    }
    if (const std::vector<std::string_view> parts = splitTopLevel(e, '+'); parts.size() > 1) {
        std::vector<std::string> alternatives = {""};
        bool anyRead = false;
        Names first;
        for (size_t i = 0; i < parts.size(); ++i) {
            const Names n = readName(file, at, parts[i], depth + 1);
            if (i == 0) first = n;
            if (n.origin == Names::Origin::Read && !n.alternatives.empty()) {
                alternatives = product(alternatives, n.alternatives);
                anyRead = true;
            } else {
                alternatives = product(alternatives, {"*"});
            }
        }
        if (!anyRead) return first.origin == Names::Origin::Read ? unknown("a concatenation of unknown parts") : first;
        return readNames(alternatives);
    }
    std::string literal;
    if (literalText(e, literal)) return readNames(literal.empty() ? std::vector<std::string>{} : std::vector<std::string>{literal});
    if (e.front() == '[' || e.front() == '*' || e.front() == '&' || std::isdigit(static_cast<unsigned char>(e.front())) || e == "true" ||
        e == "false")
        return notAName();
    for (std::string_view suffix : {".view()", ".c_str()", ".str()", ".data()", ".string()"})
        if (e.size() > suffix.size() && e.ends_with(suffix)) return readName(file, at, e.substr(0, e.size() - suffix.size()), depth + 1);
    std::string_view callee, inside;
    if (wholeCall(e, callee, inside)) {
        static const std::set<std::string_view> wrappers = {"String", "std::string", "std::string_view", "Value", "std::move"};
        if (wrappers.count(callee)) return readName(file, at, inside, depth + 1);
        if (callee == "format" || callee == "String::format") {
            const std::vector<std::string_view> args = splitTopLevel(inside, ',');
            // The format itself may be any readable text: each of its texts is read in turn.
            const Names formats = args.empty() ? Names() : readName(file, at, args[0], depth + 1);
            if (formats.origin == Names::Origin::Parameter) return formats;
            if (formats.origin != Names::Origin::Read || formats.alternatives.empty()) return unknown("a format that is not a literal");
            std::vector<std::vector<std::string>> values;  // each argument's, read once
            for (size_t a = 1; a < args.size(); ++a) {
                const Names n = readName(file, at, args[a], depth + 1);
                values.push_back(n.origin == Names::Origin::Read && !n.alternatives.empty() ? n.alternatives : std::vector<std::string>{"*"});
            }
            std::vector<std::string> alternatives;
            for (const std::string& fmt : formats.alternatives) {
                const std::vector<std::string> texts = formatTexts(fmt);
                std::vector<std::string> built = {texts[0]};
                for (size_t k = 1; k < texts.size(); ++k)
                    built = product(product(built, k - 1 < values.size() ? values[k - 1] : std::vector<std::string>{"*"}), {texts[k]});
                addAll(alternatives, built);
            }
            return readNames(alternatives);
        }
        // A call whose every return is read: "obj->name()" or "Q::name()".
        std::string_view qualifier;
        std::string_view shortName = callee;
        if (const size_t cut = callee.find_last_of(".>:"); cut != std::string_view::npos) {
            shortName = callee.substr(cut + 1);
            if (callee[cut] == ':' && cut > 0) qualifier = trim(callee.substr(0, cut - 1));
        }
        if (!isIdentifier(shortName)) return unknown("an expression the census does not read");
        if (passThrough_.count(std::string(shortName))) {
            const std::vector<std::string_view> args = splitTopLevel(inside, ',');
            if (!args.empty()) return readName(file, at, args[0], depth + 1);
        }
        return readReturns(file, std::string(qualifier), std::string(shortName), depth);
    }
    static const std::regex constant(R"(^(?:([\w:]+)::)?(k[A-Z]\w*)$)");
    std::match_results<std::string_view::const_iterator> m;
    if (std::regex_match(e.begin(), e.end(), m, constant)) {
        // Unqualified in a method: the class's own constant first.
        if (!m[1].matched)
            for (const Function* f : file.around(at))
                if (!f->cls.empty()) {
                    const Names own = readConstant(file, f->cls, m[2]);
                    if (own.origin == Names::Origin::Read) return own;
                    break;
                }
        return readConstant(file, m[1], m[2]);
    }
    if (e.starts_with("this->")) e.remove_prefix(6);
    if (isIdentifier(e)) {
        if (e.back() == '_') return readMember(file, at, std::string(e), depth);
        return readVariable(file, at, std::string(e), depth);
    }
    static const std::regex field(R"(^([A-Za-z_]\w*)\s*(?:\.|->)\s*([A-Za-z_]\w*)$)");
    if (std::regex_match(e.begin(), e.end(), m, field)) return readTableField(file, at, m[1], m[2], depth);
    // One row of a table, "kTable[i].field": whichever row, the field of one of them.
    static const std::regex element(R"(^(k[A-Z]\w*)\s*\[[^\]]*\]\s*\.\s*([A-Za-z_]\w*)$)");
    if (std::regex_match(e.begin(), e.end(), m, element)) {
        const Table rows = table(file, m[1]);
        const auto member = std::find_if(rows.fields.begin(), rows.fields.end(), [&](const auto& f) { return f.first == m[2]; });
        if (rows.rows.empty() || member == rows.fields.end()) return unknown("a row of " + m[1].str());
        std::vector<std::string> alternatives;
        for (std::string_view row : rows.rows) {
            const std::vector<std::string_view> values = splitTopLevel(row.substr(1, row.size() - 2), ',');
            const size_t position = static_cast<size_t>(member - rows.fields.begin());
            if (position >= values.size()) continue;
            const Names n = readName(file, rows.at, values[position], depth + 1);
            if (n.origin != Names::Origin::Read) return unknown("a row of " + m[1].str());
            addAll(alternatives, n.alternatives);
        }
        return readNames(alternatives);
    }
    return unknown("an expression the census does not read");
}

std::string Sources::memberType(const SourceFile& file, size_t at, const std::string& member) const {
    const std::vector<const Function*> around = file.around(at);
    std::string cls;
    for (const Function* f : around)
        if (!f->cls.empty()) {
            cls = f->cls;
            break;
        }
    if (cls.empty()) return {};
    const std::regex declared("([A-Za-z_][\\w:]*(?:\\s*<[^;{}()]*>)?(?:\\s*[*&]+\\s*|\\s+))" + member + "\\s*(?:;|=|\\{)");
    for (const SourceFile& f : files_) {
        if (fs::path(f.path).stem() != cls && &f != &file) continue;
        std::smatch m;
        if (std::regex_search(f.text, m, declared)) {
            const std::string type = typeName(m[1].str());
            return isIdentifier(lastComponent(type)) ? type : std::string();
        }
    }
    return {};
}

TargetReading Sources::readReceiver(const SourceFile& file, size_t at, std::string_view expression, int depth) const {
    TargetReading none;
    std::string_view e = unparenthesised(expression);
    if (depth > kDepth || e.empty()) return none;
    for (bool stripped = true; stripped;) {
        stripped = false;
        for (std::string_view suffix : {".get()", ".lock()", ".object()"})
            if (e.size() > suffix.size() && e.ends_with(suffix)) {
                e = unparenthesised(e.substr(0, e.size() - suffix.size()));
                stripped = true;
            }
        if (!e.empty() && (e.front() == '&' || e.front() == '*')) {
            e = unparenthesised(e.substr(1));
            stripped = true;
        }
    }
    auto classes = [](std::string cls, bool exact) {
        TargetReading t;
        t.classes.push_back(std::move(cls));
        t.exact = exact;
        return t;
    };
    if (e == "nullptr" || e == "NULL") return none;
    std::string_view condition, yes, no;
    if (splitConditional(e, condition, yes, no)) {
        TargetReading a = readReceiver(file, at, yes, depth + 1), b = readReceiver(file, at, no, depth + 1);
        const bool aNil = trim(yes) == "nullptr", bNil = trim(no) == "nullptr";
        if (aNil) return b;
        if (bNil) return a;
        if (a.classes.empty() || b.classes.empty()) return none;
        addAll(a.classes, b.classes);
        a.exact = a.exact && b.exact;
        return a;
    }
    if (e == "this") {
        for (const Function* f : file.around(at))
            if (!f->cls.empty()) return classes(f->cls, false);
        return none;
    }
    std::match_results<std::string_view::const_iterator> m;
    static const std::regex casting(R"(^(?:cast|dynamic_cast|static_cast|const_cast|make)\s*<\s*(?:const\s+)?([\w:]+)\s*\*?\s*>\s*\((.*)\)$)");
    if (std::regex_match(e.begin(), e.end(), m, casting)) {
        const std::string type = lastComponent(m[1].str());
        if (!saysNothing(type)) return classes(type, e.starts_with("make"));
        return readReceiver(file, at, std::string_view(&*m[2].first, static_cast<size_t>(m[2].length())), depth + 1);
    }
    static const std::regex refWrap(R"(^(?:Ref|WeakRef)\s*<\s*([\w:]+)\s*>\s*\((.*)\)$)");
    if (std::regex_match(e.begin(), e.end(), m, refWrap)) {
        const std::string type = lastComponent(m[1].str());
        if (!saysNothing(type)) return classes(type, false);
        return readReceiver(file, at, std::string_view(&*m[2].first, static_cast<size_t>(m[2].length())), depth + 1);
    }
    static const std::regex shared(R"(^([A-Za-z_][\w:]*)::(?:instance|sharedInstance|staticClassInfo|menu)\s*\(\s*\)$)");
    if (std::regex_match(e.begin(), e.end(), m, shared)) return classes(lastComponent(m[1].str()), false);
    for (std::string_view suffix : {"->createInstance()", ".createInstance()", "->classInfo()", ".classInfo()"})
        if (e.size() > suffix.size() && e.ends_with(suffix)) return readReceiver(file, at, e.substr(0, e.size() - suffix.size()), depth + 1);
    std::string_view callee, inside;
    if (wholeCall(e, callee, inside) && callee == "Value") return readReceiver(file, at, inside, depth + 1);
    if (wholeCall(e, callee, inside)) {
        std::string_view shortName = callee, qualifier;
        if (const size_t cut = callee.find_last_of(".>:"); cut != std::string_view::npos) {
            shortName = callee.substr(cut + 1);
            if (callee[cut] == ':' && cut > 0) qualifier = trim(callee.substr(0, cut - 1));
        }
        // A look-up by name: the class it names.
        const std::vector<std::string_view> args = splitTopLevel(inside, ',');
        for (const CallRule& rule : kCalls) {
            std::string_view ruleName, ruleQualifier;
            ruleCallee(rule, ruleName, ruleQualifier);
            if (ruleName != shortName || (rule.kind != Kind::Class && rule.kind != Kind::SharedClass && rule.kind != Kind::Service) ||
                rule.argument >= args.size() || (rule.inFile && file.path != rule.inFile))
                continue;
            const Names n = readName(file, at, args[rule.argument], depth + 1);
            if (n.origin == Names::Origin::Parameter) {
                TargetReading t;
                t.parameter = n.parameter;
                t.parameterFrom = rule.kind == Kind::Service ? Target::From::Service : Target::From::ClassName;
                return t;
            }
            if (n.origin != Names::Origin::Read || n.alternatives.empty()) return none;
            TargetReading t;
            t.exact = true;
            for (const std::string& name : n.alternatives) {
                if (name.find('*') != std::string::npos) return none;
                if (rule.kind == Kind::Service) {
                    const auto s = services_.find(name);
                    if (s == services_.end()) return none;
                    t.classes.push_back(s->second);
                } else {
                    t.classes.push_back(name);
                }
            }
            return t;
        }
        if (!isIdentifier(shortName) || callee.find_first_of(".>") != std::string_view::npos) return none;
        // A function that answers the object: its declared class, or what each of its returns is.
        const auto defs = definitions(file, std::string(qualifier), std::string(shortName));
        if (defs.empty()) return none;
        TargetReading t;
        static const std::regex returned(R"(\breturn\b)");
        for (const auto& [defFile, fn] : defs) {
            const std::string declared = typeName(fn->returns);
            if (!saysNothing(declared)) {
                addAll(t.classes, {declared});
                continue;
            }
            bool any = false;
            const std::string& text = defFile->text;
            for (std::sregex_iterator it(text.begin() + static_cast<std::ptrdiff_t>(fn->open),
                                         text.begin() + static_cast<std::ptrdiff_t>(fn->close), returned),
                 end;
                 it != end; ++it) {
                const size_t position = static_cast<size_t>(it->position(0)) + fn->open;
                if (defFile->around(position).front() != fn) continue;
                const TargetReading r = readReceiver(*defFile, position, expressionFrom(text, position + 6, fn->close), depth + 1);
                if (r.classes.empty()) return none;
                addAll(t.classes, r.classes);
                t.exact = r.exact;
                any = true;
            }
            if (!any) return none;
        }
        return t;
    }
    if (e.starts_with("this->")) e.remove_prefix(6);
    if (!isIdentifier(e)) return none;
    const std::string name(e);
    if (name.back() == '_') {
        const std::string type = memberType(file, at, name);
        return saysNothing(type) ? none : classes(type, false);
    }
    const Declaration d = declaration(file, at, name);
    if (!d.found) return none;
    const std::string type = typeName(d.type);
    if (!saysNothing(type)) return classes(type, false);
    if (d.parameter) {
        if (d.function->name.empty()) return none;
        TargetReading t;
        t.parameter = d.position;
        return t;
    }
    std::vector<std::string> expressions = d.assigned;
    if (!d.init.empty()) expressions.insert(expressions.begin(), d.init);
    if (expressions.empty()) return none;
    TargetReading t;
    t.exact = true;
    for (const std::string& x : expressions) {
        if (trim(x) == "nullptr") continue;
        const TargetReading r = readReceiver(file, d.at, x, depth + 1);
        if (r.classes.empty()) return none;
        addAll(t.classes, r.classes);
        t.exact = t.exact && r.exact;
    }
    return t.classes.empty() ? none : t;
}

bool Sources::buildsOn(const std::string& cls, const std::string& base) const {
    std::set<std::string> seen;
    for (std::string c = cls; !c.empty() && seen.insert(c).second;) {
        if (c == base) return true;
        const auto up = bases_.find(c);
        if (up == bases_.end()) return false;
        c = up->second;
    }
    return false;
}

bool Sources::ofQualifier(const SourceFile& file, size_t at, const std::string& receiver, std::string_view qualifier) const {
    const std::string& text = file.text;
    if (at >= qualifier.size() && text.compare(at - qualifier.size(), qualifier.size(), qualifier) == 0) return true;
    const std::string q(qualifier.substr(0, qualifier.size() - 2));
    if (at >= 2 && text.compare(at - 2, 2, "::") == 0) return false;  // another class's or namespace's
    // "object->name(...)" on an object of that class, or "name(...)" in a method of it.
    if (!receiver.empty()) {
        const TargetReading on = readReceiver(file, at, receiver, 0);
        return std::any_of(on.classes.begin(), on.classes.end(), [&](const std::string& cls) { return buildsOn(lastComponent(cls), q); });
    }
    for (const Function* f : file.around(at))
        if (!f->cls.empty()) return buildsOn(f->cls, q);
    return false;
}

std::vector<Call> Sources::calls() const { return calls(kCalls); }

std::vector<Call> Sources::calls(const std::vector<CallRule>& rules) const {
    struct Found {
        Call call;
        const SourceFile* file;
        size_t at;
        std::vector<std::string> args;
        std::string receiver;  // the object or class the call is made on
        std::optional<TargetReading> paired;  // the target read with the name
    };
    std::vector<Found> found;
    for (const SourceFile& file : files_) {
        const std::string& text = file.text;
        for (size_t r = 0; r < rules.size(); ++r) {
            const CallRule& rule = rules[r];
            if (rule.inFile && file.path != rule.inFile) continue;
            std::string_view callee, qualifier;
            ruleCallee(rule, callee, qualifier);
            // "make<Pattern>": an object made with the name, of a class whose name the pattern matches.
            const size_t angle = callee.find('<');
            const std::string_view searched = angle == std::string_view::npos ? callee : callee.substr(0, angle + 1);
            for (size_t at = text.find(searched); at != std::string::npos; at = text.find(searched, at + 1)) {
                size_t after = at + searched.size();
                if (at > 0 && isIdentifierChar(text[at - 1])) continue;
                if (angle != std::string_view::npos) {
                    const size_t close = text.find('>', after);
                    if (close == std::string::npos || !matches(callee.substr(angle + 1, callee.size() - angle - 2), trim(std::string_view(text).substr(after, close - after))))
                        continue;
                    after = close + 1;
                }
                if (after < text.size() && isIdentifierChar(text[after])) continue;
                // A helper called with template arguments: "outlet<UILabel>(*this, name)".
                if (angle == std::string_view::npos && after < text.size() && text[after] == '<') {
                    after = pastTemplateArguments(text, after);
                    if (after == std::string::npos) continue;
                }
                const std::string receiverText = receiverBefore(text, at);
                if (!qualifier.empty() && !ofQualifier(file, at, receiverText, qualifier)) continue;
                const size_t open = text.find_first_not_of(" \t\r\n", after);
                if (open == std::string::npos || text[open] != '(') continue;
                std::vector<std::string> arguments = argumentsAt(text, open);
                if (rule.argument >= arguments.size() || isDeclaration(arguments[rule.argument])) continue;
                if (rule.arity && arguments.size() != rule.arity) continue;
                Names names = readName(file, at, arguments[rule.argument], 0);
                if (names.origin == Names::Origin::NotAName) continue;
                if (rule.formats)
                    for (std::string& name : names.alternatives) name = formatPattern(name);
                // A declaration with unnamed or defaulted parameters: "Value performSelector(Object* target, ...)".
                if (std::any_of(arguments.begin(), arguments.end(), [](const std::string& a) { return isDeclaration(a); })) continue;
                Found f{{}, &file, at, arguments, {}, {}};
                f.call.callee = rule.callee;
                f.call.rule = r;
                f.call.kind = rule.kind;
                f.call.path = file.path;
                f.call.line = file.lineAt(at);
                f.call.at = at;
                f.call.argument = arguments[rule.argument];
                f.call.names = names;
                f.receiver = receiverText;
                // A name and its target given together: one call for each pair.
                const Target::From from = rule.target.from;
                if ((from == Target::From::Object || from == Target::From::ClassName) && rule.target.argument < arguments.size()) {
                    const auto pairs = readPairs(file, at, arguments[rule.argument], arguments[rule.target.argument], from);
                    for (const auto& [names, target] : pairs) {
                        Found paired = f;
                        paired.call.names = names;
                        paired.paired = target;
                        found.push_back(std::move(paired));
                    }
                    if (!pairs.empty()) continue;
                }
                found.push_back(std::move(f));
            }
        }
    }
    // Each rule's target: as its table says, or as its body reads (what a helper sends its name to).
    struct Derived {
        Target::From from = Target::From::Nothing;
        size_t argument = 0;
        std::vector<std::string> classes;
        bool exact = false;
    };
    std::vector<Derived> derived(rules.size());
    auto targetOf = [&](const Found& f) {
        if (f.paired) return *f.paired;
        const CallRule& rule = rules[f.call.rule];
        const Derived& d = derived[f.call.rule];
        TargetReading t;
        if (d.from == Target::From::Nothing && !d.classes.empty()) {
            t.classes = d.classes;
            t.exact = d.exact;
            return t;
        }
        const Target::From from = rule.target.from == Target::From::Body ? d.from : rule.target.from;
        const size_t argument = rule.target.from == Target::From::Body ? d.argument : rule.target.argument;
        if (from == Target::From::Receiver) return f.receiver.empty() ? t : readReceiver(*f.file, f.at, f.receiver, 0);
        if (from == Target::From::Nothing || from == Target::From::Body || argument >= f.args.size()) return t;
        if (from == Target::From::Object) return readReceiver(*f.file, f.at, f.args[argument], 0);
        const Names n = readName(*f.file, f.at, f.args[argument], 0);
        if (n.origin == Names::Origin::Parameter) {
            t.parameter = n.parameter;
            t.parameterFrom = from;
            return t;
        }
        if (n.origin != Names::Origin::Read) return t;
        for (const std::string& name : n.alternatives) {
            if (name.find('*') != std::string::npos) return TargetReading();
            if (from == Target::From::Service) {
                const auto s = services_.find(name);
                if (s == services_.end()) return TargetReading();
                addAll(t.classes, {s->second});
            } else {
                addAll(t.classes, {name});
            }
        }
        t.exact = true;
        return t;
    };
    for (int round = 0; round < 6; ++round) {
        for (Found& f : found) f.call.target = targetOf(f);
        std::vector<Derived> next(rules.size());
        for (size_t r = 0; r < rules.size(); ++r) {
            const CallRule& rule = rules[r];
            if (rule.target.from != Target::From::Body) continue;
            std::string_view callee, qualifier;
            ruleCallee(rule, callee, qualifier);
            // Every call of the name parameter in the helper's body must say where it goes, and all the same.
            std::vector<Derived> inner;
            for (const Found& f : found) {
                const Names& n = f.call.names;
                if (n.origin != Names::Origin::Parameter || lastComponent(n.function) != callee || n.parameter != rule.argument) continue;
                if (rule.inFile && f.call.path != rule.inFile) continue;
                Derived here;
                if (f.call.target.parameter) {
                    here.from = f.call.target.parameterFrom;
                    here.argument = *f.call.target.parameter;
                } else {
                    here.classes = f.call.target.classes;
                    here.exact = f.call.target.exact;
                }
                inner.push_back(here);
            }
            if (inner.empty()) continue;
            Derived d = inner.front();
            bool agreed = true;
            for (const Derived& here : inner) {
                if (here.from != d.from || here.argument != d.argument || (here.from == Target::From::Nothing && here.classes.empty())) {
                    agreed = false;
                    break;
                }
                addAll(d.classes, here.classes);
                d.exact = d.exact && here.exact;
            }
            if (agreed) next[r] = d;
        }
        derived = std::move(next);
    }
    std::vector<Call> out;
    for (Found& f : found) {
        f.call.target = targetOf(f);
        out.push_back(f.call);
        // A selector among performSelector's arguments: "...withTarget:withSelector:", sent to that target.
        if (f.call.callee != "performSelector" || f.call.names.origin != Names::Origin::Read || f.call.names.alternatives.size() != 1 ||
            f.args.size() < 3)
            continue;
        std::string_view values = trim(f.args[2]);
        if (values.size() < 2 || values.front() != '{') continue;
        const std::vector<std::string_view> elements = splitTopLevel(values.substr(1, values.size() - 2), ',');
        std::vector<std::string> parts;
        std::string part;
        for (char c : f.call.names.alternatives[0]) {
            if (c == ':') {
                std::transform(part.begin(), part.end(), part.begin(), [](char x) { return static_cast<char>(std::tolower(x)); });
                parts.push_back(part);
                part.clear();
            } else {
                part += c;
            }
        }
        std::optional<size_t> target;
        for (size_t i = 0; i < parts.size(); ++i)
            if (parts[i].ends_with("target") || parts[i].ends_with("delegate")) target = i;
        for (size_t i = 0; i < parts.size() && i < elements.size(); ++i) {
            if (!parts[i].ends_with("selector") && parts[i] != "action" && parts[i] != "withaction") continue;
            Call c = f.call;
            c.rule = kSelectorArgument;
            c.kind = Kind::Operation;
            c.argument = std::string(elements[i]);
            c.names = readName(*f.file, f.at, elements[i], 0);
            if (c.names.origin == Names::Origin::NotAName) continue;
            c.target = target && *target < elements.size() ? readReceiver(*f.file, f.at, elements[*target], 0) : TargetReading();
            out.push_back(std::move(c));
        }
    }
    return out;
}

}  // namespace census
