#include "vannic/framework/Social/FacebookHelper.h"

#include <cctype>

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Date.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/social/FacebookClient.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Social/FacebookHelperIOS.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

DEFINE_CLASS(DelegatePair)

BEGIN_METHODS(FacebookHelper)
METHOD("didLoginToFacebook:", &FacebookHelper::didLoginToFacebook)
METHOD("didLogoutOfFacebook:", &FacebookHelper::didLogoutOfFacebook)
METHOD("requestIdDataCallback:data:", &FacebookHelper::requestIdDataCallback)
END_METHODS

namespace {
// Picture addresses go over https: the graph host answers both, and plain http would show
// whom the player looks at to anyone on the network.
constexpr const char* kGraphHost = "https://graph.facebook.com";

Ref<FacebookHelper>& sharedSlot() {
    static Ref<FacebookHelper> helper;
    return helper;
}

// What a message to nil does: nothing, and NO, 0 or nil for an answer.
class NilFacebookHelper final : public FacebookHelper {
public:
    void loginIfNeeded() override {}
    void loginIfNeededWithPostLoginActionBlock(ActionBlock) override {}
    void loginIfNeededWithPostLoginStateBlock(StateBlock) override {}
    void doPostActionLoginBlock() override {}
    void logout() override {}
    void didLoginToFacebook(const Ref<Dictionary>&) override {}
    void didLogoutOfFacebook(const Ref<Dictionary>&) override {}
    void performCallBackWithError(const Ref<FBError>&, const Value&) override {}
    void performCallbackWithResult(int32_t, const Value&) override {}
    Ref<Array> getFacebookFriendsPlayingGameIfAvailableWithWidth(int32_t, int32_t) const override { return {}; }
    Ref<Array> getInvitableFriendsIfAvailableWithWidth(int32_t, int32_t) const override { return {}; }
    void addInvitedFbuid(const String&) override {}
    bool fbuidIsInCooldown(const String&, int32_t) const override { return false; }
    bool canSendAppRequestToRecipient(const String&) const override { return false; }
    Ref<Array> suggestedFacebookFriends(int32_t, bool) override { return {}; }
    int32_t countOfFacebookFriendsNotSentRequests() const override { return 0; }
    void registerForNotifications(Object*) override {}
    void unregisterForNotifications(Object*) override {}
    int32_t sessionState() const override { return 0; }
};

UserInfoBase* helperPlayer() { return GameContextBase::instance().userInfo().get(); }
}  // namespace

Ref<DelegatePair> DelegatePair::delegatePairWithDelegate(const Ref<Object>& delegate, const String& selector) {
    Ref<DelegatePair> pair = make<DelegatePair>();
    pair->delegate_ = delegate;
    pair->selector_ = selector;
    return pair;
}

FacebookHelper::FacebookHelper() = default;
FacebookHelper::~FacebookHelper() = default;

// ---------------------------------------------------------------- class operations

bool FacebookHelper::isFacebookSupported() { return FacebookClient::instance().isAvailable(); }

bool FacebookHelper::isFacebookSupportedWithErrorDialog() {
    if (isFacebookSupported()) return true;
    Ref<Dictionary> texts = RootGameContext::instance().serverLocalizedStrings();
    String message = texts ? texts->stringForKey("facebookUpgradeToIos6") : String();
    // Without the server's text the failure still says what went wrong.
    if (message.isEmpty()) message = StringFormats::localizedString("S_BASE_FACEBOOK_ERROR_CONTACT");
    if (Ref<MessageDialogView> dialog = MessageDialogView::viewWithFailureMessage(message)) dialog->show();
    return false;
}

bool FacebookHelper::loginIfNeededWithErrorDialog() {
    if (!isFacebookSupportedWithErrorDialog()) return false;
    shared().loginIfNeeded();
    return true;
}

Ref<FacebookHelper> FacebookHelper::instance() {
    if (!isFacebookSupported()) return {};
    Ref<FacebookHelper>& helper = sharedSlot();
    if (!helper) helper = make<FacebookHelperIOS>();
    return helper;
}

