#pragma once
// This game's leaf of the main game screen: the page every part of the game asks for under
// "GameViewController", laid out by the page's layout file of that name. It adds the
// achievements button, the visitor menu's invite item, and the routes to the special
// buildings (arenas, mine, metamorphosis and breeding caves) behind their level locks.

#include "vannic/lumora/GameScreen/CreatureGameViewController.h"

#define GAME_VIEW_CONTROLLER_FIELDS(F)                                 \
    F(Ref<UIButton>, achievementsNotifButton, setAchievementsNotifButton) \
    F(Ref<UIView>, achievementsView, setAchievementsView)              \
    F(bool, hideInviteButton, setHideInviteButton)

class GameViewController : public CreatureGameViewController {
    DECLARE_MODEL(GameViewController, CreatureGameViewController, GAME_VIEW_CONTROLLER_FIELDS)
public:
    GameViewController() : CreatureGameViewController("GameViewController") {}

    void viewDidLoad() override;
    // The badge again: achievements the log-in or another page made collectable.
    void didJumpIntoPage() override;
    void cleanupOutlets() override;

    // ---- HUD ----
    // The collectable achievements' count on the badge; hidden for none.
    void refreshAchievements();
    void refreshHeader() override;
    // The genre's HUD, and on a tablet the achievements' badge scaled with it.
    void scaleByScalingFactor() override;
    // The visitor menu's invite item, only for a visited player who takes invitations and is
    // no neighbour yet, once per visit.
    void updateInviteButton();
    void inviteButtonTapped();
    void refreshWithCallResult(const Ref<Dictionary>& result);
    void showQuestView(bool show) override;
    // The world event's button shows the player's count under its icon again: the stage
    // event's drawing of the buttons hides every button's count.
    void updateActiveNoticeButtons() override;

    // ---- page jumps ----
    // The Menu button keeps the base's main-menu page rather than the main context menu: that
    // menu already shows whenever the board is in its plain mode, and the page is the HUD's
    // only way to the album, the profile and the settings.
    void showFeatureMenu();
    void pressedSettingsButton(Object* sender);
    void showAchievements(Object* sender);
    void showNews();
    void showSocial();

    // A habitat's upgrade opens the habitat upgrade dialog, one that needs parts the upgrade
    // page; other buildings ask the genre's way.
    void upgradeMenuSelected(const Ref<CellBase>& cell) override;

    // ---- special buildings ----
    void showEvolution();
    void showBreeding();
    // The mine in view and entered after 1 s, or its land expansion pointed at.
    void showMineBuilding();
    // The first arena in view and opened after 1 s.
    void showArena() override;
    // "showTournamentArena..." first, then the genre's table.
    bool handleAction(const String& action) override;
    // The level and tournament locks in front of the region map or the battle plan.
    void showArenaWithCell(const Ref<CellBase>& cell) override;
    // A tournament arena's Finish pays its cool-down and opens the arena at once.
    void fertilizeArena(const Ref<CellBase>& cell) override;
};
