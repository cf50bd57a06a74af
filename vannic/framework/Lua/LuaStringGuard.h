#pragma once
// The string library of a sandbox under the budget of the running script. The stock pattern
// functions backtrack inside C where no instruction hook sees them (a few dozen optional
// items take minutes), so find, match, gmatch and gsub are replaced by a matcher of the same
// Lua 5.2 pattern language that charges every step it takes to the budget and stops the
// script when the budget or the deadline runs out. Every other string function is charged
// for the bytes it makes once it returns, and `rep` of empty pieces, which loops without
// making anything, answers at once.

#include <lua.hpp>

namespace LuaStringGuard {
// Replaces the functions of the string table, the one the strings' metatable indexes.
void install(lua_State* L);
}  // namespace LuaStringGuard
