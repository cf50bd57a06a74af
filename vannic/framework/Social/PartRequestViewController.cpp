#include "vannic/framework/Social/PartRequestViewController.h"

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Social/GiftRecords.h"
#include "vannic/framework/Social/ProfileViews.h"
#include "vannic/framework/UIToolkit/DialogServices.h"


BEGIN_METHODS(PartRequestViewController)
METHOD("setUpWithItemId:onClosePageName:onCloseAnimation:",
       static_cast<void (PartRequestViewController::*)(int32_t, const String&, int32_t)>(&PartRequestViewController::setUpWithItemId))
METHOD("setUpWithItemId:onClosePageName:onCloseAnimation:onBackPageName:",
       static_cast<void (PartRequestViewController::*)(int32_t, const String&, int32_t, const String&)>(
           &PartRequestViewController::setUpWithItemId))
METHOD("setUpWithItemId:onClosePageName:onCloseAnimation:disableBackButton:",
       static_cast<void (PartRequestViewController::*)(int32_t, const String&, int32_t, bool)>(&PartRequestViewController::setUpWithItemId))
METHOD("refresh", &PartRequestViewController::refresh)
METHOD("processPartRequestWithStoryId:", &PartRequestViewController::processPartRequestWithStoryId)
METHOD("sendPartWithStoryId:", &PartRequestViewController::sendPartWithStoryId)
METHOD("ignorePartRequestWithStoryId:", &PartRequestViewController::ignorePartRequestWithStoryId)
END_METHODS

BEGIN_METHODS(PartRequestRowView)
METHOD("acceptRequestButtonPressed:", &PartRequestRowView::acceptRequestButtonPressed)
METHOD("ignoreRequestButtonPressed:", &PartRequestRowView::ignoreRequestButtonPressed)
METHOD("gotoFriendsFarm:", &PartRequestRowView::gotoFriendsFarm)
METHOD("refresh", &PartRequestRowView::refresh)
METHOD("dialogDidClose:", &PartRequestRowView::dialogDidClose)
END_METHODS

PartRequestViewController::PartRequestViewController() : GiftRecipientViewController("PartRequestViewController") {}

void PartRequestViewController::setUpWithItemId(int32_t itemId, const String& closePage, int32_t closeAnimation) {
    setUpWithItemId(itemId, closePage, closeAnimation, String("ConstructableViewController"));
}

void PartRequestViewController::setUpWithItemId(int32_t itemId, const String& closePage, int32_t closeAnimation,
                                                const String& backPage) {
    disableBackButton_ = false;
    GiftRecipientViewController::setUpWithItemId(itemId, 0, closePage, closeAnimation);
    setOnBackPageName(backPage);
}

void PartRequestViewController::setUpWithItemId(int32_t itemId, const String& closePage, int32_t closeAnimation,
                                                bool disableBackButton) {
    setUpWithItemId(itemId, closePage, closeAnimation);
    disableBackButton_ = disableBackButton;
}

void PartRequestViewController::setPotentialRecipients() {
    Ref<Array> members = GameContextBase::instance().groupMembers();
    Ref<Array> candidates = Array::mutableArray(members ? members->count() : 0);
    setGiftableNeighbors(candidates);
    if (!members) return;
    const bool preselect = GameContextBase::instance().appConstantForKey("partRequestRecipientPreSelect").boolValue();
    for (const Value& entry : *members) {
        const Dictionary* member = entry.ptr<Dictionary>();
        if (!member) {
            LOG_DIAG("PartRequestViewController: a group member that is no dictionary was skipped");
            continue;
        }
        candidates->addObject(entry);
        if (preselect) selectRecipient(member->objectForKey("profileId").stringValue());
    }
}

void PartRequestViewController::performSend() {
    TavrelApi::instance().requestPartWithId(itemId(), Value(selectedProfileIds()),
                                            TavrelApi::delegateWithTarget(Ref<Object>(this), "didReceiveRequestPartResponse:"));
}

void PartRequestViewController::refresh() {
    if (backButton()) {
        backButton()->setHidden(disableBackButton_);
        backButton()->setEnabled(!disableBackButton_);
    }
    GiftRecipientViewController::refresh();
}

