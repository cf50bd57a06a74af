#include "vannic/framework/Social/ProfileViews.h"

#include <algorithm>
#include <cmath>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Animation/AnimUtils.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Items/UserItem.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/RootGameContext.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/ShellScreens/MasterViewControllerBase.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/Social/ChangeUserNameDialogView.h"
#include "vannic/framework/Social/GiftRecords.h"
#include "vannic/framework/Social/NeighborLists.h"
#include "vannic/framework/Social/PartRequestViewController.h"
#include "vannic/framework/UIToolkit/ConfirmDialogs.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"
#include "vannic/framework/UIToolkit/DialogServices.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/framework/UIToolkit/TableDelegate.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"

BEGIN_METHODS(NewsFeedRowView)
METHOD("gotoFriendsFarm:", &NewsFeedRowView::gotoFriendsFarm)
METHOD("removeComment:", &NewsFeedRowView::removeComment)
METHOD("playTapSound", &NewsFeedRowView::playTapSound)
END_METHODS
BEGIN_METHODS(ReceivedGiftRowView)
METHOD("refresh", &ReceivedGiftRowView::refresh)
METHOD("updateButtonsState", &ReceivedGiftRowView::updateButtonsState)
METHOD("acceptGiftButtonPressed:", &ReceivedGiftRowView::acceptGiftButtonPressed)
METHOD("ignoreGiftButtonPressed:", &ReceivedGiftRowView::ignoreGiftButtonPressed)
METHOD("giftBackButtonPressed:", &ReceivedGiftRowView::giftBackButtonPressed)
METHOD("useGiftButtonPressed:", &ReceivedGiftRowView::useGiftButtonPressed)
METHOD("gotoFriendsFarm:", &ReceivedGiftRowView::gotoFriendsFarm)
METHOD("dialogDidClose:", &ReceivedGiftRowView::dialogDidClose)
METHOD("playTapSound", &ReceivedGiftRowView::playTapSound)
END_METHODS
BEGIN_METHODS(ProfileNewsFeedView)
CLASS_METHOD("viewWithProfileId:", &ProfileNewsFeedView::viewWithProfileId)
METHOD("refresh", &ProfileNewsFeedView::refresh)
METHOD("hardRefresh", &ProfileNewsFeedView::hardRefresh)
METHOD("refreshFromServerCallResult:", &ProfileNewsFeedView::refreshFromServerCallResult)
METHOD("playTapSound", &ProfileNewsFeedView::playTapSound)
END_METHODS
BEGIN_METHODS(WallCommentHeader)
METHOD("sendMessage:", &WallCommentHeader::sendMessageTapped)
METHOD("sendMessage", &WallCommentHeader::sendMessage)
METHOD("dialogDidClose:", &WallCommentHeader::dialogDidClose)
METHOD("playTapSound", &WallCommentHeader::playTapSound)
END_METHODS
BEGIN_METHODS(WallRowView)
METHOD("showBlockButton:", &WallRowView::showBlockButton)
METHOD("blockWithConfirm:", &WallRowView::blockWithConfirm)
METHOD("block:", &WallRowView::block)
METHOD("removeComment:", &WallRowView::removeComment)
METHOD("gotoFriendsFarm:", &WallRowView::gotoFriendsFarm)
METHOD("playTapSound", &WallRowView::playTapSound)
END_METHODS
BEGIN_METHODS(ProfileCommentsView)
CLASS_METHOD("viewWithProfileId:", &ProfileCommentsView::viewWithProfileId)
METHOD("refresh", &ProfileCommentsView::refresh)
METHOD("hardRefresh", &ProfileCommentsView::hardRefresh)
METHOD("refreshFromServerCallResult:", &ProfileCommentsView::refreshFromServerCallResult)
METHOD("playTapSound", &ProfileCommentsView::playTapSound)
END_METHODS

