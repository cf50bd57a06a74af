// JsonParser's entry points, the raw-text store and the locks.

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "base/PAL/JsonParser.h"
#include "base/PAL/JsonTextCache.h"
#include "base/PAL/Q7Mutex.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Files.h"
#include "tests/base/PAL/JsonTestModels.h"
#include "tests/test_support/LogCapture.h"
#include "tests/test_support/TempDirectory.h"

using namespace json_test;

namespace {

class JsonParserEntry : public ::testing::Test {
protected:
    void SetUp() override {
        registerTestModels();
        ASSERT_TRUE(dir_.valid());
    }
    String path(const char* name) const { return Files::join(dir_.path(), name); }

    TempDirectory dir_;
};

TEST_F(JsonParserEntry, EmptyTextAndBareValuesGiveNilAndOneLine) {
    for (const char* text : {"", "42", "   ", "{"}) {
        LogCapture log;
        EXPECT_TRUE(JsonParser::parseWithContent(Data::withString(text).get()).isNil()) << '"' << text << '"';
        EXPECT_EQ(log.count(), 1u) << '"' << text << '"';
    }
    LogCapture log;
    EXPECT_TRUE(JsonParser::parseWithContent(nullptr).isNil());
    EXPECT_EQ(log.count(), 1u);
}

TEST_F(JsonParserEntry, PlainTextsGiveMutableContainers) {
    Ref<Dictionary> d = JsonParser::parseWithString(R"({"a":{"b":[1,{}]}})").as<Dictionary>();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->isMutable());
    EXPECT_TRUE(d->dictionaryForKey("a")->isMutable());
    EXPECT_TRUE(d->dictionaryForKey("a")->arrayForKey("b")->isMutable());
    Ref<Array> a = JsonParser::parseWithString("[1,2]").as<Array>();
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->isMutable());
    EXPECT_EQ(a->count(), 2u);
}

TEST_F(JsonParserEntry, FilesAndBundleResources) {
    ASSERT_TRUE(Files::writeFileAtomically(path("item.json").view(),
                                           Data::withString(R"({"type":"JsonItem","id":9,"sub":{"x":[1]}})").get()));
    EXPECT_EQ(JsonParser::parseFromFile(path("item.json")).as<JsonItem>()->id(), 9);
    EXPECT_EQ(JsonParser::parseFromFile(path("item.json"), false).as<Dictionary>()->intForKey("id"), 9);
    Ref<Dictionary> partial = JsonParser::parseFromFileUpToDepth(path("item.json"), 1).as<Dictionary>();
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->objectForKey("sub").as<JsonSourceString>()->view(), R"({"x":[1]})");

    for (bool partialRead : {false, true}) {
        LogCapture log;
        String missing = path("missing.json");
        Value v = partialRead ? JsonParser::parseFromFileUpToDepth(missing, 1) : JsonParser::parseFromFile(missing);
        EXPECT_TRUE(v.isNil());
        ASSERT_EQ(log.count(), 1u);
        EXPECT_EQ(log.lines()[0], "JsonModelObjectParser error - can't open file " + missing.str());
    }

    Bundle::setMainBundlePath(dir_.path());
    {
        LogCapture log;
        EXPECT_TRUE(JsonParser::parseFromBundle("absent.json").isNil());
        EXPECT_EQ(log.count(), 0u);
        EXPECT_EQ(JsonParser::parseFromBundle("item.json").as<JsonItem>()->id(), 9);
    }
    Bundle::setMainBundlePath("");
}

TEST(JsonTextCache, HandlesCountUpAndReleasedTextsLeaveNoBytes) {
    JsonTextCache store;
    int32_t a = store.store("[1]");
    int32_t b = store.store("{\"x\":2}");
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(store.liveBytes(), 10u);
    EXPECT_EQ(store.fetch(b).value_or("?"), "{\"x\":2}");
    store.release(b);
    store.release(b);   // not held any more: ignored
    store.release(77);  // never held
    EXPECT_EQ(store.liveBytes(), 3u);
    EXPECT_FALSE(store.fetch(b).has_value());
    EXPECT_EQ(store.store("[]"), 3);  // numbers are not given out twice
    EXPECT_EQ(store.fetch(a).value_or("?"), "[1]");
}

