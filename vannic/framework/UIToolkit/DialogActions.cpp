// The action strings of server-defined buttons, notices and quest rows: one table, tested in
// order, each entry a prefix or a whole string, how its argument is read, and its effect.

#include <vector>

#include "base/Q7Log/Q7LogCore.h"
#include "base/Q7Log/Q7LogTrackers.h"
#include "base/platform/app/Application.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Content/ContentServices.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/AppServices.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Store/PurchaseManager.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"
#include "vannic/framework/UIToolkit/DialogActionServices.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

namespace {
GameContextBase& actionsContext() { return GameContextBase::instance(); }

Ref<Object> namedScreen(const char* name) { return CallCenter::getInstanceOfViewController(name); }

// Sent by selector; a screen the program lacks, or one without the operation, does nothing.
Value sendIfAnswered(const Ref<Object>& target, const char* selector, std::initializer_list<Value> args = {}) {
    return performSelector(target.get(), selector, args);
}

// Sent when the target answers the operation; NO when it does not, so an action that only
// hands on to a screen is not reported as done while nothing happened.
bool sendAnswered(const Ref<Object>& target, const char* selector, std::initializer_list<Value> args = {}) {
    if (!target || !respondsToSelector(target.get(), selector)) {
        LOG_DIAG("DialogManager: %s is not answered here", selector);
        return false;
    }
    performSelector(target.get(), selector, args);
    return true;
}

Ref<Object> rootScreen() { return namedScreen("MasterViewController"); }

// Code 0 switches with the root controller's plain change of page.
void jumpToPage(const String& page, int code = 0) {
    sendIfAnswered(rootScreen(), "jumpToPageNamed:withAnimation:", {Value(page), Value(code)});
}

String currentPageName() {
    Ref<Object> page = sendIfAnswered(rootScreen(), "currentViewController").as<Object>();
    return page ? String(page->classInfo().name()) : String();
}

bool pageIsKnown(const String& name) {
    return CallCenter::instance().viewControllerClasses().count(name.view()) > 0 ||
           CallCenter::currentInstanceOfViewController(name);
}

// Pieces between separators, as the platform splits: "a,,b" gives three, "" gives one.
std::vector<String> splitAction(const String& text, char separator) {
    std::vector<String> pieces;
    std::string_view rest = text.view();
    for (size_t at; (at = rest.find(separator)) != std::string_view::npos; rest.remove_prefix(at + 1))
        pieces.emplace_back(rest.substr(0, at));
    pieces.emplace_back(rest);
    return pieces;
}

bool hasNoGroupMembers() {
    Ref<Array> members = actionsContext().groupMembers();
    return !members || members->count() == 0;
}

bool isWebUrl(const String& url) {
    const String lower = url.lowercaseString();
    return lower.hasPrefix("http://") || lower.hasPrefix("https://");
}

Value askService(const char* name, const char* selector) {
    return sendIfAnswered(ClassFactory::instance().objectWithName(name), selector);
}

enum class ActionMatch { Prefix, Whole };

// What an entry reads from the text after its prefix (the rest).
enum class ActionReader {
    None,
    Number,      // the rest as a 32-bit integer, 0 when it does not begin with one
    Text,        // the rest as it is
    Pieces,      // the rest split at ":"
    List,        // the rest split at ","
    WholeString  // the whole string (the market's leading words matter)
};
}  // namespace

struct DialogManagerBase::ActionArguments {
    String action;  // the whole string
    String text;
    int32_t number = 0;
    std::vector<String> pieces;
};

struct DialogManagerBase::ActionEntry {
    using Effect = bool (*)(DialogManagerBase& self, const ActionArguments& arguments);
    const char* text;
    ActionMatch match;
    ActionReader reads;
    Effect effect;
};

// ---- effects of more than a line ----

