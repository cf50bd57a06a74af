#include "vannic/framework/Social/SocialManagerBase.h"

#include "base/platform/foundation/Log.h"
#include "vannic/framework/Achievements/UserAchievement.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/GameController/GameControllerServices.h"
#include "vannic/framework/Quests/VannicQuestManager.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Social/ChangeAccountNameDialogView.h"
#include "vannic/framework/Social/ChangeUserNameDialogView.h"
#include "vannic/framework/Social/FacebookHelper.h"
#include "vannic/framework/Social/GameCenterManager.h"
#include "vannic/framework/Social/Q7AccountScreens.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"


BEGIN_METHODS(SocialManagerBase)
METHOD("socialViewControllerClassName", &SocialManagerBase::socialViewControllerClassName)
METHOD("refreshSocialViewController", &SocialManagerBase::refreshSocialViewController)
METHOD("jumpToSocialViewController:", &SocialManagerBase::jumpToSocialViewController)
METHOD("jumpToSocialViewControllerSection:", &SocialManagerBase::jumpToSocialViewControllerSection)
METHOD("visit:", &SocialManagerBase::visit)
METHOD("inviteWithAccountName:", &SocialManagerBase::inviteWithAccountName)
METHOD("inviteWithProfileId:", &SocialManagerBase::inviteWithProfileId)
METHOD("receiveSendAccountInviteResponse:", &SocialManagerBase::receiveSendAccountInviteResponse)
METHOD("acceptInvite:", &SocialManagerBase::acceptInvite)
METHOD("rejectInvite:", &SocialManagerBase::rejectInvite)
METHOD("removeGroupMember:", &SocialManagerBase::removeGroupMember)
METHOD("receiveProcessInviteResponse:", &SocialManagerBase::receiveProcessInviteResponse)
METHOD("dialogDidClose:", &SocialManagerBase::dialogDidClose)
END_METHODS

namespace {
UserInfoBase* playerRecord() { return GameContextBase::instance().userInfo().get(); }
bool isEmpty(const String& text) { return text.isNil() || text.isEmpty(); }

void checkAchievementsWithServer() {
    if (Ref<UserAchievement> achievements = UserAchievement::current())
        achievements->checkForServerUpdate(true);
}

void refreshMessageCenter() { performSelector(CallCenter::getInstanceOfViewController("MessageCenterViewController").get(), "refresh"); }

// The invitation of the profile id, compared as text (the server may send the id as a number).
size_t inviteIndex(const Ref<Array>& invites, const String& profileId) {
    if (!invites) return Array::NotFound;
    for (size_t i = 0; i < invites->count(); ++i) {
        const Dictionary* invite = (*invites)[i].ptr<Dictionary>();
        if (!invite) {
            LOG_DIAG("SocialManager: an invitation that is no dictionary was skipped");
            continue;
        }
        if (invite->objectForKey("profileId").stringValue() == profileId) return i;
    }
    return Array::NotFound;
}
}  // namespace

SocialManagerBase::SocialManagerBase() {
    NotificationCenter::defaultCenter().addObserver(
        this, [this](const Notification& note) { receiveSetAccountNameResponse(note); }, "Q7AccountNameChangedSuccessNotification");
}

SocialManagerBase::~SocialManagerBase() { NotificationCenter::defaultCenter().removeObserver(this); }

bool SocialManagerBase::gameCenterSupportsNoLogin() const { return GameCenterManager::supportsNoLogin(); }
bool SocialManagerBase::gameCenterIsAuthenticated() const { return GameCenterManager::instance().isAuthenticated(); }
String SocialManagerBase::gameCenterLocalPlayerId() const { return GameCenterManager::instance().localPlayerId(); }
void SocialManagerBase::gameCenterAuthenticate(bool showProcessing, bool askToLogin) {
    GameCenterManager::instance().authenticate(showProcessing, askToLogin);
}
void SocialManagerBase::showAccountGCConfirmationView(const Ref<Dictionary>& originalAccountInfo) {
    Q7AccountGCConfirmationView::showAccountGCConfirmationView(originalAccountInfo);
}
void SocialManagerBase::showAccountSelectionView(const Ref<Array>& linkedAccounts) {
    Q7AccountSelectionView::showAccountSelectionView(linkedAccounts);
}
bool SocialManagerBase::facebookIsConnected() const { return FacebookHelper::shared().isConnected(); }
void SocialManagerBase::facebookLogout() { FacebookHelper::shared().logout(); }
void SocialManagerBase::loginIfNeededWithErrorDialog() { FacebookHelper::loginIfNeededWithErrorDialog(); }
void SocialManagerBase::postToFeed(const String& text) { FacebookHelper::shared().postToFeedWithAttachment(text, nullptr, String()); }
void SocialManagerBase::registerForFacebookNotifications(Object* observer) { FacebookHelper::shared().registerForNotifications(observer); }