TEST(JsonTextCache, GrowsAndShrinksIn64KiBSteps) {
    JsonTextCache store;
    std::vector<int32_t> handles;
    std::string text(1000, 'x');
    for (int i = 0; i < 100; ++i) {
        text[0] = static_cast<char>('a' + i % 26);
        handles.push_back(store.store(text));
    }
    EXPECT_EQ(store.capacity(), 131072u);
    EXPECT_EQ(store.liveBytes(), 100000u);
    for (size_t i = 0; i + 1 < handles.size(); ++i) store.release(handles[i]);
    EXPECT_EQ(store.capacity(), 65536u);
    EXPECT_EQ(store.liveBytes(), 1000u);
    EXPECT_EQ(store.used(), 1000u);
    std::string last = text;
    last[0] = static_cast<char>('a' + 99 % 26);
    EXPECT_EQ(store.fetch(handles.back()).value_or("?"), last);  // moved intact by the compaction
    store.release(handles.back());
    EXPECT_EQ(store.capacity(), 0u);
}

TEST_F(JsonParserEntry, CacheHandlesParseAsModelText) {
    int32_t handle = JsonTextCache::shared().store(R"({"type":"JsonItem","id":11})");
    EXPECT_EQ(JsonParser::parseFromCache(handle).as<JsonItem>()->id(), 11);
    JsonParser::releaseCache(handle);
    LogCapture log;
    EXPECT_TRUE(JsonParser::parseFromCache(handle).isNil());
    EXPECT_EQ(log.count(), 0u);
}

TEST_F(JsonParserEntry, CachedContainersKeepTextThatDoesNotParse) {
    auto map = make<JsonCachedMap>();
    int32_t handle = JsonTextCache::shared().store("{broken");
    map->setCacheHandle(handle, Value("k"));
    LogCapture log;
    EXPECT_TRUE(map->objectForKey("k").isNil());
    EXPECT_EQ(log.count(), 1u);
    EXPECT_TRUE(JsonTextCache::shared().fetch(handle).has_value());  // kept for another try
    map = nullptr;
    EXPECT_FALSE(JsonTextCache::shared().fetch(handle).has_value());  // given back on destruction
}

TEST_F(JsonParserEntry, GeneralReader) {
    Ref<Array> a = JsonParser::JSONValue("[1, 2]").as<Array>();
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->isMutable());
    EXPECT_EQ(a->count(), 2u);
    EXPECT_EQ((*a)[1].numberType(), Value::NumberType::Int);
    // No model objects here: the type member is an ordinary member.
    Ref<Dictionary> d = JsonParser::JSONValue(R"({"type":"JsonItem","f":0.25})").as<Dictionary>();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->isMutable());
    EXPECT_EQ(d->objectForKey("f").numberType(), Value::NumberType::Float);

    LogCapture log;
    EXPECT_TRUE(JsonParser::JSONValue("{\"a\":1").isNil());
    ASSERT_EQ(log.count(), 1u);
    EXPECT_EQ(log.lines()[0], "NSJSONSerialization / JSONValue failed");
}

