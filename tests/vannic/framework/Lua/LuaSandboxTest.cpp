// The sandbox against the stock library: what a downloaded script can reach, and that
// loops, protected loops and memory bombs stop while the state stays usable.

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/test_support/ThreadCpuTime.h"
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

// Each expression's results (or its error) as text: "type:value" joined by commas.
const char* const kShow =
    "local function show(ok, ...) local out = {tostring(ok)} for i = 1, select('#', ...) do local v = select(i, ...) "
    "out[#out + 1] = type(v) .. ':' .. tostring(v) end return table.concat(out, ',') end "
    "local function all(s, p) local out = {} for a, b in s:gmatch(p) do out[#out + 1] = tostring(a) .. '|' .. tostring(b) end "
    "return table.concat(out, ';') end "
    "return show(pcall(function() return ";

// The string functions scripts know, answered as the stock library answers them.
const char* const kStringCalls[] = {
    "('hello world'):find('o w')", "('hello world'):find('l+')", "('hello world'):find('l', 1, true)",
    "('a.b'):find('.', 1, true)", "('a.b'):find('%.')", "('abc'):find('', 10)", "('abc'):find('', 4)",
    "('abc'):find('c', -1)", "('abc'):find('a', -100)", "('abc'):find('b', 2.7)", "('hello'):find('^h')",
    "('hello'):find('^e')", "('hello'):find('(l)(l)')", "('hello'):find('()ll()')", "('x = 42'):find('%d+')",
    "('_id9 rest'):find('[%a_][%w_]*')", "('  word  '):find('[^%s]+')", "('xxabcx'):find('[a-c]+')",
    "('a]b'):find('[]]')", "('a]b'):find('[^]]+', 2)", "('THE (quick) fox'):find('%f[%a]%a+', 5)",
    "('a\\0b'):find('\\0')", "('a\\0b'):find('%z')", "('a+b'):find('+', 1, true)", "('abc'):find('b', 1, false)",
    "('key = value'):match('^(%w+)%s*=%s*(%w+)$')", "('  trim me  '):match('^%s*(.-)%s*$')",
    "('2024-01-05'):match('(%d+)-(%d+)-(%d+)')", "('THE (quick) fox'):match('%((%a+)%)')",
    "('abcabc'):match('(a)(b)c%1%2')", "('f(a(b)c)d'):match('%b()')", "('f(a(b)c'):match('%b()')",
    "('x'):match('()')", "('hello'):match('.-(l+)(.*)')", "('hello'):match('l', -2)", "('aaa'):match('a-b')",
    "('aaab'):match('a-b')", "('a$b'):match('a$b')", "('ab'):match('b$')", "('ab'):match('a$')",
    "('AbC1!'):match('%u%l%u%d%p')", "('\\t x'):match('%s+()')", "('0x1F'):match('%x+$')", "('a.b'):match('%W')",
    "('aaa'):match('^a?a?a?a?$')", "('abc'):match('a*b?c+d*')", "('abc'):match('[%w]-c')", "('a-b'):match('[a%-]+')",
    "('hello'):match('(h)(e)(l)(l)(o)')", "('THE END'):match('%f[%w]%w+$')", "('xy'):match('%f[%z]')",
    "all('one two  three', '%a+')", "all('a=1, b=2', '(%w+)=(%w+)')", "all('abc', '')", "all('banana', '()a')",
    "all('aaa', '^a')", "all('a,b,,c', '([^,]*)')",
    "('hello world'):gsub('o', '0')", "('hello world'):gsub('(%w+)', '<%1>')", "('hello world'):gsub('%w+', '%0 %0', 1)",
    "('abc'):gsub('', '-')", "('   x'):gsub('^%s+', '')", "('50%'):gsub('%%', '%%%%')",
    "('hello world'):gsub('(%w+)', {hello = 'HI', world = false})", "('hello world'):gsub('%w+', function(w) return #w end)",
    "('hello'):gsub('%w+', function() return nil end)", "('abc'):gsub('x*', '-')", "('aaa'):gsub('a', 'b', -1)",
    "('aaa'):gsub('a', 'b', 0)", "('abc'):gsub('.', {a = 1, b = true})", "('abc'):gsub('%w', '%1')",
    "('a b'):gsub('(%w) (%w)', '%2 %1')", "('hello'):gsub('l+', 7)", "('x'):gsub('x', '%%')",
    "('abc'):find('[a')", "('abc'):find('%')", "('abc'):match('(()')", "('abc'):match('%1')", "('abc'):gsub('a', '%2')",
    "('abc'):gsub('a', '%')", "('abc'):gsub('a', 'x%y')", "('abc'):find('%f')", "('abc'):match('%b')",
    "('abc'):gsub('a', true)", "('abc'):match('a)')", "('a'):match(('()'):rep(33))", "('a'):rep(300):match(('a?'):rep(250))",
    "('abc'):gsub('%w', {a = {}})", "('abc'):gsub('(a)', function() return {} end)", "string.find(nil, 'a')",
    "string.gsub('a', 'a')", "('abc'):gmatch()", "('abc'):find({})",
    "('x'):rep(3, ',')", "string.rep('', 5)", "string.rep('ab', 3, '-')", "string.rep('ab', 0)", "string.rep('ab', -1)",
    "string.rep()", "('x'):upper()", "string.format('%5.2f|%q|%d', 3.14159, 'a\\n', 7)", "string.byte('abc', 1, -1)",
    "string.sub('hello', 2, -2)", "string.char(72, 105)", "('abc'):reverse()", "('ABC'):lower()", "string.len('abc')",
    "('abc'):byte(10)", "string.char(256)", "string.format('%d', 'x')",
    "('ab'):match('()a%1')", "('abc'):gsub('^', '>')", "('abc'):find('$')", "('a$'):find('$', 1, true)",
    "('ab'):find('%bab', 3)", "('abc'):match('%f[%l]', 4)", "('a\\0'):find('%f[%z]')", "('x'):gsub('', '%0')",
    "('hello'):gsub('', '')", "('a.b.c'):gsub('%.', '%%')", "('[x]'):match('^%[(.*)%]$')", "('-12.5e3'):match('^[+-]?%d+%.?%d*[eE]?%d*$')",
    "('aXb'):match('%u')", "('a b'):gsub('%s', '%%20')", "('abc'):match('((a)(b))')", "('abc'):find('b()')",
};

