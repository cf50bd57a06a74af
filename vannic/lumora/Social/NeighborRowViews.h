#pragma once
// The game's neighbour, request and suggested-player rows: the bases' filling plus the
// happiness stars and karma hearts, or the population and its happiness icon. A neighbour's
// gift button goes straight to the recipients when only one item can be given.

#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Social/NeighborRows.h"
#include "vannic/framework/Social/RatingViews.h"

#define NEIGHBOR_ROW_VIEW_FIELDS(F)                                 \
    F(Ref<RatingStarView>, starRatingView, setStarRatingView)      \
    F(Ref<RatingKarmaView>, karmaRatingView, setKarmaRatingView)   \
    F(Ref<UILabel>, populationLabel, setPopulationLabel)           \
    F(Ref<UIImageView>, happinessImageView, setHappinessImageView) \
    F(Ref<UIImageView>, populationImageView, setPopulationImageView)

class NeighborRowView : public NeighborRowViewBase {
    DECLARE_MODEL(NeighborRowView, NeighborRowViewBase, NEIGHBOR_ROW_VIEW_FIELDS)
public:
    NeighborRowView() = default;
    void setWithNeighborItem(const Ref<Dictionary>& item) override;
    void giftButtonTapped(Object* sender) override;
};

class NeighborRequestRowView : public NeighborRequestRowViewBase {
    DECLARE_MODEL(NeighborRequestRowView, NeighborRequestRowViewBase, NEIGHBOR_ROW_VIEW_FIELDS)
public:
    NeighborRequestRowView() = default;
    void setWithRequestItem(const Ref<Dictionary>& item) override;
};

#define FRIEND_REQUEST_ROW_VIEW_FIELDS(F)                          \
    F(Ref<UILabel>, populationLabel, setPopulationLabel)           \
    F(Ref<UIImageView>, happinessImageView, setHappinessImageView) \
    F(Ref<UIImageView>, populationImageView, setPopulationImageView)

class FriendRequestRowView : public FriendRequestRowViewBase {
    DECLARE_MODEL(FriendRequestRowView, FriendRequestRowViewBase, FRIEND_REQUEST_ROW_VIEW_FIELDS)
public:
    FriendRequestRowView() = default;
    void setWithRequestItem(const Ref<Dictionary>& item) override;
};

void registerNeighborRowViews();
