#pragma once
// The game's karma row: the base's filling plus happiness stars and karma hearts.

#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Social/KarmaBoardView.h"
#include "vannic/framework/Social/RatingViews.h"

#define KARMA_ROW_VIEW_FIELDS(F)                                   \
    F(Ref<RatingStarView>, starRatingView, setStarRatingView)      \
    F(Ref<RatingKarmaView>, karmaRatingView, setKarmaRatingView)   \
    F(Ref<UILabel>, populationLabel, setPopulationLabel)           \
    F(Ref<UIImageView>, happinessImageView, setHappinessImageView) \
    F(Ref<UIImageView>, populationImageView, setPopulationImageView)

class KarmaRowView : public KarmaRowViewBase {
    DECLARE_MODEL(KarmaRowView, KarmaRowViewBase, KARMA_ROW_VIEW_FIELDS)
public:
    KarmaRowView() = default;
    void setWithKarmaItem(const Ref<Dictionary>& item) override;
};

