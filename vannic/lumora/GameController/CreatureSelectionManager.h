#pragma once
// The genre's selection manager, behind SelectionHelper: it picks the handler of the board
// on screen for each tap, plays the sound that starts a queued action, and performs an
// action when the action queue says its time has come. Performing reaches the board
// manager, which checks the action again, changes the board and records its change event;
// this class only picks the operation and what the screen shows afterwards. A singleton.

#include "vannic/framework/GameController/SelectionHelper.h"

class ItemBase;

class CreatureSelectionManager : public SelectionManagerDelegate {
    DECLARE_CLASS(CreatureSelectionManager, SelectionManagerDelegate)
    DECLARE_SINGLETON(CreatureSelectionManager)
public:
    CreatureSelectionManager() = default;

    // nil in screenshot mode; the neighbour's handler on a visited board.
    Ref<SelectionHandlerDelegate> selectionHandler() override;
    void playActionSound(ActionWrapper& action) override;
    void performAction(ActionWrapper& action) override;
    // The player's coins and favor cover the item's prices.
    static bool canAffordItem(const ItemBase& item);
    // A sound effect by name, for the timers that play one later.
    void playSound(const String& name);

private:
    void placeOrUpdate(ActionWrapper& action, const Ref<CellBase>& target, Ref<CellBase>& changed);
    void startContract(ActionWrapper& action, const Ref<CellBase>& target);
    // NO when the board refused the preparation.
    bool prepare(const Ref<CellBase>& target);
    void clearOrPlow(const Vertex& point, const Ref<CellBase>& target, Ref<CellBase>& changed);
};
