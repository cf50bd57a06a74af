#include "vannic/framework/Api/TavrelApi.h"

#include <unordered_set>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/Device.h"
#include "base/PAL/JsonParser.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/PAL/StringUtilPal.h"
#include "base/PAL/ViewUtil.h"
#include "base/platform/app/Pasteboard.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Api/ApiServices.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/GameContextBase.h"

DEFINE_CLASS(TavrelApi)
DEFINE_CLASS(LoginInfo)
DEFINE_CLASS(ClientApi)

namespace api_detail {
String jsonText(const Value& value) {
    if (value.isNil()) return "";
    String text = JsonParser::writeObjectToString(value);
    return text.isNil() ? String("") : text;
}

String percentEscape(const String& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // Letters, digits, and the marks and reserved characters a URL may hold as they are.
    static constexpr std::string_view kKept = "-_.!~*'();/?:@&=+$,#";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text.view()) {
        const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (alnum || kKept.find(static_cast<char>(c)) != std::string_view::npos) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return String(out);
}

// The token crosses no network in the clear.
String facebookAccessToken() { return TavrelApiBase::isTransportEncrypted() ? ApiServices::instance().facebookAccessToken() : String(); }
bool isFacebookConnected() { return ApiServices::instance().isFacebookConnected(); }

String playerFacebookId() {
    Ref<UserInfoBase> player = GameContextBase::instance().userInfo();
    return player ? player->facebookId() : String();
}
}  // namespace api_detail

namespace {
bool isBlockingMethodExempt(const String& method) { return method == "applyChanges" || method == "resetUser"; }

// Keeps the events recorded after the player record's change-event version (and those
// of version 0, which are never numbered).
void dropCoveredEvents(Array* events, int32_t changeEventVersion) {
    if (!events) return;
    for (size_t i = events->count(); i-- > 0;) {
        auto* event = (*events)[i].ptr<ChangeEvent>();
        if (event && event->version != 0 && event->version <= changeEventVersion) events->removeObjectAtIndex(i);
    }
}
}  // namespace

void TavrelApi::setTavrelApi(const Ref<TavrelApi>& api) { SingletonSlot<TavrelApi>::install(api); }

String TavrelApi::responseFormat() const {
    return ConfigManager::instance().C_PLIST_API() ? String("plist") : TavrelApiBase::responseFormat();
}

String TavrelApi::getApiContext() const { return ApiServices::instance().currentScreenApiContext(); }

bool TavrelApi::isNonBlockingCall(const String& method) const {
    static const std::unordered_set<std::string_view> names = {TAVREL_API_CALLS(API_NONBLOCKING_METHOD)};
    return names.count(method.view()) != 0 || TavrelApiBase::isNonBlockingCall(method);
}

bool TavrelApi::isPostOnlyCall(const String& method) const {
    static const std::unordered_set<std::string_view> names = {TAVREL_API_CALLS(API_POST_METHOD)};
    return names.count(method.view()) != 0 || TavrelApiBase::isPostOnlyCall(method);
}

void TavrelApi::addPiggyBackedParameters(ApiCall& call) {
    if (isNonBlockingCall(call.method())) return;
    GameContextBase& context = GameContextBase::instance();
    Ref<Array> queued = context.changeEvents();
    Ref<Array> pending = context.pendingChangeEvents();
    // Events a failed call carried go again even when nothing new was recorded.
    if ((!queued || queued->isEmpty()) && (!pending || pending->isEmpty())) return;
    context.populatePendingChangeEvents();
    context.removeAllChangeEvents();
    pending = context.pendingChangeEvents();
    if (!pending || pending->isEmpty()) return;
    const String records = ChangeEvent::apiCsvOfEvents(pending.get());
    if (ConfigManager::instance().C_API_LOGGING()) {
        for (const Value& event : *pending)
            if (auto* e = event.ptr<ChangeEvent>()) LOG_DIAG("TavrelApi: %@ carries %@", call.method(), withoutSocialTokens(e->apiCsv()));
    }
    call.setCarriedChangeEvents(pending->copy());
    Ref<Dictionary> info = Dictionary::with({{Value("changeEvents"), Value(records)}});
    call.parameters()->setObject(Value(api_detail::percentEscape(api_detail::jsonText(Value(info)))), "piggyBackedInfo");
}

