#include "vannic/framework/Api/TavrelApiBase.h"

#include <algorithm>
#include <unordered_set>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/Device.h"
#include "base/PAL/JsonParser.h"
#include "base/PAL/StringUtilPal.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/foundation/OperationQueue.h"
#include "base/platform/foundation/RunLoop.h"
#include "vannic/framework/Api/ApiServices.h"
#include "vannic/framework/Api/Hmac.h"
#include "vannic/framework/Api/ServerAddress.h"
#include "vannic/framework/ChangeEvents/ChangeEventServices.h"
#include "vannic/framework/Shell/AppDelegateBase.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/RootGameContext.h"

DEFINE_CLASS(TavrelApiBase)

namespace {
// The JSON text of the parameters goes in the URL below this many characters.
constexpr size_t kMaxGetParameterLength = 100;
constexpr double kLevelEditorTimeout = 60;
constexpr int kRefusedPatchErrorCode = -1900;
constexpr const char* kEmptyMarker = "[empty]";

// The parameters that identify the device; they travel only inside the encrypted "q".
constexpr const char* kParametersToEncrypt[] = {"udid", "loc", "m", "uuid", "idfa", "idfv", "asid", "adid", "advertisingId"};

// A dictionary that can be changed in place: the one given when it is mutable, else a
// mutable copy stored in its place under the key of the owner.
Ref<Dictionary> mutableDictionaryIn(Dictionary& owner, const Value& key) {
    Ref<Dictionary> d = owner.objectForKey(key.stringValue().view()).as<Dictionary>();
    if (!d || d->isMutable()) return d;
    Ref<Dictionary> copy = d->mutableCopy();
    owner.setObject(Value(copy), key);
    return copy;
}

bool isEmptyMarker(const Value& v) { return v.isString() && v.string() == kEmptyMarker; }

void applyListPatch(Array& held, const Array& patch) {
    const size_t n = held.count();
    for (size_t i = 0; i < patch.count(); ++i) {
        const Value& item = patch[i];
        if (i < n && isEmptyMarker(item)) {
            while (held.count() > i) held.removeLastObject();
            return;
        }
        if (i < n) held.replaceObjectAtIndex(i, item);
        else held.addObject(item);
    }
}

void applyIndexPatch(Array& held, const Dictionary& patch) {
    const long n = static_cast<long>(held.count());
    long mark = -1;
    std::vector<std::pair<long, Value>> beyond;
    for (const auto& entry : patch) {
        const long index = entry.key.intValue();
        if (index < 0) {
            LOG_DIAG("TavrelApi: a list patch with the index \"%@\" is ignored", entry.key);
            continue;
        }
        if (index < n) {
            if (isEmptyMarker(entry.value)) {
                if (mark == -1 || mark >= index) mark = index;
            } else {
                held.replaceObjectAtIndex(static_cast<size_t>(index), entry.value);
            }
        } else {
            beyond.emplace_back(index, entry.value);
            if (mark < index) mark = index;
        }
    }
    if (mark >= 0 && mark < n) {
        while (static_cast<long>(held.count()) > mark) held.removeLastObject();
    } else if (mark >= n) {
        for (long i = n; i <= mark; ++i) {
            auto it = std::find_if(beyond.begin(), beyond.end(), [i](const auto& e) { return e.first == i; });
            if (it == beyond.end()) {
                LOG_DIAG("TavrelApi: a list patch leaves out the index %ld; the items after it are dropped", i);
                return;
            }
            held.addObject(it->second);
        }
    }
}
}  // namespace

TavrelApiBase::TavrelApiBase() = default;
TavrelApiBase::~TavrelApiBase() = default;

TavrelApiDelegate* TavrelApiBase::delegate() const {
    if (delegateIsObject_ && delegateObject_.expired()) return nullptr;
    return delegate_;
}

