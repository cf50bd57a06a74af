#include "vannic/framework/Social/NeighborRows.h"

#include <algorithm>

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/Text.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/Social/GiftViewControllerBase.h"
#include "vannic/framework/Social/KarmaHelper.h"
#include "vannic/framework/Social/SocialManagerBase.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"

BEGIN_METHODS(NeighborRowViewBase)
METHOD("setWithNeighborItem:", &NeighborRowViewBase::setWithNeighborItem)
METHOD("visit:", &NeighborRowViewBase::visit)
METHOD("remove:", &NeighborRowViewBase::remove)
METHOD("giftButtonTapped:", &NeighborRowViewBase::giftButtonTapped)
METHOD("setEditing:", &NeighborRowViewBase::setEditing)
END_METHODS
BEGIN_METHODS(NeighborRequestRowViewBase)
METHOD("setWithRequestItem:", &NeighborRequestRowViewBase::setWithRequestItem)
METHOD("acceptInvite:", &NeighborRequestRowViewBase::acceptInvite)
METHOD("rejectInvite:", &NeighborRequestRowViewBase::rejectInvite)
END_METHODS
BEGIN_METHODS(FriendRequestRowViewBase)
METHOD("setWithRequestItem:", &FriendRequestRowViewBase::setWithRequestItem)
METHOD("invite:", &FriendRequestRowViewBase::invite)
METHOD("visit:", &FriendRequestRowViewBase::visit)
END_METHODS

namespace social_rows {

void layOutNameAndBadge(UILabel* nameLabel, UIView* karmaView, UILabel* secondLine, const String& secondLineText) {
    if (!nameLabel) return;
    Rect name = nameLabel->frame();
    name.size.width = std::min(textSize(nameLabel->text(), nameLabel->font().get()).width, 160.0);
    nameLabel->setFrame(name);
    if (!karmaView) return;
    const UIFont* lineFont = secondLine ? secondLine->font().get() : nameLabel->font().get();
    const double second = textSize(secondLineText, lineFont).width;
    Rect badge = karmaView->frame();
    badge.origin.x = name.origin.x + std::max(name.size.width, second) + 10;
    karmaView->setFrame(badge);
}

String levelText(int32_t level) { return format(StringFormats::localizedString("S_BASE_LEVEL").c_str(), level); }

String giftRefusalMessage(int32_t accountId, const String& name) {
    const UserInfoBase* player = GameContextBase::instance().userInfo().get();
    const Ref<Dictionary> recipients = player ? Ref<Dictionary>(player->giftRecipientMap()) : Ref<Dictionary>();
    bool sent = false;
    if (recipients) recipients->objectForKey(Value(String(std::to_string(accountId))), &sent);
    if (sent) return format(StringFormats::localizedString("S_GIFT_ALREADY_SENT").c_str(), name);
    return StringFormats::localizedString("S_GIFT_REACHED_DAILY_LIMIT");
}

}  // namespace social_rows

namespace {
Ref<Dictionary> orEmpty(const Ref<Dictionary>& item) { return item ? item : Dictionary::dictionary(); }

void setUpAvatar(Q7ImageView* view, const String& avatar, const String& fbuid, bool useCached) {
    if (!view) return;
    GameControllerBase::instance().setupAvatarImage(Ref<Object>(view), avatar, fbuid, useCached);
    view->setContentMode(UIView::ContentModeScaleAspectFit);
}

String karmaLevelText(const Dictionary& entry) {
    return String(std::to_string(KarmaHelper::getKarmaLevel(entry.longLongForKey("karmaAmount"))));
}
}  // namespace

void NeighborRowViewBase::setWithNeighborItem(const Ref<Dictionary>& item) {
    const Ref<Dictionary> entry = orEmpty(item);
    profileId_ = entry->objectForKey("profileId").stringValue();
    accountId_ = entry->intForKey("accountId");
    canSendGift_ = entry->boolForKey("canSendGift");
    setUpAvatar(avatarImageView_.get(), entry->stringForKey("avatar"), entry->stringForKey("fbuid"), true);
    if (nameLabel_) nameLabel_->setText(item ? entry->nameForKey("name") : String());
    const String level = social_rows::levelText(entry->intForKey("level"));
    if (levelLabel_) levelLabel_->setText(level);
    if (karmaLabel_) karmaLabel_->setText(karmaLevelText(*entry));
    social_rows::layOutNameAndBadge(nameLabel_.get(), karmaView_.get(), levelLabel_.get(), level);
    if (giftButton_) giftButton_->setAlpha(canSendGift_ ? 1.0 : 0.5);
}