void TavrelApi::executeApiCall(const Ref<ApiCall>& call) {
    if (!call) return;
    setLastCalledMethod(call->method());
    if (isBlockingCall(call->method()) && !isBlockingMethodExempt(call->method()))
        ApiServices::instance().flushPendingStateChanges();
    TavrelApiBase::executeApiCall(call);
}

void TavrelApi::connectionGetResponse(HTTPConnection* connection, HTTPResponse* response) {
    Ref<HTTPConnection> keep(connection);
    Ref<ApiCall> call = response && response->request() ? response->request()->getReservedData("ApiCall").as<ApiCall>() : nullptr;
    if (call && response->hasError()) {
        const String method = call->method();
        if (method == "applyChanges") {
            setIsBusy(false);
            if (!ApiServices::instance().shouldShowConnectionErrorOnApplyChanges()) {
                LOG_DIAG("TavrelApi: applyChanges failed (error %d); its change events go with the next call", response->errorCode());
                releaseConnection(connection);
                return;
            }
        } else if (isNonBlockingCall(method)) {
            LOG_DIAG("TavrelApi: %@ failed (error %d)", method, response->errorCode());
            releaseConnection(connection);
            return;
        }
    }
    ApiServices::instance().resetConnectionErrorCount();
    TavrelApiBase::connectionGetResponse(connection, response);
}

void TavrelApi::answerArrived(ApiCall& call, bool answered) {
    Ref<Array> carried = call.carriedChangeEvents();
    if (!answered || !carried || carried->isEmpty()) return;
    Ref<Array> pending = GameContextBase::instance().pendingChangeEvents();
    if (!pending) return;
    bool removed = false;
    for (const Value& event : *carried) {
        for (size_t i = 0; i < pending->count(); ++i) {
            if ((*pending)[i].object() == event.object()) {
                pending->removeObjectAtIndex(i);
                removed = true;
                break;
            }
        }
    }
    if (removed) GameContextBase::instance().changeEventsChanged(false);
}

void TavrelApi::updateGameData(const Ref<Dictionary>& gameData) {
    GameContextBase& context = GameContextBase::instance();
    ApiServices& services = ApiServices::instance();
    const bool hadPlayer = static_cast<bool>(context.userInfo());
    if (hadPlayer) services.preUpdateGameData(gameData);
    TavrelApiBase::updateGameData(gameData);
    if (gameData->containsKey("board")) {
        context.setChangeEvents(Array::mutableArray());
    } else if (gameData->containsKey("userInfo")) {
        if (Ref<UserInfoBase> player = context.userInfo()) {
            player->setDisplayExperience(player->experience());
            player->setDisplayCash(player->cash());
            player->setDisplayFavor(player->favorAmount());
            player->setDisplayEnergy(player->energy());
            // The server holds every event up to its version: neither list sends them again.
            dropCoveredEvents(context.changeEvents().get(), player->changeEventVersion());
            dropCoveredEvents(context.pendingChangeEvents().get(), player->changeEventVersion());
        }
    } else if (gameData->containsKey("items")) {
        services.clearCachedItemsOfBoard();
    }
    if (gameData->containsKey("board") || gameData->containsKey("userInfo")) context.changeEventsChanged(false);
    if (!hadPlayer) services.preUpdateGameData(gameData);
    services.postUpdateGameData(gameData);
}

// ---------------------------------------------------------------- calls

#define API_CLASS TavrelApi
TAVREL_API_CALLS(API_DEFINE_CALL)
#undef API_CLASS

void TavrelApi::rob(const String& profileId, const Ref<Dictionary>& cellInfo, const Ref<TavrelApiRequestDelegate>& delegate) {
    rob(profileId, cellInfo ? cellInfo->intForKey("x") : 0, cellInfo ? cellInfo->intForKey("z") : 0,
        cellInfo ? cellInfo->intForKey("itemId") : 0, delegate);
}