void TavrelApiBase::setDelegate(TavrelApiDelegate* delegate) {
    delegate_ = delegate;
    auto* object = dynamic_cast<Object*>(delegate);
    delegateObject_ = WeakRef<Object>(object);
    delegateIsObject_ = object != nullptr;
}

void TavrelApiBase::setIsOnline(bool online) {
    const bool wasOnline = isOnline_.exchange(online);
    if (online && !wasOnline && ConfigManager::instance().C_CASUAL_OFFLINE_MODE()) {
        RunLoop::main().perform([] { ApiServices::instance().resumeDownloads(); });
    }
}

int TavrelApiBase::apiCallProcessingBlockCounter() const {
    std::lock_guard<std::mutex> lock(processingMutex_);
    return apiCallProcessingBlockCounter_;
}

void TavrelApiBase::setRequestTimeouts(double asynchronous, double synchronous) {
    requestTimeout_ = asynchronous;
    synchronousRequestTimeout_ = synchronous;
}

// ---------------------------------------------------------------- issuing

void TavrelApiBase::issue(const String& method, const Ref<TavrelApiRequestDelegate>& delegate, bool synchronously) {
    Ref<ApiCall> call = ApiCall::apiCallWithMethod(method, parameters_, responseFormat(), delegate);
    call->setSynchronously(synchronously);
    // Emptied first, so nothing the execution does can see them again.
    parameters_->removeAllObjects();
    if (!synchronously && isBlockingCall(method) && isBusy_) {
        queue_->insertObject(Value(call), 0);
        return;
    }
    executeApiCall(call);
}

void TavrelApiBase::asyncCallMethod(const String& method, const Ref<TavrelApiRequestDelegate>& delegate) {
    issue(method, delegate, false);
}

void TavrelApiBase::syncCallMethod(const String& method, const Ref<TavrelApiRequestDelegate>& delegate) {
    issue(method, delegate, true);
}

bool TavrelApiBase::isNonBlockingCall(const String& method) const {
    static const std::unordered_set<std::string_view> names = {TAVREL_API_BASE_CALLS(API_NONBLOCKING_METHOD)};
    return names.count(method.view()) != 0;
}

bool TavrelApiBase::isPostOnlyCall(const String& method) const {
    // The social log-in is written by hand, not from the table; it carries the access token.
    static const std::unordered_set<std::string_view> names = {TAVREL_API_BASE_CALLS(API_POST_METHOD) "facebookLogin"};
    return names.count(method.view()) != 0;
}

bool TavrelApiBase::isTransportEncrypted() { return ServerAddress::isEncrypted(ServerAddress::baseUrl(ConfigManager::instance().C_BASE_HOST()).view()); }

std::vector<String> TavrelApiBase::socialTokens() {
    std::vector<String> tokens;
    for (const String& token : {ApiServices::instance().facebookAccessToken(), ChangeEventServices::instance().socialAccessToken()})
        if (!token.isEmpty()) tokens.push_back(token);
    return tokens;
}

String TavrelApiBase::withoutSocialTokens(const String& text) {
    String masked = text;
    for (const String& token : socialTokens()) masked = masked.stringByReplacingOccurrencesOfString(token.view(), "<token>");
    return masked;
}

void TavrelApiBase::executeApiCall(const Ref<ApiCall>& call) {
    if (!call) return;
    if (!call->synchronously() && isBlockingCall(call->method())) isBusy_ = true;
    call->setStartTime(AppDelegateBase::absoluteTimeGetCurrent());
    Ref<HTTPRequest> request = getHTTPRequestFromApiCall(*call);
    Ref<HTTPConnection> connection = HTTPConnection::connectionWithRequest(request.get(), this);
    connections_->addObject(Value(connection));
    if (call->synchronously()) {
        connection->sendSynchronously();
    } else {
        connection->setStartTime(AppDelegateBase::absoluteTimeGetCurrent());
        connection->sendAsynchronously();
    }
}