Ref<Object> SocialManagerBase::socialViewController() const {
    return CallCenter::currentInstanceOfViewController(socialViewControllerClassName());
}

void SocialManagerBase::refreshSocialViewController() { performSelector(socialViewController().get(), "refresh"); }

void SocialManagerBase::jumpToSocialViewController(const Ref<Dictionary>& arguments) {
    const int32_t animation = arguments ? arguments->objectForKey("socialManagerJumpToSocialVCAnimationArg").intValue() : 0;
    bool hasGrayness = false;
    const Value grayness = arguments ? arguments->objectForKey("socialManagerJumpToSocialVCGraynessArg", &hasGrayness) : Value();
    const String section = arguments ? arguments->stringForKey("socialManagerJumpToSocialVCSectionArg") : String();
    if (!isEmpty(section)) jumpToSocialViewControllerSection(section);
    if (hasGrayness) {
        GameControllerServices::instance().jumpToPageNamed(socialViewControllerClassName(), static_cast<uint32_t>(animation),
                                                           grayness.boolValue());
        return;
    }
    performSelector(CallCenter::getInstanceOfViewController("MasterViewController").get(), "jumpToPageNamed:withAnimation:",
                    {Value(socialViewControllerClassName()), Value(animation)});
}

void SocialManagerBase::jumpToSocialViewControllerSection(const String& section) {
    performSelector(socialViewController().get(), "jumpToSection:", {Value(section)});
}

void SocialManagerBase::visit(const String& profileId) {
    performSelector(CallCenter::currentInstanceOfViewController(gameViewControllerClassName()).get(), "gotoFriendsBoardWithId:",
                    {Value(profileId)});
    performSelector(CallCenter::getInstanceOfViewController("MasterViewController").get(), "jumpToPageNamed:withAnimation:",
                    {Value(gameViewControllerClassName()), Value(2)});
}

// ---- names ----

bool SocialManagerBase::checkAllNames() {
    UserInfoBase* user = playerRecord();
    if (!user || isEmpty(user->accountName())) {
        loadAccountNameView();
        return false;
    }
    if (isEmpty(user->name())) {
        loadUserNameView();
        return false;
    }
    return true;
}

void SocialManagerBase::loadAccountNameView() {
    isChangingAccountName_ = true;
    ChangeAccountNameDialogView::setAccountNameWithDelegate(this);
}

void SocialManagerBase::loadUserNameView() {
    isChangingUserName_ = true;
    ChangeUserNameDialogView::setUserNameWithDelegate(this);
}

void SocialManagerBase::dialogDidClose(Object*) {
    UserInfoBase* user = playerRecord();
    const bool named = user && ((isChangingAccountName_ && !isEmpty(user->accountName())) || (isChangingUserName_ && !isEmpty(user->name())));
    isChangingAccountName_ = false;
    isChangingUserName_ = false;
    if (!named) {
        // Closed without a name: the waiting action is dropped.
        pendingAccountName_ = String();
        pendingProfileId_ = String();
        return;
    }
    if (!checkAllNames()) return;
    if (!isEmpty(pendingProfileId_)) {
        const String profileId = pendingProfileId_;
        pendingProfileId_ = String();
        callAcceptGroupInviteApi(profileId);
    }
    if (!isEmpty(pendingAccountName_)) {
        const String accountName = pendingAccountName_;
        pendingAccountName_ = String();
        callInviteWithAccountNameApi(accountName);
    }
}

void SocialManagerBase::receiveSetAccountNameResponse(const Notification& notification) {
    Ref<Dictionary> result = notification.object().as<Dictionary>();
    if (!result || !result->boolForKey("success")) return;
    jumpToSocialViewController(Dictionary::with({{Value("socialManagerJumpToSocialVCAnimationArg"), Value(3)},
                                                 {Value("socialManagerJumpToSocialVCSectionArg"), Value("inviteFriend")}}));
}

// ---- invitations ----

