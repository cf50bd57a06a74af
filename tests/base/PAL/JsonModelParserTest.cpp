// The streaming model parser: JSON text straight into model objects, dictionaries and
// arrays, with the value mapping onto typed properties.

#include <gtest/gtest.h>

#include <string>

#include "base/PAL/JsonParser.h"
#include "base/PAL/JsonTextCache.h"
#include "base/platform/foundation/Data.h"
#include "tests/base/PAL/JsonTestModels.h"
#include "tests/test_support/LogCapture.h"

using namespace json_test;

namespace {

class JsonModelParser : public ::testing::Test {
protected:
    void SetUp() override { registerTestModels(); }

    static Value parse(std::string_view text, bool mapObject = true) {
        return JsonParser::parseWithContent(Data::withString(text).get(), mapObject);
    }
    template <class T>
    static Ref<T> parseAs(std::string_view text) {
        Value v = parse(text);
        Ref<T> r = v.as<T>();
        EXPECT_TRUE(r) << text << " gave " << v.description().str();
        return r;
    }
};

TEST_F(JsonModelParser, TypeMemberBeforeOrAfterTheOtherMembersGivesTheSameObject) {
    Ref<JsonItem> first = parseAs<JsonItem>(R"({"type":"JsonItem","id":7,"name":"Axe"})");
    Ref<JsonItem> last = parseAs<JsonItem>(R"({"id":7,"name":"Axe","type":"JsonItem"})");
    ASSERT_TRUE(first && last);
    EXPECT_EQ(first->id(), 7);
    EXPECT_EQ(last->id(), 7);
    EXPECT_EQ(first->name(), "Axe");
    EXPECT_EQ(last->name(), "Axe");

    // Before the type member, members are read with the typed dictionary reads.
    Ref<JsonItem> typed = parseAs<JsonItem>(R"({"id":"12","active":true,"count":"40","name":5,"type":"JsonItem","weight":0.5})");
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->id(), 12);
    EXPECT_TRUE(typed->active());
    EXPECT_EQ(typed->count(), 40);
    EXPECT_EQ(typed->name(), "");  // a number is no string for stringForKey
    EXPECT_FLOAT_EQ(typed->weight(), 0.5f);
}

TEST_F(JsonModelParser, OnlyTheExactTypeKeyNamesAClass) {
    Ref<Dictionary> d = parse(R"({"ty":"JsonItem","id":1})").as<Dictionary>();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->isMutable());
    EXPECT_EQ(d->stringForKey("ty"), "JsonItem");

    // Without mapObject the type member is an ordinary string.
    Ref<Dictionary> plain = parse(R"({"type":"JsonItem","id":1})", false).as<Dictionary>();
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->stringForKey("type"), "JsonItem");
    EXPECT_EQ(plain->intForKey("id"), 1);
}

