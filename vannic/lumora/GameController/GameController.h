#pragma once
// The game's controller: the genre's, as the shared instance and the screen
// "GameController". It adds arenas and tournament arenas to the handling of taps and of
// the context menu, the feature menu, and whether a visited neighbour may get a quick
// invite.

#include "vannic/lumora/GameController/CreatureGameController.h"

class GameController : public CreatureGameController {
    DECLARE_CLASS(GameController, CreatureGameController)
public:
    GameController() = default;

    void init() override;
    // Also gives the camera a scroll border of 2 units.
    void resetCurrentZoomMaxModifier() override;
    void removeBoardFromWorld(const Ref<BoardBase>& board) override;
    bool checkIfUserLeveledUp() override;
    // An arena opens its screen; so does a tournament arena that can show it now.
    bool handleSpecialSelectedCell(const Ref<CellBase>& cell) override;
    bool handleSpecialContextualMenuRefresh(const Ref<CellBase>& cell) override;
    void refreshTournamentArenaContextualMenu();
    // Only on the player's home board, and not again while it is up.
    void showFeatureMenu();
    void receiveForeignBoardResponse(const Ref<Dictionary>& answer) override;
    // With a player record the pending quest-completion notices and their dialogs go.
    void preUpdateGameData(const Ref<Dictionary>& gameData) override;
    // The game's own quest-completion dialog, except for cross-promotion quests.
    Ref<Object> viewForMandatoryNotice(const Ref<Object>& notice) override;
    // The game's own notifications first, then the framework's.
    void scheduleLocalNotifications() override;
    // The notifications cancelled before the log-in are reported once it succeeded.
    void sendCanceledLocalNotificationChangeEvent() override;

    bool allowSendQuickInvite() const { return allowSendQuickInvite_; }
    void setAllowSendQuickInvite(bool allow) { allowSendQuickInvite_ = allow; }

private:
    bool allowSendQuickInvite_ = false;
};