// Each call's results or error in the sandbox, against the stock library's.
template <size_t N>
void expectStockAnswers(const char* const (&calls)[N]) {
    lua_State* stock = luaL_newstate();
    luaL_openlibs(stock);
    LuaSandbox box;
    for (const char* call : calls) {
        SCOPED_TRACE(call);
        const std::string code = std::string(kShow) + call + " end))";
        ASSERT_EQ(luaL_loadbuffer(stock, code.data(), code.size(), "=test"), LUA_OK) << lua_tostring(stock, -1);
        ASSERT_EQ(lua_pcall(stock, 0, 1, 0), LUA_OK);
        const std::string expected = lua_tostring(stock, -1);
        lua_pop(stock, 1);
        EXPECT_EQ(run(box, code), expected);
    }
    lua_close(stock);
}

TEST(LuaSandboxTest, StringFunctionsAnswerAsTheStockLibraryDoes) { expectStockAnswers(kStringCalls); }

// Patterns and texts drawn from small alphabets, so that captures, back-references, sets,
// frontiers, balances and malformed patterns all meet: every answer and every error is the
// stock library's.
TEST(LuaSandboxTest, RandomPatternsAnswerAsTheStockLibraryDoes) {
    const char* const check =
        "local function show(ok, ...) local out = {tostring(ok)} for i = 1, select('#', ...) do local v = select(i, ...) "
        "out[#out + 1] = type(v) .. ':' .. tostring(v) end return table.concat(out, ',') end "
        "local function all(s, p) local out = {} for a, b in s:gmatch(p) do out[#out + 1] = tostring(a) .. '|' .. tostring(b) end "
        "return table.concat(out, ';') end "
        "function check(s, p, init) return show(pcall(string.find, s, p, init)) .. ' ' .. show(pcall(string.match, s, p, init)) "
        ".. ' ' .. show(pcall(string.gsub, s, p, '<%0>')) .. ' ' .. show(pcall(all, s, p)) end";
    const char* const tokens[] = {"a", "b", ".", "%a", "%d", "%s", "%A", "[ab]", "[^a]", "[a-c]", "*", "+", "-", "?", "(", ")",
                                  "()", "%1", "%2", "%b()", "%f[a]", "%f[%s]", "^", "$", "%", "[", "]", "%%", " ", "1"};
    const char subjectChars[] = "ab( )1a";
    lua_State* stock = luaL_newstate();
    luaL_openlibs(stock);
    ASSERT_EQ(luaL_loadbuffer(stock, check, std::strlen(check), "=test"), LUA_OK);
    ASSERT_EQ(lua_pcall(stock, 0, 0, 0), LUA_OK);
    LuaSandbox box;
    ASSERT_EQ(run(box, check), "<not text>");
    uint32_t state = 12345;
    const auto next = [&state](uint32_t n) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % n;
    };
    for (int i = 0; i < 20000; ++i) {
        std::string pattern, subject;
        for (uint32_t t = next(8) + 1; t > 0; --t) pattern += tokens[next(sizeof tokens / sizeof *tokens)];
        for (uint32_t c = next(13); c > 0; --c) subject += subjectChars[next(sizeof subjectChars - 1)];
        const int init = static_cast<int>(next(7)) - 3;
        std::string answers[2];
        lua_State* states[2] = {stock, box.state()};
        for (int k = 0; k < 2; ++k) {
            lua_State* L = states[k];
            lua_getglobal(L, "check");
            lua_pushlstring(L, subject.data(), subject.size());
            lua_pushlstring(L, pattern.data(), pattern.size());
            lua_pushinteger(L, init);
            const bool ok = k == 0 ? lua_pcall(L, 3, 1, 0) == LUA_OK : box.call(3, 1);
            ASSERT_TRUE(ok);
            answers[k] = lua_tostring(L, -1);
            lua_pop(L, 1);
        }
        ASSERT_EQ(answers[1], answers[0]) << "subject \"" << subject << "\" pattern \"" << pattern << "\" init " << init;
    }
    lua_close(stock);
}