namespace social_news {

Ref<Array> newsArray(const char* key) {
    Ref<Dictionary> news = GameContextBase::instance().news();
    return news ? news->objectForKey(key).as<Array>() : Ref<Array>();
}

String ageText(int32_t serverTime) {
    const int64_t age = static_cast<int64_t>(GameContextBase::instance().now()) - serverTime;
    return serverTime > 0 && age > 0 ? StringFormats::friendlyStringForTimeInterval(static_cast<double>(age)) : String("");
}

void showFailure(const String& message) {
    if (Ref<MessageDialogView> dialog = MessageDialogView::viewWithFailureMessage(message)) dialog->show();
}

Object* currentProfilePage() {
    MasterViewControllerBase* root = MasterViewControllerBase::existingInstance();
    ViewControllerBase* page = root ? root->currentViewController() : nullptr;
    const ClassInfo* profile = ClassRegistry::classNamed("ProfileViewControllerBase");
    return page && profile && page->isKindOfClass(*profile) ? page : nullptr;
}

Size separatorSize() {
    Ref<UIImage> separator = UIImage::nonCachedImageNamed("dialog_list_separator.png");
    return separator ? separator->size() : Size{};
}

void layOutName(UIButton* nameButton, std::initializer_list<UIView*> arrows, double gap, double widen) {
    if (!nameButton) return;
    nameButton->sizeToFit();
    Rect frame = nameButton->frame();
    for (UIView* arrow : arrows) {
        // An arrow inside another of them (the picture in its container) moves with it.
        if (!arrow || std::any_of(arrows.begin(), arrows.end(), [&](UIView* other) { return other && other == arrow->superview(); })) continue;
        Rect moved = arrow->frame();
        moved.origin.x = frame.origin.x + frame.size.width + gap;
        arrow->setFrame(moved);
    }
    // A finger that lands just past the name, towards its arrow, still reaches the name.
    frame.size.width += widen;
    nameButton->setFrame(frame);
}

}  // namespace social_news

namespace {
using social_news::currentProfilePage;

void showIf(UIView* view, bool shown) {
    if (view) view->setHidden(!shown);
}

String newsText(const char* key) { return StringFormats::localizedString(key); }

void visitBoardOf(const String& profileId) {
    performSelector(CallCenter::getInstanceOfViewController("GameViewController").get(), "gotoFriendsBoardWithId:", {Value(profileId)});
}

// The date label at the row's right edge, keeping its designed y, width and height.
void toRightEdge(UILabel* label, const Rect& designed, double rowWidth) {
    if (!label) return;
    label->setFrame(makeRect(rowWidth - designed.size.width - 10, designed.origin.y, designed.size.width, designed.size.height));
}
}  // namespace

// ---------------------------------------------------------------- news row

void NewsFeedRowView::init() {
    XibView::init();
    if (dateLabel_) dateLabelRect_ = dateLabel_->frame();
}

void NewsFeedRowView::setWithProfileId(const String& profileId, const String& name, const String& fromId, const String& message,
                                       const String& messageId, int32_t serverCreatedTime) {
    profileId_ = profileId;
    fromId_ = fromId;
    const bool real = !profileId.isEmpty();
    for (UIView* view : {static_cast<UIView*>(nameButton_.get()), static_cast<UIView*>(arrowImageContainer_.get()),
                         static_cast<UIView*>(arrowImage_.get()), static_cast<UIView*>(visitButton_.get())})
        showIf(view, real);
    if (real && nameButton_) {
        nameButton_->setTitle(name, UIControl::StateNormal);
        social_news::layOutName(nameButton_.get(), {arrowImageContainer_.get(), arrowImage_.get()}, 15, 5);
    }
    if (messageLabel_) messageLabel_->setText(message);
    messageId_ = messageId;
    const bool removable = profileId == "me" && messageId != "-1";
    showIf(removeCommentButton_.get(), removable);
    if (dateLabel_) {
        if (removable) {
            // The recorded frame is the file's; scaled up whole, it is at the tablet's size already.
            const double scaling = ConfigManager::instance().C_SCALING_FACTOR();
            const double factor = contentScaledUp() || scaling <= 0 ? 1.0 : scaling;
            dateLabel_->setFrame(makeRect(std::trunc(dateLabelRect_.origin.x * factor), std::trunc(dateLabelRect_.origin.y * factor),
                                          std::trunc(dateLabelRect_.size.width * factor), std::trunc(dateLabelRect_.size.height * factor)));
        } else {
            toRightEdge(dateLabel_.get(), dateLabelRect_, frame().size.width);
        }
        dateLabel_->setText(social_news::ageText(serverCreatedTime));
    }
}

void NewsFeedRowView::gotoFriendsFarm(Object* sender) {
    if (fromId_.isEmpty()) return;
    if (Object* profile = currentProfilePage()) {
        performSelector(profile, "dismissed");
        visitBoardOf(fromId_);
        return;
    }
    visitBoardOf(fromId_);
    performSelector(CallCenter::getInstanceOfViewController("MessageCenterViewController").get(), "dismissed:", {Value(sender)});
}

