#pragma once
// The details tab of the player's own profile: name and avatar, level and experience,
// currencies, neighbours and karma; the ways to choose a name or an avatar. Filled only for
// the profile id "me"; any other keeps its interface file's look.

#include <cstdint>

#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/XibView.h"

#define PROFILE_DETAILS_VIEW_BASE_FIELDS(F)                                   \
    F(String, profileId, setProfileId)                                        \
    F(Ref<Q7ImageView>, avatarImageView, setAvatarImageView)                  \
    F(Ref<UILabel>, farmerNameLabel, setFarmerNameLabel)                      \
    F(Ref<UILabel>, levelLabel, setLevelLabel)                                \
    F(Ref<UILabel>, experienceRatioLabel, setExperienceRatioLabel)            \
    F(Ref<UILabel>, experienceLabel, setExperienceLabel)                      \
    F(Ref<UILabel>, gemLabel, setGemLabel)                                    \
    F(Ref<UILabel>, coinLabel, setCoinLabel)                                  \
    F(Ref<UILabel>, neighborLabel, setNeighborLabel)                          \
    F(Ref<UILabel>, karmaStarLabel, setKarmaStarLabel)                        \
    F(Ref<UIImageView>, karmaStarsView, setKarmaStarsView)                    \
    F(Ref<UIView>, noNameView, setNoNameView)                                 \
    F(Ref<UIView>, hasNameView, setHasNameView)                               \
    F(Ref<UIView>, scrollView, setScrollView)                                 \
    F(Ref<UILabel>, populationLabel, setPopulationLabel)                      \
    F(Ref<UILabel>, happinessLabel, setHappinessLabel)                        \
    F(Ref<UIImageView>, happinessImageView, setHappinessImageView)            \
    F(Ref<UILabel>, happinessInstructionLabel, setHappinessInstructionLabel)  \
    F(Ref<UIButton>, happinessInfoButton, setHappinessInfoButton)

class ProfileDetailsViewBase : public XibView {
    DECLARE_MODEL(ProfileDetailsViewBase, XibView, PROFILE_DETAILS_VIEW_BASE_FIELDS)
public:
    ProfileDetailsViewBase() = default;
    void initWithProfileId(const String& profileId);
    virtual void refresh();
    void chooseNameButtonPressed();
    virtual void chooseAvatarButtonTapped();
    void dialogDidClose(Object* dialog) { refresh(); }
    bool allowIPadScaling() const override { return false; }

    // Entry i of the level schedule (the experience at which level i + 1 ends); NO outside it.
    static bool levelScheduleEntry(int64_t index, int64_t& entry);
    bool showsOwnProfile() const { return profileId_ == "me"; }
};