// Integers of every length, read in blocks of eight digits and the rest one by one,
// against the C library's reading of the same text.
TEST_F(JsonParserEntry, IntegersOfEveryLengthReadAsTheCLibraryReadsThem) {
    LogCapture log;  // the longest ones are out of range, kept saturated
    std::vector<std::string> numbers = {"0", "-0", "7", "-8"};
    const std::string digits = "9876543210123456789";
    for (size_t n = 2; n <= digits.size(); ++n) {
        numbers.push_back(digits.substr(0, n));
        numbers.push_back("-" + digits.substr(0, n));
        numbers.push_back("1" + std::string(n - 1, '0'));
    }
    numbers.push_back("2147483647");
    numbers.push_back("2147483648");
    numbers.push_back("-2147483648");
    numbers.push_back("-2147483649");
    numbers.push_back("9223372036854775807");
    numbers.push_back("-9223372036854775808");
    std::string text = "[";
    for (const std::string& n : numbers) text += n + ",";
    text.back() = ']';
    for (const auto& read : {&JsonParser::JSONValue, +[](std::string_view t) { return JsonParser::parseWithString(String(t)); }}) {
        Ref<Array> a = read(text).as<Array>();
        ASSERT_TRUE(a);
        ASSERT_EQ(a->count(), numbers.size());
        for (size_t i = 0; i < numbers.size(); ++i) {
            const long long expected = std::strtoll(numbers[i].c_str(), nullptr, 10);
            const Value v = (*a)[i];
            EXPECT_EQ(v.longLongValue(), expected) << numbers[i];
            const bool fitsInt = expected >= INT32_MIN && expected <= INT32_MAX;
            EXPECT_EQ(v.numberType(), fitsInt ? Value::NumberType::Int : Value::NumberType::LongLong) << numbers[i];
        }
    }
    // A byte that is not a digit inside a block of eight ends the integer.
    for (const char* bad : {"[12345678x]", "[1234567:9]", "[123456789/]"}) EXPECT_TRUE(JsonParser::JSONValue(bad).isNil()) << bad;
    Ref<Array> fraction = JsonParser::JSONValue("[12345678901234.67]").as<Array>();
    ASSERT_TRUE(fraction);
    EXPECT_EQ((*fraction)[0].numberType(), Value::NumberType::Float);
}

// Runs of objects that share names, in the same order or not, nested or not: each keeps
// its own names, in its own order.
TEST_F(JsonParserEntry, ObjectsSharingNamesInAnyOrderKeepTheirOwn) {
    const std::string text = R"([{"a":1,"b":2},{"a":3,"b":4},{"b":5,"a":6},{"a":7},{"c":8,"a":9,"b":10},)"
                             R"({"a":{"a":11,"b":12},"b":13},{"b":{"x":{"b":14}},"a":15},{},{"a":16,"a":17,"b":18}])";
    const std::vector<std::vector<std::pair<std::string, std::string>>> expected = {
        {{"a", "1"}, {"b", "2"}},
        {{"a", "3"}, {"b", "4"}},
        {{"b", "5"}, {"a", "6"}},
        {{"a", "7"}},
        {{"c", "8"}, {"a", "9"}, {"b", "10"}},
        {{"a", "{a=11;b=12;}"}, {"b", "13"}},
        {{"b", "{x={b=14;};}"}, {"a", "15"}},
        {},
        {{"a", "17"}, {"b", "18"}},
    };
    // Nested objects written flat, to compare them as text.
    std::function<std::string(const Value&)> flat = [&](const Value& v) {
        const Dictionary* d = v.ptr<Dictionary>();
        if (!d) return v.description().str();
        std::string out = "{";
        for (const auto& e : *d) out += e.key.description().str() + "=" + flat(e.value) + ";";
        return out + "}";
    };
    for (const auto& read : {&JsonParser::JSONValue, +[](std::string_view t) { return JsonParser::parseWithString(String(t)); }}) {
        for (int round = 0; round < 2; ++round) {  // the second run starts with the first one's names gone
            Ref<Array> a = read(text).as<Array>();
            ASSERT_TRUE(a);
            ASSERT_EQ(a->count(), expected.size());
            for (size_t i = 0; i < expected.size(); ++i) {
                const Dictionary* d = (*a)[i].ptr<Dictionary>();
                ASSERT_TRUE(d) << i;
                std::vector<std::pair<std::string, std::string>> got;
                for (const auto& e : *d) got.emplace_back(e.key.description().str(), flat(e.value));
                EXPECT_EQ(got, expected[i]) << "object " << i;
                for (const auto& [key, value] : expected[i]) EXPECT_TRUE(d->containsKey(key)) << key;
            }
        }
    }
    // Wide objects, twice in a row, with distinct names and with the last name repeated.
    std::string wide = "{";
    for (int i = 0; i < 40; ++i) wide += "\"w" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    wide.back() = '}';
    std::string repeated = wide;
    repeated.back() = ',';
    repeated += "\"w39\":-1}";
    Ref<Array> wides = JsonParser::JSONValue("[" + wide + "," + wide + "," + repeated + "]").as<Array>();
    ASSERT_TRUE(wides);
    ASSERT_EQ(wides->count(), 3u);
    for (size_t n = 0; n < 3; ++n) {
        const Dictionary* d = (*wides)[n].ptr<Dictionary>();
        ASSERT_TRUE(d);
        ASSERT_EQ(d->count(), 40u);
        int i = 0;
        for (const auto& e : *d) {
            EXPECT_EQ(e.key.string().str(), "w" + std::to_string(i));
            EXPECT_EQ(d->intForKey(e.key), n == 2 && i == 39 ? -1 : i);
            ++i;
        }
    }
}