void NewsFeedRowView::removeComment(Object*) {
    if (messageId_.isEmpty()) return;
    if (Object* profile = currentProfilePage()) performSelector(profile, "deleteCommentWithId:", {Value(messageId_)});
}

void NewsFeedRowView::playTapSound() { PageSupport::playTapSound(); }

// ---------------------------------------------------------------- received gift row

void ReceivedGiftRowView::setWithReceivedGiftItem(const Ref<ReceivedGiftItem>& gift) {
    if (!gift) return;
    giftId_ = gift->giftId();
    hasAcceptedGift_ = gift->hasAcceptedGift();
    itemId_ = gift->itemId();
    itemQuantity_ = gift->itemQuantity();
    senderAccountId_ = gift->senderAccountId();
    senderProfileId_ = gift->senderProfileId();
    serverCreatedTime_ = gift->receivedTime();
    senderName_ = gift->senderName().isNil() ? newsText("S_BASE_NO_NAME") : gift->senderName();
    const Ref<ItemBase> item = ItemBase::loadById(itemId_);
    if (itemImageView_ && item) itemImageView_->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(item->imagePath()));
    if (dateLabel_) {
        const String age = social_news::ageText(serverCreatedTime_);
        dateLabel_->setText(age.isEmpty() ? newsText("S_BASE_TODAY") : age);
    }
    if (nameButton_) {
        nameButton_->setTitle(senderName_, UIControl::StateNormal);
        social_news::layOutName(nameButton_.get(), {arrowImageContainer_ ? arrowImageContainer_.get() : arrowImage_.get()}, 5, 10);
    }
    updateButtonsState();
}

void ReceivedGiftRowView::refresh() { updateButtonsState(); }

void ReceivedGiftRowView::updateButtonsState() {
    showIf(acceptGiftButton_.get(), !hasAcceptedGift_);
    showIf(ignoreGiftButton_.get(), !hasAcceptedGift_);
    showIf(giftBackButton_.get(), hasAcceptedGift_);
    showIf(useGiftButton_.get(), hasAcceptedGift_);
    if (!hasAcceptedGift_) {
        const Ref<ItemBase> item = ItemBase::loadById(itemId_);
        if (firstMessageLabel_) firstMessageLabel_->setText(newsText("S_GIFT_FIRST_MSG"));
        if (secondMessageLabel_) secondMessageLabel_->setText(format(newsText("S_BASE_OBJ_EXCLAMATION").c_str(), item ? item->name() : String("")));
        return;
    }
    const Ref<Object> game = CallCenter::getInstanceOfViewController("GameViewController");
    const bool usable = game && performSelector(game.get(), "canUseGift:", {Value(itemId_)}).boolValue();
    if (useGiftButton_) {
        useGiftButton_->setEnabled(usable);
        useGiftButton_->setAlpha(usable ? 1.0 : 0.5);
    }
    canSendGift_ = false;
    if (const Ref<Array> members = GameContextBase::instance().groupMembers())
        for (const Value& entry : *members)
            if (const Dictionary* member = entry.ptr<Dictionary>();
                member && member->objectForKey("accountId").intValue() == senderAccountId_ && member->boolForKey("canSendGift"))
                canSendGift_ = true;
    if (giftBackButton_) giftBackButton_->setAlpha(canSendGift_ ? 1.0 : 0.5);
    if (game) {
        if (firstMessageLabel_)
            firstMessageLabel_->setText(performSelector(game.get(), "firstReceivedGiftLabelForItemId:", {Value(itemId_)}).stringValue());
        if (secondMessageLabel_)
            secondMessageLabel_->setText(performSelector(game.get(), "secondReceivedGiftLabelForItemId:", {Value(itemId_)}).stringValue());
    }
}

void ReceivedGiftRowView::acceptGiftButtonPressed(Object*) {
    if (!hasAcceptedGift_ && !giftId_.isEmpty()) {
        performSelector(CallCenter::getInstanceOfViewController("ProfileViewController").get(), "acceptGift:", {Value(giftId_)});
        const Ref<Object> giftPage = CallCenter::getInstanceOfViewController("GiftViewController");
        performSelector(giftPage.get(), "setRecipientAccountId:", {Value(senderAccountId_)});
        performSelector(giftPage.get(), "setOnClosePageName:", {Value(String("ProfileViewController"))});
        performSelector(giftPage.get(), "setOnCloseAnimation:", {Value(8)});
        hasAcceptedGift_ = true;
        acceptedAt_ = DialogSupport::now();
    }
    updateButtonsState();
}

