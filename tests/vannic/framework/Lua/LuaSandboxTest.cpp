// The sandbox against the stock library: what a downloaded script can reach, and that
// loops, protected loops and memory bombs stop while the state stays usable.

#include <gtest/gtest.h>

#include <string>

#include "vannic/framework/Lua/LuaSandbox.h"

namespace {

// Runs the chunk and answers its first result as text ("<error: ...>" on failure).
std::string run(LuaSandbox& box, const std::string& code) {
    std::string error;
    if (!box.loadText(code, "=test", &error)) return "<load: " + error + ">";
    if (!box.call(0, 1, &error)) return "<error: " + error + ">";
    const char* text = lua_tostring(box.state(), -1);
    std::string out = text ? text : "<not text>";
    lua_pop(box.state(), 1);
    return out;
}

// Each probe answers "yes" when the script reached the facility.
const char* const kProbes[][2] = {
    {"io.open", "return (io and io.open) and 'yes' or 'no'"},
    {"os.execute", "return (os and os.execute) and 'yes' or 'no'"},
    {"package.loadlib", "return (package and package.loadlib) and 'yes' or 'no'"},
    {"debug", "return debug and 'yes' or 'no'"},
    {"dofile", "return dofile and 'yes' or 'no'"},
    {"loadfile", "return loadfile and 'yes' or 'no'"},
    {"binary chunk", "local f = load(string.dump(function() return 1 end)) return f and 'yes' or 'no'"},
    {"binary through a reader", "local s = string.dump(function() return 1 end) local done = false "
                                "local f = load(function() if done then return nil end done = true return s end) return f and 'yes' or 'no'"},
    {"require io", "return pcall(require, 'io') and 'yes' or 'no'"},
    {"finalizer", "return pcall(setmetatable, {}, {__gc = function() end}) and 'yes' or 'no'"},
};

TEST(LuaSandboxTest, ProbesReachEverythingInTheStockLibraryAndNothingInOurs) {
    lua_State* stock = luaL_newstate();
    luaL_openlibs(stock);
    LuaSandbox box;
    for (const auto& probe : kProbes) {
        SCOPED_TRACE(probe[0]);
        ASSERT_EQ(luaL_loadstring(stock, probe[1]), LUA_OK);
        ASSERT_EQ(lua_pcall(stock, 0, 1, 0), LUA_OK);
        if (std::string(probe[0]) != "require io") {
            EXPECT_STREQ(lua_tostring(stock, -1), "yes");
        }
        lua_pop(stock, 1);
        EXPECT_EQ(run(box, probe[1]), "no");
    }
    lua_close(stock);
    // What scripts are given still works.
    EXPECT_EQ(run(box, "return string.format('%d %s %d', math.floor(2.5), table.concat({'a','b'}), bit32.band(6, 3))"), "2 ab 2");
    EXPECT_EQ(run(box, "local f = load('return 40 + 2') return tostring(f())"), "42");
    EXPECT_EQ(run(box, "local co = coroutine.wrap(function() coroutine.yield('y') end) return co()"), "y");
}

TEST(LuaSandboxTest, BinaryChunksAreRefusedAtTheProgramsOwnLoad) {
    lua_State* stock = luaL_newstate();
    luaL_openlibs(stock);
    ASSERT_EQ(luaL_loadstring(stock, "return string.dump(function() return 1 end)"), LUA_OK);
    ASSERT_EQ(lua_pcall(stock, 0, 1, 0), LUA_OK);
    size_t length = 0;
    const char* bytes = lua_tolstring(stock, -1, &length);
    const std::string binary(bytes, length);
    lua_close(stock);
    LuaSandbox box;
    std::string error;
    EXPECT_FALSE(box.loadText(binary, "=binary", &error));
    EXPECT_NE(error.find("binary"), std::string::npos) << error;
    EXPECT_EQ(lua_gettop(box.state()), 0);
}

// Every way of looping past the budget ends the call, and the next call runs normally.
TEST(LuaSandboxTest, LoopsStopAtTheBudgetEvenInsideProtectedCalls) {
    const char* const loops[] = {
        "while true do end",
        "pcall(function() while true do end end) return 'swallowed'",
        "for i = 1, 100 do pcall(function() while true do end end) end return 'swallowed'",
        "local ok = xpcall(function() while true do end end, function() while true do end end) return 'swallowed'",
        "local co = coroutine.create(function() while true do end end) coroutine.resume(co) return 'swallowed'",
        "local t = {} for i = 1, 10 do t[i] = i end table.sort(t, function(a, b) while true do end end)",
        "local function f() return f() end return f()",
    };
    LuaSandbox box;
    for (const char* loop : loops) {
        SCOPED_TRACE(loop);
        const std::string answer = run(box, loop);
        EXPECT_NE(answer.find("<error: "), std::string::npos) << answer;
        EXPECT_TRUE(box.stopped());
        EXPECT_EQ(lua_gettop(box.state()), 0);
        EXPECT_EQ(run(box, "local n = 0 for i = 1, 1000 do n = n + i end return tostring(n)"), "500500");
        EXPECT_FALSE(box.stopped());
    }
}

TEST(LuaSandboxTest, TheDeadlineStopsACallThatStaysWithinItsInstructions) {
    LuaSandbox::Limits limits;
    limits.instructions = UINT64_MAX;
    limits.deadline = std::chrono::milliseconds(30);
    LuaSandbox box(limits);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_NE(run(box, "pcall(function() while true do end end)").find("stopped"), std::string::npos);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
}

TEST(LuaSandboxTest, AMemoryBombStopsAtTheCap) {
    LuaSandbox::Limits limits;
    limits.memoryBytes = 4u << 20;
    limits.instructions = UINT64_MAX;
    limits.deadline = std::chrono::seconds(60);
    LuaSandbox box(limits);
    const char* const bombs[] = {
        "local t = {} for i = 1, 1e9 do t[i] = {i} end",
        "local s = 'x' while true do s = s .. s end",
        "return string.rep('x', 1e9)",
        "local t = {} for i = 1, 1e9 do t[#t + 1] = tostring(i) end",
    };
    for (const char* bomb : bombs) {
        SCOPED_TRACE(bomb);
        EXPECT_NE(run(box, bomb).find("memory"), std::string::npos);
        EXPECT_LE(box.memoryInUse(), limits.memoryBytes);
        lua_gc(box.state(), LUA_GCCOLLECT, 0);
        EXPECT_EQ(run(box, "return 'alive'"), "alive");
    }
}

TEST(LuaSandboxTest, RequireAnswersOnlyAddedModules) {
    LuaSandbox box;
    box.addModule("answer", [](lua_State* L) {
        lua_newtable(L);
        lua_pushinteger(L, 42);
        lua_setfield(L, -2, "value");
        return 1;
    });
    EXPECT_EQ(run(box, "return tostring(require('answer').value)"), "42");
    EXPECT_NE(run(box, "return require('os')").find("not found"), std::string::npos);
}

}  // namespace