TEST_F(JsonModelParser, OnlyModelClassesCanBeNamed) {
    // Unknown names, and classes the program knows that are no model classes, leave the
    // object a dictionary with its type member.
    for (const char* type : {"NoSuchClass", "PlainRecord", "NSDictionary", "ConfigManager", "JsonCachedMap"}) {
        std::string text = std::string(R"({"type":")") + type + R"(","id":3})";
        Ref<Dictionary> d = parse(text).as<Dictionary>();
        ASSERT_TRUE(d) << type;
        EXPECT_EQ(d->stringForKey("type"), type);
        EXPECT_EQ(d->intForKey("id"), 3);
    }
}

// One member of an JsonItem, the JSON given for it, and what the field then reads.
struct MappingCase {
    const char* member;
    const char* json;
    const char* expected;  // the field's value as its description text; "(null)" for nil
};

class JsonValueMapping : public JsonModelParser, public ::testing::WithParamInterface<MappingCase> {};

TEST_P(JsonValueMapping, SetsTheFieldByItsKind) {
    const MappingCase& c = GetParam();
    std::string text = std::string(R"({"type":"JsonItem",")") + c.member + "\":" + c.json + "}";
    Ref<JsonItem> item = parseAs<JsonItem>(text);
    ASSERT_TRUE(item);
    Value field = valueForKey(*item, c.member);
    EXPECT_EQ(field.description().str(), c.expected) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, JsonValueMapping,
    ::testing::Values(
        // 32-bit integer: the leading integer of a number or string.
        MappingCase{"id", "7.9", "7"}, MappingCase{"id", "\"12abc\"", "12"}, MappingCase{"id", "true", "1"},
        MappingCase{"id", "null", "0"}, MappingCase{"id", "\"x\"", "0"}, MappingCase{"id", "-3", "-3"},
        MappingCase{"id", "1e5", "1"},
        // BOOL: "true" or a non-zero leading integer.
        MappingCase{"active", "\"false\"", "0"}, MappingCase{"active", "\"yes\"", "0"}, MappingCase{"active", "\"2\"", "1"},
        MappingCase{"active", "\"true\"", "1"}, MappingCase{"active", "\"\"", "0"}, MappingCase{"active", "0.5", "0"},
        MappingCase{"active", "3", "1"}, MappingCase{"active", "true", "1"},
        // 64-bit integer.
        MappingCase{"count", "3000000000", "3000000000"}, MappingCase{"count", "\"-5\"", "-5"},
        MappingCase{"count", "false", "0"},
        // float and double: the leading number.
        MappingCase{"weight", "1.5", "1.5"}, MappingCase{"weight", "\"2.25x\"", "2.25"}, MappingCase{"weight", "true", "1"},
        MappingCase{"weight", "7", "7"}, MappingCase{"since", "1e-3", "0.001"}, MappingCase{"since", "null", "0"},
        // string: the text of numbers, YES / NO for booleans.
        MappingCase{"name", "12", "12"}, MappingCase{"name", "null", "(null)"}, MappingCase{"name", "true", "YES"},
        MappingCase{"name", "false", "NO"}, MappingCase{"name", "\"a\\\"b\"", "a\"b"},
        // untyped: numbers by their text, "true" and "false" as booleans, other text as is.
        MappingCase{"anything", "\"abc\"", "abc"}, MappingCase{"anything", "[1]", "(\n    1\n)"}));

TEST_F(JsonModelParser, UntypedFieldsKeepTheNumberKinds) {
    struct Case {
        const char* json;
        Value::NumberType type;
        double value;
    };
    const Case cases[] = {
        {"3000000000", Value::NumberType::LongLong, 3e9}, {"12", Value::NumberType::Int, 12},
        {"1.5", Value::NumberType::Float, 1.5},          {"true", Value::NumberType::Bool, 1},
        {"\"12\"", Value::NumberType::Int, 12},          {"\"false\"", Value::NumberType::Bool, 0},
        {"\"-2.5e1\"", Value::NumberType::Float, -25},
    };
    for (const Case& c : cases) {
        Ref<JsonItem> item = parseAs<JsonItem>(std::string(R"({"type":"JsonItem","anything":)") + c.json + "}");
        ASSERT_TRUE(item);
        EXPECT_EQ(item->anything().numberType(), c.type) << c.json;
        EXPECT_EQ(item->anything().doubleValue(), c.value) << c.json;
    }
}

TEST_F(JsonModelParser, NullResetsAFieldAndValuesOfTheWrongKindAreDroppedWithOneLine) {
    Ref<JsonItem> item = parseAs<JsonItem>(R"({"type":"JsonItem","id":5,"name":"a","id":null,"name":null})");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->id(), 0);
    EXPECT_TRUE(item->name().isNil());

    struct Case {
        const char* json;
        const char* member;
    };
    const Case wrong[] = {
        {R"({"type":"JsonItem","name":"kept","name":{"a":1}})", "name"},
        {R"({"type":"JsonItem","name":"kept","name":[1]})", "name"},
        {R"({"type":"JsonItem","id":4,"id":{"a":1}})", "id"},
        {R"({"type":"JsonItem","tags":{"a":1}})", "tags"},
        {R"({"type":"JsonItem","extras":5})", "extras"},
        {R"({"type":"JsonCraft","result":{"a":1}})", "result"},
        {R"({"type":"JsonCraft","result":"JsonItem"})", "result"},
    };
    for (const Case& c : wrong) {
        LogCapture log;
        Ref<JsonItem> parsed = parseAs<JsonItem>(c.json);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(log.count(), 1u) << c.json;
        if (log.count()) {
            EXPECT_NE(log.lines()[0].find(c.member), std::string::npos) << log.lines()[0];
        }
    }
    LogCapture log;
    Ref<JsonItem> kept = parseAs<JsonItem>(wrong[0].json);
    EXPECT_EQ(kept->name(), "kept");
    EXPECT_EQ(parseAs<JsonItem>(wrong[2].json)->id(), 4);
}

