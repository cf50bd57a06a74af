#pragma once
// The game context as the content layer reads it: the shared context when one exists.
// Without one there is no content version, no constants and no player, and the readers
// answer nil, 0 or NO.

#include <string_view>

#include "base/platform/foundation/Value.h"

class GameContextBase;
class RootGameContext;
class UserInfoBase;

namespace ContentContext {

RootGameContext* root();
GameContextBase* game();
UserInfoBase* player();
// The game context's `contentCdnVersion`.
String contentVersion();
// A value of the server constants by name.
Value appConstant(std::string_view name);

}  // namespace ContentContext