// Objects are filled without a look-up when their names are known to differ; a repeated
// name keeps its first place and takes the last value however the object is built.
TEST_F(JsonParserEntry, GeneralReaderRepeatedNamesKeepFirstPlaceAndLastValue) {
    const std::string longName(200, 'n');
    std::string wide = "{";
    for (int i = 0; i < 20; ++i) wide += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    wide += "\"k3\":99}";
    const struct {
        std::string text;
        std::vector<std::string> keys;
        std::string repeated;
        int value;
    } cases[] = {
        {R"({"a":1,"b":2,"a":3})", {"a", "b"}, "a", 3},
        {R"({"a":1,"b":2,"c":3})", {"a", "b", "c"}, "c", 3},
        {"{\"" + longName + "\":1,\"b\":2,\"" + longName + "\":5}", {longName, "b"}, longName, 5},
        {wide, {}, "k3", 99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        Ref<Dictionary> d = JsonParser::JSONValue(c.text).as<Dictionary>();
        ASSERT_TRUE(d);
        EXPECT_EQ(d->intForKey(c.repeated), c.value);
        if (c.keys.empty()) {
            EXPECT_EQ(d->count(), 20u);
            EXPECT_EQ(d->allKeys()->stringAtIndex(3).view(), "k3");
            continue;
        }
        ASSERT_EQ(d->count(), c.keys.size());
        for (size_t i = 0; i < c.keys.size(); ++i) EXPECT_EQ(d->allKeys()->stringAtIndex(i).view(), c.keys[i]);
    }
}

// The general reader lexes with RapidJSON and hands what it refuses to yajl, which the
// model parser uses throughout: both must accept the same texts with the same values.
TEST_F(JsonParserEntry, GeneralReaderAcceptsExactlyWhatYajlAccepts) {
    using namespace std::string_literals;
    const struct {
        std::string text;
        bool accepted;
    } cases[] = {
        {R"({"a":[1,-2.5e3,"x\u00e9\ud83d\ude00",true,null],"b":{}})", true},
        {R"(["\ud800"])", true},          // a lone high surrogate
        {R"(["a\udc00b"])", true},        // a lone low surrogate
        {"[1]\f"s, true},                 // yajl's blanks include \f and \v
        {"\v[1]"s, true},
        {"[\"\xC0\x80\"]"s, true},        // yajl checks only the lengths of UTF-8 sequences
        {"[\"\xED\xA0\x80\"]"s, true},
        {"[\"\xF7\xBF\xBF\xBF\"]"s, true},
        {"[\"\x80\"]"s, false},
        {"[\"\xFF\"]"s, false},
        {"[\"\xE2\x82\"]"s, false},
        {"[1]\0"s, false},                // a zero byte is not the end of the text
        {"[\"a\0\"]"s, false},
        {"[1] x"s, false},
        {"[01]"s, false},
        {"[1,]"s, false},
    };
    for (const auto& c : cases) {
        LogCapture log;
        Value general = JsonParser::JSONValue(c.text);
        Value model = JsonParser::parseWithContent(Data::withString(c.text).get());
        EXPECT_EQ(!general.isNil(), c.accepted) << c.text;
        EXPECT_EQ(!model.isNil(), c.accepted) << c.text;
        EXPECT_TRUE(general.isEqual(model)) << c.text;
    }
}

// Runs of blanks of every length, between every two tokens and at the end of the text
// (where the run meets the end of the text), read as yajl reads them; a \f or \v inside
// a long run is one of yajl's blanks too.
TEST_F(JsonParserEntry, GeneralReaderSkipsBlankRunsOfEveryLength) {
    const std::vector<std::string> tokens = {"{", "\"a\"", ":", "[", "1", ",", "\"x y\"", ",", "{", "}", "]", ",",
                                             "\"b\"", ":", "null", "}"};
    const Value compact = JsonParser::JSONValue(R"({"a":[1,"x y",{}],"b":null})");
    ASSERT_FALSE(compact.isNil());
    for (size_t length = 0; length <= 40; ++length) {
        for (const char* extra : {"", "\f", "\v"}) {
            std::string run;
            for (size_t i = 0; i < length; ++i) run += " \t\r\n"[i % 4];
            run.insert(run.size() / 2, extra);
            std::string text;
            for (const std::string& token : tokens) text += run + token;
            text += run;
            SCOPED_TRACE(testing::Message() << length << " blanks" << (*extra ? " and a \\f or \\v" : ""));
            LogCapture log;
            EXPECT_TRUE(JsonParser::JSONValue(text).isEqual(compact));
            EXPECT_TRUE(JsonParser::parseWithContent(Data::withString(text).get()).isEqual(compact));
        }
    }
}

// Long texts are checked piece by piece: characters of every length cut by any of the
// pieces' borders are read as yajl reads them, whole or broken.
TEST_F(JsonParserEntry, GeneralReaderChecksCharactersAcrossPieceBorders) {
    using namespace std::string_literals;
    const struct {
        std::string character;
        bool accepted;
    } cases[] = {
        {"\xC3\xA9"s, true},
        {"\xE2\x82\xAC"s, true},
        {"\xF0\x9F\x98\x80"s, true},
        {"\xC3"s, false},             // a lead byte without what it announces
        {"\xE2\x82"s, false},
        {"\xF0\x9F\x98"s, false},
        {"\xE2\x82\xAC\x80"s, false},  // a continuation byte too many
    };
    for (const auto& c : cases) {
        for (size_t border : {4096u, 8192u}) {
            for (size_t before = 1; before <= 4; ++before) {
                // ["aaa...<character>b"], the character starting `before` bytes ahead of the border.
                std::string text = "[\"" + std::string(border - before - 2, 'a') + c.character + "b\"]";
                SCOPED_TRACE(testing::Message() << c.character.size() << " bytes, " << before << " before " << border);
                LogCapture log;
                Value general = JsonParser::JSONValue(text);
                Value model = JsonParser::parseWithContent(Data::withString(text).get());
                EXPECT_EQ(!general.isNil(), c.accepted);
                EXPECT_EQ(!model.isNil(), c.accepted);
                EXPECT_TRUE(general.isEqual(model));
            }
        }
    }
}

// Names are kept between parses up to a bound; names past it, and long ones, are made
// for each parse, and every one of them reads back the same, parse after parse, from
// several threads at once.
TEST_F(JsonParserEntry, ManyDistinctNamesReadTheSameInEveryParse) {
    std::string text = "{";
    for (int i = 0; i < 3000; ++i) text += format("\"name%d%s\":%d,", i, i % 7 ? "" : std::string(50, 'x').c_str(), i).str();
    text.back() = '}';
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int round = 0; round < 3; ++round) {
                Ref<Dictionary> d = JsonParser::JSONValue(text).as<Dictionary>();
                if (!d || d->count() != 3000) {
                    ++wrong;
                    continue;
                }
                for (int i = 0; i < 3000; i += 37)
                    if (d->intForKey(format("name%d%s", i, i % 7 ? "" : std::string(50, 'x').c_str())) != i) ++wrong;
            }
        });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(wrong.load(), 0);
}