Ref<HTTPRequest> TavrelApiBase::getHTTPRequestFromApiCall(ApiCall& call) {
    ConfigManager& config = ConfigManager::instance();
    RootGameContext& context = RootGameContext::instance();
    String method = call.method();
    Ref<Dictionary> news = context.news();
    String lastReadTime = news ? news->stringForKey("lastReadTime") : String();
    Ref<Dictionary> session = context.session();
    String token = session ? session->stringForKey("token") : String();
    String apiContext = getApiContext();

    if (!call.parameters()) call.setParameters(Dictionary::mutableDictionary());
    addPiggyBackedParameters(call);
    encryptSensitiveParameters(*call.parameters());
    String json = JsonParser::writeObjectToString(Value(call.parameters()));

    if (method.isNil()) method = "";
    if (json.isNil()) json = "";
    if (apiContext.isNil()) apiContext = "";
    if (lastReadTime.isNil()) lastReadTime = "";
    const String tokenUsed = method == "login" || token.isEmpty() ? String("") : token;

    const String signature = config.C_USE_NEW_API_HASH() ? Hmac::calculateNewApiHash(tokenUsed, method, json, apiContext)
                                                         : Hmac::calculateApiHash(tokenUsed, method, json, apiContext);
    const bool blocking = isBlockingCall(method);
    String url = format("%@/api.php?cv=%@&method=%@&ctx=%@&nflrt=%@&st=%@&sh=%@&rf=%@&ct=%@&vsdrf=%@",
                        ServerAddress::baseUrl(config.C_BASE_HOST()),
                        config.C_CLIENT_VERSION().isNil() ? String("") : config.C_CLIENT_VERSION(), StringUtilPal::urlEncode(method),
                        StringUtilPal::urlEncode(apiContext), StringUtilPal::urlEncode(lastReadTime),
                        StringUtilPal::urlEncode(tokenUsed), StringUtilPal::urlEncode(signature), call.responseFormat(),
                        String(blocking ? "b" : ""), versionedSystemDataResponseFormat());

    Ref<HTTPRequest> request;
    // A social network's token never goes into an address, whichever part of the call carries it.
    bool carriesToken = false;
    for (const String& token : socialTokens()) carriesToken = carriesToken || json.contains(token.view());
    if (json.length() < kMaxGetParameterLength && !isPostOnlyCall(method) && !carriesToken) {
        request = HTTPRequest::requestForGetWithURL(url.stringByAppendingString(format("&p=%@", StringUtilPal::urlEncode(json)).view()));
    } else {
        request = HTTPRequest::requestForPostWithURL(url);
        request->setBodyForm(Dictionary::with({{Value("p"), Value(json)}}).get());
        request->setHeader("Content-Type", "application/x-www-form-urlencoded");
        request->setHeader("User-Agent", "Tavrel/iPhone");
    }
    double timeout = call.synchronously() ? synchronousRequestTimeout_ : requestTimeout_;
    if (config.C_LEVEL_EDITOR()) timeout = kLevelEditorTimeout;
    request->setTimeoutInterval(timeout);
    request->setMaxResponseBytes(maxAnswerBytes_);
    request->setReservedData("ApiCall", Value(&call));
    // A scripted player's game time runs apart from the wall clock: a local server that
    // reads it agrees with the client on what is ripe and what is late.
    if (const Ref<Clock> clock = Clock::current(); dynamic_cast<const GameClock*>(clock.get()))
        request->setHeader("X-Game-Time", format("%.3f", clock->serverNow()));
    return request;
}

// ---------------------------------------------------------------- identifiers