// Searches that backtrack through every way of matching, and copies of nothing repeated a
// billion times, end within a frame or two with the stop, and the sandbox runs on.
TEST(LuaSandboxTest, StringWorkThatOutrunsTheHookEndsWithinTheBudget) {
    const char* const slow[] = {
        "return ('a'):rep(26):find(('a?'):rep(26) .. ('a'):rep(26))",
        "return ('a'):rep(40):match(('a?'):rep(40) .. ('a'):rep(40))",
        "for x in ('a'):rep(30):gmatch(('a?'):rep(30) .. ('a'):rep(30)) do end",
        "return (('a'):rep(30):gsub(('a?'):rep(30) .. ('a'):rep(30), 'b'))",
        "return pcall(string.find, ('a'):rep(30), ('a?'):rep(30) .. ('a'):rep(30))",
        "return ('a'):rep(5000):find(('.-'):rep(8) .. 'b')",
        "local n = 0 for i = 1, 1e6 do n = n + #string.rep('', 1e9) end return n",
    };
    LuaSandbox box;
    for (const char* code : slow) {
        SCOPED_TRACE(code);
        const auto started = threadCpuTime();
        const std::string answer = run(box, code);
        EXPECT_LE(threadCpuTime() - started, std::chrono::milliseconds(100));
        EXPECT_NE(answer.find("stopped"), std::string::npos) << answer;
        EXPECT_EQ(run(box, "return (('key = value'):gsub('(%w+) = (%w+)', '%2 = %1'))"), "value = key");
    }
}

