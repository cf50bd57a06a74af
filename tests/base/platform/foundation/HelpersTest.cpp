#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Date.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Random.h"
#include "tests/test_support/LogCapture.h"

namespace {

// An object that answers none of the copy operations.
class Opaque : public Object {};

std::vector<Value> valuesOf(const Array& a) { return a.values(); }

}  // namespace

// ---- arrays ----

TEST(ArrayHelpers, TypedElementReads) {
    auto a = Array::with({5, "12abc", 2.5, "YES", "0", Value::null(), Array::array(), true, " 7"});
    struct Case { size_t index; int i; double d; bool b; const char* s; };
    const Case cases[] = {
        {0, 5, 5.0, true, ""},
        {1, 12, 12.0, true, "12abc"},
        {2, 2, 2.5, true, ""},
        {3, 0, 0.0, true, "YES"},  // the platform's BOOL reading of text, not its int value
        {4, 0, 0.0, false, "0"},
        {5, 0, 0.0, false, ""},
        {6, 0, 0.0, false, ""},
        {7, 1, 1.0, true, ""},
        {8, 7, 7.0, true, " 7"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(a->intAtIndex(c.index), c.i) << c.index;
        EXPECT_DOUBLE_EQ(a->doubleAtIndex(c.index), c.d) << c.index;
        EXPECT_FLOAT_EQ(a->floatAtIndex(c.index), static_cast<float>(c.d)) << c.index;
        EXPECT_EQ(a->boolAtIndex(c.index), c.b) << c.index;
        EXPECT_EQ(a->stringAtIndex(c.index), c.s) << c.index;
    }
    LogCapture log;
    EXPECT_EQ(a->intAtIndex(99), 0);
    EXPECT_EQ(a->stringAtIndex(99), "");
    EXPECT_EQ(log.count(), 2u);
}

TEST(ArrayHelpers, RandomPicksComeFromTheArrayAndCoverIt) {
    EXPECT_TRUE(Array::array()->randomObject().isNil());
    EXPECT_TRUE(Array::array()->anyObject().isNil());
    auto a = Array::with({0, 1, 2});
    std::set<int> picked;
    std::set<std::vector<int>> orders;
    for (int round = 0; round < 600; ++round) {
        picked.insert(a->randomObject().intValue());
        auto shuffled = Array::shuffledArrayWithArray(a.get());
        std::vector<int> order;
        for (const Value& v : *shuffled) order.push_back(v.intValue());
        orders.insert(order);
    }
    EXPECT_EQ(picked, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(orders.size(), 6u);  // every permutation turns up
    for (const auto& order : orders) EXPECT_TRUE(std::is_permutation(order.begin(), order.end(), std::vector<int>{0, 1, 2}.begin()));
    EXPECT_EQ(Array::shuffledArrayWithArray(nullptr)->count(), 0u);
}

TEST(ArrayHelpers, RandomElementsAreDistinctAndCappedAtTheCount) {
    auto a = Array::with({"a", "b", "c", "d", "e"});
    struct Case { size_t asked, expected; };
    for (Case c : {Case{0, 0}, Case{2, 2}, Case{5, 5}, Case{9, 5}}) {
        auto picked = Array::arrayWithRandomElementsFromArray(a.get(), c.asked);
        ASSERT_EQ(picked->count(), c.expected) << c.asked;
        std::set<std::string> distinct;
        for (const Value& v : *picked) {
            EXPECT_TRUE(a->containsObject(v));
            distinct.insert(v.string().str());
        }
        EXPECT_EQ(distinct.size(), c.expected);
    }
    EXPECT_EQ(Array::arrayWithRandomElementsFromArray(nullptr, 3)->count(), 0u);
}

TEST(Random, UniformStaysBelowItsBoundAndReachesEveryValue) {
    EXPECT_EQ(randomUniform(0), 0u);
    EXPECT_EQ(randomUniform(1), 0u);
    std::set<uint32_t> seen;
    for (int i = 0; i < 1000; ++i) {
        uint32_t r = randomUniform(7);
        ASSERT_LT(r, 7u);
        seen.insert(r);
    }
    EXPECT_EQ(seen.size(), 7u);
    std::set<uint32_t> draws;
    for (int i = 0; i < 64; ++i) draws.insert(randomUInt32());
    EXPECT_GT(draws.size(), 60u);  // 32-bit draws practically never repeat
}

TEST(Random, AFixedSeedRepeatsTheGamesDrawsAndLeavesTheSecureOnesAlone) {
    const auto draws = [](uint32_t seed) {
        fixGameRandomness(seed);
        std::vector<uint32_t> out;
        for (int i = 0; i < 8; ++i) out.push_back(gameRandomUInt32());
        out.push_back(gameRandomUniform(1000));
        return out;
    };
    const std::vector<uint32_t> first = draws(7);
    EXPECT_TRUE(gameRandomnessFixed());
    EXPECT_EQ(draws(7), first);
    EXPECT_NE(draws(8), first);
    EXPECT_EQ(std::set<uint32_t>(first.begin(), first.end() - 1).size(), 8u) << "a fixed sequence still varies";
    // The kernel's numbers stay the kernel's.
    fixGameRandomness(7);
    std::vector<uint32_t> secure;
    for (int i = 0; i < 8; ++i) secure.push_back(randomUInt32());
    EXPECT_NE(std::vector<uint32_t>(first.begin(), first.end() - 1), secure);
}

TEST(ArrayHelpers, DeepCopyCopiesNestedContainersAndDropsWhatCannotBeCopied) {
    auto inner = Array::mutableWith({1, 2});
    auto nestedDict = Dictionary::mutableWith({{"k", "v"}});
    auto a = Array::with({"text", 3, Value::null(), inner, nestedDict, make<Opaque>()});
    LogCapture log;
    auto copy = a->deepCopy();
    EXPECT_EQ(log.count(), 1u);
    EXPECT_TRUE(copy->isMutable());
    ASSERT_EQ(copy->count(), 5u);
    EXPECT_EQ((*copy)[0], Value("text"));
    EXPECT_EQ((*copy)[1], Value(3));
    EXPECT_TRUE((*copy)[2].isNull());
    auto innerCopy = (*copy)[3].as<Array>();
    ASSERT_TRUE(innerCopy);
    EXPECT_NE(innerCopy.get(), inner.get());
    EXPECT_TRUE(innerCopy->isMutable());
    EXPECT_TRUE(innerCopy->isEqual(inner.get()));
    inner->addObject(3);
    EXPECT_EQ(innerCopy->count(), 2u);
    auto dictCopy = (*copy)[4].as<Dictionary>();
    ASSERT_TRUE(dictCopy);
    EXPECT_NE(dictCopy.get(), nestedDict.get());
    EXPECT_TRUE(dictCopy->isEqual(nestedDict.get()));
}

TEST(ArrayHelpers, SortedDifferenceRemovesOneElementPerRemoval) {
    struct Case { std::vector<Value> items, removals, expected; };
    const Case cases[] = {
        {{3, 1, 2, 2}, {2, 4}, {1, 2, 3}},
        {{}, {1}, {}},
        {{1, 1, 1}, {1}, {1, 1}},
        {{5, 4}, {}, {4, 5}},
        {{5, 4}, {9, 8}, {4, 5}},
        {{1, 2.5, 2}, {2.0}, {1, 2.5}},
        {{"b", "a", "c"}, {"a", "c"}, {"b"}},
        {{0, 1}, {-1, 0, 1}, {}},
    };
    for (const Case& c : cases) {
        auto items = Array::withVector(c.items, false);
        auto result = items->sortedArrayByRemovingElementsOfArray(Array::withVector(c.removals, false).get());
        EXPECT_TRUE(result->isMutable());
        EXPECT_EQ(valuesOf(*result), c.expected) << items->description().c_str();
    }
    auto items = Array::with({2, 1});
    EXPECT_EQ(valuesOf(*items->sortedArrayByRemovingElementsOfArray(nullptr)), (std::vector<Value>{1, 2}));
}

TEST(ArrayHelpers, ClampedIndexAndOtherSmallReads) {
    auto a = Array::with({"first", "middle", "last"});
    struct Case { long index; const char* expected; };
    for (Case c : {Case{-3, "first"}, Case{0, "first"}, Case{1, "middle"}, Case{2, "last"}, Case{7, "last"}})
        EXPECT_EQ(a->clampedObjectAtIndex(c.index), Value(c.expected)) << c.index;
    EXPECT_TRUE(Array::array()->clampedObjectAtIndex(0).isNil());

    EXPECT_EQ(valuesOf(*a->reversedArray()), (std::vector<Value>{"last", "middle", "first"}));

    auto numbers = Array::with({5LL, "7", "07", 1, 1.0, 2});
    EXPECT_TRUE(numbers->containsInt(5));  // equal by value, whatever the number's type
    EXPECT_TRUE(numbers->containsInt(7));  // found as its decimal text
    EXPECT_FALSE(numbers->containsInt(3));
    EXPECT_EQ(numbers->occurrencesOfObject(1), 2u);
    EXPECT_EQ(numbers->occurrencesOfObject("07"), 1u);
    EXPECT_EQ(numbers->occurrencesOfObject(9), 0u);
}

namespace {
class Descending : public ArraySortComparer {
public:
    long compare(const Value& a, const Value& b) override { return b.intValue() - a.intValue(); }
};
// Answers at random, contradicting itself from one call to the next.
class Capricious : public ArraySortComparer {
public:
    long compare(const Value&, const Value&) override { return static_cast<long>(randomUniform(3)) - 1; }
};
}  // namespace

TEST(ArrayHelpers, SortUsingComparer) {
    auto a = Array::mutableWith({2, 9, 4, 9, 1});
    Descending descending;
    a->sortUsingComparer(&descending);
    EXPECT_EQ(valuesOf(*a), (std::vector<Value>{9, 9, 4, 2, 1}));
    a->sortUsingComparer(nullptr);
    EXPECT_EQ(valuesOf(*a), (std::vector<Value>{9, 9, 4, 2, 1}));

    auto fixed = Array::with({1, 2});
    LogCapture log;
    fixed->sortUsingComparer(&descending);
    EXPECT_EQ(valuesOf(*fixed), (std::vector<Value>{1, 2}));
    EXPECT_EQ(log.count(), 1u);

    // A comparer that contradicts itself leaves the same elements in some order.
    auto many = Array::mutableArray();
    for (int i = 0; i < 500; ++i) many->addObject(i);
    Capricious capricious;
    many->sortUsingComparer(&capricious);
    std::vector<int> after;
    for (const Value& v : *many) after.push_back(v.intValue());
    std::sort(after.begin(), after.end());
    for (int i = 0; i < 500; ++i) ASSERT_EQ(after[static_cast<size_t>(i)], i);
}

TEST(ArrayHelpers, CompareValuesIsATotalOrder) {
    auto early = Date::dateWithTimeIntervalSinceReferenceDate(1);
    auto late = Date::dateWithTimeIntervalSinceReferenceDate(2);
    struct Case { Value a, b; int expected; };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {Value(), Value::null(), -1},
        {Value::null(), 0, -1},
        {99, "1", -1},        // numbers before strings
        {"z", Array::array(), -1},  // strings before objects
        {1, 1.0, 0},
        {2, 1.5f, 1},
        {9007199254740993LL, 9007199254740992.0, 1},
        {nan, -1e300, -1},
        {nan, nan, 0},
        {"abc", "abd", -1},
        {"b", "a", 1},
        {early, late, -1},
        {late, Date::dateWithTimeIntervalSinceReferenceDate(2), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(compareValues(c.a, c.b), c.expected) << c.a.description().c_str() << " vs " << c.b.description().c_str();
        EXPECT_EQ(compareValues(c.b, c.a), -c.expected) << c.b.description().c_str() << " vs " << c.a.description().c_str();
    }
    // Objects without an order of their own still order consistently.
    auto x = make<Opaque>();
    auto y = make<Opaque>();
    EXPECT_NE(compareValues(x, y), 0);
    EXPECT_EQ(compareValues(x, y), -compareValues(y, x));
    EXPECT_EQ(compareValues(x, x), 0);
}

TEST(ArrayHelpers, ObjectAtIndexOrForKey) {
    auto d = Dictionary::with({{"7", "seven"}});
    auto a = Array::with({"zero", "one"});
    EXPECT_EQ(objectAtIndexOrForKey(d, 7), Value("seven"));
    EXPECT_TRUE(objectAtIndexOrForKey(d, 8).isNil());
    EXPECT_EQ(objectAtIndexOrForKey(a, 1), Value("one"));
    EXPECT_TRUE(objectAtIndexOrForKey(a, 2).isNil());
    EXPECT_EQ(objectAtIndexOrForKey("text", 3), Value("text"));
    EXPECT_TRUE(objectAtIndexOrForKey(Value(), 0).isNil());
}

// ---- dictionaries ----

TEST(DictionaryHelpers, ObjectForIntKeyPrefersTheNumberThenItsText) {
    auto d = Dictionary::with({{7, "number"}, {"7", "text"}, {"8", "eight"}, {9, Value::null()}, {"9", "nine"}});
    EXPECT_EQ(d->objectForIntKey(7), Value("number"));
    EXPECT_EQ(d->objectForIntKey(8), Value("eight"));
    EXPECT_TRUE(d->objectForIntKey(9).isNull());  // something is stored under the number
    EXPECT_TRUE(d->objectForIntKey(10).isNil());
    auto negative = Dictionary::with({{"-3", "minus three"}});
    EXPECT_EQ(negative->objectForIntKey(-3), Value("minus three"));
}

TEST(DictionaryHelpers, ObjectForSubKeySearchesDepthFirstInOrder) {
    auto deep = Dictionary::with({{"priority", 1}});
    auto first = Dictionary::with({{"package", Dictionary::with({{"info", deep}})}, {"priority", 2}});
    EXPECT_EQ(first->objectForSubKey("priority"), Value(1));
    auto second = Dictionary::with({{"priority", 2}, {"package", deep}});
    EXPECT_EQ(second->objectForSubKey("priority"), Value(2));
    EXPECT_TRUE(second->objectForSubKey("missing").isNil());
    auto nullValue = Dictionary::with({{"a", Dictionary::with({{"x", Value::null()}})}, {"x", 3}});
    EXPECT_TRUE(nullValue->objectForSubKey("x").isNull());  // a key that matches answers its value, whatever it is
    auto numberKeys = Dictionary::with({{"outer", Dictionary::with({{5, "five"}})}});
    EXPECT_EQ(numberKeys->objectForSubKey(5), Value("five"));
}

TEST(DictionaryHelpers, DeepCopyKeepsCopiableValuesOnly) {
    auto nested = Dictionary::mutableWith({{"n", 1}});
    auto d = Dictionary::with({{"text", "s"}, {"number", 5}, {"opaque", make<Opaque>()}, {"nested", nested}});
    LogCapture log;
    auto copy = d->deepCopy();
    EXPECT_EQ(log.count(), 1u);
    EXPECT_TRUE(copy->isMutable());
    EXPECT_EQ(valuesOf(*copy->allKeys()), (std::vector<Value>{"text", "number", "nested"}));
    auto nestedCopy = copy->dictionaryForKey("nested");
    EXPECT_NE(nestedCopy.get(), nested.get());
    EXPECT_TRUE(nestedCopy->isMutable());
    nested->setInt(2, "n");
    EXPECT_EQ(nestedCopy->intForKey("n"), 1);
}

TEST(DictionaryHelpers, MergedWithDictionaryLetsTheOtherWin) {
    auto mine = Dictionary::with({{"a", 1}, {"b", 2}});
    auto theirs = Dictionary::with({{"b", 20}, {"c", 30}});
    auto merged = mine->mergedWithDictionary(theirs.get());
    EXPECT_TRUE(merged->isMutable());
    EXPECT_TRUE(merged->isEqual(Dictionary::with({{"a", 1}, {"b", 20}, {"c", 30}}).get()));
    EXPECT_EQ(mine->intForKey("b"), 2);
    EXPECT_TRUE(mine->mergedWithDictionary(nullptr)->isEqual(mine.get()));
}

TEST(DictionaryHelpers, TypedWritesThroughKeyPaths) {
    auto leaf = Dictionary::mutableDictionary();
    auto root = Dictionary::mutableWith({{"a", Dictionary::mutableWith({{"b", leaf}})}});
    root->setIntForKeyPath(4, "a.b.level");
    root->setLongLongForKeyPath(5000000000LL, "a.b.cash");
    root->setCashForKeyPath(7, "a.b.coins");
    EXPECT_EQ(leaf->objectForKey("level").objCType(), 'i');
    EXPECT_EQ(leaf->intForKey("level"), 4);
    EXPECT_EQ(leaf->objectForKey("cash").objCType(), 'q');
    EXPECT_EQ(leaf->longLongForKey("cash"), 5000000000LL);
    EXPECT_EQ(leaf->longLongForKey("coins"), 7);
    root->setIntForKeyPath(1, "top");
    EXPECT_EQ(root->intForKey("top"), 1);

    LogCapture log;
    root->setIntForKeyPath(9, "a.missing.level");  // intermediate dictionaries must exist
    EXPECT_EQ(log.count(), 1u);
    EXPECT_EQ(root->count(), 2u);
    EXPECT_EQ(root->dictionaryForKey("a")->count(), 1u);
}

// ---- strings ----

TEST(StringHelpers, CapFirstLetterAndCamelCase) {
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"items", "Items"}, {"Items", "Items"}, {"1abc", "1abc"}, {"", ""},
        {"\xC3\xA9t\xC3\xA9", "\xC3\x89t\xC3\xA9"},  // été -> Été
        {"\xCE\xB1\xCE\xB2", "\xCE\x91\xCE\xB2"},      // αβ -> Αβ
        {"\xFF" "abc", "\xFF" "abc"},                  // a malformed first byte stays as it is
    };
    for (const Case& c : cases) EXPECT_EQ(String(c.in).capFirstLetter(), c.out) << c.in;
    EXPECT_TRUE(String().capFirstLetter().isNil());

    EXPECT_EQ(String("cached").stringByCamelCaseAppendingString("items"), "cachedItems");
    EXPECT_EQ(String("cached").stringByCamelCaseAppendingString(""), "cached");
    EXPECT_EQ(String("cached").stringByCamelCaseAppendingString(String()), "cached");
    EXPECT_EQ(String("").stringByCamelCaseAppendingString("x"), "X");
}

