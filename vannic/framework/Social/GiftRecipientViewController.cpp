#include "vannic/framework/Social/GiftRecipientViewController.h"

#include <algorithm>

#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/ui/UIColor.h"
#include "vannic/framework/Achievements/UserAchievement.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Images/UIImageAdditions.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/ShellScreens/MasterViewControllerBase.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/Social/GiftRecords.h"
#include "vannic/framework/Social/GiftViewControllerBase.h"
#include "vannic/framework/Social/SocialManagerBase.h"
#include "vannic/framework/UIToolkit/Cells.h"
#include "vannic/framework/UIToolkit/ConfirmDialogs.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"
#include "vannic/framework/UIToolkit/DialogServices.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/framework/UIToolkit/TableDelegate.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

BEGIN_METHODS(GiftRecipientViewController)
METHOD("setUpWithItemId:accountId:onClosePageName:onCloseAnimation:", &GiftRecipientViewController::setUpWithItemId)
METHOD("reset", &GiftRecipientViewController::reset)
METHOD("refresh", &GiftRecipientViewController::refresh)
METHOD("selectAll", &GiftRecipientViewController::selectAll)
METHOD("deselectAll", &GiftRecipientViewController::deselectAll)
METHOD("selectRecipient:", &GiftRecipientViewController::selectRecipient)
METHOD("deselectRecipient:", &GiftRecipientViewController::deselectRecipient)
METHOD("sendButtonClicked:", &GiftRecipientViewController::sendButtonClicked)
METHOD("closeView", &GiftRecipientViewController::closeView)
METHOD("backButtonClicked:", &GiftRecipientViewController::backButtonClicked)
METHOD("closeButtonClicked:", &GiftRecipientViewController::closeButtonClicked)
METHOD("backPressed", &GiftRecipientViewController::backPressed)
METHOD("dialogDidClose:", &GiftRecipientViewController::dialogDidClose)
METHOD("didReceiveNeighborInfo:", &GiftRecipientViewController::didReceiveNeighborInfo)
METHOD("didReceiveSendGiftsResponse:", &GiftRecipientViewController::didReceiveSendGiftsResponse)
METHOD("didReceiveRequestPartResponse:", &GiftRecipientViewController::didReceiveRequestPartResponse)
METHOD("setOnBackPageName:", &GiftRecipientViewController::setOnBackPageName)
METHOD("setOnClosePageName:", &GiftRecipientViewController::setOnClosePageName)
METHOD("setOnBackAnimation:", &GiftRecipientViewController::setOnBackAnimation)
METHOD("setOnCloseAnimation:", &GiftRecipientViewController::setOnCloseAnimation)
METHOD("onCloseAnimation", &GiftRecipientViewController::onCloseAnimation)
END_METHODS

BEGIN_METHODS(RecipientsHeaderView)
METHOD("selectAllPressed", &RecipientsHeaderView::selectAllPressed)
END_METHODS

BEGIN_METHODS(RecipientsRowView)
METHOD("selectedStateChanged:", &RecipientsRowView::selectedStateChanged)
METHOD("sendButtonTapped:", &RecipientsRowView::sendButtonTapped)
END_METHODS

namespace {
constexpr int64_t kGroupDataLifetime = 30;
constexpr int32_t kCurrencyGiftRewardType = 14;
constexpr size_t kMostCurrencyGiftRecipients = 3;

String localized(const char* key) { return DialogSupport::localizedText(key); }

void showFailure(const String& text) {
    if (Ref<MessageDialogView> dialog = MessageDialogView::viewWithFailureMessage(text)) dialog->show();
}

// The page the root controller shows, when it is a recipient page.
GiftRecipientViewController* currentRecipientPage() {
    MasterViewControllerBase* root = MasterViewControllerBase::existingInstance();
    return root ? dynamic_cast<GiftRecipientViewController*>(root->currentViewController()) : nullptr;
}

double rowHeight() {
    static float kept = 0;
    if (kept < 1) kept = ConfigManager::instance().C_SCALING_FACTOR();
    return 60.0 * std::max(1.0f, kept);
}

String profileIdOf(const Value& member) {
    const Dictionary* record = member.ptr<Dictionary>();
    return record ? record->objectForKey("profileId").stringValue() : String();
}
}  // namespace

GiftRecipientViewController::GiftRecipientViewController() : GiftRecipientViewController("GiftRecipientViewController") {}

GiftRecipientViewController::GiftRecipientViewController(const String& nibName) : VannicViewController(nibName, nullptr) {}