UIView* ReceivedGiftRowView::hitTest(const Point& point, UIEvent* event) {
    UIView* hit = XibView::hitTest(point, event);
    // Gift back and use take Accept's and Ignore's places: a double tap's second tap, a moment
    // after the accept, is the row's and acts on neither.
    if (!hit || DialogSupport::now() >= acceptedAt_ + kDoubleTapInterval) return hit;
    for (UIView* fresh : {static_cast<UIView*>(giftBackButton_.get()), static_cast<UIView*>(useGiftButton_.get())})
        if (fresh && hit->isDescendantOfView(fresh)) return this;
    return hit;
}

void ReceivedGiftRowView::ignoreGiftButtonPressed(Object*) {
    if (hasAcceptedGift_ || giftId_.isEmpty()) return;
    performSelector(CallCenter::getInstanceOfViewController("ProfileViewController").get(), "ignoreGift:", {Value(giftId_)});
}

void ReceivedGiftRowView::giftBackButtonPressed(Object*) {
    if (!canSendGift_) {
        social_news::showFailure(format(newsText("S_GIFT_ALREADY_SENT").c_str(), senderName_));
        return;
    }
    GameContextBase& context = GameContextBase::instance();
    const Ref<Dictionary> giftItems = context.giftItems();
    if (giftItems && (giftItems->count() == 1 || ConfigManager::instance().C_DISABLE_SELECT_GIFT_BACK())) {
        const Ref<Array> keys = giftItems->allKeys();
        const Ref<Dictionary> items = context.items();
        const Value firstKey = keys && keys->count() > 0 ? (*keys)[0] : Value();
        const Ref<ItemBase> item = items && !firstKey.isNilOrNull() ? items->objectForKey(firstKey.stringValue()).as<ItemBase>() : nullptr;
        if (!item) return;
        const Ref<Object> recipients = CallCenter::getInstanceOfViewController("GiftRecipientViewController");
        performSelector(recipients.get(), "setUpWithItemId:accountId:onClosePageName:onCloseAnimation:",
                        {Value(static_cast<int32_t>(item->id())), Value(senderAccountId_), Value(String("MessageCenterViewController")), Value(2)});
        performSelector(recipients.get(), "setOnBackPageName:", {Value(String("MessageCenterViewController"))});
        PageSupport::switchTo("GiftRecipientViewController", 5);
        return;
    }
    const String closePage = pageSource_ ? pageSource_->pageNameToReturn(this, 1) : String("ProfileViewController");
    const Ref<Object> giftPage = CallCenter::getInstanceOfViewController("GiftViewController");
    performSelector(giftPage.get(), "setOnClosePageName:", {Value(closePage)});
    performSelector(giftPage.get(), "setRecipientAccountId:", {Value(senderAccountId_)});
    performSelector(giftPage.get(), "setOnCloseAnimation:", {Value(8)});
    performSelector(giftPage.get(), "setOnBackPageName:", {Value(closePage)});
    performSelector(giftPage.get(), "setOnBackAnimation:", {Value(8)});
    PageSupport::switchTo("GiftViewController", 7);
}

void ReceivedGiftRowView::useGiftButtonPressed(Object*) {
    const Ref<Dictionary> stored = GameContextBase::instance().storedItems();
    const Value held = stored ? stored->objectForKey(format("%d", itemId_)) : Value();
    const Ref<Array> heldList = held.as<Array>();
    const Ref<Dictionary> heldRecord = held.as<Dictionary>();
    const bool inStorage = (heldList && heldList->count() > 0) || (heldRecord && heldRecord->count() > 0) ||
                           (held.isNumber() && held.longLongValue() > 0) || (held.as<UserItem>() && held.as<UserItem>()->count() > 0);
    if (!inStorage) {
        const Ref<ItemBase> item = ItemBase::loadById(itemId_);
        social_news::showFailure(format(newsText("S_BASE_NONE_IN_STORAGE").c_str(), item ? item->name() : String("")));
        return;
    }
    const Value closePage = pageSource_ ? Value(pageSource_->pageNameToReturn(this, 0)) : Value();
    performSelector(CallCenter::getInstanceOfViewController("GameViewController").get(), "useGift:withClosePageName:",
                    {Value(itemId_), closePage});
    updateButtonsState();
}

