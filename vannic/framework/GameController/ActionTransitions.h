#pragma once
// Which action a tap queues in each game mode, whether an action is valid where it is
// aimed, which cell it targets, and the hand-over of sounds and performing to the
// selection manager. Game modes are the game screen's; the confirm model's suggested
// modes use the same numbers.

#include <cstdint>

#include "base/PAL/Vertex.h"
#include "base/platform/foundation/Object.h"

class ActionWrapper;
class CellBase;

class ActionTransitions {
public:
    ActionTransitions() = delete;

    // The mode-to-action table alone (0 outside modes 1 to 34).
    static int32_t actionForMode(int32_t mode);
    // The table's action when it is valid at the point with the screen's current item
    // (always for the placing modes 6, 7, 10 and 26); else 0.
    static int32_t actionAtPoint(const Vertex& point, int32_t mode);
    // The rotation of a wall decoration aimed at the point: 1 along the z wall (x 0), 0
    // along the x wall (z 0), at the corner the wall under the finger; else `rotation`.
    static int32_t wallItemRotationAtPoint(const Vertex& point, int32_t rotation);
    static bool isValidAction(const ActionWrapper& action);
    // The current selection handler's rule; NO without one.
    static bool actionIsValidOnCell(int32_t action, const CellBase* cell);
    // 0 where an action other than a preparation waits; else the handler's suggestion.
    static int32_t suggestedModeAtPoint(const Vertex& point, int32_t mode);
    static Ref<CellBase> getTargetCellForWrapper(const ActionWrapper& action);
    static void playActionSound(ActionWrapper& action);
    static void performAction(ActionWrapper& action);
};