TEST(StringHelpers, CompareAsIntegerAndValueOf) {
    struct Case { const char* a; const char* b; int expected; };
    for (Case c : {Case{"10", "9", 1}, Case{"9", "10", -1}, Case{"007", "7", 0}, Case{"abc", "0", 0}, Case{"-2", "1x", -1}})
        EXPECT_EQ(String(c.a).compareAsInteger(c.b), c.expected) << c.a << " " << c.b;
    EXPECT_EQ(String::valueOf(-42), "-42");
    EXPECT_EQ(String::valueOf(9000000000L), "9000000000");
}

TEST(StringHelpers, TrimRemovesUnicodeWhiteSpaceAndLineBreaks) {
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"  x  ", "x"},
        {"\n\t a b \r\n", "a b"},
        {"\xC2\xA0x\xC2\xA0", "x"},              // no-break spaces
        {"\xE3\x80\x80x\xE2\x80\xA8", "x"},      // ideographic space, line separator
        {"\xE2\x80\x8Bx", "\xE2\x80\x8Bx"},      // a zero-width space is not white space
        {" \t\n ", ""},
        {"", ""},
        {"\xC3\xA9 ", "\xC3\xA9"},
    };
    for (const Case& c : cases) EXPECT_EQ(String(c.in).trim(), c.out) << c.in;
    EXPECT_TRUE(String().trim().isNil());
}