void GiftRecipientViewController::setUpWithItemId(int32_t itemId, int32_t accountId, const String& closePage, int32_t closeAnimation) {
    itemId_ = itemId;
    accountId_ = accountId;
    setOnClosePageName(closePage);
    setOnCloseAnimation(closeAnimation);
    setOnBackPageName("GiftViewController");
    reset();
}

void GiftRecipientViewController::reset() {
    allSelectedRecipientProfileIds_->removeAllObjects();
    giftableNeighbors_ = nullptr;
    if (nextButton_) nextButton_->setEnabled(true);
    if (GameContextBase::instance().isKeyValid("groupMarker", kGroupDataLifetime)) setPotentialRecipients();
    else TavrelApi::instance().groupDataWithDelegate(TavrelApi::delegateWithTarget(Ref<Object>(this), "didReceiveNeighborInfo:"));
    reloadTable();
}

void GiftRecipientViewController::didReceiveNeighborInfo(const Ref<Dictionary>&) {
    setPotentialRecipients();
    if (Ref<UserAchievement> achievements = UserAchievement::current())
        achievements->checkForServerUpdate(true);
    reloadTable();
}

void GiftRecipientViewController::setPotentialRecipients() {
    GiftSender& sender = GiftSender::instance();
    sender.setPotentialRecipients(accountId_);
    giftableNeighbors_ = sender.giftableNeighbors();
    if (GameContextBase::instance().appConstantForKey("giftRecipientPreSelect").boolValue()) {
        for (const Value& member : *giftableNeighbors_) selectRecipient(profileIdOf(member));
        return;
    }
    for (const Value& member : *giftableNeighbors_)
        if (member.ptr<Dictionary>()->objectForKey("accountId").intValue() == accountId_) {
            selectRecipient(profileIdOf(member));
            break;
        }
}

Ref<Array> GiftRecipientViewController::selectedProfileIds() const { return allSelectedRecipientProfileIds_->allKeys(); }

bool GiftRecipientViewController::selectRecipient(const String& profileId) {
    Ref<ItemBase> item = ItemBase::loadById(itemId_);
    if (item && item->rewardType() == kCurrencyGiftRewardType &&
        allSelectedRecipientProfileIds_->count() >= kMostCurrencyGiftRecipients) {
        showFailure(format(localized("S_GIFT_SELECTED_TOO_MANY_FRIENDS").c_str(), static_cast<int>(kMostCurrencyGiftRecipients)));
        return false;
    }
    allSelectedRecipientProfileIds_->setObject(Value("1"), Value(profileId));
    if (nextButton_) nextButton_->setEnabled(true);
    return true;
}

void GiftRecipientViewController::deselectRecipient(const String& profileId) {
    allSelectedRecipientProfileIds_->removeObjectForKey(Value(profileId));
    if (allSelectedRecipientProfileIds_->count() == 0 && nextButton_) nextButton_->setEnabled(false);
}

void GiftRecipientViewController::selectAll() {
    if (giftableNeighbors_)
        for (const Value& member : *giftableNeighbors_) selectRecipient(profileIdOf(member));
    reloadTable();
}

void GiftRecipientViewController::deselectAll() {
    if (giftableNeighbors_)
        for (const Value& member : *giftableNeighbors_) deselectRecipient(profileIdOf(member));
    reloadTable();
}

void GiftRecipientViewController::sendButtonClicked(Object*) {
    if (allSelectedRecipientProfileIds_->count() == 0) {
        showFailure(localized("S_GIFT_SELECTED_NO_FRIENDS"));
        return;
    }
    performSend();
    ViewUtilOverlays::setProcessing(true);
}

void GiftRecipientViewController::performSend() {
    TavrelApi::instance().sendGiftsWithItemId(itemId_, Value(selectedProfileIds()),
                                              TavrelApi::delegateWithTarget(Ref<Object>(this), "didReceiveSendGiftsResponse:"));
}

void GiftRecipientViewController::didReceiveSendGiftsResponse(const Ref<Dictionary>& result) {
    GameContextBase& context = GameContextBase::instance();
    // The next screen that needs the group asks again, with the new "canSendGift" flags.
    context.removeTimestampForKey("groupMarker");
    ViewUtilOverlays::setProcessing(false);
    const int64_t sent = result ? result->objectForKey("sentGiftCount").longLongValue() : 0;
    if (Ref<UserInfoBase> player = context.userInfo()) player->setTotalSentGifts(player->totalSentGifts() + sent);
    UserAchievement::increaseRankIfNeeded(30, true, true);
    DialogManagerBase::instance().showDialogIfNeededWithCallResult(result, this);
    closeUnlessAnswerHasDialog(result);
}