FacebookHelper& FacebookHelper::shared() {
    static NilFacebookHelper* nilHelper = new NilFacebookHelper();  // lives for the process
    Ref<FacebookHelper> helper = instance();
    return helper ? *helper : *nilHelper;
}

void FacebookHelper::resetInstance() { sharedSlot() = nullptr; }

String FacebookHelper::graphHost() { return kGraphHost; }

String FacebookHelper::profilePictureUrlForFacebookUserId(const String& facebookId, bool isLarge) {
    return format(isLarge ? "%s/%@/picture?type=large" : "%s/%@/picture", kGraphHost, facebookId);
}

String FacebookHelper::profilePictureUrlForFacebookUserId(const String& facebookId, int32_t width, int32_t height) {
    return format("%s/%@/picture?width=%d&height=%d", kGraphHost, facebookId, width, height);
}

Ref<Dictionary> FacebookHelper::populateParamsWithFacebookName(const Ref<Dictionary>& params) {
    Ref<Dictionary> filled = Dictionary::mutableDictionary();
    if (!params) return filled;
    FacebookHelper& helper = shared();
    for (const auto& entry : *params) {
        // Texts only: a number or container stays as it is.
        if (!entry.value.isString()) {
            filled->setObject(entry.value, entry.key);
            continue;
        }
        String text = entry.value.string().stringByReplacingOccurrencesOfString("[name]", helper.myName().view());
        text = text.stringByReplacingOccurrencesOfString("[first_name]", helper.myFirstName().view());
        filled->setObject(Value(text), entry.key);
    }
    return filled;
}

// ---------------------------------------------------------------- log-in

void FacebookHelper::loginIfNeeded() {
    if (isConnected()) doPostActionLoginBlock();
    else openSessionWithAllowLoginUI(true);
}

void FacebookHelper::loginIfNeededWithPostLoginActionBlock(ActionBlock block) {
    postLoginActionBlock_ = std::move(block);
    loginIfNeeded();
}

void FacebookHelper::loginIfNeededWithPostLoginStateBlock(StateBlock block) {
    postLoginStateBlock_ = std::move(block);
    loginIfNeeded();
}

void FacebookHelper::doPostActionLoginBlock() {
    if (!postLoginActionBlock_) return;
    ActionBlock action = std::move(postLoginActionBlock_);
    postLoginActionBlock_ = nullptr;
    action();
}

void FacebookHelper::logout() {
    myFirstName_ = String();
    myName_ = String();
    invitableFriends_->removeAllObjects();
    facebookFriendsPlayingGame_->removeAllObjects();
    lastInviteMap_->removeAllObjects();
    if (invitedFbuids_) invitedFbuids_->removeAllObjects();
    postLoginActionBlock_ = nullptr;
    UserInfoBase* user = helperPlayer();
    if (!user || user->facebookId().isEmpty()) return;
    user->setFacebookId(String());
    ViewUtilOverlays::setProcessing(true);
    TavrelApi::instance().facebookLogoutWithDelegate(TavrelApi::delegateWithTarget(Ref<Object>(this), "didLogoutOfFacebook:"));
}

void FacebookHelper::didLoginToFacebook(const Ref<Dictionary>&) {
    ViewUtilOverlays::setProcessing(false);
    doPostActionLoginBlock();
}

void FacebookHelper::didLogoutOfFacebook(const Ref<Dictionary>&) { ViewUtilOverlays::setProcessing(false); }

// ---------------------------------------------------------------- answers

void FacebookHelper::performCallBackWithError(const Ref<FBError>& error, const Value& data) {
    performCallbackWithResult(error ? kResultError : kResultSuccess, data);
}

void FacebookHelper::performCallbackWithResult(int32_t result, const Value& data) {
    Ref<DelegatePair> pair = delegatePair_;
    if (!pair || !pair->delegate()) return;
    performSelector(pair->delegate().get(), pair->selector().view(), {Value(result), data});
}

// ---------------------------------------------------------------- friends

