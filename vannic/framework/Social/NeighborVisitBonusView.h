#pragma once
// The greeting on a neighbour's board when the visit paid a bonus: the neighbour's name and
// avatar and the coins, experience (and, in the five-value form, energy) gained.

#include <cstdint>

#include "base/platform/foundation/Array.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Social/ProfileAvatar.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

#define NEIGHBOR_VISIT_BONUS_VIEW_FIELDS(F)                            \
    F(Ref<Q7ImageView>, avatarImageView, setAvatarImageView)           \
    F(Ref<AvatarDisplayView>, avatarDisplayView, setAvatarDisplayView) \
    F(Ref<UILabel>, storeNameLabel, setStoreNameLabel)                 \
    F(Ref<UIImageView>, cashImageView, setCashImageView)               \
    F(Ref<UILabel>, cashLabel, setCashLabel)                           \
    F(Ref<UIImageView>, experienceImageView, setExperienceImageView)   \
    F(Ref<UILabel>, experienceLabel, setExperienceLabel)               \
    F(Ref<UIImageView>, energyImageView, setEnergyImageView)           \
    F(Ref<UILabel>, energyLabel, setEnergyLabel)                       \
    F(Ref<UIView>, showBonusView, setShowBonusView)                    \
    F(Ref<UIView>, noBonusView, setNoBonusView)                        \
    F(Ref<Array>, seasonalOverlays, setSeasonalOverlays)

class NeighborVisitBonusView : public XibDialogView {
    DECLARE_MODEL(NeighborVisitBonusView, XibDialogView, NEIGHBOR_VISIT_BONUS_VIEW_FIELDS)
public:
    NeighborVisitBonusView() = default;
    static Ref<NeighborVisitBonusView> viewWithName(const String& name, int32_t cash, int32_t experience, const String& avatar);
    static Ref<NeighborVisitBonusView> viewWithName(const String& name, int32_t energy, int32_t cash, int32_t experience,
                                                    const String& avatar);
    static Ref<NeighborVisitBonusView> viewWithName(const String& name, int32_t cash, int32_t experience, const String& avatar,
                                                    const String& fbuid);
    void initWithName(const String& name, int32_t cash, int32_t experience, const String& avatar);
    void initWithName(const String& name, int32_t energy, int32_t cash, int32_t experience, const String& avatar);
    void initWithName(const String& name, int32_t cash, int32_t experience, const String& avatar, const String& fbuid);

private:
    void commonSetup(const String& name, const String& avatar);
};