String TavrelApiBase::makeQ(Dictionary& parameters) {
    std::string text;
    for (const char* key : kParametersToEncrypt) {
        const Value value = parameters.objectForKey(key);
        if (!value.isString() || value.string().isEmpty()) continue;
        text += text.empty() ? "" : "&";
        text += key;
        text += '=';
        text += value.string().view();
        parameters.removeObjectForKey(key);
    }
    if (text.empty()) return String();
    String encrypted = StringUtilPal::encrypt(String(text));
    if (encrypted.isNil()) LOG_DIAG("TavrelApi: the device identifiers could not be encrypted and are not sent");
    return encrypted;
}

void TavrelApiBase::encryptSensitiveParameters(Dictionary& parameters) {
    String q = makeQ(parameters);
    if (!q.isNil()) parameters.setObject(Value(q), "q");
}

// No identifier for the vendor on this platform.
String TavrelApiBase::idfv() const { return ""; }

// No advertising identifier on this platform.
Ref<Dictionary> TavrelApiBase::advertisingIdentifiers() const { return nullptr; }

String TavrelApiBase::idfa() const {
    Ref<Dictionary> ids = advertisingIdentifiers();
    return ids ? ids->stringForKey("idfa") : String();
}

String TavrelApiBase::encryptedIdentifiers() const {
    Ref<Dictionary> ids = Dictionary::mutableDictionary();
    if (String v = idfv(); !v.isEmpty()) ids->setObject(Value(v), "idfv");
    if (String v = idfa(); !v.isEmpty()) ids->setObject(Value(v), "idfa");
    if (String m = Device::secondaryIdentifier(); !m.isEmpty()) ids->setObject(Value(m), "m");
    return makeQ(*ids);
}

// ---------------------------------------------------------------- the base's calls

#define API_CLASS TavrelApiBase
TAVREL_API_BASE_CALLS(API_DEFINE_CALL)
#undef API_CLASS

void TavrelApiBase::facebookLogin(const String& fbuid, const String& facebookProfile, const String& facebookAccessToken,
                                  const Ref<Dictionary>& appRequests, const Ref<TavrelApiRequestDelegate>& delegate) {
    Dictionary& p = *parameters_;
    setNSString(p, fbuid, "fbuid");
    setNSString(p, facebookProfile, "fbProfile");
    // The token crosses no network in the clear.
    setNSString(p, isTransportEncrypted() ? facebookAccessToken : String(), "facebookAccessToken");
    if (appRequests && !appRequests->isEmpty()) setNSString(p, api_detail::jsonText(Value(appRequests)), "appRequests");
    asyncCallMethod("facebookLogin", delegate);
}

// ---------------------------------------------------------------- answers

void TavrelApiBase::releaseConnection(HTTPConnection* connection) { connections_->removeObject(Value(connection)); }

void TavrelApiBase::connectionGetResponse(HTTPConnection* connection, HTTPResponse* response) {
    Ref<HTTPConnection> keep(connection);
    Ref<HTTPResponse> r(response);
    Ref<ApiCall> call = r && r->request() ? r->request()->getReservedData("ApiCall").as<ApiCall>() : nullptr;
    if (!call) {
        LOG_DIAG("TavrelApi: a completed request carries no call");
        releaseConnection(connection);
        return;
    }
    call->setEndTime(AppDelegateBase::absoluteTimeGetCurrent());
    if (call->synchronously() || ConfigManager::instance().C_API_USE_MAIN_THREAD()) processHTTPResponse(r);
    else processHTTPResponseInBackgroundThread(r);
    releaseConnection(connection);
}

void TavrelApiBase::processHTTPResponseInBackgroundThread(const Ref<HTTPResponse>& response) {
    Ref<TavrelApiBase> self(this);
    OperationQueue::globalQueue().addOperation([self, response] { self->processHTTPResponse(response); });
}