bool DialogManagerBase::navigateToViewController(DialogManagerBase& self, const ActionArguments& arguments) {
    const String& page = arguments.text;
    if (!pageIsKnown(page)) {
        LOG_DIAG("DialogManager: no page named %@ to navigate to", page);
        return true;
    }
    if (page.hasPrefix("GiftViewController")) {
        Ref<Object> gift = namedScreen("GiftViewController");
        const String current = currentPageName();
        sendIfAnswered(gift, "setOnClosePageName:", {Value(current)});
        sendIfAnswered(gift, "setOnCloseAnimation:", {Value(8)});
        sendIfAnswered(gift, "setOnBackPageName:", {Value(current)});
        sendIfAnswered(gift, "setOnBackAnimation:", {sendIfAnswered(gift, "onCloseAnimation")});
    } else if (page.hasPrefix("ProfileViewController")) {
        Ref<Object> profile = namedScreen("ProfileViewController");
        if (profile && sendIfAnswered(profile, "profileId").string().isEmpty()) {
            Ref<Object> visited = actionsContext().foreignProfileInfo();
            const Value id = actionsContext().isCurrentBoardHome() ? Value("me") : (visited ? valueForKey(*visited, "profileId") : Value());
            sendIfAnswered(profile, "setProfileId:", {id});
        }
    } else if (page.hasPrefix("GachaViewController")) {
        const String category = self.gachaTrackCategory();
        Ref<Q7LogGachaTrackData> record;
        if (!category.isEmpty()) record = Q7LogCore::trackDatawithCategory<Q7LogGachaTrackData>(category);
        if (record) {
            record->setChannel("mystery_box");
            record->setViewName("hud_icon");
            record->setAction("view");
            record->send();
        }
    }
    jumpToPage(page, 7);
    return true;
}

bool DialogManagerBase::openMarket(DialogManagerBase& self, const ActionArguments& arguments) {
    if (!actionsContext().isCurrentBoardHome()) sendIfAnswered(namedScreen("GameViewController"), "gotoMyFarm");
    std::string_view rest = arguments.text.view();
    auto strip = [&rest](std::string_view word) {
        const bool present = rest.starts_with(word);
        if (present) rest.remove_prefix(word.size());
        return present;
    };
    const bool animal = strip("buyAnimal:");
    const bool upgrade = strip("buyUpgrade:");
    strip("addSoulmate:");
    strip("addBaby:");
    strip("showMarket:");
    const std::vector<String> pieces = splitAction(String(rest), ',');
    const int32_t category = pieces[0].intValue();
    const int32_t subcategory = pieces.size() >= 2 ? pieces[1].intValue() : 0;
    if (animal && pieces.size() >= 4 && pieces[2] == "i") {
        const int32_t animalId = pieces[3].intValue();
        if (self.boardCellWithItemHasMaxAnimals(animalId)) {
            if (!self.offerToDelegate(format("showBreedingViewForAnimal:%d", animalId))) jumpToPage("BreedingViewController", 3);
            return true;
        }
    }
    int32_t itemId = 0, rewardType = 0;
    if (pieces.size() >= 4 && pieces[2] == "r") {
        rewardType = pieces[3].intValue();
    } else if (pieces.size() >= 4 && pieces[2] == "i") {
        itemId = pieces[3].intValue();
        if (upgrade) {
            if (Ref<ItemBase> item = ItemBase::loadById(itemId)) itemId = item->upgradeChainBaseItem()->id();
        }
    }
    Ref<Object> game = namedScreen("GameViewController");
    if (rewardType != 0)
        return sendAnswered(game, "goToMarketWithCategory:subcategory:itemRewardType:", {Value(category), Value(subcategory), Value(rewardType)});
    return sendAnswered(game, "goToMarketWithCategory:subcategory:itemId:", {Value(category), Value(subcategory), Value(itemId)});
}

void DialogManagerBase::socialJump(const String& section) const {
    SocialServices& social = SocialServices::instance();
    sendIfAnswered(social.socialViewController(), "setOnBackPageName:", {Value(currentPageName())});
    Ref<Dictionary> arguments = Dictionary::mutableDictionary();
    arguments->setObject(Value(11u), Value("socialManagerJumpToSocialVCAnimationArg"));
    arguments->setObject(Value(section), Value("socialManagerJumpToSocialVCSectionArg"));
    social.jumpToSocialViewController(arguments);
}

bool DialogManagerBase::giveGift(DialogManagerBase& self, const ActionArguments& arguments) {
    if (hasNoGroupMembers()) self.socialJump("inviteFriend");
    const int32_t itemId = arguments.number;
    const String current = currentPageName();
    if (itemId != 0) {
        Ref<Object> recipients = namedScreen("GiftRecipientViewController");
        sendIfAnswered(recipients, "setUpWithItemId:accountId:onClosePageName:onCloseAnimation:",
             {Value(itemId), Value(0), Value("GameViewController"), Value(2)});
        sendIfAnswered(recipients, "setOnBackPageName:", {Value(current)});
        jumpToPage("GiftRecipientViewController", 5);
    } else {
        Ref<Object> gift = namedScreen("GiftViewController");
        sendIfAnswered(gift, "setOnClosePageName:", {Value("GameViewController")});
        sendIfAnswered(gift, "setOnCloseAnimation:", {Value(2)});
        sendIfAnswered(gift, "setOnBackPageName:", {Value(current)});
        sendIfAnswered(gift, "setOnBackAnimation:", {sendIfAnswered(gift, "onCloseAnimation")});
        jumpToPage("GiftViewController", 7);
    }
    return true;
}

