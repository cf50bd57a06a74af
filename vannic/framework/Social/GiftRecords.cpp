#include "vannic/framework/Social/GiftRecords.h"

#include "base/platform/foundation/Log.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Shell/GameContextBase.h"

DEFINE_CLASS(GiftItem)
DEFINE_CLASS(ReceivedGiftItem)
DEFINE_CLASS(GiftSender)

BEGIN_METHODS(GiftReceiver)
METHOD("acceptGift:", &GiftReceiver::acceptGift)
METHOD("ignoreGift:", &GiftReceiver::ignoreGift)
END_METHODS

int GiftItem::compareDisplayOrder(const GiftItem& other) const {
    if (displayOrder_ == other.displayOrder_) return 0;
    return displayOrder_ < other.displayOrder_ ? -1 : 1;
}

Ref<Array> social_detail::newsList(const char* key) {
    Ref<Dictionary> news = GameContextBase::instance().news();
    return news ? news->objectForKey(key).as<Array>() : Ref<Array>();
}

// ---- sending ----

void GiftSender::setPotentialRecipients(int32_t accountId) {
    Ref<Array> members = GameContextBase::instance().groupMembers();
    giftableNeighbors_ = Array::mutableArray(members ? members->count() : 0);
    if (!members) return;
    for (const Value& entry : *members) {
        const Dictionary* member = entry.ptr<Dictionary>();
        if (!member) {
            LOG_DIAG("GiftSender: a group member that is no dictionary was skipped");
            continue;
        }
        if (!member->boolForKey("canSendGift")) continue;
        if (member->objectForKey("accountId").intValue() == accountId) giftableNeighbors_->insertObject(entry, 0);
        else giftableNeighbors_->addObject(entry);
    }
}

bool GiftSender::isPotentialGiftRecipient(int32_t accountId) {
    setPotentialRecipients(accountId);
    for (const Value& entry : *giftableNeighbors_)
        if (entry.ptr<Dictionary>()->objectForKey("accountId").intValue() == accountId) return true;
    return false;
}

// ---- receiving ----

namespace {
// The first waiting gift of the id; nil when none.
Ref<ReceivedGiftItem> findGift(const Ref<Array>& gifts, const String& giftId) {
    if (!gifts) return {};
    for (const Value& entry : *gifts) {
        Ref<ReceivedGiftItem> gift = entry.as<ReceivedGiftItem>();
        if (!gift) {
            LOG_DIAG("GiftReceiver: a received gift that is no gift record was skipped");
            continue;
        }
        if (gift->giftId() == giftId) return gift;
    }
    return {};
}

void removeGift(const Ref<Array>& gifts, const Ref<ReceivedGiftItem>& gift) {
    for (size_t i = 0; i < gifts->count(); ++i)
        if ((*gifts)[i].object() == gift.get()) {
            gifts->removeObjectAtIndex(i);
            return;
        }
}
}  // namespace

void GiftReceiver::acceptGift(const String& giftId) {
    Ref<Array> gifts = social_detail::newsList("receivedGifts");
    Ref<ReceivedGiftItem> gift = findGift(gifts, giftId);
    if (!gift || gift->hasAcceptedGift()) return;
    const String sender = gift->senderName().isNil() ? String("") : gift->senderName();
    if (!BoardManagerBase::instance().storeItemWithSenderName(gift->itemId(), gift->itemQuantity(), sender)) return;
    gift->setHasAcceptedGift(true);
    // Kept while the sender can be gifted back from its row.
    if (!GiftSender::instance().isPotentialGiftRecipient(gift->senderAccountId())) removeGift(gifts, gift);
    GameContextBase& context = GameContextBase::instance();
    Ref<AcceptGiftChangeEvent> event = make<AcceptGiftChangeEvent>();
    event->time = context.now();
    event->giftId = giftId;
    context.addChangeEvent(*event);
}

void GiftReceiver::ignoreGift(const String& giftId) {
    Ref<Array> gifts = social_detail::newsList("receivedGifts");
    Ref<ReceivedGiftItem> gift = findGift(gifts, giftId);
    if (!gift || gift->hasAcceptedGift()) return;
    removeGift(gifts, gift);
    GameContextBase& context = GameContextBase::instance();
    Ref<IgnoreGiftChangeEvent> event = make<IgnoreGiftChangeEvent>();
    event->time = context.now();
    event->giftId = giftId;
    context.addChangeEvent(*event);
}