// load, table.sort and collectgarbage are ours: what they answer, and the errors they raise,
// are the stock library's (sorting orders equal elements as it likes, so only strict orders).
const char* const kLibraryCalls[] = {
    "(function() local t = {5, 3, 9, 1, 7, 3} table.sort(t) return table.concat(t, ' ') end)()",
    "(function() local t = {'pear', 'fig', 'apple', 'kiwi'} table.sort(t) return table.concat(t, ' ') end)()",
    "(function() local t = {5, 3, 9, 1, 7} table.sort(t, function(a, b) return a > b end) return table.concat(t, ' ') end)()",
    "(function() local t = {} for i = 1, 500 do t[i] = (i * 37) % 503 end table.sort(t) "
    "for i = 2, 500 do if t[i - 1] > t[i] then return 'unsorted' end end return #t end)()",
    "(function() local t = {} table.sort(t) return #t end)()", "(function() local t = {4} table.sort(t) return t[1] end)()",
    "table.sort({3, 'a', 1})", "table.sort({3, 2, 1}, function(a, b) error('no order') end)", "table.sort(nil)",
    "table.sort({3, 2, 1}, 7)", "table.sort({{}, {}})",
    "(function() local mt = {__lt = function(a, b) return a.v < b.v end} local t = {} for i = 1, 6 do t[i] = setmetatable({v = 7 - i}, mt) end "
    "table.sort(t) return t[1].v .. t[6].v end)()",
    "load('return 1 + 1')()", "load('syntax error here')", "load('return ...', 'named')(4, 5)",
    "(function() local f = load('return x', 'env', 't', {x = 42}) return f() end)()",
    "(function() local parts = {'return ', '6 ', '* 7'} local i = 0 return load(function() i = i + 1 return parts[i] end)() end)()",
    "load(function() return {} end)", "load(function() error('reader failed') end)", "load()",
    "(function() local f = load('local a = ...; return a', '=(chunk)') return f('v') end)()",
    "collectgarbage('count') > 0", "collectgarbage()", "collectgarbage('step')", "collectgarbage('isrunning')", "collectgarbage('nonsense')",
};

TEST(LuaSandboxTest, LoadSortAndCollectGarbageAnswerAsTheStockLibraryDoes) { expectStockAnswers(kLibraryCalls); }

// Library calls whose work no instruction shows stop inside the call once the budget is
// spent, however little the script around them runs, and the next call runs normally.
TEST(LuaSandboxTest, LibraryCallsAreChargedByWhatTheyHandle) {
    const char* const calls[] = {
        "local chunk = string.rep('x = 1 ', 350000) for i = 1, 1e9 do load(chunk) end",
        "local i = 0 load(function() i = i + 1 if i < 1e7 then return string.rep(' ', 4096) end end)",
        "local t = {} for i = 1, 30000 do t[i] = (i * 7919) % 30011 end for k = 1, 100 do table.sort(t) end",
        "local keep = {} for i = 1, 20000 do keep[i] = {i} end while true do collectgarbage() end",
        "local s = string.rep('x', 1024 * 1024) while true do local u = s .. s .. s .. s .. s .. s end",
    };
    LuaSandbox::Limits limits;
    limits.memoryBytes = 64u << 20;
    limits.deadline = std::chrono::seconds(600);  // the work alone stops them
    LuaSandbox box(limits);
    for (const char* call : calls) {
        SCOPED_TRACE(call);
        EXPECT_NE(run(box, call).find("script stopped"), std::string::npos);
        EXPECT_EQ(run(box, "return 'alive'"), "alive");
    }
    // One sort of a million numbers is more than the whole budget: it stops inside the call.
    limits.instructions = 100'000;
    LuaSandbox small(limits);
    EXPECT_NE(run(small, "local t = {} for i = 1, 5000 do t[i] = -i end table.sort(t) return 'sorted'"), "sorted") << "the table is filled first";
    EXPECT_EQ(run(small, "local t = {} for i = 1, 500 do t[i] = -i end table.sort(t) return 'sorted'"), "sorted");
}

