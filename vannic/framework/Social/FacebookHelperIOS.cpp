#include "vannic/framework/Social/FacebookHelperIOS.h"

#include <unicode/rbnf.h>
#include <unicode/unistr.h>

#include <cstdlib>
#include <string>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/JsonParser.h"
#include "base/PAL/StringUtilPal.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/foundation/UserDefaults.h"
#include "base/platform/social/FacebookClient.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

BEGIN_METHODS(FacebookHelperIOS)
METHOD("didGetAllRequests:", &FacebookHelperIOS::didGetAllRequests)
END_METHODS

namespace {
constexpr const char* kPermissionsKey = "FacebookPermissions";
constexpr const char* kUserFriends = "user_friends";
constexpr const char* kPublishActions = "publish_actions";

UserInfoBase* sessionPlayer() { return GameContextBase::instance().userInfo().get(); }

bool containsText(const Array* list, std::string_view text) {
    if (!list) return false;
    for (const Value& v : *list)
        if (v.isString() && v.string() == text) return true;
    return false;
}

// The texts of a stored list; anything else in it is dropped.
Ref<Array> textsOf(const Array* list) {
    Ref<Array> texts = Array::mutableArray();
    if (!list) return texts;
    for (const Value& v : *list)
        if (v.isString() && !v.string().isEmpty()) texts->addObject(v);
    return texts;
}

String stateName(int32_t state) {
    switch (state) {
    case FBSessionStateCreated:
    case FBSessionStateCreatedTokenLoaded:
    case FBSessionStateCreatedOpening: return "created";
    case FBSessionStateClosedLoginFailed:
    case FBSessionStateClosed: return "closed";
    case FBSessionStateOpen:
    case FBSessionStateOpenTokenExtended: return "open";
    default: return "unknown";
    }
}

bool isPositiveNumber(std::string_view text) {
    if (text.empty() || text.size() > 19) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return std::strtoll(std::string(text).c_str(), nullptr, 10) > 0;
}
}  // namespace

FacebookHelperIOS::FacebookHelperIOS() {
    session_ = FacebookClient::instance().activeSession();
    frictionlessCache_ = make<FBFrictionlessRecipientCache>();
}

// ---------------------------------------------------------------- permissions

