#include "vannic/lumora/Api/UserStateSyncManager.h"

DEFINE_CLASS(UserStateSyncManager)
