#pragma once
// The page a fight is watched and played on: both creatures' names, levels, pictures and
// health bars over the fight's scene, the attack buttons (one a tap) and the ultimate
// attack with its price, a text for each attack, and at the end a result dialog over the
// page it returns to. CombatViewController adds the game's attack buttons by element, the
// element icons, the level or tournament round, battle music, the tutorial arrow and the
// mini boss's bar. Reached as "CombatViewController". Main thread only.

#include <cstdint>

#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/ShellScreens/MultiXibViewController.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/LabelStyles.h"
#include "vannic/framework/UIToolkit/Q7ScalingView.h"
#include "vannic/lumora/Combat/CreatureBackgroundModel.h"
#include "vannic/lumora/Combat/CreatureCombatDriveStar.h"
#include "vannic/lumora/Combat/CreatureCombatModel.h"

class CreatureCitizen;

#define CREATURE_COMBAT_VIEW_CONTROLLER_FIELDS(F)                                   \
    F(Ref<UIView>, combatView, setCombatView)                                       \
    F(Ref<UIView>, playerControlsView, setPlayerControlsView)                       \
    F(Ref<Q7ImageView>, playerDragonIconImageView, setPlayerDragonIconImageView)    \
    F(Ref<Q7ImageView>, enemyDragonIconImageView, setEnemyDragonIconImageView)      \
    F(Ref<UILabel>, playerDragonNameLabel, setPlayerDragonNameLabel)                \
    F(Ref<UILabel>, enemyDragonNameLabel, setEnemyDragonNameLabel)                  \
    F(Ref<UILabel>, playerDragonLevelLabel, setPlayerDragonLevelLabel)              \
    F(Ref<UILabel>, enemyDragonLevelLabel, setEnemyDragonLevelLabel)                \
    F(Ref<UIImageView>, ultimateCostImageView, setUltimateCostImageView)            \
    F(Ref<UILabel>, ultimateCostLabel, setUltimateCostLabel)                        \
    F(Ref<UIImageView>, enemyDragonHealthBar, setEnemyDragonHealthBar)              \
    F(Ref<UIImageView>, emptyEnemyDragonHealthBar, setEmptyEnemyDragonHealthBar)    \
    F(Ref<UIImageView>, playerDragonHealthBar, setPlayerDragonHealthBar)            \
    F(Ref<UIImageView>, emptyPlayerDragonHealthBar, setEmptyPlayerDragonHealthBar)  \
    F(Ref<UILabel>, startLabel, setStartLabel)                                      \
    F(Ref<Q7HeaderLabel>, battleTextLabel, setBattleTextLabel)                      \
    F(Ref<UIButton>, attackButton1, setAttackButton1)                               \
    F(Ref<UIButton>, attackButton2, setAttackButton2)                               \
    F(Ref<UIButton>, ultimateButton, setUltimateButton)

class CreatureCombatViewController : public MultiXibViewController, public CombatScreen {
    DECLARE_MODEL(CreatureCombatViewController, MultiXibViewController, CREATURE_COMBAT_VIEW_CONTROLLER_FIELDS)
public:
    static constexpr const char* kPageName = "CombatViewController";

    CreatureCombatViewController() = default;
    bool isFullScreen() const override { return true; }

    void setupWithCitizen(CreatureCitizen* citizen, CreatureCell* cell);
    void setupWithCitizen(CreatureCitizen* citizen, CreatureCitizen* enemy, CreatureCell* cell);
    CombatModel* model() const { return model_.get(); }
    const String& onClosePageName() const { return onClosePageName_; }
    void setOnClosePageName(const String& name) { onClosePageName_ = name; }
    bool isAttackBeingProcessed() const { return isAttackBeingProcessed_; }

    void viewDidLoad() override;
    void willJumpIntoPage() override;
    void willJumpOutOfPage() override;
    void didJumpOutOfPage() override;

