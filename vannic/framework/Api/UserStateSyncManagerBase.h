#pragma once
// Server corrections of the player's state: a result's "userStateCheckpoint" carries
// deltas of currencies, experience, group size and stored items, and messages to show.

#include "base/platform/foundation/Dictionary.h"

class UserStateSyncManagerBase : public Object {
    DECLARE_CLASS(UserStateSyncManagerBase, Object)
public:
    UserStateSyncManagerBase() = default;

    // Records the checkpoint when change events wait to be sent, applies its
    // "userStateChanges" and shows its "messages"; an empty checkpoint does nothing.
    void processUserStateCheckpoint(const Ref<Dictionary>& checkpoint);
    // "favorPoint", "cash" (a negative value is ignored), "groupSize", "exp", and
    // "userItem" (item id text to a change of the stored count, never below 0).
    void applyCheckpoint(const Ref<Dictionary>& changes);
};