void TavrelApiBase::processHTTPResponse(const Ref<HTTPResponse>& response) {
    Ref<ApiCall> call = response->request()->getReservedData("ApiCall").as<ApiCall>();
    if (!call) return;
    Ref<Data> bytes = response->responseData();
    call->setResponseData(bytes);
    const String method = call->method();
    Ref<Dictionary> document;
    bool answered = false;
    if (response->hasError() || !bytes || bytes->length() == 0) {
        setIsOnline(false);
        const int code = response->hasError() ? response->errorCode() : 0;
        if (response->hasError()) LOG_DIAG("TavrelApi: %@ failed: error %d (%@)", method, code, response->errorMessage());
        else LOG_DIAG("TavrelApi: %@ got an empty answer (HTTP status %d)", method, response->statusCode());
        Ref<Dictionary> result = Dictionary::mutableWith({{Value("success"), Value(false)}, {Value("requestErrorCode"), Value(code)}});
        document = Dictionary::mutableWith({{Value("callResult"), Value(result)}});
    } else {
        setIsOnline(true);
        const int status = response->statusCode();
        const bool statusOk = status >= 200 && status < 300;
        if (!statusOk) LOG_DIAG("TavrelApi: %@ answered with HTTP status %d", method, status);
        document = JsonParser::parseWithContent(bytes.get()).as<Dictionary>();
        if (!document) LOG_DIAG("TavrelApi: the answer to %@ is not a JSON object (%lu bytes)", method, static_cast<unsigned long>(bytes->length()));
        else if (!document->objectForKey("callResult").as<Dictionary>()) LOG_DIAG("TavrelApi: the answer to %@ has no callResult", method);
        else answered = statusOk;
    }
    call->setDict(document);
    call->setAnswered(answered);
    processHTTPResponseInGameThread(call);
}

void TavrelApiBase::processHTTPResponseInGameThread(const Ref<ApiCall>& call) {
    {
        std::lock_guard<std::mutex> lock(processingMutex_);
        if (apiCallProcessingBlockCounter_ != 0) {
            processingBlockedApiCalls_.push_back(call);
            return;
        }
    }
    if (RunLoop::isMainThread()) {
        processApiCall(call);
    } else {
        Ref<TavrelApiBase> self(this);
        RunLoop::main().perform([self, call] { self->processApiCall(call); });
    }
}