TEST_F(JsonModelParser, NumbersOutOfRangeGiveTheFieldsDefaultAndOneLine) {
    const char* cases[] = {
        R"({"type":"JsonItem","id":3000000000})",  R"({"type":"JsonItem","id":"-99999999999"})",
        R"({"type":"JsonItem","count":99999999999999999999})", R"({"type":"JsonItem","weight":1e39})",
        R"({"type":"JsonItem","since":1e999})",     R"({"type":"JsonItem","anything":1e39})",
    };
    for (const char* text : cases) {
        LogCapture log;
        Ref<JsonItem> item = parseAs<JsonItem>(text);
        ASSERT_TRUE(item);
        EXPECT_EQ(log.count(), 1u) << text;
        EXPECT_EQ(item->id(), 0);
        EXPECT_EQ(item->count(), 0);
        EXPECT_EQ(item->weight(), 0.0f);
        EXPECT_EQ(item->since(), 0.0);
        EXPECT_TRUE(item->anything().isNil());
    }
}

TEST_F(JsonModelParser, NumbersInContainersFollowTheGameConventions) {
    LogCapture log;
    Ref<Array> a = parse("[1, -2147483648, 2147483648, 1.5, 2e0, 99999999999999999999, -99999999999999999999, 1e-60, 1e60]")
                       .as<Array>();
    ASSERT_TRUE(a);
    ASSERT_EQ(a->count(), 8u);  // 1e60 does not fit a float: dropped
    EXPECT_EQ((*a)[0].numberType(), Value::NumberType::Int);
    EXPECT_EQ((*a)[1].numberType(), Value::NumberType::Int);
    EXPECT_EQ((*a)[2].numberType(), Value::NumberType::LongLong);
    EXPECT_EQ((*a)[3].numberType(), Value::NumberType::Float);
    EXPECT_EQ((*a)[4].numberType(), Value::NumberType::Float);
    EXPECT_EQ((*a)[5].longLongValue(), INT64_MAX);  // integers beyond 64 bits saturate
    EXPECT_EQ((*a)[6].longLongValue(), INT64_MIN);
    EXPECT_EQ((*a)[7].floatValue(), 0.0f);
    EXPECT_EQ(log.count(), 3u);  // two saturated, one dropped
}

TEST_F(JsonModelParser, EmptyArrayForADictionaryFieldBecomesAnEmptyDictionary) {
    Ref<JsonItem> item = parseAs<JsonItem>(R"({"type":"JsonItem","slots":[],"extras":[],"tags":[]})");
    ASSERT_TRUE(item);
    ASSERT_TRUE(item->slots());
    EXPECT_TRUE(item->slots()->isMutable());
    EXPECT_EQ(item->slots()->count(), 0u);
    EXPECT_TRUE(item->extras());
    ASSERT_TRUE(item->tags());
    EXPECT_TRUE(item->tags()->isMutable());

    LogCapture log;
    Ref<JsonItem> full = parseAs<JsonItem>(R"({"type":"JsonItem","slots":[1]})");
    EXPECT_FALSE(full->slots());  // a list is no dictionary
    EXPECT_EQ(log.count(), 1u);
}

TEST_F(JsonModelParser, MutableSetFromItsTypeAndElementsInEitherOrder) {
    for (const char* text : {R"({"type":"NSMutableSet","v":[1,2,2]})", R"({"v":[1,2,2],"type":"NSMutableSet"})",
                             R"({"type":"NSMutableSet","other":{"v":[9]},"v":[1,2,2]})"}) {
        Ref<Set> set = parse(text).as<Set>();
        ASSERT_TRUE(set) << text;
        EXPECT_TRUE(set->isMutable());
        EXPECT_EQ(set->count(), 2u) << text;
        EXPECT_TRUE(set->containsObject(Value(1)));
        EXPECT_TRUE(set->containsObject(Value(2)));
    }
    Ref<JsonItem> item = parseAs<JsonItem>(R"({"type":"JsonItem","bag":{"type":"NSMutableSet","v":["a"]}})");
    ASSERT_TRUE(item && item->bag());
    EXPECT_TRUE(item->bag()->containsObject("a"));
}

