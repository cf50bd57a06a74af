#include "vannic/framework/Social/ProfileViewControllerBase.h"

#include "base/PAL/ConfigManager.h"
#include "base/PAL/StringFormats.h"
#include "base/PAL/ViewUtil.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "vannic/framework/Achievements/Achievement.h"
#include "vannic/framework/Achievements/AchievementRankViews.h"
#include "vannic/framework/Achievements/UserAchievement.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/Social/GiftRecords.h"
#include "vannic/framework/Social/ProfileDetailsViewBase.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

BEGIN_METHODS(ProfileViewControllerBase)
METHOD("profileId", &ProfileViewControllerBase::profileId)
METHOD("setProfileId:", &ProfileViewControllerBase::setProfileId)
METHOD("reset", &ProfileViewControllerBase::reset)
METHOD("loadCommentsView", &ProfileViewControllerBase::loadCommentsView)
METHOD("loadNewsfeedView", &ProfileViewControllerBase::loadNewsfeedView)
METHOD("loadEquipmentView", &ProfileViewControllerBase::loadNewsfeedView)
METHOD("loadProfileView", &ProfileViewControllerBase::loadProfileView)
METHOD("loadAchievementView", &ProfileViewControllerBase::loadAchievementView)
METHOD("loadBlockedUsersView", &ProfileViewControllerBase::loadBlockedUsersView)
METHOD("hideAllTabs", &ProfileViewControllerBase::hideAllTabs)
METHOD("deselectAllTabButtons", &ProfileViewControllerBase::deselectAllTabButtons)
METHOD("refresh", &ProfileViewControllerBase::refresh)
METHOD("acceptGift:", &ProfileViewControllerBase::acceptGift)
METHOD("ignoreGift:", &ProfileViewControllerBase::ignoreGift)
METHOD("postComment:toProfileId:", &ProfileViewControllerBase::postComment)
METHOD("deleteCommentWithId:", &ProfileViewControllerBase::deleteCommentWithId)
METHOD("blockUser:", &ProfileViewControllerBase::blockUser)
METHOD("unblockUser:", &ProfileViewControllerBase::unblockUser)
METHOD("clearBlockedUserList", &ProfileViewControllerBase::clearBlockedUserList)
METHOD("fetchBlockedUserList", &ProfileViewControllerBase::fetchBlockedUserList)
METHOD("refreshCommentCallResult:", &ProfileViewControllerBase::refreshCommentCallResult)
METHOD("didReceiveBlockedUsers:", &ProfileViewControllerBase::didReceiveBlockedUsers)
METHOD("playTapSound", &ProfileViewControllerBase::playTapSound)
METHOD("goBack", &ProfileViewControllerBase::goBack)
METHOD("dismissed", &ProfileViewControllerBase::dismissed)
END_METHODS

namespace {
String ownName() {
    const UserInfoBase* player = GameContextBase::instance().userInfo().get();
    return player ? player->name() : String();
}

Ref<XibView> profileDetailsFor(const String& profileId) {
    const ClassInfo* info = ClassRegistry::classNamed("ProfileDetailsView");
    if (!info) info = &ProfileDetailsViewBase::staticClassInfo();
    Ref<ProfileDetailsViewBase> details = cast<ProfileDetailsViewBase>(info->createInstance());
    if (details) details->initWithProfileId(profileId);
    return details;
}

Ref<TavrelApiRequestDelegate> profileAnswerTo(Object* page) {
    return TavrelApi::delegateWithTarget(Ref<Object>(page), "refreshCommentCallResult:");
}
}  // namespace

ProfileViewControllerBase::ProfileViewControllerBase() : ProfileViewControllerBase("ProfileViewController") {}

ProfileViewControllerBase::ProfileViewControllerBase(const String& nibName) : VannicViewController(nibName, nullptr) {
    setProfileId("me");
}

void ProfileViewControllerBase::viewDidLoad() {
    VannicViewController::viewDidLoad();
    viewWasLoaded_ = true;
    reset();
}

