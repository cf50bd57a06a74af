#pragma once
// Free gifts between neighbours: the server's giftable items (GiftItem), the gifts waiting
// for the player (ReceivedGiftItem, in the news data's "receivedGifts"), who may get a gift
// now (GiftSender) and accepting or ignoring a waiting gift (GiftReceiver). Accepting and
// ignoring record change events and need no screen, so recorded events can be applied again
// without one. Main thread only.

#include <cstdint>

#include "base/PAL/ModelObject.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Singleton.h"

#define GIFT_ITEM_FIELDS(F)                  \
    F(int32_t, id, setId)                    \
    F(int32_t, displayOrder, setDisplayOrder) \
    F(int32_t, quantity, setQuantity)

// One entry of the server's list of giftable items.
class GiftItem : public ModelObject {
    DECLARE_MODEL(GiftItem, ModelObject, GIFT_ITEM_FIELDS)
public:
    GiftItem() = default;
    // -1, 0 or 1: the smaller display order first; equal orders compare as the same.
    int compareDisplayOrder(const GiftItem& other) const;
};

#define RECEIVED_GIFT_ITEM_FIELDS(F)                 \
    F(String, giftId, setGiftId)                     \
    F(bool, hasAcceptedGift, setHasAcceptedGift)     \
    F(int32_t, senderAccountId, setSenderAccountId)  \
    F(String, senderProfileId, setSenderProfileId)   \
    F(String, senderName, setSenderName)             \
    F(int32_t, itemId, setItemId)                    \
    F(int32_t, itemQuantity, setItemQuantity)        \
    F(int32_t, receivedTime, setReceivedTime)        \
    F(String, senderFbuid, setSenderFbuid)           \
    F(String, senderAvatar, setSenderAvatar)         \
    F(String, senderFBName, setSenderFBName)         \
    F(bool, fromRequest, setFromRequest)

// A gift waiting for the player; marked accepted once stored.
class ReceivedGiftItem : public ModelObject {
    DECLARE_MODEL(ReceivedGiftItem, ModelObject, RECEIVED_GIFT_ITEM_FIELDS)
public:
    ReceivedGiftItem() = default;
};

// Which neighbours the server lets the player gift now ("canSendGift").
class GiftSender : public Object {
    DECLARE_CLASS(GiftSender, Object)
    DECLARE_SINGLETON(GiftSender)
public:
    GiftSender() = default;

    // Group member dictionaries; nil until first computed. The recipient page shares it.
    const Ref<Array>& giftableNeighbors() const { return giftableNeighbors_; }
    void setGiftableNeighbors(const Ref<Array>& neighbors) { giftableNeighbors_ = neighbors; }

    // The giftable members in the group's order, the one of the account id first.
    void setPotentialRecipients(int32_t accountId);
    // Recomputes the list favouring the account, then whether it is listed.
    bool isPotentialGiftRecipient(int32_t accountId);

private:
    Ref<Array> giftableNeighbors_;
};

// Accepts and ignores the gifts of the news data by gift id. Unknown ids, a missing list and
// repeated calls change nothing.
class GiftReceiver : public Object {
    DECLARE_CLASS(GiftReceiver, Object)
    DECLARE_SINGLETON(GiftReceiver)
public:
    GiftReceiver() = default;

    // Stored (with the sender's name) and marked accepted; kept listed only while the sender
    // can be gifted back. A failed store leaves the gift waiting and records nothing.
    void acceptGift(const String& giftId);
    // A waiting gift leaves the list; an accepted one cannot be ignored.
    void ignoreGift(const String& giftId);
};

namespace social_detail {
// The news data's list under the key; nil when there is none.
Ref<Array> newsList(const char* key);
}  // namespace social_detail
