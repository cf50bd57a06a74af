#include "vannic/lumora/UserStateSyncManager.h"

DEFINE_CLASS(UserStateSyncManager)