void TavrelApi::loginWithDelegate(const Ref<TavrelApiRequestDelegate>& delegate, const String& refId, const String& profileId) {
    ConfigManager& config = ConfigManager::instance();
    Dictionary& p = *parameters();
    p.setInt(config.C_POINTS(), "points");
    setNSString(p, Device::model(), "model");
    setNSString(p, Device::systemName(), "osName");
    setNSString(p, Device::systemVersion(), "osVersion");
    setNSString(p, config.C_CLIENT_VERSION(), "clientVersion");
    setNSString(p, ScreenMetrics::platform(), "hw");
    setNSString(p, Device::localeIdentifier(), "loc");
    setNSString(p, Device::language(), "lang");
    p.setInt(config.C_PREMIUM() ? 1 : 0, "premium");
    if (String m = Device::secondaryIdentifier(); !m.isNil()) setNSString(p, m, "m");
    setNSString(p, ApiServices::instance().deviceUuid(), "uuid");

    if (String vendor = idfv(); !vendor.isEmpty()) setNSString(p, vendor, "idfv");
    if (Ref<Dictionary> ads = advertisingIdentifiers()) {
        if (String idfa = ads->stringForKey("idfa"); !idfa.isEmpty()) setNSString(p, idfa, "idfa");
        p.setInt(ads->boolForKey("trackingEnabled") ? 1 : 0, "tefa");
    }

    if (!refId.isEmpty()) {
        std::string_view rest = refId.view();
        while (true) {
            const size_t comma = rest.find(',');
            const std::string_view piece = rest.substr(0, comma);
            const size_t equals = piece.find('=');
            if (equals != std::string_view::npos && piece.find('=', equals + 1) == std::string_view::npos) {
                if (trimWhitespace(piece.substr(0, equals)) == "bv")
                    p.setInt(String(trimWhitespace(piece.substr(equals + 1))).intValue(), "bv");
            } else {
                setNSString(p, String(trimWhitespace(piece.substr(0, equals))), "refId");
            }
            if (comma == std::string_view::npos) break;
            rest.remove_prefix(comma + 1);
        }
    }
    // Opened, never created: the attribution belongs to the social client's own application.
    Ref<Pasteboard> attribution = Pasteboard::pasteboardWithName("fb_app_attribution", false);
    setNSString(p, attribution ? attribution->string() : String(), "fbAttributionId");
    if (!profileId.isEmpty()) setNSString(p, profileId, "profileId");

    RootGameContext& context = RootGameContext::instance();
    const String version = context.systemDataVersion();
    setNSString(p, version.isEmpty() ? String("0") : version, "systemDataVersion");
    setNSString(p, context.systemDataPatchId(), "systemDataPatchId");
    asyncCallMethod("login", delegate);
}

// ---------------------------------------------------------------- ClientApi

void ClientApi::setUserInfoBool(bool value, const String& setting) {
    GameContextBase& context = GameContextBase::instance();
    Ref<UserInfoChangeEvent> event = make<UserInfoChangeEvent>();
    event->time = context.now();
    event->setting = setting;
    event->value = value ? "1" : "0";
    context.addChangeEvent(*event);
    if (Ref<UserInfoBase> player = context.userInfo()) setValueForKey(*player, Value(value), setting.view());
}

void ClientApi::setTutorialState(int32_t state) {
    GameContextBase& context = GameContextBase::instance();
    Ref<UserInfoBase> player = context.userInfo();
    if (player && player->tutorialState() == state) return;
    Ref<UserInfoChangeEvent> event = make<UserInfoChangeEvent>();
    event->time = context.now();
    event->setting = "tutorialState";
    event->value = String::valueOf(state);
    context.addChangeEvent(*event);
    if (player) player->setTutorialState(state);
    performSelector(ClassFactory::instance().objectWithName("TutorialHelper").get(), "updateTutorialUI");
}