TEST(StringHelpers, IndexOfCountsUtf16Units) {
    struct Case { const char* text; const char* needle; long expected; };
    const Case cases[] = {
        {"hello", "l", 2}, {"hello", "lo", 3}, {"hello", "z", -1}, {"hello", "", 0}, {"", "", 0}, {"", "a", -1},
        {"h\xC3\xA9llo", "l", 2},           // é is one unit
        {"\xF0\x9F\x98\x80x", "x", 2},      // an emoji is two units
    };
    for (const Case& c : cases) EXPECT_EQ(String(c.text).indexOf(c.needle), c.expected) << c.text << " / " << c.needle;
}

TEST(StringHelpers, ConstructStringReplacesEveryKeyInTheMapsOrder) {
    auto map = Dictionary::with({{"{name}", "Ann"}, {"{n}", 3}, {"Ann", "Bea"}, {"{skip}", Value::null()}});
    LogCapture log;
    EXPECT_EQ(String::constructString("{name} has {n} {n}s {skip}", map.get()), "Bea has 3 3s {skip}");
    EXPECT_EQ(log.count(), 1u);
    EXPECT_EQ(String::constructString("plain", nullptr), "plain");
    EXPECT_TRUE(String::constructString(String(), map.get()).isNil());
}

TEST(StringHelpers, Utf8Data) {
    auto data = String("h\xC3\xA9").utf8Data();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->view(), "h\xC3\xA9");
    EXPECT_EQ(String("").utf8Data()->length(), 0u);
    EXPECT_FALSE(String().utf8Data());
}

TEST(StringHelpers, SecondaryJsonDecode) {
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {R"({'name':'a\u003Bb','n':'1\u003B2\u003B'})", R"({"name":"a;b","n":"1;2;"})"},
        {R"({'q':'it/\'s'})", R"({"q":"it's"})"},
        {R"({'k':'x/u003By'})", R"({"k":"xu003By"})"},
        {"'", "\""},
        {"''", "\"\""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(String(c.in).secondaryJsonDecode(), c.out) << c.in;
}