TEST_F(JsonModelParser, NullInContainersIsTheNullMarker) {
    Ref<Dictionary> d = parse(R"({"a":null,"b":[null]})").as<Dictionary>();
    ASSERT_TRUE(d);
    bool found = false;
    EXPECT_TRUE(d->objectForKey("a", &found).isNull());
    EXPECT_TRUE(found);
    EXPECT_TRUE(d->arrayForKey("b")->objectAtIndex(0).isNull());
}

TEST_F(JsonModelParser, MembersNoPropertyTakesAreSkippedWithTheirContents) {
    std::string longName(120, 'n');
    std::string text = R"({"type":"Gadget","unknown":{"id":99,"deep":[[{"type":"JsonItem"}]]},"computed":[1,{"x":2}],)"
                       R"("_hidden":5,")" + longName + R"(":{"id":8},"id":3,"levelFromServer":"4"})";
    Ref<Gadget> gadget = parseAs<Gadget>(text);
    ASSERT_TRUE(gadget);
    EXPECT_EQ(gadget->id(), 3);
    EXPECT_EQ(gadget->_hidden(), 0);
    EXPECT_EQ(gadget->computed(), 6);
    // A one-argument "set" operation of the class takes the member it names.
    EXPECT_EQ(gadget->levelFromServer, 4);
}

TEST_F(JsonModelParser, NestedModelObjectsAndContainers) {
    Ref<JsonCraft> craft = parseAs<JsonCraft>(
        R"({"type":"JsonCraft","id":1,"result":{"type":"JsonCraft","id":2},"tags":[{"type":"JsonItem","id":3},{"k":[]}],)"
        R"("costs":{"gold":{"type":"JsonItem","id":4}},"extras":{"type":"Unknown"}})");
    ASSERT_TRUE(craft);
    Ref<JsonCraft> result = cast<JsonCraft>(craft->result());  // a subclass of the declared class is taken
    ASSERT_TRUE(result);
    EXPECT_EQ(result->id(), 2);
    ASSERT_TRUE(craft->tags());
    ASSERT_EQ(craft->tags()->count(), 2u);
    EXPECT_EQ((*craft->tags())[0].as<JsonItem>()->id(), 3);
    EXPECT_TRUE((*craft->tags())[1].as<Dictionary>());
    EXPECT_EQ(craft->costs()->objectForKey("gold").as<JsonItem>()->id(), 4);
    EXPECT_EQ(craft->extras()->stringForKey("type"), "Unknown");
}

TEST_F(JsonModelParser, TopLevelScalarsAndTrailingTextFail) {
    for (const char* text : {"12", "\"s\"", "true", "null"}) {
        LogCapture log;
        EXPECT_TRUE(parse(text).isNil()) << text;
        ASSERT_EQ(log.count(), 1u) << text;
        EXPECT_EQ(log.lines()[0], "JsonModelObjectParser error - no last frame");
    }
    LogCapture log;
    EXPECT_TRUE(parse(R"({"a":1} {"b":2})").isNil());
    ASSERT_EQ(log.count(), 1u);
    EXPECT_EQ(log.lines()[0].rfind("JsonModelObjectParser error - parsing error: ", 0), 0u) << log.lines()[0];
    EXPECT_EQ(log.lines()[0].find('\n'), std::string::npos);
}

TEST_F(JsonModelParser, StringsEndAtAZeroCharacter) {
    Ref<JsonItem> item = parseAs<JsonItem>(R"({"type":"JsonItem","name":"ab\u0000cd"})");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->name(), "ab");
    // The general reader keeps the whole string.
    Ref<Dictionary> d = JsonParser::JSONValue(R"({"name":"ab\u0000cd"})").as<Dictionary>();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->stringForKey("name").view(), std::string_view("ab\0cd", 5));
}

