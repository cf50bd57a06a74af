#pragma once
// The game's dialog manager: the shared instance of DialogManagerBase. It answers the
// board, game-controller and logging steps of the actions from the game's own classes, and
// shows the game's dialog for missing food.

#include "vannic/framework/UIToolkit/DialogManagerBase.h"

class DialogManager : public DialogManagerBase {
    DECLARE_CLASS(DialogManager, DialogManagerBase)
public:
    // The board's dialogs are known by name from the start.
    DialogManager();

    // The alert that sends the player to a free farm cell; NO when it cannot be built.
    bool showInsufficientFoodDialogWithFoodNeeded(int64_t foodNeeded) override;

protected:
    void completeOrExpandOnBoardExpansions() override;
    bool highLightItemOnBoard(int32_t itemId) override;
    bool highLightItemOffBoard(int32_t itemId, bool showBaseItem) override;
    void highLightUpgradedItem(int32_t itemId) override;
    void highLightUnderConstructionItem(int32_t itemId) override;
    void highLightExpansion(int32_t expansionId) override;
    bool isGameNotificationEnabled() const override;
    void checkPushNotificationSettings(bool force) override;
    void setTrackingSource(const String& source) override;
    String gachaTrackCategory() const override;
};