void TavrelApiBase::processApiCall(const Ref<ApiCall>& call) {
    Ref<TavrelApiBase> keep(this);
    answerArrived(*call, call->answered());

    Ref<Dictionary> document = call->dict();
    if (document && !document->isMutable()) {
        document = document->mutableCopy();
        call->setDict(document);
    }
    Ref<Dictionary> gameData = document ? mutableDictionaryIn(*document, Value("gameData")) : nullptr;
    if (gameData) {
        // Clock skew from the server's time at the middle of the exchange.
        const double skewBase = (call->startTime() + call->endTime()) / 2;
        // A record without the server's time keeps the clock of the one it replaces.
        const auto* context = dynamic_cast<const GameContextBase*>(&RootGameContext::instance());
        const UserInfoBase* held = context ? context->heldUserInfo() : nullptr;
        const Value userInfo = gameData->objectForKey("userInfo");
        if (userInfo.ptr<Dictionary>()) {
            Ref<Dictionary> record = mutableDictionaryIn(*gameData, Value("userInfo"));
            const int serverTime = record->intForKey("serverTime");
            if (serverTime != 0) record->setDouble(serverTime - skewBase, "timeSkew");
            else if (held) {
                record->setDouble(held->timeSkew(), "timeSkew");
                record->setObject(Value(held->serverTime()), "serverTime");
            }
        } else if (Object* record = userInfo.object()) {
            const int serverTime = valueForKey(*record, "serverTime").intValue();
            if (serverTime != 0) setValueForKey(*record, Value(serverTime - skewBase), "timeSkew");
            else if (held && held != record) {
                setValueForKey(*record, Value(held->timeSkew()), "timeSkew");
                setValueForKey(*record, Value(held->serverTime()), "serverTime");
            }
        }
    }

    const String oldPatchId = gameData ? gameData->stringForKey("oldSystemDataPatchId") : String();
    const String newPatchId = gameData ? gameData->stringForKey("systemDataPatchId") : String();
    if (gameData && !RootGameContext::instance().followsHeldSystemData(gameData.get())) {
        LOG_DIAG("TavrelApi: the system-data patch of %@ does not follow the data held and is refused", call->method());
        Ref<Dictionary> refused = document->mutableCopy();
        refused->removeObjectForKey("gameData");
        if (Ref<Dictionary> result = mutableDictionaryIn(*refused, Value("callResult"))) {
            result->setObject(Value("0"), "success");
            result->setObject(Value(kRefusedPatchErrorCode), "requestErrorCode");
        }
        document = refused;
        call->setDict(document);
        gameData = nullptr;
    }

    const Value resultValue = document ? postProcess(document) : Value();
    if (gameData) {
        Ref<Dictionary> info = Dictionary::mutableDictionary();
        info->setObject(Value(gameData), "gameData");
        info->setObject(call->responseData() ? Value(call->responseData()) : Value(Data::data()), "jsonData");
        info->setObject(Value(call->method().isNil() ? String("") : call->method()), "callMethod");
        info->setObject(Value(oldPatchId.isEmpty() ? String("null") : oldPatchId), "oldSystemDataPatchId");
        info->setObject(Value(newPatchId.isEmpty() ? String("null") : newPatchId), "systemDataPatchId");
        NotificationCenter::defaultCenter().post("gameDataReceivedNotification", Value(this), info);
    }

    Ref<Dictionary> result = resultValue.as<Dictionary>();
    if (!result) result = Dictionary::mutableDictionary();
    call->setCallResult(result);

    if (TavrelApiDelegate* root = delegate()) {
        Ref<Dictionary> copy = result->mutableCopy();
        if (!call->method().isEmpty()) copy->setObject(Value(call->method()), "CLIENT_API_CALL_METHOD");
        root->willReceiveResult(copy);
    }
    deliver(call, result);
    if (isBlockingCall(call->method())) finishBlockingCall(result);
}

void TavrelApiBase::deliver(const Ref<ApiCall>& call, const Ref<Dictionary>& result) {
    Ref<TavrelApiRequestDelegate> callDelegate = call->delegate();
    if (!callDelegate) {
        if (TavrelApiDelegate* root = delegate()) root->didReceiveResult(result);
        return;
    }
    const bool now = ConfigManager::instance().C_ENV_PROD() || call->method() == "login" || result->containsKey("requestErrorCode");
    auto both = [this, call](const Ref<Dictionary>& r) {
        if (Ref<TavrelApiRequestDelegate> d = call->delegate()) d->apiCalledWithResult(r);
        if (TavrelApiDelegate* root = delegate()) root->didReceiveResult(r);
    };
    if (now) {
        both(result);
        return;
    }
    // timerFireMethod: the stored result, one run-loop pass (or the configured delay) later.
    Ref<TavrelApiBase> self(this);
    RunLoop::main().perform(
        this, [self, call, both] { both(call->callResult() ? call->callResult() : Dictionary::mutableDictionary()); },
        ConfigManager::instance().C_FAKE_DELAY());
}

void TavrelApiBase::finishBlockingCall(const Ref<Dictionary>& result) {
    isBusy_ = false;
    if (queue_->isEmpty()) return;
    if (callSucceeded(result.get()) && result->boolForKey("success")) {
        Ref<ApiCall> next = queue_->lastObject().as<ApiCall>();
        queue_->removeLastObject();
        executeApiCall(next);
        return;
    }
    Ref<Array> failed = queue_;
    queue_ = Array::mutableArray();
    for (size_t i = failed->count(); i-- > 0;) {
        Ref<ApiCall> call = failed->objectAtIndex(i).as<ApiCall>();
        if (!call || !call->delegate()) continue;
        call->delegate()->apiCalledWithResult(
            Dictionary::mutableWith({{Value("success"), Value("0")}, {Value("DebugInfo"), Value("FailedDueToPriorFailuresInQueue")}}));
    }
}