bool PartRequestViewController::processPartRequestWithStoryId(const String& storyId) {
    for (const char* key : {"partRequests", "boostRequests"}) {
        Ref<Array> requests = social_detail::newsList(key);
        if (!requests) continue;
        for (size_t i = 0; i < requests->count(); ++i) {
            const Dictionary* request = (*requests)[i].ptr<Dictionary>();
            if (!request) {
                LOG_DIAG("PartRequestViewController: a request that is no dictionary was skipped");
                continue;
            }
            // Compared as text: the server may send the id as a number.
            if (request->objectForKey("storyId").stringValue() == storyId) {
                requests->removeObjectAtIndex(i);
                return true;
            }
        }
    }
    return false;
}

void PartRequestViewController::sendPartWithStoryId(const String& storyId) {
    if (!processPartRequestWithStoryId(storyId)) return;
    GameContextBase& context = GameContextBase::instance();
    Ref<SendPartChangeEvent> event = make<SendPartChangeEvent>();
    event->time = context.now();
    event->storyId = storyId;
    context.addChangeEvent(*event);
}

void PartRequestViewController::ignorePartRequestWithStoryId(const String& storyId) {
    if (!processPartRequestWithStoryId(storyId)) return;
    GameContextBase& context = GameContextBase::instance();
    Ref<IgnorePartChangeEvent> event = make<IgnorePartChangeEvent>();
    event->time = context.now();
    event->storyId = storyId;
    context.addChangeEvent(*event);
}

// ---- a request row ----

void PartRequestRowView::setWithRequestItem(const Ref<Dictionary>& request) {
    if (!request) return;
    senderName_ = request->objectForKey("fromName").stringValue();
    partId_ = request->objectForKey("partId").intValue();
    Ref<ItemBase> part = ItemBase::loadById(partId_);
    if (requestedItemLabel_) requestedItemLabel_->setText(part ? part->name() : String(""));
    senderAccountId_ = request->objectForKey("fromAccountId").intValue();
    if (nameButton_) nameButton_->setTitle(senderName_, UIControl::StateNormal);
    senderProfileId_ = request->objectForKey("fromProfileId").stringValue();
    storyId_ = request->objectForKey("storyId").stringValue();
    if (itemImageView_ && part) itemImageView_->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(part->imagePath()));
    serverCreatedTime_ = request->objectForKey("createdTime").intValue();
    const int64_t age = static_cast<int64_t>(GameContextBase::instance().now()) - serverCreatedTime_;
    if (dateLabel_)
        dateLabel_->setText(serverCreatedTime_ > 0 && age > 0 ? StringFormats::friendlyStringForTimeInterval(static_cast<double>(age))
                                                              : DialogSupport::localizedText("S_BASE_TODAY"));
    social_news::layOutName(nameButton_.get(), {arrowImageContainer_.get()}, 5, 10);
    if (acceptRequestButton_) acceptRequestButton_->setHidden(false);
    if (ignoreRequestButton_) ignoreRequestButton_->setHidden(false);
}

void PartRequestRowView::acceptRequestButtonPressed(Object*) {
    performSelector(CallCenter::getInstanceOfViewController("PartRequestViewController").get(), "sendPartWithStoryId:", {Value(storyId_)});
    updateViews();
}

void PartRequestRowView::ignoreRequestButtonPressed(Object*) {
    performSelector(CallCenter::getInstanceOfViewController("PartRequestViewController").get(), "ignorePartRequestWithStoryId:",
                    {Value(storyId_)});
    updateViews();
}

void PartRequestRowView::updateViews() {
    refresh();
    performSelector(CallCenter::getInstanceOfViewController("ProfileViewController").get(), "refresh");
    performSelector(CallCenter::getInstanceOfViewController("MessageCenterViewController").get(), "refresh");
}

void PartRequestRowView::gotoFriendsFarm(Object* sender) {
    performSelector(CallCenter::getInstanceOfViewController("GameViewController").get(), "gotoFriendsBoardWithId:",
                    {Value(senderProfileId_)});
    performSelector(CallCenter::getInstanceOfViewController("MessageCenterViewController").get(), "dismissed:", {Value(sender)});
}
