#pragma once
// table.sort under the budget of the running script. The stock quicksort takes a number of
// comparisons that grows with the square of the length for orders made to defeat it, all
// inside C where no instruction hook sees them; ours is a heap sort, which never takes more
// than about 2 n log n, each charged to the budget, so a sort stops with the script.

#include <lua.hpp>

namespace LuaTableGuard {
// Replaces sort in the table library.
void install(lua_State* L);
}  // namespace LuaTableGuard