void ProfileViewControllerBase::setProfileId(const String& profileId) {
    if (profileId == profileId_) return;
    profileId_ = profileId;
    reset();
}

void ProfileViewControllerBase::reset() {
    if (!viewWasLoaded_) return;
    detailsView_ = profileDetailsFor(profileId_);
    newsFeedView_ = ProfileNewsFeedView::viewWithProfileId(profileId_);
    commentsView_ = ProfileCommentsView::viewWithProfileId(profileId_);
    const bool achievements = Achievement::isEnabled();
    if (achievementButton_) achievementButton_->setHidden(!achievements);
    if (achievements) achievementView_ = ProfileAchievementView::viewWithProfileId(profileId_);
    blockedUsersView_ = BlockedUserListView::view();
    const bool own = profileId_ == "me";
    if (backButton_) backButton_->setHidden(!own);
    setOnCloseAnimation(own ? 2 : 10);
    allTabs_->removeAllObjects();
    for (XibView* view : {static_cast<XibView*>(commentsView_.get()), static_cast<XibView*>(newsFeedView_.get()), detailsView_.get(),
                          achievementView_.get(), static_cast<XibView*>(blockedUsersView_.get())})
        if (view) allTabs_->addObject(Value(Ref<Object>(view)));
    allTabButtons_->removeAllObjects();
    for (UIButton* button : {commentsButton_.get(), newsfeedButton_.get(), profileButton_.get(), achievementButton_.get(), blockedUsersButton_.get()})
        if (button) allTabButtons_->addObject(Value(Ref<Object>(button)));
    // Each tab scales for a tablet as it is shown (showTab), so none is scaled here.
    if (!ownName().isEmpty()) loadCommentsView();
    else loadProfileView();
}

void ProfileViewControllerBase::showTab(const Ref<XibView>& view, UIButton* button) {
    if (!view) return;
    hideAllTabs();
    view->setHidden(false);
    // On a tablet the page is its phone layout scaled up whole; a tab made after that takes
    // the same scaling when it first shows.
    if (ViewUtil::isTablet()) view->scaleUpContent();
    currentXibView_ = view;
    if (xibContainer_) {
        while (!xibContainer_->subviews().empty()) xibContainer_->subviews().back()->removeFromSuperview();
        xibContainer_->addSubview(view.get());
    }
    deselectAllTabButtons();
    if (button) button->setSelected(true);
    performSelector(view.get(), "refresh");
    LOG_DIAG("profile: tab %s", view->className());
}

void ProfileViewControllerBase::loadCommentsView() { showTab(commentsView_, commentsButton_.get()); }
void ProfileViewControllerBase::loadNewsfeedView() { showTab(newsFeedView_, newsfeedButton_.get()); }
void ProfileViewControllerBase::loadProfileView() { showTab(detailsView_, profileButton_.get()); }
void ProfileViewControllerBase::loadAchievementView() { showTab(achievementView_, achievementButton_.get()); }
void ProfileViewControllerBase::loadBlockedUsersView() { showTab(blockedUsersView_, blockedUsersButton_.get()); }

void ProfileViewControllerBase::hideAllTabs() {
    for (const Value& tab : *allTabs_)
        if (auto* view = tab.ptr<UIView>()) view->setHidden(true);
}

void ProfileViewControllerBase::deselectAllTabButtons() {
    for (const Value& entry : *allTabButtons_)
        if (auto* button = entry.ptr<UIButton>()) button->setSelected(false);
}

void ProfileViewControllerBase::refresh() {
    view();
    const String name = ownName();
    if (nameHeaderLabel_) nameHeaderLabel_->setText(name.isEmpty() ? StringFormats::localizedString("S_BASE_MESSAGES_CAPS") : name);
    if (currentXibView_) performSelector(currentXibView_.get(), "refresh");
}