void GiftRecipientViewController::didReceiveRequestPartResponse(const Ref<Dictionary>& result) {
    Ref<GiftRecipientViewController> keep(this);
    GameContextBase::instance().removeTimestampForKey("groupMarker");
    ViewUtilOverlays::setProcessing(false);
    DialogManagerBase::instance().showDialogIfNeededWithCallResult(result, this);
    closeUnlessAnswerHasDialog(result);
    NotificationCenter::defaultCenter().post("didReceiveRequestPartResponse", Value(this), result);
}

void GiftRecipientViewController::closeUnlessAnswerHasDialog(const Ref<Dictionary>& result) {
    if (!result || !result->containsKey("dialogMessageDictionary")) closeView();
}

void GiftRecipientViewController::closeView() {
    const String page = onClosePageName();
    SocialManagerBase& social = SocialManagerBase::instance();
    if (page == "ProfileViewController") performSelector(CallCenter::getInstanceOfViewController(page).get(), "loadNewsfeedView");
    else if (page == social.socialViewControllerClassName()) social.jumpToSocialViewControllerSection("neighborList");
    else if (page == "GameViewController") NotificationCenter::defaultCenter().post("didGiftRequestViewClose", Value(this));
    PageSupport::switchTo(page, static_cast<uint32_t>(onCloseAnimation()));
}

void GiftRecipientViewController::backButtonClicked(Object*) { PageSupport::switchTo(onBackPageName(), 6); }

void GiftRecipientViewController::closeButtonClicked(Object*) { closeView(); }

void GiftRecipientViewController::backPressed() {
    if (!backButton_ || backButton_->isHidden()) closeView();
    else backButtonClicked(nullptr);
}

void GiftRecipientViewController::dialogDidClose(Object*) { closeView(); }

// ---- the view ----

void GiftRecipientViewController::viewDidLoad() {
    if (tableView_) setTableViewDelegate(*tableView_, this);
    reset();
}

void GiftRecipientViewController::viewWillAppear(bool) {
    PageSupport::setBoardBackground(backButton_.get(), "back_button.png");
    PageSupport::setBoardBackground(closeButton_.get(), "close_button.png");
    PageSupport::setBoardImage(dialogBackgroundImageView_.get(), "dialog_backgr_large.png");
    if (seasonalOverlay_) seasonalOverlay_->setHidden(DialogServices::instance().boardVersion() != 1);
}

void GiftRecipientViewController::refresh() { reloadTable(); }

void GiftRecipientViewController::reloadTable() {
    if (tableView_) tableView_->reloadData();
}

long GiftRecipientViewController::tableViewNumberOfRowsInSection(UITableView&, long section) {
    if (section == 0 || !giftableNeighbors_) return 1;
    return static_cast<long>((giftableNeighbors_->count() + 1) / 2);
}

Ref<UITableViewCell> GiftRecipientViewController::tableViewCellForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) {
    if (indexPath.section == 0) {
        Ref<XibViewTableCell> cell = cast<XibViewTableCell>(table.dequeueReusableCellWithIdentifier("RecipientsHeaderView"));
        if (!cell) cell = make<XibViewTableCell>(1, RecipientsHeaderView::staticClassInfo(), String("RecipientsHeaderView"));
        if (auto* header = dynamic_cast<RecipientsHeaderView*>(cell->xibView())) header->setWithItemId(itemId_, shouldRequestFromNeighbors());
        return cell;
    }
    if (!giftableNeighbors_) {
        Ref<EmptyRowView> empty = make<EmptyRowView>();
        empty->init();
        empty->setMessage(localized("S_BASE_LOADING"), emptyRowViewColorLabel_ ? emptyRowViewColorLabel_->textColor() : Ref<UIColor>());
        return make<XibViewTableCell>(empty.get(), String("EmptyRowView"));
    }
    Ref<XibViewTableCell> cell = cast<XibViewTableCell>(table.dequeueReusableCellWithIdentifier("RecipientsRowView"));
    if (!cell) cell = make<XibViewTableCell>(2, RecipientsRowView::staticClassInfo(), String("RecipientsRowView"));
    for (size_t column = 0; column < 2; ++column) {
        auto* view = dynamic_cast<RecipientsRowView*>(cell->xibViewAtIndex(column));
        if (!view) continue;
        const size_t index = static_cast<size_t>(std::max<long>(0, indexPath.row)) * 2 + column;
        // A list shortened since the count was taken leaves the column empty.
        const Dictionary* member = index < giftableNeighbors_->count() ? (*giftableNeighbors_)[index].ptr<Dictionary>() : nullptr;
        view->setHidden(!member);
        if (!member) continue;
        const String profileId = member->objectForKey("profileId").stringValue();
        view->setWithProfileId(profileId, member->objectForKey("level").intValue(), member->stringForKey("name"),
                               member->stringForKey("avatar"), allSelectedRecipientProfileIds_->containsKey(Value(profileId)),
                               member->objectForKey("fbuid").stringValue());
        if (view->leftColumnSeparator()) view->leftColumnSeparator()->setHidden(column == 0);
        if (view->rightColumnSeparator()) view->rightColumnSeparator()->setHidden(column == 1);
    }
    return cell;
}