void ReceivedGiftRowView::gotoFriendsFarm(Object*) {
    if (senderProfileId_.isEmpty()) return;
    if (pageSource_) pageSource_->dismissed(this);
    else if (Object* profile = currentProfilePage()) performSelector(profile, "dismissed");
    visitBoardOf(senderProfileId_);
}

void ReceivedGiftRowView::playTapSound() { PageSupport::playTapSound(); }

// ---------------------------------------------------------------- news feed

Ref<ProfileNewsFeedView> ProfileNewsFeedView::viewWithProfileId(const String& profileId) {
    Ref<ProfileNewsFeedView> view = make<ProfileNewsFeedView>();
    view->initWithProfileId(profileId);
    return view;
}

void ProfileNewsFeedView::initWithProfileId(const String& profileId) {
    init();
    profileId_ = profileId;
    normalCellSize_ = social_lists::measuredSize("NewsFeedRowView");
    separatorCellSize_ = social_news::separatorSize();
    if (wallTable_) setTableViewDelegate(*wallTable_, this);
}

void ProfileNewsFeedView::refresh() {
    if (RootGameContext::instance().isKeyValid("news", social_news::kNewsTimeout)) {
        loaded_ = true;
        if (commentList_ != social_news::newsArray("content") || partRequests_ != social_news::newsArray("partRequests") ||
            receivedGifts_ != social_news::newsArray("receivedGifts"))
            takeLists();
        reloadTable();
        return;
    }
    // Queued changes go first, so the news answer reflects them.
    performSelector(CallCenter::getInstanceOfViewController("MasterViewController").get(), "saveFarmStateToServer");
    hardRefresh();
}

void ProfileNewsFeedView::hardRefresh() {
    loaded_ = false;
    commentList_ = nullptr;
    partRequests_ = nullptr;
    receivedGifts_ = nullptr;
    TavrelApi::instance().newsFeedWithDelegate(TavrelApi::delegateWithTarget(Ref<Object>(this), "refreshFromServerCallResult:"));
    reloadTable();
}

void ProfileNewsFeedView::refreshFromServerCallResult(const Ref<Dictionary>&) {
    loaded_ = true;
    takeLists();
    LOG_DIAG("profile: news with %zu entries", commentList_ ? commentList_->count() : 0);
    reloadTable();
}

void ProfileNewsFeedView::takeLists() {
    commentList_ = social_news::newsArray("content");
    partRequests_ = social_news::newsArray("partRequests");
    receivedGifts_ = social_news::newsArray("receivedGifts");
}

void ProfileNewsFeedView::reloadTable() {
    if (wallTable_) wallTable_->reloadData();
}

void ProfileNewsFeedView::playTapSound() { PageSupport::playTapSound(); }

long ProfileNewsFeedView::countOf(long section) const {
    const Ref<Array>& list = section == 0 ? receivedGifts_ : section == 1 ? partRequests_ : commentList_;
    return list ? static_cast<long>(list->count()) : 0;
}

long ProfileNewsFeedView::tableViewNumberOfRowsInSection(UITableView&, long section) {
    if (section < 2) return countOf(section);
    return loaded_ && countOf(2) > 0 ? countOf(2) : 1;
}

