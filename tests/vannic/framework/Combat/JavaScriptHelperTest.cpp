// The fight script's interpreter: the function is called with its argument as data, its
// answer comes back as parsed JSON, and a script never runs unbounded: a deadline for
// every evaluation, a capped heap, nothing of the host to reach.

#include <gtest/gtest.h>

#include <string>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "tests/test_support/LogCapture.h"
#include "vannic/framework/Combat/JavaScriptHelper.h"

namespace {

// Answers the damage from the argument, as the server's script does.
constexpr const char* kFightScript = R"(
    function attackWithCitizen(info) {
        var damage = info.rolls.attackRoll + info.citizenLevel;
        return JSON.stringify({damage: damage, enemyDamage: info.enemyCitizenTypes.length,
                               attackString: info.citizenBreedingRarity});
    })";

JavaScriptHelper::Limits tightLimits() {
    JavaScriptHelper::Limits limits;
    limits.heapBytes = 2u << 20;
    limits.checks = 4;
    return limits;
}

TEST(JavaScriptHelperTest, CallsTheFunctionWithItsArgumentAsDataAndParsesTheAnswer) {
    Ref<JavaScriptHelper> helper = JavaScriptHelper::initWithScript(kFightScript);
    ASSERT_TRUE(helper->isLoaded());
    // Text that would break out of a call spliced together as source stays a text.
    Ref<Dictionary> info = Dictionary::mutableWith({{"citizenLevel", 7},
                                                    {"citizenBreedingRarity", "rare\"); throw 1; (\""},
                                                    {"enemyCitizenTypes", Value(Array::with({"fire", "water"}))},
                                                    {"rolls", Value(Dictionary::mutableWith({{"attackRoll", 62}}))}});
    Ref<Dictionary> answer = helper->executeFunction("attackWithCitizen", info.get()).as<Dictionary>();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->intForKey("damage"), 69);
    EXPECT_EQ(answer->intForKey("enemyDamage"), 2);
    EXPECT_EQ(answer->stringForKey("attackString").str(), "rare\"); throw 1; (\"");

    // The same function may be called again in the same interpreter.
    EXPECT_TRUE(helper->executeFunction("attackWithCitizen", info.get()).as<Dictionary>());
}

TEST(JavaScriptHelperTest, AnAnswerThatIsNotTextIsTurnedToJson) {
    Ref<JavaScriptHelper> helper =
        JavaScriptHelper::initWithScript("function f(a) { return {damage: a.x * 2, list: [1, 2]}; }");
    Ref<Dictionary> answer = helper->executeFunction("f", R"({"x": 21})").as<Dictionary>();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->intForKey("damage"), 42);
    EXPECT_EQ(answer->arrayForKey("list")->count(), 2u);
}