bool DialogManagerBase::requestItem(DialogManagerBase& self, const ActionArguments& arguments) {
    if (hasNoGroupMembers()) self.socialJump("inviteFriend");
    Ref<Object> request = namedScreen("PartRequestViewController");
    sendIfAnswered(request, "setUpWithItemId:onClosePageName:onCloseAnimation:disableBackButton:",
         {Value(arguments.number), Value("GameViewController"), Value(4), Value(true)});
    jumpToPage("PartRequestViewController", 3);
    if (actionsContext().appConstantForKey("partRequestRecipientPreSelect").boolValue()) sendIfAnswered(request, "selectAll");
    return true;
}

bool DialogManagerBase::checkPushNotificationSetting(DialogManagerBase& self, const ActionArguments&) {
    const Value surfacing = actionsContext().appConstantForKey("flexiblePNSurfacingTimes");
    if (!surfacing.as<Dictionary>()) return true;
    if (!self.isGameNotificationEnabled()) jumpToPage("SettingsViewController", 5);
    if (self.enabledRemoteNotificationTypes() != 0) {
        QuestServices::instance().enabledPushNotification();
        return true;
    }
    Ref<UserInfoBase> player = actionsContext().userInfo();
    Ref<Dictionary> saved = player ? player->savedState() : nullptr;
    const bool asked = sendIfAnswered(rootScreen(), "hasRequestedPushNotification").boolValue() ||
                       (saved && saved->boolForKey("hasRequestedPushNotification"));
    if (!asked) {
        self.checkPushNotificationSettings(true);
    } else {
        Ref<Dictionary> strings = actionsContext().serverLocalizedStrings();
        AppServices::instance().showAlert("", strings ? strings->stringForKey("pushNotificationInstruction") : String(), "PNDialogOk");
    }
    return true;
}

// ---- the table ----

