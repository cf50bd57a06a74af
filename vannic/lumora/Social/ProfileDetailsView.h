#pragma once
// The game's details tab: the base's standing plus the board's building counts against the
// level's limits, the creatures on the board, the experience bar and the happiness stars
// and karma hearts; the avatar choice is the six-picture dialog.

#include "base/platform/foundation/Array.h"
#include "vannic/framework/Social/ProfileDetailsViewBase.h"
#include "vannic/framework/Social/RatingViews.h"

#define PROFILE_DETAILS_VIEW_FIELDS(F)                                        \
    F(Ref<UILabel>, animalAttractionsLabel, setAnimalAttractionsLabel)        \
    F(Ref<UILabel>, farmsCountLabel, setFarmsCountLabel)                      \
    F(Ref<UILabel>, evoTemplesCountLabel, setEvoTemplesCountLabel)            \
    F(Ref<UILabel>, breedingDensCountLabel, setBreedingDensCountLabel)        \
    F(Ref<UILabel>, dragonsCountLabel, setDragonsCountLabel)                  \
    F(Ref<RatingStarView>, starRatingView, setStarRatingView)                 \
    F(Ref<RatingKarmaView>, karmaRatingView, setKarmaRatingView)              \
    F(Ref<UIView>, experienceBarView, setExperienceBarView)                   \
    F(Ref<UIImageView>, experienceBarBackgr, setExperienceBarBackgr)          \
    F(Ref<UIImageView>, statsBackgroundImageView, setStatsBackgroundImageView) \
    F(Ref<UIImageView>, levelOverlayImageView, setLevelOverlayImageView)

class ProfileDetailsView : public ProfileDetailsViewBase {
    DECLARE_MODEL(ProfileDetailsView, ProfileDetailsViewBase, PROFILE_DETAILS_VIEW_FIELDS)
public:
    ProfileDetailsView() = default;
    static Ref<ProfileDetailsView> viewWithProfileId(const String& profileId);
    void refresh() override;
    // "count/limit": the board's cells answering any of the tests, against the summed limits.
    void setCountLabel(UILabel* label, const Array* selectors, const Array* buildingLimits);
    void chooseAvatarButtonTapped() override;
    void showSocialRatings();
    void animalAttractionsInfoButtonPressed();
    // The experience bar's fill: from the level's start to its end in the schedule, full
    // where the schedule has no such span.
    static double experienceBarFraction();
};