void NeighborRowViewBase::visit(Object*) {
    if (!profileId_.isEmpty()) SocialManagerBase::instance().visit(profileId_);
}

void NeighborRowViewBase::remove(Object*) {
    if (!profileId_.isEmpty()) SocialManagerBase::instance().removeGroupMember(profileId_);
}

void NeighborRowViewBase::giftButtonTapped(Object*) {
    if (canSendGift_) {
        Ref<GiftViewControllerBase> gifts = cast<GiftViewControllerBase>(CallCenter::getInstanceOfViewController("GiftViewController"));
        if (!gifts) return;
        gifts->setRecipientAccountId(accountId_);
        gifts->setOnBackPageName("SocialViewController");
        gifts->setOnBackAnimation(8);
        gifts->setOnClosePageName("GameViewController");
        gifts->setOnCloseAnimation(2);
        PageSupport::switchTo("GiftViewController", 7);
        return;
    }
    Ref<Dictionary> fields = Dictionary::mutableDictionary();
    fields->setObject(Value(StringFormats::localizedString("S_HEADER_FAILURE")), Value("title"));
    fields->setObject(Value(String("header_failure.png")), Value("headerImage"));
    fields->setObject(Value(social_rows::giftRefusalMessage(accountId_, nameLabel_ ? nameLabel_->text() : String())), Value("description"));
    if (Ref<MessageDialogView> message = MessageDialogView::viewWithDictionary(fields.get())) message->display();
}

void NeighborRowViewBase::setEditing(bool editing) {
    if (giftButton_) giftButton_->setHidden(editing);
    if (visitButton_) visitButton_->setHidden(editing);
    if (deleteButton_) deleteButton_->setHidden(!editing);
}

void NeighborRequestRowViewBase::setWithRequestItem(const Ref<Dictionary>& item) {
    const Ref<Dictionary> entry = orEmpty(item);
    profileId_ = entry->objectForKey("profileId").stringValue();
    setUpAvatar(avatarImageView_.get(), entry->stringForKey("avatar"), entry->stringForKey("fbuid"), true);
    if (nameLabel_) nameLabel_->setText(entry->nameForKey("name"));
    const String level = social_rows::levelText(entry->intForKey("level"));
    if (levelLabel_) levelLabel_->setText(level);
    if (karmaLabel_) karmaLabel_->setText(karmaLevelText(*entry));
    social_rows::layOutNameAndBadge(nameLabel_.get(), karmaView_.get(), levelLabel_.get(), level);
}

void NeighborRequestRowViewBase::acceptInvite(Object*) {
    if (!profileId_.isEmpty()) SocialManagerBase::instance().acceptInvite(profileId_);
}

void NeighborRequestRowViewBase::rejectInvite(Object*) {
    if (!profileId_.isEmpty()) SocialManagerBase::instance().rejectInvite(profileId_);
}

void FriendRequestRowViewBase::setWithRequestItem(const Ref<Dictionary>& item) {
    const Ref<Dictionary> entry = orEmpty(item);
    profileId_ = entry->objectForKey("profileId").stringValue();
    accountName_ = entry->stringForKey("accountName");
    String avatar = entry->stringForKey("avatar");
    if (avatar.isEmpty()) avatar = GameContextBase::instance().appConstantForKey("defaultAvatar").stringValue();
    setUpAvatar(avatarImageView_.get(), avatar, entry->stringForKey("fbuid"), false);
    const String userName = entry->stringForKey("userName");
    if (nameLabel_) {
        if (!userName.isEmpty()) nameLabel_->setText(userName);
        else if (!accountName_.isEmpty()) nameLabel_->setText(accountName_);
    }
    const bool pending = entry->intForKey("isPending") != 0;
    if (visitButton_) visitButton_->setHidden(pending);
    if (inviteButton_) inviteButton_->setHidden(pending);
    if (pendingLabel_) pendingLabel_->setHidden(!pending);
    if (karmaLabel_) karmaLabel_->setText(karmaLevelText(*entry));
    social_rows::layOutNameAndBadge(nameLabel_.get(), karmaView_.get(), pendingLabel_.get(),
                                    pendingLabel_ ? pendingLabel_->text() : String());
}

void FriendRequestRowViewBase::invite(Object*) {
    if (!accountName_.isEmpty()) SocialManagerBase::instance().inviteWithAccountName(accountName_);
}

void FriendRequestRowViewBase::visit(Object*) {
    if (!profileId_.isEmpty()) SocialManagerBase::instance().visit(profileId_);
}