void ProfileViewControllerBase::acceptGift(const String& giftId) {
    GiftReceiver::instance().acceptGift(giftId);
    if (newsFeedView_) newsFeedView_->refresh();
    performSelector(CallCenter::getInstanceOfViewController("MessageCenterViewController").get(), "refresh");
    performSelector(CallCenter::getInstanceOfViewController("GiftViewController").get(), "refresh");
    if (UserInfoBase* player = GameContextBase::instance().userInfo().get()) player->setTotalCollectedGifts(player->totalCollectedGifts() + 1);
    UserAchievement::increaseRankIfNeeded(40, true, true);
    LOG_DIAG("profile: gift %s accepted", giftId.c_str());
}

void ProfileViewControllerBase::ignoreGift(const String& giftId) {
    GiftReceiver::instance().ignoreGift(giftId);
    if (newsFeedView_) newsFeedView_->refresh();
    performSelector(CallCenter::getInstanceOfViewController("MessageCenterViewController").get(), "refresh");
    performSelector(CallCenter::getInstanceOfViewController("GiftViewController").get(), "refresh");
}

void ProfileViewControllerBase::postComment(const String& text, const String& profileId) {
    ViewUtilOverlays::setProcessing(true);
    TavrelApi::instance().postComment(text, profileId, profileAnswerTo(this));
}

void ProfileViewControllerBase::deleteCommentWithId(const String& commentId) {
    if (commentId.isEmpty()) return;
    ViewUtilOverlays::setProcessing(true);
    TavrelApi::instance().deleteComment(commentId, profileAnswerTo(this));
}

void ProfileViewControllerBase::blockUser(const String& profileId) {
    if (profileId.isEmpty()) return;
    ViewUtilOverlays::setProcessing(true);
    clearBlockedUserList();
    TavrelApi::instance().blockUser(profileId, profileAnswerTo(this));
    // The player's comments, gifts and requests go at once, not with the next answers.
    if (commentsView_ && commentsView_->commentList())
        commentsView_->refreshFromServerCallResult(
            Dictionary::with({{Value("comments"), Value(blocked_users::without(commentsView_->commentList(), "fromId", profileId))}}));
    blocked_users::leaveOutHeld(profileId);
    if (newsFeedView_ && GameContextBase::instance().isKeyValid("news", social_news::kNewsTimeout)) newsFeedView_->refresh();
}

void ProfileViewControllerBase::unblockUser(const String& profileId) {
    if (profileId.isEmpty()) return;
    ViewUtilOverlays::setProcessing(true);
    clearBlockedUserList();
    TavrelApi::instance().unblockUser(profileId, profileAnswerTo(this));
    if (blockedUsersView_) blockedUsersView_->refresh();
}

void ProfileViewControllerBase::clearBlockedUserList() { GameContextBase::instance().setBlockedUsers(nullptr); }

Ref<Array> ProfileViewControllerBase::fetchBlockedUserList() { return blocked_users::fetchOrAsk(this); }

void ProfileViewControllerBase::refreshCommentCallResult(const Ref<Dictionary>& result) {
    ViewUtilOverlays::setProcessing(false);
    DialogManagerBase::instance().showDialogIfNeededWithCallResult(result);
    if (!commentsView_) return;
    if (result && result->boolForKey("success") && result->containsKey("comments")) commentsView_->refreshFromServerCallResult(result);
    else commentsView_->hardRefresh();
}

void ProfileViewControllerBase::didReceiveBlockedUsers(const Ref<Dictionary>& result) { blocked_users::didReceive(result); }

void ProfileViewControllerBase::playTapSound() { PageSupport::playTapSound(); }

void ProfileViewControllerBase::goBack() { PageSupport::switchTo("MainMenuController", 6); }

void ProfileViewControllerBase::dismissed() { PageSupport::switchTo("GameViewController", static_cast<uint32_t>(onCloseAnimation())); }

void registerProfilePageBase() {
    registerProfileViews();
    registerBlockedUsers();
    registerClass<ProfileViewControllerBase>();
}