Ref<UITableViewCell> ProfileNewsFeedView::tableViewCellForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) {
    if (indexPath.section == 0) {
        Ref<XibViewTableCell> cell = social_lists::reusableCell(table, "ReceivedGiftRowView", "ReceivedGiftRowView");
        const bool present = receivedGifts_ && indexPath.row >= 0 && static_cast<size_t>(indexPath.row) < receivedGifts_->count();
        const Ref<ReceivedGiftItem> gift = present ? (*receivedGifts_)[static_cast<size_t>(indexPath.row)].as<ReceivedGiftItem>() : nullptr;
        if (auto* row = cell ? dynamic_cast<ReceivedGiftRowView*>(cell->xibView()) : nullptr) {
            row->setPageSource(nullptr);
            if (gift) row->setWithReceivedGiftItem(gift);
            row->setHidden(!gift);
        }
        return cell;
    }
    if (indexPath.section == 1) {
        Ref<XibViewTableCell> cell = social_lists::reusableCell(table, "PartRequestRowView", "PartRequestRowView");
        const Ref<Dictionary> request = social_lists::entryAt(partRequests_, indexPath.row);
        if (auto* row = cell ? dynamic_cast<PartRequestRowView*>(cell->xibView()) : nullptr) {
            if (request) row->setWithRequestItem(request);
            row->setHidden(!request);
        }
        return cell;
    }
    Ref<XibViewTableCell> cell = social_lists::reusableCell(table, "NewsFeedRowView", "WallRowView");
    auto* row = cell ? dynamic_cast<NewsFeedRowView*>(cell->xibView()) : nullptr;
    if (!row) return cell;
    row->setHidden(false);
    if (loaded_ && countOf(2) > 0) {
        const Ref<Dictionary> entry = social_lists::entryAt(commentList_, indexPath.row);
        if (entry)
            row->setWithProfileId(profileId_, entry->nameForKey("fromName"), entry->objectForKey("fromId").stringValue(),
                                  entry->objectForKey("content").stringValue(), entry->objectForKey("storyId").stringValue(),
                                  entry->objectForKey("createdTime").intValue());
        row->setHidden(!entry);
    } else {
        row->setWithProfileId("", "", "", newsText(loaded_ ? "S_BASE_NO_NEWS" : "S_BASE_LOADING"), "", 0);
    }
    return cell;
}

double ProfileNewsFeedView::tableViewHeightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) {
    double height = normalCellSize_.height;
    if (indexPath.row == tableViewNumberOfRowsInSection(table, indexPath.section) - 1) {
        height -= separatorCellSize_.height;
        if (indexPath.section == 0) height -= 5;
    }
    return height;
}

Ref<UIView> ProfileNewsFeedView::tableViewViewForHeaderInSection(UITableView&, long section) {
    static const char* const kTexts[] = {"S_SECTION_HEADER_PENDING_GIFTS", "S_SECTION_HEADER_MATERIALS_REQUESTS", "S_SECTION_HEADER_NEWS_FEED"};
    static const char* const kImages[] = {"section_header_pending_gifts.png", "section_header_materials_requests.png",
                                          "section_header_news_feed.png"};
    if (section < 0 || section > 2) return nullptr;
    const bool empty = section < 2 && countOf(section) == 0;
    Ref<NeighborListHeader> header = make<NeighborListHeader>();
    header->init();
    if (header->headerLabel()) {
        header->headerLabel()->setText(empty ? String("") : newsText(kTexts[section]));
        if (header->editButton()) header->editButton()->setHidden(true);
        return header;
    }
    Ref<UIImageView> picture = make<UIImageView>(empty ? Ref<UIImage>() : UIImage::nonCachedImageNamed(kImages[section]));
    Rect frame = picture->frame();
    frame.size.height = 32;
    picture->setFrame(frame);
    return picture;
}

double ProfileNewsFeedView::tableViewHeightForHeaderInSection(UITableView&, long section) {
    return section < 2 && countOf(section) == 0 ? 0 : 32;
}

// ---------------------------------------------------------------- wall header

void WallCommentHeader::init() {
    XibView::init();
    if (messageLabel_) {
        messageLabel_->setReturnKeyType(UITextField::ReturnKeySend);
        messageLabel_->setDelegate(this);
    }
}

void WallCommentHeader::sendMessageTapped(Object*) {
    const UserInfoBase* player = GameContextBase::instance().userInfo().get();
    if (!player || player->name().isEmpty()) {
        ChangeUserNameDialogView::setUserNameWithDelegate(this);
        return;
    }
    sendMessage();
}

void WallCommentHeader::dialogDidClose(Object*) {
    const UserInfoBase* player = GameContextBase::instance().userInfo().get();
    if (player && !player->name().isEmpty()) sendMessage();
    else social_news::showFailure(newsText("S_WALL_NEED_NAME"));
}

void WallCommentHeader::sendMessage() {
    if (!messageLabel_ || messageLabel_->text().isEmpty()) return;
    Object* profile = currentProfilePage();
    if (!profile) return;
    messageLabel_->endEditing(true);
    const String comment = messageLabel_->text();
    if (comment.view().find('\n') != std::string_view::npos) {
        social_news::showFailure(newsText("S_NEED_VALID_WALL_COMMENT"));
        return;
    }
    performSelector(profile, "postComment:toProfileId:", {Value(comment), Value(profileId_)});
    messageLabel_->setText(String(""));
}

