#pragma once
// One fight between the player's creature and an enemy at an arena cell: its scene (the
// battle layer, two fighters, a background), each attack of the player resolved by the
// board manager, and the attack animations played turn by turn from the server's step
// lists ("fightAnimationData") until one side has won. Steps, turn changes and end views
// run on main run-loop delays and are withdrawn when the fight ends; the camera shake runs
// once per rendered frame. Main thread only.

#include <cstdint>

#include "base/PAL/VertexMath.h"
#include "base/platform/foundation/String.h"
#include "vannic/framework/Citizens/CitizenBase.h"
#include "vannic/framework/Scene/DriveModel.h"

class Array;
class CreatureBackgroundModel;
class CreatureCell;
class CreatureCitizen;
class CreatureCombatDriveStar;
class Dictionary;
class RenderLoopSelector;

// What the fight asks of the combat page that shows it.
class CombatScreen {
public:
    virtual ~CombatScreen() = default;
    virtual void updateEnemyHealthBarWithAnimationEnabled(bool animated) = 0;
    virtual void updatePlayerHealthBarWithAnimationEnabled(bool animated) = 0;
    virtual void showWinCombatView() = 0;
    virtual void showLoseCombatView() = 0;
    virtual void animateShowPlayerControls() = 0;
};

class CreatureCombatModel : public DriveModel, public CitizenDelegate {
    DECLARE_CLASS(CreatureCombatModel, DriveModel)
public:
    static constexpr int64_t kUltimateAttack = 1000;

    CreatureCombatModel() = default;
    ~CreatureCombatModel() override;

    virtual void initWithCitizen(CreatureCitizen* citizen, CreatureCitizen* enemy, CreatureCell* cell);
    // The enemy is the next tournament enemy of the cell's arena.
    void initWithCitizen(CreatureCitizen* citizen, CreatureCell* cell);
    // The page that shows the fight; it outlives the model it owns.
    void setScreen(CombatScreen* screen) { screen_ = screen; }

    // The board manager's result with "success"; refused: "success" NO and, for an
    // ultimate attack the player cannot pay, "insufficientAmount" YES.
    Ref<Dictionary> performAttack(int64_t attackType);
    void refreshSceneForEnemyTurn();
    void refreshSceneForPlayerTurn();
    void setUpAttackColor(int64_t attackType);
    void setUpTapAttackPhase(const String& attackName);
    void setUpAttack(const Ref<Array>& steps);
    void processAttackStep();
    void finishAttack();
    // YES: the star of the side whose turn it is; NO: the other one.
    CreatureCombatDriveStar* getDragon(bool attacker) const;
    virtual String getAttackNameFromAttackType(int64_t attackType) const;
    virtual int64_t getEnemyAttackType() const;
    virtual Vertex getPlayerOffset() const;
    virtual Vertex getEnemyOffset() const;
    virtual float playerScale() const;
    virtual float enemyScale() const;

    void setupDriveStars();
    void constructBattleLayer();
    void resetDragons();
    void refreshAnimation();
    void resetIdleState(CitizenBase& citizen);
    void showBattleLayer();
    void hideBattleLayer();
    void startShaking();
    void updateShaking();
    void removeAllProjectiles();
    // Ends the scene: pending steps and turns are withdrawn, the fighters and the
    // background dropped.
    void fightWillEnd();

    void didStartActing(CitizenBase&) override {}
    void didEndActing(CitizenBase& citizen) override { resetIdleState(citizen); }
    void didStartMoving(CitizenBase&) override {}
    void didEndMoving(CitizenBase& citizen) override { resetIdleState(citizen); }
    void didFinishPlay(CitizenBase& citizen) override { resetIdleState(citizen); }

    bool didWin() const { return didWin_; }
    bool didLose() const { return didLose_; }
    bool isPlayerTurn() const { return isPlayerTurn_; }
    int32_t currentStep() const { return currentStep_; }
    const String& attackColor() const { return attackColor_; }
    const Ref<Array>& attackTimings() const { return attackTimings_; }
    CreatureCitizen* selectedCitizen() const { return selectedCitizen_.get(); }
    // A reloaded board's records of the two fighters.
    void setSelectedCitizen(const Ref<CreatureCitizen>& citizen);
    void setEnemyCitizen(const Ref<CreatureCitizen>& citizen);
    CreatureCitizen* enemyCitizen() const { return enemyCitizen_.get(); }
    CreatureCell* selectedCell() const { return selectedCell_.get(); }
    CreatureCombatDriveStar* playerDragon() const { return playerDragon_.get(); }
    CreatureCombatDriveStar* enemyDragon() const { return enemyDragon_.get(); }
    CreatureBackgroundModel* background() const { return background_.get(); }
    const Ref<Dictionary>& rewards() const { return rewards_; }
    float shakingMagnitude() const { return shakingMagnitude_; }
    const RenderLoopSelector* renderLoopSelector() const { return renderLoopSelector_.get(); }

private:
    // Runs after the delay unless the fight ends first.
    void later(double seconds, void (CreatureCombatModel::*step)());
    void showWinView();
    void showLoseView();
    void dropShakeCallback();

    double lastShakingTime_ = 0;
    Vertex targetBeforeShaking_;
    float shakingMaxMagnitude_ = 0;
    float shakingDampRatio_ = 0;
    float shakingMagnitude_ = 0;
    bool didLose_ = false;
    bool didWin_ = false;
    bool isPlayerTurn_ = true;
    int32_t currentStep_ = 0;
    Ref<CreatureCitizen> selectedCitizen_;
    String attackColor_;
    Ref<CreatureCell> selectedCell_;
    Ref<Array> attackTimings_;
    Ref<CreatureCitizen> enemyCitizen_;
    Ref<CreatureCombatDriveStar> playerDragon_;
    Ref<CreatureCombatDriveStar> enemyDragon_;
    Ref<CreatureBackgroundModel> background_;
    Ref<Dictionary> rewards_;
    Ref<RenderLoopSelector> renderLoopSelector_;
    CombatScreen* screen_ = nullptr;
};

// The game's fight: a campaign level's mini boss, region background and ultimate attack.
class CombatModel : public CreatureCombatModel {
    DECLARE_CLASS(CombatModel, CreatureCombatModel)
public:
    CombatModel() = default;

    using CreatureCombatModel::initWithCitizen;
    void initWithCitizen(CreatureCitizen* citizen, CreatureCitizen* enemy, CreatureCell* cell) override;
    int32_t levelId() const { return levelId_; }
    // Takes the background of the level's region.
    void updateLevelId(int32_t levelId);

    String getAttackNameFromAttackType(int64_t attackType) const override;
    // One of the enemy's elements at random; 0 when it has none.
    int64_t getEnemyAttackType() const override;
    float enemyScale() const override;
    Vertex getEnemyOffset() const override;

private:
    int32_t levelId_ = 0;
};