double GiftRecipientViewController::tableViewHeightForRowAtIndexPath(UITableView&, const IndexPath&) { return rowHeight(); }

// ---- header ----

void RecipientsHeaderView::setWithItemId(int32_t itemId, bool shouldRequestFromNeighbors) {
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    setHeaderWithItemName(item ? item->name() : String(""), shouldRequestFromNeighbors);
    if (itemImageView_ && item) itemImageView_->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(item->imagePath()));
}

void RecipientsHeaderView::setHeaderWithItemName(const String& name, bool shouldRequestFromNeighbors) {
    const String line1 = localized(shouldRequestFromNeighbors ? "S_RECIPIENTS_HEADER_REQUEST1" : "S_RECIPIENTS_HEADER_SEND1");
    if (labelHeaderLine1_) labelHeaderLine1_->setText(format(line1.c_str(), name));
    if (labelHeaderLine2_)
        labelHeaderLine2_->setText(localized(shouldRequestFromNeighbors ? "S_RECIPIENTS_HEADER_REQUEST2" : "S_RECIPIENTS_HEADER_SEND2"));
}

void RecipientsHeaderView::selectAllPressed() {
    Ref<GiftRecipientViewController> page(currentRecipientPage());
    if (page) {
        if (selectAllChecked_) page->deselectAll();
        else page->selectAll();
    }
    selectAllChecked_ = !selectAllChecked_;
    if (selectAllButton_) selectAllButton_->setSelected(selectAllChecked_);
}

// ---- neighbour column ----

void RecipientsRowView::setWithProfileId(const String& profileId, int32_t level, const String& name, const String& avatar,
                                         bool selected, const String& fbuid) {
    profileId_ = profileId;
    if (levelLabel_) levelLabel_->setText(format(localized("S_BASE_LEVEL").c_str(), level));
    if (nameLabel_) nameLabel_->setText(name);
    if (checkButton_) checkButton_->setSelected(selected);
    if (AvatarThumbDisplayView::shouldShowAvatarThumbnail()) {
        if (avatarDisplayView_) {
            avatarDisplayView_->setupWithAvatar(ProfileAvatar::profileAvatarFromJson(avatar));
            avatarDisplayView_->setHidden(false);
        }
        if (avatarImageView_) avatarImageView_->setHidden(true);
        return;
    }
    if (avatarDisplayView_) avatarDisplayView_->setHidden(true);
    if (!avatarImageView_) return;
    avatarImageView_->setHidden(false);
    if (auto* picture = dynamic_cast<Q7ImageView*>(avatarImageView_.get())) {
        GameControllerBase::instance().setupAvatarImage(avatarImageView_, avatar, fbuid, true);
        picture->setContentMode(UIView::ContentModeScaleAspectFill);
    } else if (auto* giftPage = dynamic_cast<GiftViewControllerBase*>(CallCenter::getInstanceOfViewController("GiftViewController").get())) {
        avatarImageView_->setImage(nonCachedPngImageNamed(giftPage->avatarThumbImageWithAvatar(avatar)));
    }
}

void RecipientsRowView::selectedStateChanged(Object*) {
    if (!checkButton_) return;
    const bool ticked = !checkButton_->isSelected();
    checkButton_->setSelected(ticked);
    Ref<GiftRecipientViewController> page(currentRecipientPage());
    if (!page) return;
    if (!ticked) {
        page->deselectRecipient(profileId_);
        return;
    }
    if (!page->selectRecipient(profileId_)) checkButton_->setSelected(false);
}