// Sandboxes sharing a pool stay within it together: the first to fill it leaves the others
// nothing until it lets go, and a full pool makes no more interpreters.
TEST(LuaSandboxTest, SandboxesOfOnePoolShareItsCapacity) {
    LuaSandbox::Pool pool{16u << 20};
    LuaSandbox::Limits limits;
    limits.pool = &pool;
    limits.instructions = UINT64_MAX;
    limits.deadline = std::chrono::seconds(600);
    std::vector<std::unique_ptr<LuaSandbox>> boxes;
    for (int i = 0; i < 4; ++i) boxes.push_back(std::make_unique<LuaSandbox>(limits));
    for (auto& box : boxes)
        EXPECT_NE(run(*box, "keep = {} for i = 1, 1e9 do keep[i] = string.rep('x', 65536) .. i end").find("memory"), std::string::npos);
    size_t sum = 0;
    for (auto& box : boxes) sum += box->memoryInUse();
    EXPECT_EQ(pool.used, sum);
    EXPECT_LE(pool.peak, pool.capacity);
    EXPECT_GT(boxes[0]->memoryInUse(), pool.capacity / 2) << "the first holds most of it";
    EXPECT_NE(run(*boxes[1], "return #string.rep('x', 1024 * 1024)").find("memory"), std::string::npos);
    EXPECT_EQ(run(*boxes[0], "keep = nil collectgarbage() return 'freed'"), "freed");
    EXPECT_EQ(run(*boxes[1], "return tostring(#string.rep('x', 1024 * 1024))"), "1048576") << "the room let go is there for another";

    LuaSandbox::Pool full{1u << 20, 1u << 20};
    LuaSandbox::Limits fullLimits;
    fullLimits.pool = &full;
    EXPECT_EQ(LuaSandbox(fullLimits).state(), nullptr);
    boxes.clear();
    EXPECT_EQ(pool.used, 0u);
}

// A script calls the program, which calls a script of another sandbox, and so on: one
// budget spans the chain, and the chain ends at the nesting limit instead of the stack.
int callNextSandbox(lua_State* L) {
    auto* boxes = static_cast<std::vector<std::unique_ptr<LuaSandbox>>*>(lua_touserdata(L, lua_upvalueindex(1)));
    const int next = static_cast<int>(lua_tointeger(L, 1));
    if (next >= static_cast<int>(boxes->size())) return 0;
    LuaSandbox& box = *(*boxes)[static_cast<size_t>(next)];
    lua_getglobal(box.state(), "enter");
    lua_pushinteger(box.state(), next + 1);
    box.call(1, 0);
    return 0;
}

TEST(LuaSandboxTest, ScriptsCallingScriptsOfOtherSandboxesShareOneBudgetAndNestBoundedly) {
    const struct {
        const char* script;
        const char* expected;
    } cases[] = {
        // Each sandbox spins a little before it calls the next: together they outrun the budget.
        {"function enter(n) for i = 1, 300000 do end onward(n) end", "over its instruction budget"},
        // Each calls the next at once, with a few instructions only: the depth ends it.
        {"function enter(n) onward(n) end", "nested more than 32 deep"},
        // The stop reaches a script that goes on after the call that stopped.
        {"function enter(n) pcall(onward, n) for i = 1, 300000 do end end", "nested more than 32 deep"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        std::vector<std::unique_ptr<LuaSandbox>> boxes;
        for (int i = 0; i < 200; ++i) {
            boxes.push_back(std::make_unique<LuaSandbox>());
            ASSERT_EQ(run(*boxes.back(), c.script), "<not text>");
            lua_pushlightuserdata(boxes.back()->state(), &boxes);
            lua_pushcclosure(boxes.back()->state(), callNextSandbox, 1);
            lua_setglobal(boxes.back()->state(), "onward");
        }
        lua_getglobal(boxes[0]->state(), "enter");
        lua_pushinteger(boxes[0]->state(), 1);
        std::string error;
        const auto started = std::chrono::steady_clock::now();
        EXPECT_FALSE(boxes[0]->call(1, 0, &error));
        EXPECT_LE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(250));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_TRUE(boxes[0]->stopped());
        for (const auto& box : boxes) EXPECT_EQ(lua_gettop(box->state()), 0);
        EXPECT_EQ(run(*boxes[1], "return 'alive'"), "alive");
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
