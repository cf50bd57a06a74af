#pragma once
// What a fight's end shows over the page it returns to: the arena cell's cool-down with the
// outcome. A win shows up to four rewards with counts and, on a tap, what each is for; a
// loss a combat tip and the heal price. The game's own dialogs add the campaign level, its
// end reward and a beaten boss's remaining health. Each offers to fight again. Also the
// mini boss's tutorial. Main thread only.

#include <array>
#include <cstdint>
#include <vector>

#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/BoardDialogs/FertilizeView.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/Q7Label.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

class CreatureCell;
class CreatureCitizen;

#define CREATURE_COMBAT_RESULT_WIN_DIALOG_VIEW_FIELDS(F)          \
    F(Ref<Q7ImageView>, citizenImageView, setCitizenImageView)   \
    F(Ref<UIView>, fourRewardsView, setFourRewardsView)          \
    F(Ref<UIView>, reward1View, setReward1View) \
    F(Ref<UIView>, reward2View, setReward2View) \
    F(Ref<UIView>, reward3View, setReward3View) \
    F(Ref<UIView>, reward4View, setReward4View) \
    F(Ref<Q7ImageView>, reward1Image, setReward1Image) \
    F(Ref<Q7ImageView>, reward2Image, setReward2Image) \
    F(Ref<Q7ImageView>, reward3Image, setReward3Image) \
    F(Ref<Q7ImageView>, reward4Image, setReward4Image) \
    F(Ref<UILabel>, reward1Count, setReward1Count) \
    F(Ref<UILabel>, reward2Count, setReward2Count) \
    F(Ref<UILabel>, reward3Count, setReward3Count) \
    F(Ref<UILabel>, reward4Count, setReward4Count) \
    F(Ref<Array>, gameRewardsBGs, setGameRewardsBGs) \
    F(Ref<UIView>, rewardDescView1, setRewardDescView1) \
    F(Ref<UIView>, rewardDescView2, setRewardDescView2) \
    F(Ref<UIView>, rewardDescView3, setRewardDescView3) \
    F(Ref<UIView>, rewardDescView4, setRewardDescView4) \
    F(Ref<UILabel>, rewardDescNameLabel1, setRewardDescNameLabel1) \
    F(Ref<UILabel>, rewardDescNameLabel2, setRewardDescNameLabel2) \
    F(Ref<UILabel>, rewardDescNameLabel3, setRewardDescNameLabel3) \
    F(Ref<UILabel>, rewardDescNameLabel4, setRewardDescNameLabel4) \
    F(Ref<UILabel>, rewardDescUsageLabel1, setRewardDescUsageLabel1) \
    F(Ref<UILabel>, rewardDescUsageLabel2, setRewardDescUsageLabel2) \
    F(Ref<UILabel>, rewardDescUsageLabel3, setRewardDescUsageLabel3) \
    F(Ref<UILabel>, rewardDescUsageLabel4, setRewardDescUsageLabel4) \
    F(Ref<UIView>, victoryLabel, setVictoryLabel)                \
    F(Ref<UIImageView>, popStarsImageView, setPopStarsImageView) \
    F(Ref<UIImageView>, trophyImageView, setTrophyImageView)     \
    F(Ref<UIImageView>, waveImageView1, setWaveImageView1)       \
    F(Ref<UIImageView>, waveImageView2, setWaveImageView2)       \
    F(Ref<Q7Label>, roundOfRoundLabel, setRoundOfRoundLabel)     \
    F(Ref<UIButton>, viewStorageButton, setViewStorageButton)    \
    F(Ref<UIView>, timerView, setTimerView)                      \
    F(Ref<UIView>, battleNowView, setBattleNowView)