Ref<Array> FacebookHelperIOS::permissions() {
    if (!permissions_->isEmpty()) return permissions_;
    Ref<Array> stored = textsOf(UserDefaults::standardUserDefaults()->arrayForKey(kPermissionsKey).get());
    if (!stored->isEmpty()) {
        permissions_ = stored;
        return permissions_;
    }
    const String constant = GameContextBase::instance().appConstantForKey("fbPermissions").stringValue();
    Ref<Array> parts = Array::mutableArray();
    size_t start = 0;
    const std::string_view text = constant.view();
    while (!text.empty() && start <= text.size()) {
        const size_t comma = text.find(',', start);
        const std::string_view part = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        if (!part.empty()) parts->addObject(Value(String(part)));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    permissions_ = parts;
    return permissions_;
}

void FacebookHelperIOS::setPermissions(const Ref<Array>& permissions) {
    permissions_ = textsOf(permissions.get());
    savePermissionsToUserDefaults();
}

void FacebookHelperIOS::savePermissionsToUserDefaults() {
    Ref<UserDefaults> defaults = UserDefaults::standardUserDefaults();
    defaults->setObject(Value(permissions_->copy()), kPermissionsKey);
    defaults->synchronize();
}

void FacebookHelperIOS::updatePermissions(const Ref<Array>& added) {
    Ref<Array> held = permissions();
    if (!added) return;
    for (const Value& name : *added) {
        if (!name.isString() || containsText(held.get(), name.string().view())) continue;
        held->addObject(name);
        savePermissionsToUserDefaults();
    }
}

void FacebookHelperIOS::updateUserPermissionsWithDeclined(const Ref<Array>& declined) {
    Ref<Array> held = permissions();
    if (declined)
        for (const Value& name : *declined) held->removeObject(name);
    savePermissionsToUserDefaults();
}

// ---------------------------------------------------------------- session

bool FacebookHelperIOS::isConnected() const { return session_ && session_->isOpen(); }

bool FacebookHelperIOS::isConnectedWithoutUserFriends() const { return isConnected() && !containsText(permissions_.get(), kUserFriends); }

int32_t FacebookHelperIOS::sessionState() const {
    const Ref<FBSession>& active = FacebookClient::instance().activeSession();
    return active ? active->state() : FBSessionStateCreated;
}

String FacebookHelperIOS::accessToken() const { return session_ ? session_->accessToken() : String(); }

void FacebookHelperIOS::openSessionWithAllowLoginUI(bool allowLoginUI) {
    const String suffix = getURLSchemeSuffix();
    Ref<Array> held = permissions();
    held->removeObject(Value(String(kPublishActions)));
    FacebookClient& client = FacebookClient::instance();
    session_ = client.createSession(getFacebookAppID(), held, suffix);
    if (!session_) return;
    frictionlessCache_->prefetchAndCacheForSession(session_);
    if (!allowLoginUI && session_->state() != FBSessionStateCreatedTokenLoaded) return;
    client.setActiveSession(session_);
    WeakRef<FacebookHelperIOS> weak(this);
    session_->openWithHandler([weak, allowLoginUI](FBSession& session, int32_t state, const Ref<FBError>& error) {
        if (Ref<FacebookHelperIOS> self = weak.lock()) self->sessionStateChanged(session, state, error, allowLoginUI);
    });
}

void FacebookHelperIOS::sessionStateChanged(FBSession& session, int32_t state, const Ref<FBError>& error, bool showProcessing) {
    if (postLoginStateBlock_) {
        StateBlock block = std::move(postLoginStateBlock_);
        postLoginStateBlock_ = nullptr;
        Ref<Dictionary> payload = Dictionary::mutableWith({{Value("state"), Value(state)}});
        if (error) payload->setObject(Value(error), Value("error"));
        block(payload);
    }
    if (!error && state == FBSessionStateOpen) {
        updateUserPermissionsWithDeclined(session.declinedPermissions());
        requestMyProfileWithProcessing(showProcessing);
        return;
    }
    if (error) {
        if (error->shouldNotifyUser())
            if (Ref<MessageDialogView> dialog = MessageDialogView::viewWithFailureMessage(error->userMessage())) dialog->show();
        Ref<FBSession> keep(&session);
        session.closeAndClearTokenInformation();
    }
    postLoginActionBlock_ = nullptr;
    postStateChangedNotificationWithState(state, error);
}

void FacebookHelperIOS::postStateChangedNotificationWithState(int32_t state, const Ref<FBError>& error) {
    Ref<Dictionary> info = Dictionary::mutableWith({{Value("state"), Value(stateName(state))}});
    if (error) {
        const bool cancelled = error->category() == FBErrorCategoryUserCancelled;
        info->setObject(Value(cancelled ? String("cancelled") : format("%ld", static_cast<long>(error->category()))), Value("error"));
        info->setObject(Value(cancelled ? false : error->shouldNotifyUser()), Value("shouldNotifyUser"));
    }
    NotificationCenter::defaultCenter().post(kStateChangedNotification, Value(), info);
}

void FacebookHelperIOS::requestMyProfileWithProcessing(bool showProcessing) {
    if (!session_) return;
    if (showProcessing) ViewUtilOverlays::setProcessing(true);
    WeakRef<FacebookHelperIOS> weak(this);
    FacebookClient::instance().requestMyProfile(*session_, [weak](const Value& result, const Ref<FBError>& error) {
        Ref<FacebookHelperIOS> self = weak.lock();
        if (!self) return;
        const Dictionary* profile = result.ptr<Dictionary>();
        UserInfoBase* user = sessionPlayer();
        if (error || !profile) {
            ViewUtilOverlays::setProcessing(false);
            if (user) user->setFacebookId(String());
            self->myName_ = String();
            self->myFirstName_ = String();
            self->doPostActionLoginBlock();
            self->postStateChangedNotificationWithState(FBSessionStateClosedLoginFailed, error);
            return;
        }
        self->myName_ = profile->stringForKey("name");
        self->myFirstName_ = profile->stringForKey("first_name");
        self->profileJson_ = StringUtilPal::urlEncode(JsonParser::writeObjectToString(result));
        const String id = profile->objectForKey("id").stringValue();
        if (user && !id.isEmpty() && id == user->facebookId()) {
            self->didLoginToFacebook(Dictionary::with({{Value("success"), Value(true)}, {Value("alreadyLoggedIn"), Value(true)}}));
        } else if (id.isEmpty()) {
            // A profile without an id links nothing: the server is not told.
            LOG_DIAG("FacebookHelper: the profile came without an id; the account is not linked");
            self->didLoginToFacebook(Dictionary::dictionary());
        } else {
            if (user) user->setFacebookId(id);
            TavrelApi::instance().facebookLogin(id, self->profileJson_, self->accessToken(),
                                                TavrelApi::delegateWithTarget(Ref<Object>(self), "didLoginToFacebook:"));
        }
        self->postStateChangedNotificationWithState(FBSessionStateOpen, nullptr);
    });
}

void FacebookHelperIOS::getAllRequests(const Ref<Object>& target, const String& selector) {
    if (!isConnected()) {
        performSelector(target.get(), selector.view(), {Value(Array::array())});
        return;
    }
    FBGraphRequest request{"/me/apprequests", nullptr, "GET", [target, selector](const Value& result, const Ref<FBError>& error) {
                               if (error) return;
                               const Dictionary* answer = result.ptr<Dictionary>();
                               performSelector(target.get(), selector.view(), {Value(answer ? answer->arrayForKey("data") : Array::array())});
                           }};
    FacebookClient::instance().startGraphRequest(*session_, request);
}

void FacebookHelperIOS::didGetAllRequests(const Ref<Array>& requests) {
    Ref<Dictionary> byId = Dictionary::mutableDictionary();
    Ref<Array> ids = Array::mutableArray();
    if (requests)
        for (const Value& entry : *requests) {
            const Dictionary* request = entry.ptr<Dictionary>();
            const String id = request ? request->objectForKey("id").stringValue() : String();
            if (id.isEmpty()) continue;
            Ref<Dictionary> from = request->dictionaryForKey("from");
            Ref<Dictionary> record = Dictionary::mutableWith({{Value("from"), from ? from->objectForKey("id") : Value()},
                                                              {Value("created_time"), request->objectForKey("created_time")}});
            if (request->containsKey("data")) record->setObject(request->objectForKey("data"), Value("data"));
            byId->setObject(Value(record), Value(id));
            ids->addObject(Value(id));
        }
    if (!ids->isEmpty()) requestsToDelete_ = ids;
    UserInfoBase* user = sessionPlayer();
    TavrelApi::instance().facebookLogin(user ? user->facebookId() : String(), profileJson_, accessToken(),
                                        byId,
                                        TavrelApi::delegateWithTarget(Ref<Object>(this), "didLoginToFacebook:"));
}

void FacebookHelperIOS::didLoginToFacebook(const Ref<Dictionary>& result) {
    FacebookHelper::didLoginToFacebook(result);
    if (!result || !result->objectForKey("success").boolValue()) return;
    Ref<Array> pending = std::move(requestsToDelete_);
    requestsToDelete_ = nullptr;
    deleteRequests(pending);
}

void FacebookHelperIOS::logout() {
    FacebookHelper::logout();
    requestsToDelete_ = nullptr;
    if (Ref<FBSession> session = session_) session->closeAndClearTokenInformation();
}

void FacebookHelperIOS::didLogoutOfFacebook(const Ref<Dictionary>& result) {
    permissions_ = Array::mutableArray();
    FacebookHelper::didLogoutOfFacebook(result);
}

void FacebookHelperIOS::requestWithUpdatedUserFriendsPermissions() {
    if (!session_) return;
    Ref<Array> asked = Array::with({Value(String(kUserFriends))});
    WeakRef<FacebookHelperIOS> weak(this);
    session_->requestNewReadPermissions(asked, [weak, asked](FBSession& session, const Ref<FBError>& error) {
        Ref<FacebookHelperIOS> self = weak.lock();
        if (!self || error || session.state() != FBSessionStateOpenTokenExtended) return;
        for (const Value& name : *asked) {
            if (!containsText(session.permissions().get(), name.string().view())) continue;
            self->updatePermissions(Array::with({name}));
            NotificationCenter::defaultCenter().post("FacebookUserFriendsAuthorizedNotification");
        }
    });
}

// The game controller's hook for the network's own addresses is empty in this game: only the
// client is handed the address.
bool FacebookHelperIOS::handleOpenURL(const String& url, const String& sourceApplication) {
    if (session_) {
        WeakRef<FacebookHelperIOS> weak(this);
        session_->setStateChangeHandler([weak](FBSession& session, int32_t state, const Ref<FBError>& error) {
            if (Ref<FacebookHelperIOS> self = weak.lock()) self->sessionStateChanged(session, state, error, true);
        });
    }
    return FacebookClient::instance().handleOpenURL(url, sourceApplication);
}

void FacebookHelperIOS::handleDidBecomeActive() { FacebookClient::instance().handleDidBecomeActive(); }

String FacebookHelperIOS::getURLSchemeSuffix() {
    UErrorCode status = U_ZERO_ERROR;
    icu::RuleBasedNumberFormat spellOut(icu::URBNF_SPELLOUT, icu::Locale("en"), status);
    if (U_FAILURE(status)) return "points";
    icu::UnicodeString words;
    spellOut.format(static_cast<int32_t>(ConfigManager::instance().C_POINTS()), words);
    std::string text;
    words.toUTF8String(text);
    std::erase_if(text, [](char c) { return c == '-' || c == ' '; });
    return String("points" + text);
}

String FacebookHelperIOS::getFacebookAppID() {
    Ref<Bundle> bundle = Bundle::mainBundle();
    Ref<Dictionary> info = bundle ? bundle->stringsTable("Info") : nullptr;
    return info ? info->stringForKey("FacebookAppID") : String();
}

// ---------------------------------------------------------------- requests, dialogs, posts

void FacebookHelperIOS::storeDelegate(const Ref<Object>& delegate, const String& selector) {
    delegatePair_ = DelegatePair::delegatePairWithDelegate(delegate, selector);
}

void FacebookHelperIOS::requestPublishActionsWithBlock(ActionBlock block) {
    if (!session_) return;
    if (containsText(session_->permissions().get(), kPublishActions)) {
        block();
        return;
    }
    WeakRef<FacebookHelperIOS> weak(this);
    session_->requestNewPublishPermissions(Array::with({Value(String(kPublishActions))}),
                                           [weak, block](FBSession&, const Ref<FBError>& error) {
                                               Ref<FacebookHelperIOS> self = weak.lock();
                                               if (!self) return;
                                               if (error) self->performCallBackWithError(error, Value());
                                               else block();
                                           });
}

void FacebookHelperIOS::postScreenShotWithImage(const Ref<Object>& image, const Ref<Object>& delegate, const String& selector) {
    WeakRef<FacebookHelperIOS> weak(this);
    loginIfNeededWithPostLoginActionBlock([weak, image, delegate, selector] {
        Ref<FacebookHelperIOS> self = weak.lock();
        if (!self) return;
        self->storeDelegate(delegate, selector);
        self->requestPublishActionsWithBlock([weak, image] {
            Ref<FacebookHelperIOS> me = weak.lock();
            if (!me || !me->session_) return;
            ViewUtilOverlays::setProcessing(true);
            FacebookClient::instance().uploadPhoto(*me->session_, image, [weak](const Value&, const Ref<FBError>& error) {
                ViewUtilOverlays::setProcessing(false);
                if (Ref<FacebookHelperIOS> again = weak.lock()) again->performCallBackWithError(error, Value());
            });
        });
    });
}

Ref<Dictionary> FacebookHelperIOS::feedParamsWithAttachment(const String& attachment) {
    const Value parsed = JsonParser::JSONValue(attachment.view());
    const Dictionary* source = parsed.ptr<Dictionary>();
    auto text = [source](const char* key) {
        const Value v = source ? source->objectForKey(key) : Value();
        return v.isString() ? v.string() : String("");
    };
    String picture("");
    if (Ref<Array> media = source ? source->arrayForKey("media") : Ref<Array>(); media && !media->isEmpty())
        if (const Dictionary* first = (*media)[0].ptr<Dictionary>(); first && first->objectForKey("src").isString())
            picture = first->objectForKey("src").string();
    return Dictionary::mutableWith({{Value("name"), Value(text("name"))},
                                    {Value("caption"), Value(text("caption"))},
                                    {Value("description"), Value(text("description"))},
                                    {Value("link"), Value(text("href"))},
                                    {Value("picture"), Value(picture)}});
}

void FacebookHelperIOS::postToFeedWithAttachment(const String& attachment, const Ref<Object>& delegate, const String& selector) {
    shared().postToFeedWithParams(feedParamsWithAttachment(attachment), delegate, selector);
}

void FacebookHelperIOS::postToFeedWithParams(const Ref<Dictionary>& params, const Ref<Object>& delegate, const String& selector) {
    WeakRef<FacebookHelperIOS> weak(this);
    loginIfNeededWithPostLoginActionBlock([weak, params, delegate, selector] {
        Ref<FacebookHelperIOS> self = weak.lock();
        if (!self) return;
        self->storeDelegate(delegate, selector);
        self->requestPublishActionsWithBlock([weak, params] {
            Ref<FacebookHelperIOS> me = weak.lock();
            if (!me || !me->session_) return;
            FacebookClient::instance().presentFeedDialog(*me->session_, params, [weak](bool, const String&, const Ref<FBError>& error) {
                if (Ref<FacebookHelperIOS> again = weak.lock()) again->performCallBackWithError(error, Value());
            });
        });
    });
}

void FacebookHelperIOS::sendAppRequestWithParams(const Ref<Dictionary>& params, const Ref<Object>& delegate, const String& selector) {
    const Value message = params ? params->objectForKey("message") : Value();
    sendAppRequestWithMessage(message.isString() ? message.string() : String("Facebook"), String(), params, delegate, selector);
}

void FacebookHelperIOS::sendAppRequestWithMessage(const String& message, const String& title, const Ref<Array>& friendIds,
                                                  const Ref<Object>& delegate, const String& selector) {
    sendAppRequestWithMessage(message, title, String(), friendIds, delegate, selector);
}

void FacebookHelperIOS::sendAppRequestWithMessage(const String& message, const String& title, const String& data, const Ref<Array>& friendIds,
                                                  const Ref<Object>& delegate, const String& selector) {
    Ref<Dictionary> params = Dictionary::mutableWith({{Value("to"), Value(friendIds ? friendIds->componentsJoinedByString(",") : String(""))}});
    if (!data.isNil()) params->setObject(Value(data), Value("data"));
    sendAppRequestWithMessage(message, title, params, delegate, selector);
}

void FacebookHelperIOS::sendAppRequestWithMessage(const String& message, const String& title, const Ref<Dictionary>& params,
                                                  const Ref<Object>& delegate, const String& selector) {
    WeakRef<FacebookHelperIOS> weak(this);
    loginIfNeededWithPostLoginActionBlock([weak, message, title, params, delegate, selector] {
        Ref<FacebookHelperIOS> self = weak.lock();
        if (!self || !self->session_) return;
        self->storeDelegate(delegate, selector);
        bool anyRecipient = false;
        const Value to = params ? params->objectForKey("to") : Value();
        if (to.isString()) {
            const std::string_view text = to.string().view();
            for (size_t start = 0; start <= text.size() && !anyRecipient;) {
                const size_t comma = text.find(',', start);
                anyRecipient = isPositiveNumber(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
                if (comma == std::string_view::npos) break;
                start = comma + 1;
            }
        }
        FacebookClient::instance().presentRequestsDialog(
            *self->session_, message, title, params, anyRecipient ? self->frictionlessCache_ : nullptr,
            [weak](bool completed, const String& resultURL, const Ref<FBError>& error) {
                Ref<FacebookHelperIOS> me = weak.lock();
                if (!me) return;
                if (error) return me->performCallbackWithResult(kResultError, Value());
                if (!completed) return me->performCallbackWithResult(kResultNotSent, Value());
                const std::string_view address = resultURL.view();
                const size_t question = address.find('?');
                Ref<Dictionary> query = parseURLParams(question == std::string_view::npos ? String("") : String(address.substr(question + 1)));
                if (!query->containsKey("request")) return me->performCallbackWithResult(kResultNotSent, Value());
                me->performCallbackWithResult(kResultSuccess, Value(getIdsFromURLParams(*query)));
            });
    });
}

Ref<Dictionary> FacebookHelperIOS::parseURLParams(const String& query) {
    Ref<Dictionary> params = Dictionary::mutableDictionary();
    const std::string_view text = query.view();
    for (size_t start = 0; start <= text.size();) {
        const size_t amp = text.find('&', start);
        const std::string_view part = text.substr(start, amp == std::string_view::npos ? std::string_view::npos : amp - start);
        // A part without "=" carries no value: it is skipped.
        const size_t eq = part.find('=');
        if (eq != std::string_view::npos) {
            const std::string_view rest = part.substr(eq + 1);
            const std::string_view value = rest.substr(0, rest.find('='));
            String decoded = StringUtilPal::urlDecode(String(value));
            params->setObject(Value(decoded.isNil() ? String("") : decoded), Value(String(part.substr(0, eq))));
        }
        if (amp == std::string_view::npos) break;
        start = amp + 1;
    }
    return params;
}

Ref<Array> FacebookHelperIOS::getIdsFromURLParams(const Dictionary& params) {
    Ref<Array> ids = Array::mutableArray();
    for (const auto& entry : params)
        if (entry.key.isString() && entry.key.string().contains("to")) ids->addObject(entry.value);
    return ids;
}

void FacebookHelperIOS::fetchFriends(Dictionary& cache, const String& path, const Ref<Dictionary>& params, int32_t width, int32_t height,
                                     const Ref<Object>& delegate, const String& selector, bool refresh) {
    WeakRef<FacebookHelperIOS> weak(this);
    Ref<Dictionary> cacheRef(&cache);
    loginIfNeededWithPostLoginActionBlock([weak, cacheRef, path, params, width, height, delegate, selector, refresh] {
        Ref<FacebookHelperIOS> self = weak.lock();
        if (!self || !self->session_) return;
        self->storeDelegate(delegate, selector);
        const String key = getKeyWithWidth(width, height);
        if (!refresh) {
            const Value cached = cacheRef->objectForKey(key.view());
            if (cached.ptr<Dictionary>()) return self->performCallbackWithResult(kResultSuccess, cached);
        }
        FBGraphRequest request{format(path.c_str(), width, height), params, "GET",
                               [weak, cacheRef, key](const Value& result, const Ref<FBError>& error) {
                                   Ref<FacebookHelperIOS> me = weak.lock();
                                   if (!me) return;
                                   // Only an answer that is a dictionary is kept; anything else is not cached.
                                   if (!error && result.ptr<Dictionary>()) cacheRef->setObject(result, Value(key));
                                   else cacheRef->removeObjectForKey(key.view());
                                   me->performCallBackWithError(error, result);
                               }};
        FacebookClient::instance().startGraphRequest(*self->session_, request);
    });
}

void FacebookHelperIOS::getInvitableFriendsWithParams(const Ref<Dictionary>& params, int32_t width, int32_t height, const Ref<Object>& delegate,
                                                      const String& selector, bool refresh) {
    fetchFriends(*invitableFriends_, "/me/invitable_friends?fields=id,name,picture.width(%d).height(%d)", params, width, height, delegate,
                 selector, refresh);
}

void FacebookHelperIOS::getFacebookFriendsPlayingGameWithParams(const Ref<Dictionary>&, int32_t width, int32_t height,
                                                                const Ref<Object>& delegate, const String& selector, bool refresh) {
    fetchFriends(*facebookFriendsPlayingGame_, "/me/friends?fields=id,name,picture.width(%d).height(%d)", nullptr, width, height, delegate,
                 selector, refresh);
}

void FacebookHelperIOS::sendMessageWithParams(const Ref<Dictionary>&, const Ref<Object>& delegate, const String& selector) {
    storeDelegate(delegate, selector);
    performCallbackWithResult(kResultSuccess, Value());
}

void FacebookHelperIOS::deleteRequests(const Ref<Array>& requestIds) {
    if (!session_ || !session_->isOpen() || !requestIds || requestIds->isEmpty()) return;
    std::vector<FBGraphRequest> deletes;
    for (const Value& id : *requestIds) {
        const String path = id.stringValue();
        // Only plain ids name a request; anything else would reach another graph path.
        if (isPositiveNumber(path.view()) || (path.contains("_") && !path.contains("/") && !path.contains("?")))
            deletes.push_back({path, nullptr, "DELETE", nullptr});
    }
    if (deletes.empty()) return;
    Ref<FBSession> session = session_;
    RunLoop::main().perform([session, deletes] { FacebookClient::instance().startGroupedRequests(*session, deletes); });
}

void FacebookHelperIOS::deleteRequestsFromFacebookUserId(const String& facebookId) {
    if (!session_ || !session_->isOpen()) return;
    WeakRef<FacebookHelperIOS> weak(this);
    FBGraphRequest request{"/me/apprequests", nullptr, "GET", [weak, facebookId](const Value& result, const Ref<FBError>& error) {
                               Ref<FacebookHelperIOS> self = weak.lock();
                               const Dictionary* answer = result.ptr<Dictionary>();
                               if (!self || error || !answer) return;
                               Ref<Array> ids = Array::mutableArray();
                               Ref<Array> requests = answer->arrayForKey("data");
                               if (!requests) return;
                               for (const Value& entry : *requests) {
                                   const Dictionary* request = entry.ptr<Dictionary>();
                                   Ref<Dictionary> from = request ? request->dictionaryForKey("from") : nullptr;
                                   if (from && from->objectForKey("id").stringValue() == facebookId)
                                       ids->addObject(request->objectForKey("id"));
                               }
                               self->deleteRequests(ids);
                           }};
    FacebookClient::instance().startGraphRequest(*session_, request);
}

void FacebookHelperIOS::requestIdDataCallback(const Value& result, const Value& data) {
    const Dictionary* record = data.ptr<Dictionary>();
    if (result.intValue() != kResultSuccess || !record) return;
    const String id = record->objectForKey("id").stringValue();
    if (id.isEmpty()) return;
    if (!requestDataArray_) requestDataArray_ = Dictionary::mutableDictionary();
    requestDataArray_->setObject(record->objectForKey("data"), Value(id));
    if (requestIdCount_ == 0 || static_cast<size_t>(requestIdCount_) != requestDataArray_->count()) return;
    TavrelApi::instance().processFacebookRequestId(Value(requestDataArray_), nullptr);
    if (GameContextBase::instance().appConstantForKey("fbDeleteNotifications").boolValue()) deleteRequests(requestDataArray_->allKeys());
    requestIdCount_ = 0;
    requestDataArray_ = nullptr;
}