// The tables of names and short strings stay with the thread, and a parse empties only
// the slots it filled: a table a wide parse grew answers nothing of it to the next parses,
// which make their own names where its were.
TEST_F(JsonParserEntry, NamesAndStringsOfAParseAreGoneInTheNext) {
    auto object = [](const std::vector<std::string>& prefixes) {
        std::string text = "{";
        for (const std::string& prefix : prefixes)
            for (int i = 0; i < 40; ++i) text += format("\"%s%d\":\"%s%d\",", prefix.c_str(), i, prefix.c_str(), i).str();
        text.back() = '}';
        return text;
    };
    for (const std::vector<std::string>& prefixes :
         std::vector<std::vector<std::string>>{{"w"}, {"y", "w"}, {"w", "y"}, {"z"}, {"y", "z", "w"}}) {
        Ref<Dictionary> d = JsonParser::JSONValue(object(prefixes)).as<Dictionary>();
        ASSERT_TRUE(d);
        std::vector<std::string> keys, values;
        for (const auto& e : *d) {
            keys.push_back(e.key.string().str());
            values.push_back(e.value.stringValue().str());
        }
        std::vector<std::string> expected;
        for (const std::string& prefix : prefixes)
            for (int i = 0; i < 40; ++i) expected.push_back(prefix + std::to_string(i));
        EXPECT_EQ(keys, expected);
        EXPECT_EQ(values, expected);
    }
}

