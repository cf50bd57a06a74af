#pragma once
// The dialog that greets a new level: the level, up to three items it unlocks, a preview of
// the next level's items, two rotating starbursts, and either okay buttons or a Facebook
// share area. What the player does with it is counted for the server. The starburst timer
// holds the dialog weakly and stops however the dialog goes. Main thread only.

#include <cstdint>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Tutorial/TutorialDialogView.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"

#define LEVEL_UP_SLOT_FIELDS(F, n)                                                     \
    F(Ref<UIView>, unlockedItem##n##View, setUnlockedItem##n##View)                    \
    F(Ref<Q7ImageView>, unlockedItem##n##ImageView, setUnlockedItem##n##ImageView)     \
    F(Ref<UIButton>, unlockedItem##n##Button, setUnlockedItem##n##Button)              \
    F(Ref<UIImageView>, unlockedItem##n##CapImageView, setUnlockedItem##n##CapImageView) \
    F(Ref<UILabel>, unlockedItem##n##Label, setUnlockedItem##n##Label)                 \
    F(Ref<UIView>, unlockedNextItem##n##View, setUnlockedNextItem##n##View)            \
    F(Ref<Q7ImageView>, unlockedNextItem##n##ImageView, setUnlockedNextItem##n##ImageView)

#define LEVEL_UP_VIEW_FIELDS(F)                                                  \
    F(Ref<UILabel>, levelLabel, setLevelLabel)                                   \
    F(Ref<UILabel>, simpleLevelLabel, setSimpleLevelLabel)                       \
    F(Ref<UILabel>, unlockedLabel, setUnlockedLabel)                             \
    F(Ref<UIView>, unlockedView, setUnlockedView)                                \
    F(Ref<UIView>, unlockedNextView, setUnlockedNextView)                        \
    LEVEL_UP_SLOT_FIELDS(F, 1)                                                   \
    LEVEL_UP_SLOT_FIELDS(F, 2)                                                   \
    LEVEL_UP_SLOT_FIELDS(F, 3)                                                   \
    F(Ref<UILabel>, unlockedLevelLabel, setUnlockedLevelLabel)                   \
    F(Ref<UIImageView>, levelUpTextImageView, setLevelUpTextImageView)           \
    F(Ref<UIImageView>, levelUpStarImageView, setLevelUpStarImageView)           \
    F(Ref<UIButton>, buyButton, setBuyButton)                                    \
    F(Ref<UIView>, fbView, setFbView)                                            \
    F(Ref<UIView>, fbViewSimple, setFbViewSimple)                                \
    F(Ref<UIButton>, close1, setClose1)                                          \
    F(Ref<UIButton>, okay, setOkay)                                              \
    F(Ref<UIButton>, okaySimple, setOkaySimple)                                  \
    F(Ref<UIView>, simpleLevelUpView, setSimpleLevelUpView)                      \
    F(Ref<UIView>, advancedLevelUpView, setAdvancedLevelUpView)                  \
    F(Ref<UIImageView>, backgroundStarburst1, setBackgroundStarburst1)           \
    F(Ref<UIImageView>, backgroundStarburst2, setBackgroundStarburst2)           \
    F(Ref<UIImageView>, backgroundStarburst3, setBackgroundStarburst3)           \
    F(Ref<UIImageView>, backgroundStarburst4, setBackgroundStarburst4)

class LevelUpView : public TutorialDialogView {
    DECLARE_MODEL(LevelUpView, TutorialDialogView, LEVEL_UP_VIEW_FIELDS)
public:
    // Starburst ticks a second, and the divisor that turns a rotation value into radians.
    static constexpr double kStarburstInterval = 1.0 / 30;
    static constexpr double kRotationDivisor = 565.2;

    LevelUpView();
    ~LevelUpView() override;

    // Loads the interface file, then fills it.
    void init() override;
    // Fills the outlets for the player's level and starts the starbursts.
    virtual void fill();
    void setupForTutorial();
    void playStarburstAnimation();
    void sunburstRotationAnimation();
    void stopStarburstAnimation();
    virtual bool shouldUseAdvancedView();
    // Whether the share area shows instead of the okay buttons.
    bool sharingOffered() const { return sharingOffered_; }
    // The share text: the server's attachment format with the level, then the name four times.
    String shareText() const;
    void fbpressed();
    void fbDone(const Value& result);
    virtual void itemButtonTapped(Object* sender);
    void close1Pressed();
    void dismissed(Object* sender) override;

    int64_t level() const { return level_; }
    const Ref<Array>& itemsAtLevel() const { return items_; }
    const Ref<Array>& itemsAtNextLevel() const { return nextItems_; }
    const Ref<Timer>& starburstAnimationTimer() const { return starburstAnimationTimer_; }
    float starburst1Rotation() const { return starburst1Rotation_; }
    float starburst2Rotation() const { return starburst2Rotation_; }
    UIImageView* currentSB1() const { return currentSB1_.get(); }
    UIImageView* currentSB2() const { return currentSB2_.get(); }

protected:
    // The item of level L that a button's tag names; nil beyond the level's items.
    Ref<Object> itemOfButton(Object* sender) const;
    static Object* gameScreen();
    void recordAction(const char* action) const;

private:
    int64_t level_ = 0;
    Ref<Array> items_;
    Ref<Array> nextItems_;
    bool sharingOffered_ = false;
    Ref<Timer> starburstAnimationTimer_;
    float starburst1Rotation_ = 0;
    float starburst2Rotation_ = 0;
    Ref<UIImageView> currentSB1_;
    Ref<UIImageView> currentSB2_;
};
