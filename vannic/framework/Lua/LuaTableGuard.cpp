#include "vannic/framework/Lua/LuaTableGuard.h"

#include "vannic/framework/Lua/LuaSandbox.h"

namespace {
// What a comparison costs in instructions' time: a plain one with its reads and writes, or
// a call of the order function from here (whose own instructions count besides).
constexpr uint64_t kPlainComparison = 4;
constexpr uint64_t kOrderFunctionCall = 32;
// Work charged together, as one look at the budget.
constexpr uint64_t kWorkPerCharge = 1024;

// Only plain values live here: a stop raised by spend jumps over this frame.
struct SortState {
    lua_State* L;
    bool byFunction;
    uint64_t pending;
};

void chargeComparison(SortState& s) {
    s.pending += s.byFunction ? kOrderFunctionCall : kPlainComparison;
    if (s.pending < kWorkPerCharge) return;
    const uint64_t due = s.pending;
    s.pending = 0;
    LuaSandbox::spend(s.L, due);
}

// t[i] < t[j], by the order function when given, as the stock sort compares.
bool sortLess(SortState& s, int i, int j) {
    chargeComparison(s);
    lua_State* L = s.L;
    if (s.byFunction) {
        lua_pushvalue(L, 2);
        lua_rawgeti(L, 1, i);
        lua_rawgeti(L, 1, j);
        lua_call(L, 2, 1);
        const bool answer = lua_toboolean(L, -1) != 0;
        lua_pop(L, 1);
        return answer;
    }
    lua_rawgeti(L, 1, i);
    lua_rawgeti(L, 1, j);
    const bool answer = lua_compare(L, -2, -1, LUA_OPLT) != 0;
    lua_pop(L, 2);
    return answer;
}

void sortSwap(lua_State* L, int i, int j) {
    lua_rawgeti(L, 1, i);
    lua_rawgeti(L, 1, j);
    lua_rawseti(L, 1, i);
    lua_rawseti(L, 1, j);
}

// The heap below root, within 1..end, made whole again.
void siftDown(SortState& s, int root, int end) {
    for (long long child = 2LL * root; child <= end; child = 2LL * root) {
        int c = static_cast<int>(child);
        if (c < end && sortLess(s, c, c + 1)) ++c;
        if (!sortLess(s, root, c)) return;
        sortSwap(s.L, root, c);
        root = c;
    }
}

int tableSort(lua_State* L) {
    luaL_checktype(L, 1, LUA_TTABLE);
    const int n = luaL_len(L, 1);
    luaL_checkstack(L, 40, "");
    const bool byFunction = !lua_isnoneornil(L, 2);
    if (byFunction) luaL_checktype(L, 2, LUA_TFUNCTION);
    lua_settop(L, 2);
    SortState s{L, byFunction, 0};
    for (int root = n / 2; root >= 1; --root) siftDown(s, root, n);
    for (int end = n; end > 1; --end) {
        sortSwap(L, 1, end);
        siftDown(s, 1, end - 1);
    }
    LuaSandbox::spend(L, s.pending);
    return 0;
}
}  // namespace

void LuaTableGuard::install(lua_State* L) {
    lua_getglobal(L, LUA_TABLIBNAME);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return;
    }
    lua_pushcfunction(L, tableSort);
    lua_setfield(L, -2, "sort");
    lua_pop(L, 1);
}
