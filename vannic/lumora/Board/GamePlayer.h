#pragma once
// The player of the running game as the game's own user record; nil before the log-in.

#include "vannic/framework/Board/BoardSupport.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/lumora/Shell/UserInfo.h"

inline Ref<UserInfo> gamePlayer() { return cast<UserInfo>(board_detail::context().userInfo()); }
