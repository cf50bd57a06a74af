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
#include "vannic/framework/UIToolkit/DialogServices.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

namespace {
GameContextBase& actionsContext() { return GameContextBase::instance(); }

Ref<Object> namedScreen(const char* name) { return CallCenter::getInstanceOfViewController(name); }

// Sent by selector; a screen the program lacks, or one without the operation, does nothing.
Value sendIfAnswered(const Ref<Object>& target, const char* selector, std::initializer_list<Value> args = {}) {
    return target && respondsToSelector(target.get(), selector) ? performSelector(target.get(), selector, args) : Value();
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
    return CallCenter::instance().viewControllerClasses().count(name.str()) > 0 ||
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

using ActionEffect = bool (*)(DialogManagerBase& self, const String& action, const String& rest);
}  // namespace

struct DialogManagerBase::ActionEntry {
    const char* text;
    bool whole;  // the whole string, else a prefix
    ActionEffect effect;
};

// ---- effects of more than a line ----

bool DialogManagerBase::navigateToViewController(DialogManagerBase& self, const String&, const String& page) {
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

bool DialogManagerBase::openMarket(DialogManagerBase& self, const String&, const String& action) {
    if (!actionsContext().isCurrentBoardHome()) sendIfAnswered(namedScreen("GameViewController"), "gotoMyFarm");
    std::string_view rest = action.view();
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
        sendIfAnswered(game, "goToMarketWithCategory:subcategory:itemRewardType:", {Value(category), Value(subcategory), Value(rewardType)});
    else
        sendIfAnswered(game, "goToMarketWithCategory:subcategory:itemId:", {Value(category), Value(subcategory), Value(itemId)});
    return true;
}

void DialogManagerBase::socialJump(const String& section) const {
    SocialServices& social = SocialServices::instance();
    sendIfAnswered(social.socialViewController(), "setOnBackPageName:", {Value(currentPageName())});
    Ref<Dictionary> arguments = Dictionary::mutableDictionary();
    arguments->setObject(Value(11u), Value("socialManagerJumpToSocialVCAnimationArg"));
    arguments->setObject(Value(section), Value("socialManagerJumpToSocialVCSectionArg"));
    social.jumpToSocialViewController(arguments);
}

bool DialogManagerBase::giveGift(DialogManagerBase& self, const String&, const String& rest) {
    if (hasNoGroupMembers()) self.socialJump("inviteFriend");
    const int32_t itemId = rest.intValue();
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

bool DialogManagerBase::requestItem(DialogManagerBase& self, const String&, const String& rest) {
    if (hasNoGroupMembers()) self.socialJump("inviteFriend");
    Ref<Object> request = namedScreen("PartRequestViewController");
    sendIfAnswered(request, "setUpWithItemId:onClosePageName:onCloseAnimation:disableBackButton:",
         {Value(rest.intValue()), Value("GameViewController"), Value(4), Value(true)});
    jumpToPage("PartRequestViewController", 3);
    if (actionsContext().appConstantForKey("partRequestRecipientPreSelect").boolValue()) sendIfAnswered(request, "selectAll");
    return true;
}

bool DialogManagerBase::checkPushNotificationSetting(DialogManagerBase& self, const String&, const String&) {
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
    {"navigateToViewController:", false, &DialogManagerBase::navigateToViewController},
    {"navigateToFacebookConnect", false,
     [](DialogManagerBase&, const String&, const String&) {
         SocialServices::instance().loginIfNeededWithErrorDialog();
         return true;
     }},
    {"TavrelApi:buyItem:", false,
     [](DialogManagerBase& self, const String&, const String& rest) {
         self.returnHomeIfForeign();
         if (const int32_t id = rest.intValue()) self.buyItem(id);
         return true;
     }},
    {"TavrelApi:buyPack:", false,
     [](DialogManagerBase&, const String&, const String& rest) {
         const int32_t id = rest.intValue();
         if (id != 0 && ItemBase::loadById(id)) StoreServices::instance().buyPack(id);
         return true;
     }},
    {"TavrelApi:buyCrate:", false,
     [](DialogManagerBase& self, const String&, const String& rest) {
         if (const int32_t id = rest.intValue()) self.buyItem(id);
         return true;
     }},
    {"showOffers", false,
     [](DialogManagerBase&, const String&, const String&) {
         if (StoreServices::instance().storeProductCount() > 0) {
             ViewUtilOverlays::dismissAllNonSliderDialogs();
             ViewUtilOverlays::dismissAllSliderDialogs();
             sendIfAnswered(namedScreen("MarketViewController"), "goToFPStore");
         }
         return true;
     }},
    {"goToUrl:", false,
     [](DialogManagerBase&, const String&, const String& url) {
         // Server text must not reach other schemes (files, application links).
         if (isWebUrl(url)) Application::sharedApplication().openURL(url);
         else LOG_DIAG("DialogManager: not opening %@, only web addresses are", url);
         return true;
     }},
    {"goToAppleAppId:", false,
     [](DialogManagerBase&, const String&, const String& rest) {
         const std::vector<String> pieces = splitAction(rest, ',');
         PromotionServices::instance().goToAppleAppId(pieces[0].intValue(), pieces.size() > 1 ? pieces[1] : String(),
                                                      pieces.size() > 2 ? pieces[2] : String());
         return true;
     }},
    {"TavrelApi:buyCash:", false,
     [](DialogManagerBase&, const String&, const String& rest) {
         sendIfAnswered(namedScreen("MarketViewController"), "buyCash:", {Value(rest.intValue())});
         return true;
     }},
    {"navigateToMainMenuController", false,
     [](DialogManagerBase&, const String&, const String&) {
         jumpToPage("MainMenuController", 6);
         return true;
     }},
    {"buyAllParts:", false,
     [](DialogManagerBase&, const String& action, const String&) {
         const std::vector<String> pieces = splitAction(action, ':');
         if (pieces.size() >= 2 && ItemBase::loadById(pieces[1].intValue()))
             sendIfAnswered(namedScreen("ConstructableViewController"), "buyAllParts:", {Value()});
         return true;
     }},
    // The market entries read the whole string: their leading words matter.
    {"showMarket:", false, [](DialogManagerBase& self, const String& action, const String&) { return openMarket(self, action, action); }},
    {"buyAnimal:showMarket:", false, [](DialogManagerBase& self, const String& action, const String&) { return openMarket(self, action, action); }},
    {"buyUpgrade:showMarket:", false, [](DialogManagerBase& self, const String& action, const String&) { return openMarket(self, action, action); }},
    {"addSoulmate:showMarket:", false, [](DialogManagerBase& self, const String& action, const String&) { return openMarket(self, action, action); }},
    {"addBaby:showMarket:", false, [](DialogManagerBase& self, const String& action, const String&) { return openMarket(self, action, action); }},
    {"setPlowMode", false,
     [](DialogManagerBase& self, const String&, const String&) {
         self.returnHomeIfForeign();
         jumpToPage("GameViewController");
         sendIfAnswered(namedScreen("GameViewController"), "setPlowMode");
         return true;
     }},
    {"visitNeighbor", false,
     [](DialogManagerBase& self, const String&, const String&) {
         self.socialJump("neighborList");
         return true;
     }},
    {"visitCommunity", false,
     [](DialogManagerBase& self, const String&, const String&) {
         self.socialJump("karmaBoard");
         return true;
     }},
    {"sendGift:", false, &DialogManagerBase::giveGift},
    {"requestItem:", false, &DialogManagerBase::requestItem},
    {"spendCash:", false,
     [](DialogManagerBase&, const String&, const String& rest) {
         const std::vector<String> pieces = splitAction(rest, ':');
         if (pieces.size() >= 3) QuestServices::instance().spendCash(pieces[0].intValue(), pieces[1].intValue(), pieces[2].intValue());
         return true;
     }},
    {"showExpansionDialog", false,
     [](DialogManagerBase& self, const String&, const String&) {
         self.returnHomeIfForeign();
         jumpToPage("GameViewController");
         self.completeOrExpandOnBoardExpansions();
         return true;
     }},
    {"highLightItem:", false,
     [](DialogManagerBase& self, const String&, const String& rest) {
         std::vector<int32_t> ids;
         for (const String& piece : splitAction(rest, ','))
             if (const int32_t id = piece.intValue(); id >= 1) ids.push_back(id);
         bool found = false;
         for (int32_t id : ids)
             if ((found = self.highLightItemOnBoard(id))) break;
         if (!found)
             for (int32_t id : ids)
                 if (self.highLightItemOffBoard(id, true)) break;
         return true;
     }},
    {"highLightUpgradedItem:", false,
     [](DialogManagerBase& self, const String&, const String& rest) {
         if (const int32_t id = rest.intValue(); id >= 1) self.highLightUpgradedItem(id);
         return true;
     }},
    {"highLightUnderConstructionItem:", false,
     [](DialogManagerBase& self, const String&, const String& rest) {
         if (const int32_t id = rest.intValue(); id >= 1) self.highLightUnderConstructionItem(id);
         return true;
     }},
    {"highLightExpansion:", false,
     [](DialogManagerBase& self, const String&, const String& rest) {
         jumpToPage("GameViewController", 4);
         self.highLightExpansion(rest.intValue());
         return true;
     }},
    {"spendItem:", false,
     [](DialogManagerBase&, const String&, const String& rest) {
         const std::vector<String> pieces = splitAction(rest, ':');
         if (pieces.size() >= 3)
             QuestServices::instance().spendItem(ItemBase::loadById(pieces[0].intValue()), pieces[1].intValue(), pieces[2].intValue());
         return true;
     }},
    {"navigateToValuePack:", false,
     [](DialogManagerBase&, const String&, const String& rest) {
         sendIfAnswered(namedScreen("GameViewController"), "showValuePackView:", {Value(rest.intValue())});
         return true;
     }},
    {"checkPushNotificationSetting", true, &DialogManagerBase::checkPushNotificationSetting},
    {"cancelQuitDialog", true, [](DialogManagerBase&, const String&, const String&) { return true; }},
    {"confirmQuitDialog", true, [](DialogManagerBase&, const String&, const String&) { return true; }},
    {"showWorldEvent", false,
     [](DialogManagerBase&, const String&, const String&) { return askService("WorldEventProtocol", "handleShowWorldEventAction").boolValue(); }},
    {"showStageEvent", false,
     [](DialogManagerBase& self, const String& action, const String&) {
         static constexpr std::string_view kWithSource = "showStageEvent:";
         self.setTrackingSource(action.hasPrefix(kWithSource) ? action.substring(kWithSource.size()) : String("hud"));
         return askService("StageEventProtocol", "handleShowStageEventAction").boolValue();
     }},
    {"activateStageEvent", false,
     [](DialogManagerBase&, const String&, const String&) {
         return askService("StageEventProtocol", "handleActivateStageEventAction").boolValue();
     }},
    {"donateFood:", false,
     [](DialogManagerBase& self, const String&, const String& rest) {
         self.donateFood(rest.intValue());
         return true;
     }},
};

bool DialogManagerBase::handleAction(const String& action) {
    if (offerToDelegate(action)) return true;
    for (const ActionEntry& entry : kActions) {
        const std::string_view text = entry.text;
        if (entry.whole ? action == text : action.hasPrefix(text))
            return entry.effect(*this, action, action.substring(entry.whole ? action.size() : text.size()));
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