    void refreshView();
    // After a board reload, once the model holds the reloaded creatures.
    void revertView();
    virtual void updateAttackButtons() {}
    virtual void updateUltimateCost();
    void updatePlayerAndEnemyDetailHeaders();
    void updatePlayerHealthBarWithAnimationEnabled(bool animated) override;
    void updateEnemyHealthBarWithAnimationEnabled(bool animated) override;

    // The fill's width: the whole points of the fraction of the track, 0 below one point.
    static double healthBarFillWidth(double fraction, double trackWidth);
    // Green from 0.65, yellow from 0.32, red below.
    static const char* imageNameForHealthBarFillWithHitPoints(double fraction);
    static double healthFraction(const CreatureCitizen* citizen);
    // The enemy's fill keeps the track's right edge.
    static Rect enemyFillFrame(const Rect& track, double width);

    // The action of every attack button; the attack type travels in the tag.
    void performMultiTapAttack(Object* sender);
    virtual int64_t getAttackType(int64_t tag) const { return tag; }
    virtual void animateHidePlayerControls();
    void animateShowPlayerControls() override;
    // NO for an attack string outside the four known ones (the label keeps its text).
    bool setupBattleText(const String& attackString);
    void animateBattleText();
    void animateWithJson();

    void showWinCombatView() override;
    void showLoseCombatView() override;
    void showEndCombatView(bool win);
    // Leaves for onClosePageName ("GameViewController" when unset).
    void dismissed();
    static void horizontallyFlipImageView(UIView* view);

protected:
    Ref<CombatModel> model_;

private:
    String onClosePageName_;
    bool isAttackBeingProcessed_ = false;
};

#define COMBAT_VIEW_CONTROLLER_FIELDS(F)                                             \
    F(Ref<UILabel>, levelLabel, setLevelLabel)                                      \
    F(Ref<UIView>, playerCreatureAttributes, setPlayerCreatureAttributes)           \
    F(Ref<UIView>, enemyCreatureAttributes, setEnemyCreatureAttributes)             \
    F(Ref<UIView>, tutorialView, setTutorialView)                                   \
    F(Ref<UILabel>, tutorialLabel, setTutorialLabel)                                \
    F(Ref<UIImageView>, tutorialArrow, setTutorialArrow)                            \
    F(Ref<Q7ScalingView>, scalingView, setScalingView)                              \
    F(Ref<UIView>, bossBattleViewContainer, setBossBattleViewContainer)             \
    F(Ref<Array>, bossHealthBarLines, setBossHealthBarLines)

class CombatViewController : public CreatureCombatViewController {
    DECLARE_MODEL(CombatViewController, CreatureCombatViewController, COMBAT_VIEW_CONTROLLER_FIELDS)
public:
    CombatViewController() = default;

    void viewDidLoad() override;
    void willJumpIntoPage() override;
    void willJumpOutOfPage() override;

    void updateAttackButtons() override;
    void updateUltimateCost() override;
    void animateShowPlayerControls() override;
    void animateHidePlayerControls() override;
    void showWinCombatView() override;
    void showLoseCombatView() override;

    void updateCreatureTypes();
    void updateControlsForTutorial();
    void setupTutorialStepWithText(const String& text, UIView* target);
    void showBossCombatTutorial();
    // The scaling view scales this page by 2: the tablet's file is laid out at half its
    // size, so the page is not scaled up whole as well.
    float scalingFactor() const { return 2.0f; }
    bool scalesItselfForTablet() const override { return true; }
    void onQ7ScalingViewLayoutComplete();
    bool hasLayoutCompleted() const { return scalingView_ && scalingView_->hasQ7ScalingViewLayoutComplete(); }

    // The current map level is a tutorial level and the fight is no tournament's.
    bool isTutorialFight() const;
    bool isTournamentFight() const;

private:
    void updateLevelLabel();
    void startBattleMusic();
};