class CreatureCombatResultWinDialogView : public FertilizeView {
    DECLARE_MODEL(CreatureCombatResultWinDialogView, FertilizeView, CREATURE_COMBAT_RESULT_WIN_DIALOG_VIEW_FIELDS)
public:
    static constexpr size_t kSlots = 4;
    static Ref<CreatureCombatResultWinDialogView> dialogWithCell(CreatureCell* cell, CreatureCitizen* citizen, int32_t cooldownTime,
                                                                 const Ref<Dictionary>& rewards);
    void initWithCell(CreatureCell* cell, CreatureCitizen* citizen, int32_t cooldownTime, const Ref<Dictionary>& rewards);

    // Fills the slots in the rewards' key order, skipping quantities below 1.
    void setupRewardViewsAndRewardItemIds(const Ref<Dictionary>& rewards);
    void setupRewardDescViews();
    // The tapped slot's tag is the reward's index; a second tap closes its description.
    void viewRewardDetails(Object* sender);
    void goToHospital(Object* sender);
    void viewStorage(Object* sender);
    virtual void fightAgain(Object* sender);
    // One turn every 10 s, for ever, under the key "spin".
    static void spin(UIView* view);
    void animateWithJson();

    int32_t cooldownTime() const { return cooldownTime_; }
    const std::vector<String>& rewardItemIds() const { return rewardItemIds_; }
    long lastTouchedRewardIndex() const { return lastTouchedRewardIndex_; }

protected:
    Ref<CreatureCitizen> citizen_;

private:
    // One outlet of each slot, in slot order.
    std::array<UIView*, kSlots> rewardSlotViews() const;
    std::array<Q7ImageView*, kSlots> rewardSlotImages() const;
    std::array<UILabel*, kSlots> rewardSlotCounts() const;
    std::array<UIView*, kSlots> rewardDescriptionViews() const;
    std::array<UILabel*, kSlots> rewardDescriptionNames() const;
    std::array<UILabel*, kSlots> rewardDescriptionUsages() const;

    int32_t cooldownTime_ = 0;
    std::vector<String> rewardItemIds_;
    long lastTouchedRewardIndex_ = -1;
};

#define CREATURE_COMBAT_RESULT_LOSE_DIALOG_VIEW_FIELDS(F)        \
    F(Ref<Q7ImageView>, citizenImageView, setCitizenImageView)  \
    F(Ref<UILabel>, tipLabel, setTipLabel)                      \
    F(Ref<UILabel>, hospitalFPCostLabel, setHospitalFPCostLabel) \
    F(Ref<UIView>, defeatLabel, setDefeatLabel)                 \
    F(Ref<UIImageView>, waveImageView1, setWaveImageView1)      \
    F(Ref<UIImageView>, waveImageView2, setWaveImageView2)      \
    F(Ref<UIImageView>, trophyWingImageView, setTrophyWingImageView) \
    F(Ref<UIImageView>, trophyImageView, setTrophyImageView)    \
    F(Ref<UIImageView>, cloudMidImageView, setCloudMidImageView) \
    F(Ref<UIImageView>, cloudLeftImageView, setCloudLeftImageView) \
    F(Ref<UIImageView>, cloudRightImageView, setCloudRightImageView) \
    F(Ref<Q7Label>, roundOfRoundLabel, setRoundOfRoundLabel)

class CreatureCombatResultLoseDialogView : public FertilizeView {
    DECLARE_MODEL(CreatureCombatResultLoseDialogView, FertilizeView, CREATURE_COMBAT_RESULT_LOSE_DIALOG_VIEW_FIELDS)
public:
    static Ref<CreatureCombatResultLoseDialogView> dialogWithCell(CreatureCell* cell, CreatureCitizen* citizen, int32_t cooldownTime);
    void initWithCell(CreatureCell* cell, CreatureCitizen* citizen, int32_t cooldownTime);
    // A random entry of the combat tips; no tips, no text.
    void initializeTipText();
    void setHospitalFPCost();
    // Which hospital message, if any, fits the creature; with no message the creature goes
    // to the free hospital.
    void goToHospital(Object* sender);
    virtual void fightAgain(Object* sender);
    void animateWithJson();