bool WallCommentHeader::textFieldShouldReturn(UITextField&) {
    sendMessageTapped(nullptr);
    return true;
}

void WallCommentHeader::playTapSound() { PageSupport::playTapSound(); }

// ---------------------------------------------------------------- wall row

void WallRowView::init() {
    XibView::init();
    if (dateLabel_) dateLabelRect_ = dateLabel_->frame();
}

void WallRowView::setWithProfileId(const String& profileId, const String& name, const String& fromId, const String& message,
                                   const String& messageId, int32_t serverCreatedTime) {
    profileId_ = profileId;
    fromId_ = fromId;
    fromName_ = name;
    const bool real = !profileId.isEmpty();
    for (UIView* view : {static_cast<UIView*>(nameButton_.get()), static_cast<UIView*>(arrowImageContainer_.get()),
                         static_cast<UIView*>(arrowImage_.get()), static_cast<UIView*>(arrowLabel_.get())})
        showIf(view, real);
    if (real && nameButton_) {
        nameButton_->setTitle(name, UIControl::StateNormal);
        social_news::layOutName(nameButton_.get(), {arrowImageContainer_.get(), arrowImage_.get(), arrowLabel_.get()}, 5, 10);
    }
    if (messageLabel_) messageLabel_->setText(message);
    messageId_ = messageId;
    const bool removable = profileId == "me" && messageId != "-1";
    showIf(xButton_.get(), removable);
    showIf(removeCommentButton_.get(), removable);
    if (dateLabel_) {
        if (removable) dateLabel_->setFrame(dateLabelRect_);
        else toRightEdge(dateLabel_.get(), dateLabelRect_, frame().size.width);
    }
    if (xButtonDateLabel_) {
        Rect moved = xButtonDateLabel_->frame();
        moved.origin.x = removable || !xButton_ ? 0 : 0.7 * xButton_->frame().size.width;
        xButtonDateLabel_->setFrame(moved);
    }
    const String age = social_news::ageText(serverCreatedTime);
    if (dateLabel_) dateLabel_->setText(age);
    if (xButtonDateLabel_) xButtonDateLabel_->setText(age);
    resetBlockButtonView();
    if ((message != newsText("S_BASE_LOADING") && message != newsText("S_BASE_NO_MESSAGES")) || real) {
        showIf(blockUserButton_.get(), fromId != "me");
        showXButtonView(true);
    } else {
        showXButtonView(false);
    }
    showBlockButtonView(false);
}

void WallRowView::showXButtonView(bool shown) { showIf(xButtonView_.get(), shown); }

void WallRowView::showBlockButtonView(bool shown) { showIf(blockButtonView_.get(), shown); }

void WallRowView::resetBlockButtonView() {
    if (xButtonView_) xButtonView_->setAlpha(1.0);
    if (blockButtonView_) blockButtonView_->setAlpha(1.0);
}

void WallRowView::showBlockButton(Object*) {
    showBlockButtonView(true);
    if (xButtonView_) AnimUtils::fadeOut(xButtonView_.get(), 0.1);
    if (blockButtonView_) AnimUtils::fadeIn(blockButtonView_.get(), 0.2);
}

void WallRowView::blockWithConfirm(Object*) {
    const String description = format(newsText("S_BASE_BLOCKED_CONFIRM_MESSAGE").c_str(), fromName_, fromName_);
    if (Ref<BlockConfirmDialogView> dialog =
            BlockConfirmDialogView::viewWithTitle(newsText("S_BASE_BLOCKED_CONFIRM_HEADER"), description, this, "block:", nullptr))
        dialog->show();
}

void WallRowView::block(Object*) {
    if (fromId_ == "me") {
        DialogManagerBase::instance().showDialogWithResourceKey("cantBlockSelf");
        return;
    }
    Object* profile = currentProfilePage();
    if (profile && profileId_ == "me" && !fromId_.isEmpty()) performSelector(profile, "blockUser:", {Value(fromId_)});
}

void WallRowView::removeComment(Object*) {
    if (messageId_.isEmpty()) return;
    if (Object* profile = currentProfilePage()) performSelector(profile, "deleteCommentWithId:", {Value(messageId_)});
}

void WallRowView::gotoFriendsFarm(Object*) {
    Object* profile = currentProfilePage();
    if (!profile || fromId_.isEmpty()) return;
    performSelector(profile, "dismissed");
    visitBoardOf(fromId_);
}

