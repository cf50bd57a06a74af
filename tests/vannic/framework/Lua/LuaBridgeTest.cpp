// Program objects, arrays and dictionaries in scripts, and the names scripts call them by.

#include <gtest/gtest.h>

#include <string>

#include "base/PAL/ModelObject.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/EntityComponent/ESComponent.h"
#include "vannic/framework/Lua/LocSelectorMapper.h"
#include "vannic/framework/Lua/LuaBridge.h"
#include "vannic/framework/Lua/LuaSandbox.h"

#define BRIDGE_PROBE_FIELDS(F)        \
    F(int32_t, count, setCount)       \
    F(bool, flag, setFlag)            \
    F(double, ratio, setRatio)        \
    F(String, label, setLabel)

// A component, one of the classes made for scenes that scripts may name.
class BridgeProbe : public ESComponent {
    DECLARE_MODEL(BridgeProbe, ESComponent, BRIDGE_PROBE_FIELDS)
public:
    Ref<Dictionary> stored = Dictionary::mutableDictionary();
    void setObjectForKey(const Value& value, const String& key) { stored->setObject(value, Value(key)); }
    int32_t addTo(int32_t a, double b) { return a + static_cast<int32_t>(b); }
    bool isBig() const { return count_ > 10; }
    Ref<BridgeProbe> child() const { return make<BridgeProbe>(); }
    static int32_t classAnswer() { return 7; }
    static int32_t classTwice(int32_t n) { return 2 * n; }
};

BEGIN_METHODS(BridgeProbe)
METHOD("setObject:forKey:", &BridgeProbe::setObjectForKey)
METHOD("add:to:", &BridgeProbe::addTo)
METHOD("isBig", &BridgeProbe::isBig)
METHOD("child", &BridgeProbe::child)
CLASS_METHOD("classAnswer", &BridgeProbe::classAnswer)
CLASS_METHOD("classTwice:", &BridgeProbe::classTwice)
END_METHODS

namespace {

class LuaBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerClass<BridgeProbe>();
        LuaBridge::open(box.state());
        probe->setCount(3);
        probe->setLabel("probe");
        setGlobal("obj", Value(probe));
    }
    void setGlobal(const char* name, const Value& value) {
        LuaBridge::push(box.state(), value);
        lua_setglobal(box.state(), name);
    }
    // The chunk's first result as text; "<error: ...>" when it fails.
    std::string run(const std::string& code) {
        std::string error;
        if (!box.loadText(code, "=test", &error) || !box.call(0, 1, &error)) return "<error: " + error + ">";
        luaL_tolstring(box.state(), -1, nullptr);
        std::string out = lua_tostring(box.state(), -1);
        lua_pop(box.state(), 2);
        return out;
    }
    LuaSandbox box;
    Ref<BridgeProbe> probe = make<BridgeProbe>();
};

