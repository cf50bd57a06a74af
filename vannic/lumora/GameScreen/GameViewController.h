#pragma once
// The game screen: the full-screen page over the board. The board and its views draw in the
// GL frame beneath it. It opens the storage screens and runs the action texts of dialogs and
// stored items that name something it knows; any other text it leaves alone.

#include <cstdint>

#include "vannic/framework/Shell/Screens/ViewControllerBase.h"

class GameViewController : public VannicViewController {
    DECLARE_CLASS(GameViewController, VannicViewController)
public:
    bool isFullScreen() const override { return true; }

    // The stash: back to the main menu, closing to the game screen.
    void showStorage();
    // The construction screen for a cell waiting for its parts; YES when it opened.
    bool showConstructableActionsIfNeeded(const Ref<Object>& cell);
    // YES when the text named an action of the table below and it was done.
    bool handleAction(const String& action);

    bool isCollectionQuestEnabled() const { return false; }
    bool placingItemFromStorage() const { return placingItemFromStorage_; }
    void setPlacingItemFromStorage(bool placing) { placingItemFromStorage_ = placing; }
    int32_t currentItemId() const { return currentItemId_; }
    void setCurrentItemId(int32_t itemId) { currentItemId_ = itemId; }

private:
    bool placingItemFromStorage_ = false;
    int32_t currentItemId_ = 0;
};
