#pragma once
// The rows of the social lists, each fed one dictionary of group data: a neighbour (visit,
// gift, remove), a neighbour's request (accept, reject) and a suggested player (invite,
// visit). The bases read the common keys, lay the name and the karma badge out and carry
// the buttons; a row keeps the ids of the last dictionary it was given. A row without a
// profile or account name (a bonus row has no dictionary) asks nothing of the server.

#include <cstdint>

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/UIToolkit/XibView.h"

namespace social_rows {
// The name label fitted to its text (at most 160 points wide, origin kept) and the karma
// badge 10 points after the wider of it and the second line's text.
void layOutNameAndBadge(UILabel* nameLabel, UIView* karmaView, UILabel* secondLine, const String& secondLineText);
// "S_BASE_LEVEL" with the level.
String levelText(int32_t level);
// The message for a neighbour who cannot get a gift now: already sent one (named), or the
// daily limit.
String giftRefusalMessage(int32_t accountId, const String& name);
}  // namespace social_rows

#define NEIGHBOR_ROW_VIEW_BASE_FIELDS(F)                     \
    F(Ref<Q7ImageView>, avatarImageView, setAvatarImageView) \
    F(Ref<UILabel>, nameLabel, setNameLabel)                 \
    F(Ref<UILabel>, levelLabel, setLevelLabel)               \
    F(Ref<UIView>, karmaView, setKarmaView)                  \
    F(Ref<UILabel>, karmaLabel, setKarmaLabel)               \
    F(Ref<UIButton>, giftButton, setGiftButton)              \
    F(Ref<UIButton>, visitButton, setVisitButton)            \
    F(Ref<UIButton>, deleteButton, setDeleteButton)

class NeighborRowViewBase : public XibView {
    DECLARE_MODEL(NeighborRowViewBase, XibView, NEIGHBOR_ROW_VIEW_BASE_FIELDS)
public:
    NeighborRowViewBase() = default;
    // Nil: the empty row of a group bonus.
    virtual void setWithNeighborItem(const Ref<Dictionary>& item);
    void visit(Object* sender);
    void remove(Object* sender);
    virtual void giftButtonTapped(Object* sender);
    void setEditing(bool editing);

    const String& profileId() const { return profileId_; }
    int32_t accountId() const { return accountId_; }
    bool canSendGift() const { return canSendGift_; }

private:
    String profileId_;
    int32_t accountId_ = 0;
    bool canSendGift_ = false;
};

#define NEIGHBOR_REQUEST_ROW_VIEW_BASE_FIELDS(F)             \
    F(Ref<Q7ImageView>, avatarImageView, setAvatarImageView) \
    F(Ref<UILabel>, nameLabel, setNameLabel)                 \
    F(Ref<UILabel>, levelLabel, setLevelLabel)               \
    F(Ref<UIView>, karmaView, setKarmaView)                  \
    F(Ref<UILabel>, karmaLabel, setKarmaLabel)

class NeighborRequestRowViewBase : public XibView {
    DECLARE_MODEL(NeighborRequestRowViewBase, XibView, NEIGHBOR_REQUEST_ROW_VIEW_BASE_FIELDS)
public:
    NeighborRequestRowViewBase() = default;
    virtual void setWithRequestItem(const Ref<Dictionary>& item);
    void acceptInvite(Object* sender);
    void rejectInvite(Object* sender);
    const String& profileId() const { return profileId_; }

private:
    String profileId_;
};

#define FRIEND_REQUEST_ROW_VIEW_BASE_FIELDS(F)               \
    F(Ref<Q7ImageView>, avatarImageView, setAvatarImageView) \
    F(Ref<UILabel>, nameLabel, setNameLabel)                 \
    F(Ref<UILabel>, pendingLabel, setPendingLabel)           \
    F(Ref<UIButton>, visitButton, setVisitButton)            \
    F(Ref<UIButton>, inviteButton, setInviteButton)          \
    F(Ref<UIView>, karmaView, setKarmaView)                  \
    F(Ref<UILabel>, karmaLabel, setKarmaLabel)               \
    F(String, accountName, setAccountName)                   \
    F(String, profileId, setProfileId)

class FriendRequestRowViewBase : public XibView {
    DECLARE_MODEL(FriendRequestRowViewBase, XibView, FRIEND_REQUEST_ROW_VIEW_BASE_FIELDS)
public:
    FriendRequestRowViewBase() = default;
    virtual void setWithRequestItem(const Ref<Dictionary>& item);
    void invite(Object* sender);
    void visit(Object* sender);
};
