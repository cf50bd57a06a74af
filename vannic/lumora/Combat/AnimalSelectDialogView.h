#pragma once
// The dialog of a campaign level, opened from its icon on the region map: the level's
// number, its rewards or its end reward, a boss header on mini-boss levels, and, on the
// player's current level, the creature picker and the start button, which flies an energy
// icon and hands the creature to the region map. Main thread only.

#include <cstdint>
#include <vector>

#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"
#include "vannic/lumora/Combat/CombatResultDialogs.h"
#include "vannic/lumora/Combat/CreatureSelectListView.h"

#define ANIMAL_SELECT_DIALOG_VIEW_FIELDS(F)                             \
    F(Ref<UIView>, creatureSelectContainer, setCreatureSelectContainer) \
    F(Ref<UILabel>, levelLabel, setLevelLabel)                          \
    F(Ref<UIView>, hollowEnergyIcon, setHollowEnergyIcon)               \
    F(Ref<UIView>, animatedEnergyIcon, setAnimatedEnergyIcon)           \
    F(Ref<UIView>, completeLevelsView, setCompleteLevelsView)           \
    F(Ref<UIView>, selectAnimalView, setSelectAnimalView)               \
    F(Ref<UIView>, startBattleView, setStartBattleView)                 \
    F(Ref<UIButton>, startBattleButton, setStartBattleButton)           \
    F(Ref<UIButton>, closeButton, setCloseButton)                       \
    F(Ref<Q7ImageView>, closeupImageView, setCloseupImageView)          \
    F(Ref<UIView>, rewardsView, setRewardsView)                         \
    F(Ref<Array>, rewardViews, setRewardViews)                          \
    F(Ref<Array>, rewardImages, setRewardImages)                        \
    F(Ref<Array>, rewardLabels, setRewardLabels)                        \
    F(Ref<UIImageView>, tutorialArrowImage, setTutorialArrowImage)      \
    F(Ref<UIView>, headerViewContainer, setHeaderViewContainer)         \
    F(Ref<UIView>, bossBattleHeader, setBossBattleHeader)               \
    F(Ref<Q7RadiallyCroppedImageView>, bossHealthBar, setBossHealthBar)

class AnimalSelectDialogView : public XibDialogView, public CreatureSelectListViewDelegate {
    DECLARE_MODEL(AnimalSelectDialogView, XibDialogView, ANIMAL_SELECT_DIALOG_VIEW_FIELDS)
public:
    // The energy icon's flight to its place when a battle starts.
    static constexpr const char* kEnergyAnimationKey = "battleEnergyAnimation";

    AnimalSelectDialogView() = default;
    static Ref<AnimalSelectDialogView> dialogWithCitizens(std::vector<Ref<CreatureCitizen>> citizens, int32_t levelId);
    void initWithCitizens(std::vector<Ref<CreatureCitizen>> citizens, int32_t levelId);

    void showBossHeaderView(bool show, double healthFraction);
    void tapStartBattle(Object* sender);
    void dismissed(Object* sender) override;
    void sendAnimalToBattle(CreatureCitizen* citizen);
    void setButtonsEnabled(bool enabled);
    // The region map could not start the fight: the dialog is usable again.
    void battleRefused();
    void animateIcon(UIView* view, const Point& point, double delay, double duration);

    void didSelectRow() override;
    void didDeselectRow() override;

    CreatureSelectListView* listView() const { return listView_.get(); }
    int32_t levelId() const { return levelId_; }
    // The item ids shown in the reward slots, in slot order.
    const std::vector<int32_t>& shownRewards() const { return shownRewards_; }
    const BossHealthRing& bossRing() const { return bossRing_; }

private:
    Ref<CreatureSelectListView> listView_;
    int32_t levelId_ = 0;
    std::vector<int32_t> shownRewards_;
    BossHealthRing bossRing_;
};