void WallRowView::playTapSound() { PageSupport::playTapSound(); }

// ---------------------------------------------------------------- comments

Ref<ProfileCommentsView> ProfileCommentsView::viewWithProfileId(const String& profileId) {
    Ref<ProfileCommentsView> view = make<ProfileCommentsView>();
    view->initWithProfileId(profileId);
    return view;
}

void ProfileCommentsView::initWithProfileId(const String& profileId) {
    init();
    profileId_ = profileId;
    headerCellSize_ = social_lists::measuredSize("WallCommentHeader");
    normalCellSize_ = social_lists::measuredSize("WallRowView");
    const Size separator = social_news::separatorSize();
    const double factor = ConfigManager::instance().C_SCALING_FACTOR() > 0 ? ConfigManager::instance().C_SCALING_FACTOR() : 1.0;
    separatorCellSize_ = {separator.width * factor, separator.height * factor};
    if (wallTable_) setTableViewDelegate(*wallTable_, this);
}

void ProfileCommentsView::refresh() {
    // A refresh while the comments are on their way is answered by that call.
    if (awaitingComments_) return;
    if (lastRefreshedTime_ >= 0 && DialogSupport::now() - lastRefreshedTime_ < social_news::kNewsTimeout) return;
    hardRefresh();
}

void ProfileCommentsView::hardRefresh() {
    commentList_ = nullptr;
    awaitingComments_ = true;
    TavrelApi::instance().commentsForProfileId(profileId_, 0,
                                               TavrelApi::delegateWithTarget(Ref<Object>(this), "refreshFromServerCallResult:"));
    reloadTable();
}

void ProfileCommentsView::refreshFromServerCallResult(const Ref<Dictionary>& result) {
    awaitingComments_ = false;
    lastRefreshedTime_ = DialogSupport::now();
    const Ref<Array> comments = result ? result->objectForKey("comments").as<Array>() : Ref<Array>();
    commentList_ = comments ? comments : Array::array();
    LOG_DIAG("profile: wall of %s with %zu comments", profileId_.c_str(), commentList_->count());
    reloadTable();
}

void ProfileCommentsView::reloadTable() {
    if (wallTable_) wallTable_->reloadData();
}

void ProfileCommentsView::playTapSound() { PageSupport::playTapSound(); }

long ProfileCommentsView::tableViewNumberOfRowsInSection(UITableView&, long) { return 1 + std::max(1L, commentCount()); }

Ref<UITableViewCell> ProfileCommentsView::tableViewCellForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) {
    if (indexPath.row == 0) {
        Ref<XibViewTableCell> cell = social_lists::reusableCell(table, "WallCommentHeader", "WallCommentHeader");
        if (auto* header = cell ? dynamic_cast<WallCommentHeader*>(cell->xibView()) : nullptr) header->setProfileId(profileId_);
        return cell;
    }
    Ref<XibViewTableCell> cell = social_lists::reusableCell(table, "WallRowView", "WallRowView");
    auto* row = cell ? dynamic_cast<WallRowView*>(cell->xibView()) : nullptr;
    if (!row) return cell;
    row->setHidden(false);
    if (commentCount() == 0) {
        row->setWithProfileId("", "", "", newsText(commentList_ ? "S_BASE_NO_MESSAGES" : "S_BASE_LOADING"), "", 0);
        return cell;
    }
    const Ref<Dictionary> comment = social_lists::entryAt(commentList_, indexPath.row - 1);
    if (comment)
        row->setWithProfileId(profileId_, comment->nameForKey("fromName"), comment->objectForKey("fromId").stringValue(),
                              comment->objectForKey("richText").stringValue(), comment->objectForKey("storyId").stringValue(),
                              comment->objectForKey("createdTime").intValue());
    row->setHidden(!comment);
    return cell;
}

double ProfileCommentsView::tableViewHeightForRowAtIndexPath(UITableView&, const IndexPath& indexPath) {
    if (indexPath.row == 0) return headerCellSize_.height;
    return indexPath.row == commentCount() ? normalCellSize_.height - separatorCellSize_.height : normalCellSize_.height;
}

void registerProfileViews() {
    registerClass<NewsFeedRowView>();
    registerClass<ReceivedGiftRowView>();
    registerClass<ProfileNewsFeedView>();
    registerClass<WallCommentHeader>();
    registerClass<WallRowView>();
    registerClass<ProfileCommentsView>();
}