// A number the reader logs is logged once, also when yajl reads the text again.
TEST_F(JsonParserEntry, GeneralReaderLogsEachProblemOnce) {
    for (const char* text : {R"([99999999999999999999])", R"([99999999999999999999,"\ud800"])"}) {
        LogCapture log;
        EXPECT_FALSE(JsonParser::JSONValue(text).isNil()) << text;
        ASSERT_EQ(log.count(), 1u) << text;
        EXPECT_NE(log.lines()[0].find("number out of range"), std::string::npos) << log.lines()[0];
    }
}

TEST_F(JsonParserEntry, TheJsonLockIsTakenAgainByItsThread) {
    // The writer holds the lock while a lazy getter parses its text under it again.
    Ref<LazyHolder> holder = JsonParser::parseWithString(R"({"type":"LazyHolder","testObj":{"type":"JsonItem","id":4}})")
                                 .as<LazyHolder>();
    ASSERT_TRUE(holder);
    String text = JsonParser::writeObjectToString(Value(holder));
    EXPECT_NE(text.view().find(R"("testObj":{"type":"JsonItem","id":4,)"), std::string_view::npos) << text.str();
    EXPECT_EQ(holder->parses, 1);
}

TEST_F(JsonParserEntry, ParsesFromManyThreadsAtOnce) {
    std::atomic<int> good{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&good, t] {
            for (int i = 0; i < 200; ++i) {
                std::string text = R"({"type":"JsonItem","id":)" + std::to_string(t * 1000 + i) + "}";
                Ref<JsonItem> item = JsonParser::parseWithString(text).as<JsonItem>();
                Ref<Dictionary> plain = JsonParser::JSONValue(text).as<Dictionary>();
                if (item && item->id() == t * 1000 + i && plain && plain->intForKey("id") == item->id()) ++good;
            }
        });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(good.load(), 800);
}

TEST_F(JsonParserEntry, SetupPreloadsClassesAndTheTypeKey) {
    JsonParser::setup(&ModelObject::staticClassInfo(), ModelObjectManager::instance().registeredClasses(), "kind");
    EXPECT_EQ(JsonParser::parseWithString(R"({"kind":"JsonItem","id":2})").as<JsonItem>()->id(), 2);
    EXPECT_EQ(JsonParser::writeObjectToString(JsonParser::parseWithString(R"({"kind":"JsonItem"})")).view().substr(0, 19),
              R"({"kind":"JsonItem",)");
    JsonParser::setup(nullptr, {}, "type");
    EXPECT_EQ(JsonParser::parseWithString(R"({"type":"JsonItem","id":3})").as<JsonItem>()->id(), 3);
}

}  // namespace