TEST_F(LuaBridgeTest, ObjectsAnswerValuesAndOperationsThroughTheirNames) {
    const char* const cases[][2] = {
        {"return obj:count()", "3"},
        {"return obj:label()", "probe"},
        {"return obj:isBig()", "false"},
        {"return type(obj.count)", "table"},  // a key read alone is a method proxy
        {"return obj.count.anything", "nil"},
        {"return obj:nothingHere()", "nil"},
        {"return obj:addTo(40, 2.9)", "42"},
        {"return obj:addTo(40)", "nil"},  // fewer arguments than the operation takes
        {"return obj:setCount(12) or obj:isBig()", "true"},
        {"obj:setObjectForKey('v', 'k') return obj:count()", "12"},
        {"obj:setObjectforKey('w', 'k2') return 'ok'", "ok"},
        {"return getmetatable(obj)", LuaBridge::kGuard},
        {"return pcall(setmetatable, obj, {})", "false"},
        {"local p = obj.count return select(2, pcall(p, 1, 2))", "invalid call"},
        {"obj.ratio = 2.5 obj.flag = true return obj:ratio()", "2.5"},
        {"obj.ratio = nil obj.flag = nil return obj:ratio()", "0"},
        {"obj[1] = 5 obj.noSuchKey = 1 return obj:count()", "12"},
        {"return loc.toclass('BridgeProbe'):classAnswer()", "7"},
        {"return loc.toclass('BridgeProbe'):classTwice(4)", "8"},
        {"return loc.toclass('BridgeProbe'):setCount(4)", "nil"},  // class objects take class operations only
        {"return loc.toclass('NoSuchClassAnywhere')", "nil"},
        {"return loc.toclass('ModelObject')", "nil"},  // made for no scene
        {"return loc.toclass('ESEngine')", "nil"},
        {"return obj:child():count()", "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(run(c[0]), c[1]) << c[0];
    EXPECT_EQ(probe->stored->objectForKey(Value("k")).string(), "v");
    EXPECT_EQ(probe->stored->objectForKey(Value("k2")).string(), "w");
    EXPECT_TRUE(probe->flag() == false);
    EXPECT_EQ(lua_gettop(box.state()), 0);
}

TEST_F(LuaBridgeTest, ABridgedObjectDoesNotKeepItsObject) {
    setGlobal("gone", Value(make<BridgeProbe>()));
    EXPECT_EQ(run("return gone:count()"), "nil");
    EXPECT_EQ(run("gone.count = 3 return gone:label()"), "nil");
}

TEST_F(LuaBridgeTest, LightUserdataIsNeverAnObject) {
    lua_pushlightuserdata(box.state(), probe.get());
    EXPECT_FALSE(LuaBridge::toValue(box.state(), -1));
    EXPECT_EQ(LuaBridge::toObject(box.state(), -1), nullptr);
    lua_setglobal(box.state(), "light");
    EXPECT_EQ(run("local count = obj.count return count(light)"), "nil");
}

TEST_F(LuaBridgeTest, ArraysAndDictionaries) {
    // Bridged values do not keep their objects: the test does.
    Ref<Array> numbers = Array::with({Value(true), Value(2), Value(2.5), Value("x")});
    Ref<Array> fixed = Array::with({Value(1)});
    setGlobal("numbers", Value(numbers));
    setGlobal("fixed", Value(fixed));
    const char* const cases[][2] = {
        {"return numbers:count()", "4"},
        {"return numbers:get(1)", "true"},  // a boolean number arrives as a boolean
        {"return numbers:get(2)", "2"},
        {"return numbers:get(9)", "nil"},
        {"return select(2, pcall(numbers.get, numbers, 'x')):match('number expected') ~= nil", "true"},
        {"local t = numbers:totable() return #t .. t[4]", "4x"},
        {"fixed:add(2) fixed:remove(1) return fixed:count()", "1"},  // immutable
        {"local a = loc.toarray({1, 2, nil, 4}) return a:count() <= 4 and a:get(1) == 1", "true"},
        {"local a = loc.toarray({'a', 'b'}) a:add('c') a:insert(1, 'z') a:remove(2) return table.concat(a:totable())", "zbc"},
        {"local a = loc.toarray({}) a:add(nil) a:insert(5, 1) return a:count()", "0"},
        {"return loc.toarray(5)", "nil"},
        {"local d = loc.todictionary({'x', 'y'}) return d:get(1) .. d:get(2) .. d:count()", "xy2"},
        {"local d = loc.todictionary({}) d:set('k', nil) return tostring(d:haskey('k')) .. tostring(d:get('k'))", "truenil"},
        {"local d = loc.todictionary({a = 1}) d:remove('a') return d:count()", "0"},
        {"local d = loc.todictionary({a = {b = 'deep'}}) return d:get('a'):get('b')", "deep"},
        {"local t = {} t.self = t return loc.todictionary(t):count()", "0"},  // a table in itself has no object form
        {"local t = {} for i = 1, 10 do t[i] = t end return loc.todictionary(t):count()", "0"},
        {"local t = {1} for i = 1, 40 do t = {t, t} end return loc.todictionary(t):count() <= 2", "true"},  // shared 2^40 times over: cut
        {"return numbers.count(obj)", "0"},
        {"return numbers.totable(5)[1]", "nil"},
        {"return getmetatable(numbers)", LuaBridge::kGuard},
        {"return numbers.__gc", "nil"},
    };
    for (const auto& c : cases) EXPECT_EQ(run(c[0]), c[1]) << c[0];
}

TEST(LocSelectorMapperTest, ScriptNamesMatchOperations) {
    struct Case {
        const char* selector;
        const char* script;
        bool matches;
    };
    const Case cases[] = {
        {"setEnabled:", "setEnabled", true},
        {"setObject:forKey:", "setObjectForKey", true},
        {"setObject:forKey:", "setObjectforKey", true},
        {"setObject:forKey:", "setObjectfooKey", false},
        {"setObject:forKey:", "setObject", false},
        {"count", "count", true},
        {"count", "cou", false},
        {"count", "counts", false},
        {"set:", "setEnabled", false},
        {"add:to:", "addTo", true},
        {"", "", true},
    };
    for (const Case& c : cases) EXPECT_EQ(LocSelectorMapper::nameMatches(c.selector, c.script), c.matches) << c.selector << " " << c.script;
}

TEST(LocSelectorMapperTest, LookupsAreCachedPerClassMissesIncluded) {
    registerClass<BridgeProbe>();
    LocSelectorMapper& mapper = LocSelectorMapper::instance();
    const ClassInfo& cls = BridgeProbe::staticClassInfo();
    EXPECT_EQ(mapper.selectorOfClass(cls, "setObjectForKey").selector(), "setObject:forKey:");
    EXPECT_EQ(mapper.selectorOfClass(cls, "setCount").selector(), "setCount:");
    EXPECT_FALSE(mapper.selectorOfClass(cls, "noSuchOperation"));
    EXPECT_FALSE(mapper.selectorOfClass(cls, "noSuchOperation"));
    EXPECT_EQ(mapper.selectorOfClass(cls, "classAnswer", true).selector(), "classAnswer");
    EXPECT_FALSE(mapper.selectorOfClass(cls, "setCount", true));
}

}  // namespace