const DialogManagerBase::ActionEntry DialogManagerBase::kActions[] = {
    {"navigateToViewController:", ActionMatch::Prefix, ActionReader::Text, &DialogManagerBase::navigateToViewController},
    {"navigateToFacebookConnect", ActionMatch::Prefix, ActionReader::None,
     [](DialogManagerBase&, const ActionArguments&) {
         SocialServices::instance().loginIfNeededWithErrorDialog();
         return true;
     }},
    {"TavrelApi:buyItem:", ActionMatch::Prefix, ActionReader::Number,
     [](DialogManagerBase& self, const ActionArguments& itemId) {
         self.returnHomeIfForeign();
         if (itemId.number != 0) self.buyItem(itemId.number);
         return true;
     }},
    {"TavrelApi:buyPack:", ActionMatch::Prefix, ActionReader::Number,
     [](DialogManagerBase&, const ActionArguments& itemId) {
         if (itemId.number != 0) PurchaseManagerRoot::instance().buyPack(itemId.number);
         return true;
     }},
    {"TavrelApi:buyCrate:", ActionMatch::Prefix, ActionReader::Number,
     [](DialogManagerBase& self, const ActionArguments& itemId) {
         if (itemId.number != 0) self.buyItem(itemId.number);
         return true;
     }},
    // matchesActionShowOffers: anything after the word is ignored.
    {"showOffers", ActionMatch::Prefix, ActionReader::None,
     [](DialogManagerBase&, const ActionArguments&) {
         if (StoreServices::instance().storeProductCount() > 0) {
             ViewUtilOverlays::dismissAllNonSliderDialogs();
             ViewUtilOverlays::dismissAllSliderDialogs();
             sendIfAnswered(namedScreen("MarketViewController"), "goToFPStore");
         }
         return true;
     }},
    {"goToUrl:", ActionMatch::Prefix, ActionReader::Text,
     [](DialogManagerBase&, const ActionArguments& url) {
         // Server text must not reach other schemes (files, application links).
         if (isWebUrl(url.text)) Application::sharedApplication().openURL(url.text);
         else LOG_DIAG("DialogManager: not opening %@, only web addresses are", url.text);
         return true;
     }},
    {"goToAppleAppId:", ActionMatch::Prefix, ActionReader::List,
     [](DialogManagerBase&, const ActionArguments& app) {
         const std::vector<String>& pieces = app.pieces;
         PromotionServices::instance().goToAppleAppId(pieces[0].intValue(), pieces.size() > 1 ? pieces[1] : String(),
                                                      pieces.size() > 2 ? pieces[2] : String());
         return true;
     }},
    {"TavrelApi:buyCash:", ActionMatch::Prefix, ActionReader::Number,
     [](DialogManagerBase&, const ActionArguments& favors) {
         return sendAnswered(namedScreen("MarketViewController"), "buyCash:", {Value(favors.number)});
     }},
    {"navigateToMainMenuController", ActionMatch::Prefix, ActionReader::None,
     [](DialogManagerBase&, const ActionArguments&) {
         jumpToPage("MainMenuController", 6);
         return true;
     }},
    // The item id is the second piece of the whole string split at ":": the rest's number.
    {"buyAllParts:", ActionMatch::Prefix, ActionReader::Number,
     [](DialogManagerBase&, const ActionArguments& itemId) {
         if (ItemBase::loadById(itemId.number)) sendIfAnswered(namedScreen("ConstructableViewController"), "buyAllParts:", {Value()});
         return true;
     }},
    {"showMarket:", ActionMatch::Prefix, ActionReader::WholeString, &DialogManagerBase::openMarket},
    {"buyAnimal:showMarket:", ActionMatch::Prefix, ActionReader::WholeString, &DialogManagerBase::openMarket},
    {"buyUpgrade:showMarket:", ActionMatch::Prefix, ActionReader::WholeString, &DialogManagerBase::openMarket},
    {"addSoulmate:showMarket:", ActionMatch::Prefix, ActionReader::WholeString, &DialogManagerBase::openMarket},
    {"addBaby:showMarket:", ActionMatch::Prefix, ActionReader::WholeString, &DialogManagerBase::openMarket},
    {"setPlowMode", ActionMatch::Prefix, ActionReader::None,
     [](DialogManagerBase& self, const ActionArguments&) {
         self.returnHomeIfForeign();
         jumpToPage("GameViewController");
         return sendAnswered(namedScreen("GameViewController"), "setPlowMode");
     }},
    {"visitNeighbor", ActionMatch::Prefix, ActionReader::None,
     [](DialogManagerBase& self, const ActionArguments&) {
         self.socialJump("neighborList");
         return true;
     }},
    {"visitCommunity", ActionMatch::Prefix, ActionReader::None,
     [](DialogManagerBase& self, const ActionArguments&) {
         self.socialJump("karmaBoard");
         return true;
     }},
    {"sendGift:", ActionMatch::Prefix, ActionReader::Number, &DialogManagerBase::giveGift},
    {"requestItem:", ActionMatch::Prefix, ActionReader::Number, &DialogManagerBase::requestItem},
    {"spendCash:", ActionMatch::Prefix, ActionReader::Pieces,
     [](DialogManagerBase&, const ActionArguments& task) {
         const std::vector<String>& p = task.pieces;
         if (p.size() >= 3) QuestServices::instance().spendCash(p[0].intValue(), p[1].intValue(), p[2].intValue());
         return true;
     }},
    {"showExpansionDialog", ActionMatch::Prefix, ActionReader::None,
     [](DialogManagerBase& self, const ActionArguments&) {
         self.returnHomeIfForeign();
         jumpToPage("GameViewController");
         self.completeOrExpandOnBoardExpansions();
         return true;
     }},
    {"highLightItem:", ActionMatch::Prefix, ActionReader::List,
     [](DialogManagerBase& self, const ActionArguments& itemIds) {
         std::vector<int32_t> ids;
         for (const String& piece : itemIds.pieces)
             if (const int32_t id = piece.intValue(); id >= 1) ids.push_back(id);
         bool found = false;
         for (int32_t id : ids)
             if ((found = self.highLightItemOnBoard(id))) break;
         if (!found)
             for (int32_t id : ids)
                 if (self.highLightItemOffBoard(id, true)) break;
         return true;
     }},
    {"highLightUpgradedItem:", ActionMatch::Prefix, ActionReader::Number,
     [](DialogManagerBase& self, const ActionArguments& itemId) {
         if (itemId.number >= 1) self.highLightUpgradedItem(itemId.number);
         return true;
     }},
    {"highLightUnderConstructionItem:", ActionMatch::Prefix, ActionReader::Number,
     [](DialogManagerBase& self, const ActionArguments& itemId) {
         if (itemId.number >= 1) self.highLightUnderConstructionItem(itemId.number);
         return true;
     }},
    {"highLightExpansion:", ActionMatch::Prefix, ActionReader::Number,
     [](DialogManagerBase& self, const ActionArguments& expansionId) {
         jumpToPage("GameViewController", 4);
         self.highLightExpansion(expansionId.number);
         return true;
     }},
    {"spendItem:", ActionMatch::Prefix, ActionReader::Pieces,
     [](DialogManagerBase&, const ActionArguments& task) {
         const std::vector<String>& p = task.pieces;
         if (p.size() >= 3) QuestServices::instance().spendItem(ItemBase::loadById(p[0].intValue()), p[1].intValue(), p[2].intValue());
         return true;
     }},
    {"navigateToValuePack:", ActionMatch::Prefix, ActionReader::Number,
     [](DialogManagerBase&, const ActionArguments& itemId) {
         return sendAnswered(namedScreen("GameViewController"), "showValuePackView:", {Value(itemId.number)});
     }},
    {"checkPushNotificationSetting", ActionMatch::Whole, ActionReader::None, &DialogManagerBase::checkPushNotificationSetting},
    {"cancelQuitDialog", ActionMatch::Whole, ActionReader::None, [](DialogManagerBase&, const ActionArguments&) { return true; }},
    {"confirmQuitDialog", ActionMatch::Whole, ActionReader::None, [](DialogManagerBase&, const ActionArguments&) { return true; }},
    {"showWorldEvent", ActionMatch::Prefix, ActionReader::None,
     [](DialogManagerBase&, const ActionArguments&) { return askService("WorldEventProtocol", "handleShowWorldEventAction").boolValue(); }},
    // "showStageEvent:" names the source; the bare word (or any other ending) means the HUD.
    {"showStageEvent", ActionMatch::Prefix, ActionReader::Text,
     [](DialogManagerBase& self, const ActionArguments& source) {
         const bool named = source.action.hasPrefix("showStageEvent:");
         self.setTrackingSource(named ? source.text.substring(1) : String("hud"));
         return askService("StageEventProtocol", "handleShowStageEventAction").boolValue();
     }},
    {"activateStageEvent", ActionMatch::Prefix, ActionReader::None,
     [](DialogManagerBase&, const ActionArguments&) {
         return askService("StageEventProtocol", "handleActivateStageEventAction").boolValue();
     }},
    {"donateFood:", ActionMatch::Prefix, ActionReader::Number,
     [](DialogManagerBase& self, const ActionArguments& amount) {
         self.donateFood(amount.number);
         return true;
     }},
};