void SocialManagerBase::inviteWithAccountName(const String& accountName) {
    pendingAccountName_ = accountName;
    isChangingUserName_ = false;
    isChangingAccountName_ = false;
    if (!checkAllNames()) return;
    callInviteWithAccountNameApi(accountName);
    pendingAccountName_ = String();
}

void SocialManagerBase::callInviteWithAccountNameApi(const String& accountName) {
    if (isEmpty(accountName)) return;
    TavrelApi::instance().inviteWithAccountName(accountName,
                                                TavrelApi::delegateWithTarget(Ref<Object>(this), "receiveSendAccountInviteResponse:"));
    ViewUtilOverlays::setProcessing(true);
}

void SocialManagerBase::inviteWithProfileId(const String& profileId) {
    isChangingUserName_ = false;
    isChangingAccountName_ = false;
    if (checkAllNames()) callInviteWithProfileIdApi(profileId);
}

void SocialManagerBase::callInviteWithProfileIdApi(const String& profileId) {
    if (isEmpty(profileId)) return;
    TavrelApi::instance().inviteWithProfileId(profileId,
                                              TavrelApi::delegateWithTarget(Ref<Object>(this), "receiveSendAccountInviteResponse:"));
    ViewUtilOverlays::setProcessing(true);
}

void SocialManagerBase::receiveSendAccountInviteResponse(const Ref<Dictionary>& result) {
    ViewUtilOverlays::setProcessing(false);
    if (result && result->boolForKey("success"))
        if (auto* quests = dynamic_cast<VannicQuestManager*>(&QuestManagerBase::instance())) quests->inviteNeighbor();
    DialogManagerBase::instance().showDialogIfNeededWithCallResult(result);
    // The game screen offers no second invitation to the same visited player.
    performOptionalSelector(CallCenter::currentInstanceOfViewController("GameViewController").get(), "refreshWithCallResult:", {Value(result)});
    checkAchievementsWithServer();
    refreshSocialViewController();
}

void SocialManagerBase::acceptInvite(const String& profileId) {
    pendingProfileId_ = profileId;
    isChangingUserName_ = false;
    isChangingAccountName_ = false;
    if (!checkAllNames()) return;
    callAcceptGroupInviteApi(profileId);
    pendingProfileId_ = String();
}

void SocialManagerBase::callAcceptGroupInviteApi(const String& profileId) {
    if (isEmpty(profileId)) return;
    GameContextBase& context = GameContextBase::instance();
    Ref<AcceptGroupInviteChangeEvent> event = make<AcceptGroupInviteChangeEvent>();
    event->time = context.now();
    event->profileId = profileId;
    context.addChangeEvent(*event);
    Ref<Array> invites = context.groupInvites();
    const size_t index = inviteIndex(invites, profileId);
    if (index != Array::NotFound) {
        const Value invite = (*invites)[index];
        if (!context.groupMembers()) context.setGroupMembers(Array::mutableArray());
        context.groupMembers()->addObject(invite);
        invites->removeObjectAtIndex(index);
        if (UserInfoBase* user = playerRecord()) user->setGroupSize(user->groupSize() + 1);
        if (auto* quests = dynamic_cast<VannicQuestManager*>(&QuestManagerBase::instance())) quests->haveNeighbors();
        UserAchievement::increaseRankIfNeeded(20, true, true);
    }
    refreshSocialViewController();
    refreshMessageCenter();
}

void SocialManagerBase::rejectInvite(const String& profileId) {
    GameContextBase& context = GameContextBase::instance();
    Ref<RejectGroupInviteChangeEvent> event = make<RejectGroupInviteChangeEvent>();
    event->time = context.now();
    event->profileId = profileId;
    context.addChangeEvent(*event);
    Ref<Array> invites = context.groupInvites();
    const size_t index = inviteIndex(invites, profileId);
    if (index == Array::NotFound) return;
    invites->removeObjectAtIndex(index);
    refreshSocialViewController();
    refreshMessageCenter();
}

void SocialManagerBase::removeGroupMember(const String& profileId) {
    TavrelApi::instance().removeGroupMember(profileId, TavrelApi::delegateWithTarget(Ref<Object>(this), "receiveProcessInviteResponse:"));
    ViewUtilOverlays::setProcessing(true);
}

void SocialManagerBase::receiveProcessInviteResponse(const Ref<Dictionary>& result) {
    ViewUtilOverlays::setProcessing(false);
    DialogManagerBase::instance().showDialogIfNeededWithCallResult(result);
    checkAchievementsWithServer();
    refreshSocialViewController();
}
