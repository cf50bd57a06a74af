#pragma once
// Where server data turns into dialogs and where the buttons of data-driven dialogs take
// effect: a registry of dialog classes by name, the dialogs of the "appResources" keys and
// of call results, the insufficient-cash offer, and the action strings that server-defined
// buttons, notices and quest rows carry (matched character for character).
//
// Dialog classes are found by their registered name and built by their class operations
// ("viewWithDictionary:", "viewWithDictionary:favorNeeded:"); screens are reached through
// CallCenter by name and sent operations by selector, so a screen or dialog class the
// program lacks makes its step do nothing. The board and the game controller stand above
// this library: the game's DialogManager answers the operations under "board and game
// controller" below. Main thread only.

#include <cstdint>
#include <string>
#include <unordered_map>

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Singleton.h"

class UIView;

class DialogManagerBase : public Object {
    DECLARE_CLASS(DialogManagerBase, Object)
    DECLARE_SINGLETON(DialogManagerBase)
public:
    // The toolkit's own message and confirm dialogs are registered from the start.
    DialogManagerBase();

    // ---- the registry ----
    // Kept under the class's name, or the dialog type given; a later class under the same
    // name replaces it.
    void registerClass(const ClassInfo& cls);
    void registerClass(const ClassInfo& cls, const String& dialogType);
    const ClassInfo* classForKey(const String& name) const;
    // A new dialog of the class "dialogType" names; nil when none is registered under it or
    // the class is not built from a dictionary.
    Ref<UIView> viewWithDictionary(const Ref<Dictionary>& dictionary) const;

    // ---- delegates, not retained ----
    // Offered every action string first ("handleAction:"); a YES ends it.
    Ref<Object> delegate() const { return delegate_.lock(); }
    void setDelegate(Object* delegate) { delegate_ = WeakRef<Object>(delegate); }
    // Receives "buyItemDirect:"; without one the market screen does.
    Ref<Object> buyItemDelegate() const { return buyItemDelegate_.lock(); }
    void setBuyItemDelegate(Object* delegate) { buyItemDelegate_ = WeakRef<Object>(delegate); }

    // ---- actions ----
    // YES when the string was handled; a string nothing matches answers NO.
    bool handleAction(const String& action);
    // Home first when a neighbour's board is on show; then the buy-item delegate or the
    // market screen buys the item.
    void buyItem(int32_t itemId);
    static bool matchesActionShowOffers(const String& action) { return action.hasPrefix("showOffers"); }

    // ---- dialogs ----
    bool showDialogWithResourceKey(const String& key) { return showDialogWithResourceKey(key, nullptr); }
    // YES when the dialog is on show; NO for a missing resource or a dialog that cannot be
    // built.
    bool showDialogWithResourceKey(const String& key, const Ref<Dictionary>& data);
    bool showInsufficientCashDialogWithCashNeeded(int64_t cashNeeded);
    void showInsufficientCashDialog(int32_t itemId) { showInsufficientCashDialog(itemId, 1); }
    void showInsufficientCashDialog(int32_t itemId, int64_t quantity);
    // The "dialogInsufficientCash" message with the offer for the coins needed; nil when
    // there is no such resource or nothing worth offering (no coins, or no package to buy).
    Ref<Dictionary> redeemDialogDictionaryForCashNeeded(int64_t cashNeeded) const;
    virtual bool showInsufficientFoodDialogWithFoodNeeded(int64_t foodNeeded) { return true; }
    bool showDialogIfNeededWithCallResult(const Ref<Dictionary>& result) { return showDialogIfNeededWithCallResult(result, nullptr); }
    // YES when the result describes a dialog; the dialog gets the delegate.
    bool showDialogIfNeededWithCallResult(const Ref<Dictionary>& result, Object* dialogDelegate);
    // Shows a dialog built by the caller as an overlay; NO (with a log line) when there is none.
    static bool showBuiltDialog(const Ref<UIView>& dialog, const String& what);

protected:
    // ---- board and game controller (the game's answers; none here) ----
    virtual bool boardCellWithItemHasMaxAnimals(int32_t itemId) const { return false; }
    virtual void completeOrExpandOnBoardExpansions() {}
    virtual void donateFood(int32_t amount) {}
    virtual bool highLightItemOnBoard(int32_t itemId) { return false; }
    virtual bool highLightItemOffBoard(int32_t itemId, bool showBaseItem) { return false; }
    virtual void highLightUpgradedItem(int32_t itemId) {}
    virtual void highLightUnderConstructionItem(int32_t itemId) {}
    virtual void highLightExpansion(int32_t expansionId) {}
    virtual bool isGameNotificationEnabled() const { return true; }
    virtual void checkPushNotificationSettings(bool force) {}
    // ---- logging and the platform ----
    // The source text of later framework tracking records.
    virtual void setTrackingSource(const String& source) {}
    // The category of the gacha records; none until the game names it.
    virtual String gachaTrackCategory() const { return {}; }
    // The remote-notification types the player allows; this platform has no push service.
    virtual uint32_t enabledRemoteNotificationTypes() const { return 0; }

private:
    struct ActionArguments;
    struct ActionEntry;
    static const ActionEntry kActions[];
    static bool navigateToViewController(DialogManagerBase& self, const ActionArguments& page);
    static bool openMarket(DialogManagerBase& self, const ActionArguments& action);
    static bool giveGift(DialogManagerBase& self, const ActionArguments& itemId);
    static bool requestItem(DialogManagerBase& self, const ActionArguments& itemId);
    static bool checkPushNotificationSetting(DialogManagerBase& self, const ActionArguments&);

    Ref<UIView> buildDialog(const char* className, const Ref<Dictionary>& dictionary) const;
    Ref<UIView> buildGoldDialog(const Ref<Dictionary>& dictionary, int32_t favorNeeded) const;
    bool offerToDelegate(const String& action) const;
    void returnHomeIfForeign() const;
    void socialJump(const String& section) const;

    std::unordered_map<std::string, const ClassInfo*> registeredClasses_;
    WeakRef<Object> delegate_;
    WeakRef<Object> buyItemDelegate_;
};