TEST(JavaScriptHelperTest, FailuresGiveNilAndALogLine) {
    struct Case {
        const char* what;
        const char* script;
        const char* function;
        const char* argument;
    };
    const Case cases[] = {
        {"no answer", "function f(a) {}", "f", "{}"},
        {"an empty text", "function f(a) { return ''; }", "f", "{}"},
        {"text that is not JSON", "function f(a) { return 'damage: 5'; }", "f", "{}"},
        {"an error thrown", "function f(a) { throw new Error('boom'); }", "f", "{}"},
        {"no such function", "function f(a) { return '{}'; }", "g", "{}"},
        {"not a function", "var f = 5;", "f", "{}"},
        {"an argument that is not JSON", "function f(a) { return '{}'; }", "f", "{\"x\":"},
        {"a script that does not compile", "function f(a) { return '{}'; ", "f", "{}"},
        {"a script that throws while it loads", "throw 'no'; function f(a) { return '{}'; }", "f", "{}"},
        {"a loop without end", "function f(a) { for (;;) {} }", "f", "{}"},
        {"a loop without end while it loads", "while (true) {} function f(a) { return '{}'; }", "f", "{}"},
        {"a heap without bound", "function f(a) { var k = []; for (;;) k.push(new Array(1000).join('x') + k.length); }",
         "f", "{}"},
        {"one allocation past the cap", "function f(a) { return 'x'.repeat(100000000); }", "f", "{}"},
        {"a recursion without end", "function f(a) { return f(a) + 1; }", "f", "{}"},
        {"a pathological pattern", "function f(a) { return /(a+)+b/.test(new Array(40).join('a')) ? '{}' : ''; }", "f",
         "{}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        Ref<JavaScriptHelper> helper = JavaScriptHelper::initWithScript(c.script, tightLimits());
        EXPECT_TRUE(helper->executeFunction(c.function, String(c.argument)).isNil());
        EXPECT_GE(log.count(), 1u);
        // A function that failed once does not spoil the interpreter for a sound one.
        helper = JavaScriptHelper::initWithScript(kFightScript, tightLimits());
        EXPECT_TRUE(helper->isLoaded());
    }
}

// Loops and patterns stop once their work is spent, with the clock far away: how much a script
// may do is the same on any machine. A call within its work answers.
TEST(JavaScriptHelperTest, AnEvaluationStopsAtItsWorkWhateverTheClockSays) {
    JavaScriptHelper::Limits limits;
    limits.checks = 8;
    limits.seconds = 600;
    const char* const scripts[] = {
        "function f(a) { for (;;) {} }",
        "function f(a) { return /(a+)+b/.test(new Array(40).join('a')) ? '{}' : ''; }",
    };
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        LogCapture log;
        Ref<JavaScriptHelper> helper = JavaScriptHelper::initWithScript(script, limits);
        EXPECT_TRUE(helper->executeFunction("f", String("{}")).isNil());
        ASSERT_EQ(log.count(), 1u);
        EXPECT_NE(log.lines()[0].find("over its work"), std::string::npos) << log.lines()[0];
    }
    // A million instructions are within eight checks.
    Ref<JavaScriptHelper> helper =
        JavaScriptHelper::initWithScript("function f(a) { var n = 0; for (var i = 0; i < 100000; i++) n += i; return JSON.stringify({n: n}); }", limits);
    ASSERT_TRUE(helper->executeFunction("f", String("{}")).as<Dictionary>());
}

TEST(JavaScriptHelperTest, TheScriptReachesNothingOfTheHost) {
    Ref<JavaScriptHelper> helper = JavaScriptHelper::initWithScript(R"(
        function f(a) {
            var names = ['Duktape', 'require', 'print', 'alert', 'console', 'process', 'window', 'XMLHttpRequest'];
            var found = names.filter(function (n) { return typeof this[n] !== 'undefined'; }, this);
            return JSON.stringify({found: found});
        })");
    Ref<Dictionary> answer = helper->executeFunction("f", String("{}")).as<Dictionary>();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->arrayForKey("found")->count(), 0u);
}

TEST(JavaScriptHelperTest, EachHelperHasAFreshInterpreterAndANewTextReplacesIt) {
    const char* script = "var calls = 0; function f(a) { calls += 1; return JSON.stringify({calls: calls}); }";
    Ref<JavaScriptHelper> first = JavaScriptHelper::initWithScript(script);
    EXPECT_EQ(first->executeFunction("f", String("{}")).as<Dictionary>()->intForKey("calls"), 1);
    EXPECT_EQ(first->executeFunction("f", String("{}")).as<Dictionary>()->intForKey("calls"), 2);
    first->setScript(script);  // the same text keeps its interpreter
    EXPECT_EQ(first->executeFunction("f", String("{}")).as<Dictionary>()->intForKey("calls"), 3);
    Ref<JavaScriptHelper> second = JavaScriptHelper::initWithScript(script);
    EXPECT_EQ(second->executeFunction("f", String("{}")).as<Dictionary>()->intForKey("calls"), 1);
    first->setScript(std::string(script) + " ");
    EXPECT_EQ(first->executeFunction("f", String("{}")).as<Dictionary>()->intForKey("calls"), 1);
    first->setScript(String());
    EXPECT_FALSE(first->isLoaded());
    EXPECT_TRUE(first->executeFunction("f", String("{}")).isNil());
}

TEST(JavaScriptHelperTest, AHeapTooSmallForTheInterpreterGivesNone) {
    JavaScriptHelper::Limits limits;
    limits.heapBytes = 1024;
    LogCapture log;
    Ref<JavaScriptHelper> helper = JavaScriptHelper::initWithScript(kFightScript, limits);
    EXPECT_FALSE(helper->isLoaded());
    EXPECT_TRUE(helper->executeFunction("attackWithCitizen", String("{}")).isNil());
    EXPECT_GE(log.count(), 1u);
}

}  // namespace