    const Ref<CreatureCitizen>& citizen() const { return citizen_; }

protected:
    Ref<CreatureCitizen> citizen_;

private:
    int32_t cooldownTime_ = 0;
};

#define BATTLE_RESULT_WIN_DIALOG_VIEW_FIELDS(F)                  \
    F(Ref<UIButton>, collectButton, setCollectButton)           \
    F(Ref<UIButton>, viewInStorageButton, setViewInStorageButton) \
    F(Ref<UIView>, bossBattleView, setBossBattleView)           \
    F(Ref<UILabel>, levelLabel, setLevelLabel)                  \
    F(Ref<Q7ImageView>, closeupImageView, setCloseupImageView)

class BattleResultWinDialogView : public CreatureCombatResultWinDialogView {
    DECLARE_MODEL(BattleResultWinDialogView, CreatureCombatResultWinDialogView, BATTLE_RESULT_WIN_DIALOG_VIEW_FIELDS)
public:
    static Ref<BattleResultWinDialogView> dialogWithCell(CreatureCell* cell, CreatureCitizen* citizen, const Ref<Dictionary>& rewards,
                                                         int32_t levelId);
    void initWithCell(CreatureCell* cell, CreatureCitizen* citizen, int32_t cooldownTime, const Ref<Dictionary>& rewards,
                      int32_t levelId);
    void fightAgain(Object* sender) override;
    // An arena of the campaign has no cool-down to count.
    void setMaturityTimingLabel() override;
};

#define BATTLE_RESULT_LOSE_DIALOG_VIEW_FIELDS(F)                   \
    F(Ref<UIView>, normalLossView, setNormalLossView)             \
    F(Ref<UIView>, bossBattleLossView, setBossBattleLossView)     \
    F(Ref<Q7Label>, bossHeaderLabel, setBossHeaderLabel)          \
    F(Ref<Q7Label>, bossMessageLabel, setBossMessageLabel)        \
    F(Ref<Q7ImageView>, bossImageView, setBossImageView)          \
    F(Ref<Q7RadiallyCroppedImageView>, bossHealthBar, setBossHealthBar) \
    F(Ref<UILabel>, levelLabel, setLevelLabel)

// A clockwise ring of a boss's health: from −90 degrees to fraction × 360 − 90, red below
// 0.32, yellow below 0.65, else green.
struct BossHealthRing {
    double startDegrees = -90;
    double endDegrees = -90;
    const char* image = "boss_progress_bar_red.png";
    static BossHealthRing forFraction(double fraction);
    void drawOn(Q7RadiallyCroppedImageView* bar) const;
};

class BattleResultLoseDialogView : public CreatureCombatResultLoseDialogView {
    DECLARE_MODEL(BattleResultLoseDialogView, CreatureCombatResultLoseDialogView, BATTLE_RESULT_LOSE_DIALOG_VIEW_FIELDS)
public:
    static Ref<BattleResultLoseDialogView> dialogWithCell(CreatureCell* cell, CreatureCitizen* citizen, int32_t levelId);
    void initWithCell(CreatureCell* cell, CreatureCitizen* citizen, int32_t cooldownTime, int32_t levelId);
    void fightAgain(Object* sender) override;
    // An arena of the campaign has no cool-down to count.
    void setMaturityTimingLabel() override;
    const BossHealthRing& bossRing() const { return bossRing_; }

private:
    BossHealthRing bossRing_;
};

#define BOSS_COMBAT_TUTORIAL_DIALOG_FIELDS(F) F(Ref<Q7ImageView>, bossImageView, setBossImageView)

class BossCombatTutorialDialog : public XibDialogView {
    DECLARE_MODEL(BossCombatTutorialDialog, XibDialogView, BOSS_COMBAT_TUTORIAL_DIALOG_FIELDS)
public:
    void showWithBossImageURL(const String& url);
};