TEST_F(JsonModelParser, LazyMembersStayTextUntilRead) {
    size_t liveBefore = JsonTextCache::shared().liveBytes();
    {
        Ref<LazyHolder> holder = parseAs<LazyHolder>(
            R"({"type":"LazyHolder","testObj": {"type":"JsonItem","id":4},"array":[{"type":"JsonItem","id":1}, [2], 3],)"
            R"("map":{"a":{"type":"JsonItem","id":5},"b":[1],"c":"text"}})");
        ASSERT_TRUE(holder);
        EXPECT_NE(holder->__testObj__(), 0);
        EXPECT_EQ(holder->parses, 0);
        ASSERT_TRUE(holder->testObj());
        EXPECT_EQ(holder->testObj()->id(), 4);
        EXPECT_EQ(holder->parses, 1);

        Ref<JsonCachedArray> array = holder->array();
        ASSERT_TRUE(array);
        ASSERT_EQ(array->count(), 3u);
        Value first = array->objectAtIndex(0);
        EXPECT_EQ(first.as<JsonItem>()->id(), 1);
        EXPECT_EQ(array->objectAtIndex(0).object(), first.object());  // parsed once
        EXPECT_EQ(array->objectAtIndex(1).as<Array>()->intAtIndex(0), 2);
        EXPECT_EQ(array->objectAtIndex(2).intValue(), 3);
        EXPECT_TRUE(array->objectAtIndex(7).isNil());

        Ref<JsonCachedMap> map = holder->map();
        ASSERT_TRUE(map);
        EXPECT_EQ(map->count(), 3u);
        Value a = map->objectForKey("a");
        EXPECT_EQ(a.as<JsonItem>()->id(), 5);
        EXPECT_EQ(map->objectForKey("a").object(), a.object());
        EXPECT_EQ(map->objectForKey("c").string(), "text");
        EXPECT_TRUE(map->objectForKey("zz").isNil());
        EXPECT_GT(JsonTextCache::shared().liveBytes(), liveBefore);
    }
    // Every text handed out is given back once the holder and its containers are gone.
    EXPECT_EQ(JsonTextCache::shared().liveBytes(), liveBefore);

    // Scalars for the member go through the ordinary setter.
    Ref<LazyHolder> scalar = parseAs<LazyHolder>(R"({"type":"LazyHolder","testObj":null})");
    ASSERT_TRUE(scalar);
    EXPECT_EQ(scalar->__testObj__(), 0);
    EXPECT_FALSE(scalar->testObj());
}

TEST_F(JsonModelParser, PartialParseKeepsDeepPartsAsTheirExactText) {
    const char* text = R"({"a":1,"b":{ "c" : [1, 2] },"d":[{"e":{}}]})";
    Ref<Dictionary> one = JsonParser::parseWithStringUpToDepth(text, 1).as<Dictionary>();
    ASSERT_TRUE(one);
    EXPECT_EQ(one->intForKey("a"), 1);
    ASSERT_TRUE(one->objectForKey("b").as<JsonSourceString>());
    EXPECT_EQ(one->objectForKey("b").as<JsonSourceString>()->view(), R"({ "c" : [1, 2] })");
    EXPECT_EQ(one->objectForKey("d").as<JsonSourceString>()->view(), R"([{"e":{}}])");

    Ref<JsonSourceString> whole = JsonParser::parseWithStringUpToDepth(text, 0).as<JsonSourceString>();
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->view(), text);

    Ref<Dictionary> two = JsonParser::parseWithStringUpToDepth(text, 2).as<Dictionary>();
    ASSERT_TRUE(two);
    EXPECT_EQ(two->dictionaryForKey("b")->objectForKey("c").as<JsonSourceString>()->view(), "[1, 2]");
    EXPECT_EQ(two->arrayForKey("d")->objectAtIndex(0).as<JsonSourceString>()->view(), R"({"e":{}})");
    // The type member means nothing here.
    EXPECT_TRUE(JsonParser::parseWithStringUpToDepth(R"({"type":"JsonItem"})", 3).as<Dictionary>());
}

}  // namespace
