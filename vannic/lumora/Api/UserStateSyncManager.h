#pragma once
// The game's user-state checkpoint manager: one shared instance.

#include "base/platform/foundation/Singleton.h"
#include "vannic/framework/Api/UserStateSyncManagerBase.h"

class UserStateSyncManager : public UserStateSyncManagerBase {
    DECLARE_CLASS(UserStateSyncManager, UserStateSyncManagerBase)
    DECLARE_SINGLETON(UserStateSyncManager)
public:
    UserStateSyncManager() = default;
};
