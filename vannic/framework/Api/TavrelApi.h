#pragma once
// The game's API client: one operation per server call (ApiCallTable.h), the log-in
// request, the recorded change events carried with every blocking call, the rule that
// decides when carried events count as delivered, and the game's steps around applying
// game data. One shared instance (TavrelApi::instance()).
//
// Change events: recorded ones wait in the game context's `changeEvents`; a blocking
// call takes them, together with any sent earlier and not yet acknowledged, into
// `pendingChangeEvents` and carries all of them as "piggyBackedInfo". They are
// acknowledged (removed) once the server has answered that call with a well-formed
// answer, whatever the answer says; otherwise they travel again with the next call.

#include "base/PAL/ModelObject.h"
#include "base/platform/foundation/Singleton.h"
#include "vannic/framework/Api/TavrelApiBase.h"

class TavrelApi : public TavrelApiBase {
    DECLARE_CLASS(TavrelApi, TavrelApiBase)
    DECLARE_SINGLETON(TavrelApi)
public:
    TavrelApi() = default;

    // Replaces the shared client (the replay tools install their own).
    static void setTavrelApi(const Ref<TavrelApi>& api);
    static Ref<TavrelApiRequestDelegateWithTargetSelector> delegateWithTarget(const Ref<Object>& target, const String& selector) {
        return TavrelApiRequestDelegateWithTargetSelector::delegateWithTarget(target, selector);
    }

    String responseFormat() const override;
    String versionedSystemDataResponseFormat() const override { return "patch2"; }
    String getApiContext() const override;
    bool isNonBlockingCall(const String& method) const override;
    bool isPostOnlyCall(const String& method) const override;
    void addPiggyBackedParameters(ApiCall& call) override;
    void executeApiCall(const Ref<ApiCall>& call) override;
    void connectionGetResponse(HTTPConnection* connection, HTTPResponse* response) override;
    void updateGameData(const Ref<Dictionary>& gameData) override;

    // ---- the calls ----
    // "login"; the referral text is "refId" pieces and "name=value" pairs separated by ",".
    void loginWithDelegate(const Ref<TavrelApiRequestDelegate>& delegate, const String& refId, const String& profileId);
    void loginWithDelegate(const Ref<TavrelApiRequestDelegate>& delegate, const String& refId) {
        loginWithDelegate(delegate, refId, String());
    }
    void loginWithDelegate(const Ref<TavrelApiRequestDelegate>& delegate) { loginWithDelegate(delegate, String(), String()); }

    TAVREL_API_CALLS(API_DECLARE_CALL)
    using TavrelApiBase::setAccountName;

    void buyItem(int64_t itemId, const Ref<TavrelApiRequestDelegate>& delegate) { buyItem(itemId, 1, delegate); }
    void buyCashAmount(int32_t cash, int32_t favor, const Ref<TavrelApiRequestDelegate>& delegate) {
        buyCashAmount(cash, favor, 0, delegate);
    }
    void buySpellstoneAmount(int32_t amount, int32_t favor, const Ref<TavrelApiRequestDelegate>& delegate) {
        buySpellstoneAmount(amount, favor, 0, delegate);
    }
    void buyShadowstoneAmount(int32_t amount, int32_t favor, const Ref<TavrelApiRequestDelegate>& delegate) {
        buyShadowstoneAmount(amount, favor, 0, delegate);
    }
    void fight(const String& profileId, const Ref<TavrelApiRequestDelegate>& delegate) { fight(profileId, "-1", delegate); }
    // "x", "z" and "itemId" read from the cell's dictionary.
    void rob(const String& profileId, const Ref<Dictionary>& cellInfo, const Ref<TavrelApiRequestDelegate>& delegate);

protected:
    void answerArrived(ApiCall& call, bool answered) override;
};

// The daily-bonus facts of a log-in (the game data's "loginInfo").
#define LOGIN_INFO_FIELDS(F)                           \
    F(int64_t, baseBonusCash, setBaseBonusCash)        \
    F(int64_t, bonusCash, setBonusCash)                \
    F(int32_t, dailyBonusCount, setDailyBonusCount)    \
    F(bool, suggestsFertilizeAll, setSuggestsFertilizeAll)

class LoginInfo : public ModelObject {
    DECLARE_MODEL(LoginInfo, ModelObject, LOGIN_INFO_FIELDS)
};

// Settings changes that the server replays as change events.
class ClientApi : public Object {
    DECLARE_CLASS(ClientApi, Object)
    DECLARE_SINGLETON(ClientApi)
public:
    ClientApi() = default;
    // Records the setting and sets the player record's field of that name.
    void setUserInfoBool(bool value, const String& setting);
    void setTutorialState(int32_t state);
};