String FacebookHelper::getKeyWithWidth(int32_t width, int32_t height) { return format("%d:%d", width, height); }

namespace {
Ref<Array> cachedFriends(const Dictionary& cache, int32_t width, int32_t height) {
    const Dictionary* answer = cache.objectForKey(FacebookHelper::getKeyWithWidth(width, height).view()).ptr<Dictionary>();
    return answer ? answer->arrayForKey("data") : Ref<Array>();
}
}  // namespace

Ref<Array> FacebookHelper::getFacebookFriendsPlayingGameIfAvailableWithWidth(int32_t width, int32_t height) const {
    return cachedFriends(*facebookFriendsPlayingGame_, width, height);
}

Ref<Array> FacebookHelper::getInvitableFriendsIfAvailableWithWidth(int32_t width, int32_t height) const {
    return cachedFriends(*invitableFriends_, width, height);
}

void FacebookHelper::addInvitedFbuid(const String& facebookId) {
    if (facebookId.isEmpty()) return;
    if (!invitedFbuids_) invitedFbuids_ = Dictionary::mutableDictionary();
    invitedFbuids_->setObject(Value(GameContextBase::instance().now()), Value(facebookId));
}

bool FacebookHelper::fbuidIsInCooldown(const String& facebookId, int32_t cooldown) const {
    const int64_t invited = invitedFbuids_ ? invitedFbuids_->objectForKey(facebookId.view()).intValue() : 0;
    return invited >= 1 && GameContextBase::instance().now() < invited + cooldown;
}

bool FacebookHelper::canSendAppRequestToRecipient(const String& recipientId) const {
    const Date* last = lastInviteMap_->objectForKey(recipientId.view()).ptr<Date>();
    if (!last) return true;
    const double limit = GameContextBase::instance().appConstantForKey("fbTimeLimitPerRequest").intValue();
    return -last->timeIntervalSinceNow() > limit;
}

Ref<Array> FacebookHelper::suggestedFacebookFriends(int32_t count, bool filterRequestedFriends) {
    Ref<Array> list = GameContextBase::instance().suggestedFacebookFriends();
    const size_t n = list ? list->count() : 0;
    if (n == 0) return {};
    Ref<Array> result = Array::mutableArray();
    // A list that became shorter since the last call starts again inside it.
    size_t p = suggestedFacebookFriendsIndex_ < 0 ? 0 : static_cast<size_t>(suggestedFacebookFriendsIndex_) % n;
    const size_t wanted = count < 0 ? 0 : static_cast<size_t>(count);
    for (size_t visited = 0; result->count() < wanted && visited < n; ++visited) {
        const Value& entry = (*list)[p];
        const Dictionary* record = entry.ptr<Dictionary>();
        if (!filterRequestedFriends || (record && record->intForKey("requestCount") == 0)) result->addObject(entry);
        p = (p + 1) % n;
    }
    suggestedFacebookFriendsIndex_ = static_cast<int32_t>(p);
    return result;
}

int32_t FacebookHelper::countOfFacebookFriendsNotSentRequests() const {
    Ref<Array> list = GameContextBase::instance().suggestedFacebookFriends();
    int32_t count = 0;
    if (!list) return 0;
    for (const Value& entry : *list) {
        const Dictionary* record = entry.ptr<Dictionary>();
        if (record && record->intForKey("requestCount") == 0) ++count;
    }
    return count;
}

// ---------------------------------------------------------------- listeners

void FacebookHelper::registerForNotifications(Object* observer) {
    if (!observer) return;
    WeakRef<Object> weak(observer);
    NotificationCenter::defaultCenter().addObserver(
        observer,
        [weak](const Notification& note) {
            if (Ref<Object> alive = weak.lock())
                performSelector(alive.get(), "facebookLoginStateChanged:", {Value(note.userInfo())});
        },
        kStateChangedNotification);
}

void FacebookHelper::unregisterForNotifications(Object* observer) {
    NotificationCenter::defaultCenter().removeObserver(observer, kStateChangedNotification);
}