bool DialogManagerBase::handleAction(const String& action) {
    if (offerToDelegate(action)) return true;
    for (const ActionEntry& entry : kActions) {
        const std::string_view text = entry.text;
        if (entry.match == ActionMatch::Whole ? action != text : !action.hasPrefix(text)) continue;
        ActionArguments arguments;
        arguments.action = action;
        const String rest = action.substring(entry.match == ActionMatch::Whole ? action.size() : text.size());
        switch (entry.reads) {
        case ActionReader::None: break;
        case ActionReader::Number: arguments.number = rest.intValue(); break;
        case ActionReader::Text: arguments.text = rest; break;
        case ActionReader::Pieces: arguments.pieces = splitAction(rest, ':'); break;
        case ActionReader::List: arguments.pieces = splitAction(rest, ','); break;
        case ActionReader::WholeString: arguments.text = action; break;
        }
        return entry.effect(*this, arguments);
    }
    return false;
}

bool DialogManagerBase::offerToDelegate(const String& action) const {
    return sendIfAnswered(delegate(), "handleAction:", {Value(action)}).boolValue();
}

void DialogManagerBase::returnHomeIfForeign() const {
    if (actionsContext().isCurrentBoardForeign()) sendIfAnswered(namedScreen("GameViewController"), "gotoMyFarm");
}

void DialogManagerBase::buyItem(int32_t itemId) {
    returnHomeIfForeign();
    Ref<Object> buyer = buyItemDelegate();
    sendIfAnswered(buyer ? buyer : namedScreen("MarketViewController"), "buyItemDirect:", {Value(itemId)});
}