Value TavrelApiBase::postProcess(const Ref<Dictionary>& document) {
    Value result = document->objectForKey("callResult");
    Ref<Dictionary> gameData = document->objectForKey("gameData").as<Dictionary>();
    if (gameData) {
        if (gameData->containsKey("userInfo")) {
            if (result.ptr<Dictionary>()) {
                Ref<Dictionary> mutableResult = mutableDictionaryIn(*document, Value("callResult"));
                mutableResult->setObject(Value(1), "userInfoIncluded");
                result = Value(mutableResult);
            }
            ApiServices::instance().refreshTrackId();
        }
        updateGameData(gameData);
    }
    return result;
}

void TavrelApiBase::updateGameData(const Ref<Dictionary>& gameData) { RootGameContext::instance().update(gameData); }

void TavrelApiBase::blockApiCallProcessing() {
    std::lock_guard<std::mutex> lock(processingMutex_);
    ++apiCallProcessingBlockCounter_;
}

void TavrelApiBase::resumeApiCallProcessing() {
    std::vector<Ref<ApiCall>> released;
    {
        std::lock_guard<std::mutex> lock(processingMutex_);
        const int before = apiCallProcessingBlockCounter_;
        apiCallProcessingBlockCounter_ = std::max(0, before - 1);
        if (before != 1) return;
        released.swap(processingBlockedApiCalls_);
    }
    Ref<TavrelApiBase> self(this);
    for (const Ref<ApiCall>& call : released) RunLoop::main().perform([self, call] { self->processApiCall(call); });
}

bool TavrelApiBase::callSucceeded(const Dictionary* result) {
    if (!result) return true;
    if (result->intForKey("requestErrorCode") != 0) return false;
    return result->stringForKey("serverErrorCode") != "sessionTimeOut";
}

void TavrelApiBase::applyGameDataPatch(const Value& patch, const String& key, Dictionary& gameData) {
    const Value held = gameData.objectForKey(key.view());
    auto* heldList = held.ptr<Array>();
    auto* heldDict = held.ptr<Dictionary>();
    auto* patchList = patch.ptr<Array>();
    auto* patchDict = patch.ptr<Dictionary>();
    // Changed in place; a held value that cannot change becomes a mutable copy first.
    auto mutableList = [&]() -> Ref<Array> {
        if (heldList->isMutable()) return Ref<Array>(heldList);
        Ref<Array> copy = heldList->mutableCopy();
        gameData.setObject(Value(copy), Value(key));
        return copy;
    };
    auto mutableDict = [&]() -> Ref<Dictionary> {
        if (heldDict->isMutable()) return Ref<Dictionary>(heldDict);
        Ref<Dictionary> copy = heldDict->mutableCopy();
        gameData.setObject(Value(copy), Value(key));
        return copy;
    };
    if (heldList && patchList) {
        applyListPatch(*mutableList(), *patchList);
    } else if (heldList && !heldList->isEmpty() && patchDict) {
        applyIndexPatch(*mutableList(), *patchDict);
    } else if (heldDict && patchDict) {
        Ref<Dictionary> target = mutableDict();
        for (const auto& entry : *patchDict) {
            if (isEmptyMarker(entry.value)) target->removeObjectForKey(entry.key.stringValue().view());
            else target->setObject(entry.value, entry.key);
        }
    } else if (heldDict && patchList) {
        if (patchList->isEmpty()) return;
        Ref<Dictionary> target = mutableDict();
        for (size_t i = 0; i < patchList->count(); ++i) target->setObject((*patchList)[i], Value(format("%d", static_cast<int>(i))));
    } else if (!patch.isNil()) {
        gameData.setObject(patch, Value(key));
    }
}
