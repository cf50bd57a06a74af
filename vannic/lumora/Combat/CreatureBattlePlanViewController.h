#pragma once
// The battle plan of an arena cell: its next enemy, the fight's price and, while a
// tournament is on, the tournament's goal, prize, round, progress and time left; the
// player picks a creature, which starts the arena's cool-down and the fight on the combat
// page. Reached as "CreatureBattlePlanViewController". Main thread only.

#include <cstdint>

#include "base/PAL/Vertex.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/lumora/Combat/CreatureSelectListView.h"

class Timer;

#define CREATURE_BATTLE_PLAN_VIEW_CONTROLLER_FIELDS(F)                                 \
    F(Ref<UIView>, battlePlanView, setBattlePlanView)                                  \
    F(Ref<UILabel>, nameLabel, setNameLabel)                                           \
    F(Ref<UILabel>, typeLabel, setTypeLabel)                                           \
    F(Ref<UILabel>, levelLabel, setLevelLabel)                                         \
    F(Ref<UILabel>, rarityLabel, setRarityLabel)                                       \
    F(Ref<Q7ImageView>, enemyDragonImageView, setEnemyDragonImageView)                 \
    F(Ref<Q7ImageView>, elementIcon1, setElementIcon1)                                 \
    F(Ref<Q7ImageView>, elementIcon2, setElementIcon2)                                 \
    F(Ref<Q7ImageView>, elementIcon3, setElementIcon3)                                 \
    F(Ref<Q7ImageView>, elementIcon4, setElementIcon4)                                 \
    F(Ref<UIView>, selectDragonListViewXibContainer, setSelectDragonListViewXibContainer) \
    F(Ref<UIButton>, selectDragonButton, setSelectDragonButton)                        \
    F(Ref<UIView>, nonTournamentViewContainer, setNonTournamentViewContainer)          \
    F(Ref<UIView>, tournamentViewContainer, setTournamentViewContainer)                \
    F(Ref<UILabel>, tournamentTimerLabel, setTournamentTimerLabel)                     \
    F(Ref<UILabel>, tournamentGoalLabel, setTournamentGoalLabel)                       \
    F(Ref<UILabel>, tournamentPrizeLabel, setTournamentPrizeLabel)                     \
    F(Ref<UILabel>, tournamentCurrentRoundLabel, setTournamentCurrentRoundLabel)       \
    F(Ref<Q7ImageView>, tournamentPrizeImageView, setTournamentPrizeImageView)         \
    F(Ref<UIView>, tournamentProgressBarBG, setTournamentProgressBarBG)                \
    F(Ref<UIView>, tournamentProgressBarFill, setTournamentProgressBarFill)            \
    F(Ref<UILabel>, battleCostLabel, setBattleCostLabel)

class CreatureBattlePlanViewController : public VannicViewController, public CreatureSelectListViewDelegate {
    DECLARE_MODEL(CreatureBattlePlanViewController, VannicViewController, CREATURE_BATTLE_PLAN_VIEW_CONTROLLER_FIELDS)
public:
    static constexpr const char* kPageName = "CreatureBattlePlanViewController";

    CreatureBattlePlanViewController();
    bool isFullScreen() const override { return true; }

    void refreshForItemId(int32_t itemId, int32_t x, int32_t z, const Vertex& point);
    void willJumpIntoPage() override;
    void willJumpOutOfPage() override;

    void displayBattlePlanView();
    void initializeTournamentData();
    void initializeNonTournamentData();
    void initializeEnemyData();
    void initializeBattleCost();
    void populateTournamentLabels();
    void populateTournamentPrizeImageAndLabel();
    void updateTournamentProgressBar();
    void refreshCreatureSelectListView();
    void initTimer();
    void clearTimer();
    // The countdown; at or past the tournament's end the page is left, once.
    void setTimerLabel();
    bool timerRunning() const { return static_cast<bool>(timer_); }

    // The fill's width: the round's share of the track, never under 7 points at the
    // interface scale; negative when the share is outside 0 to 1 (nothing changes).
    static double tournamentFillWidth(int32_t roundIndex, int32_t totalRounds, double trackWidth, double scale);

    void selectCitizen();
    void infoButtonTapped(Object* sender);
    void backPressed() override;
    void dismissed();
    // The game loop's next pass after a creature was chosen.
    void enterCombat();

    Ref<CreatureCitizen> selectedCitizen() const;
    CreatureSelectListView* creatureSelectListView() const { return creatureSelectListView_.get(); }
    int32_t cellItemId() const { return cellItemId_; }

    void didSelectRow() override;
    void didDeselectRow() override;

private:
    Ref<CreatureCell> arenaCell() const;

    int32_t cellItemId_ = 0;
    int32_t cellx_ = 0;
    int32_t cellz_ = 0;
    Vertex point_;
    Ref<CreatureSelectListView> creatureSelectListView_;
    Ref<Timer> timer_;
    bool left_ = false;
};
