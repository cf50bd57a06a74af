#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Date.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Set.h"
#include "base/platform/foundation/TreeMemory.h"
#include "tests/test_support/LogCapture.h"

namespace {
std::vector<std::string> keysOf(const Dictionary& d) {
    std::vector<std::string> keys;
    for (const auto& e : d) keys.push_back(e.key.description().str());
    return keys;
}
}  // namespace

TEST(Dictionary, KeepsInsertionOrderThroughRemovalsAndCopies) {
    auto d = Dictionary::mutableDictionary();
    for (const char* k : {"zeta", "alpha", "mid", "beta", "omega"}) d->setObject(Value(1), k);
    d->removeObjectForKey("mid");
    d->setObject(Value(2), "alpha");  // replacing keeps the original position
    d->setObject(Value(3), "mid");    // re-adding goes to the end
    const std::vector<std::string> expected = {"zeta", "alpha", "beta", "omega", "mid"};
    EXPECT_EQ(keysOf(*d), expected);
    EXPECT_EQ(keysOf(*d->copy()), expected);
    EXPECT_EQ(keysOf(*d->mutableCopy()), expected);
    EXPECT_EQ(d->intForKey("alpha"), 2);
}

TEST(Dictionary, SurvivesManyRemovalsAndGrowth) {
    auto d = Dictionary::mutableDictionary();
    for (int i = 0; i < 5000; ++i) d->setObject(Value(i), format("k%d", i));
    for (int i = 0; i < 5000; i += 2) d->removeObjectForKey(format("k%d", i));
    EXPECT_EQ(d->count(), 2500u);
    int expected = 1;
    for (const auto& e : *d) {
        EXPECT_EQ(e.value.intValue(), expected);
        expected += 2;
    }
    for (int i = 0; i < 5000; ++i) EXPECT_EQ(d->containsKey(format("k%d", i)), i % 2 == 1) << i;
}

// Dictionaries made with and without a capacity, filled past the first block of entries
// and past the size where look-ups switch from a scan to an index.
TEST(Dictionary, StorageKeepsOrderAndEntriesInPlaceAcrossEveryCapacity) {
    for (size_t capacity : {0u, 1u, 3u, 8u, 9u, 100u}) {
        for (int n : {1, 8, 9, 40, 1000}) {
            SCOPED_TRACE(testing::Message() << "capacity " << capacity << ", " << n << " entries");
            auto d = Dictionary::mutableDictionary(capacity);
            for (int i = 0; i < n; ++i) {
                if (i % 3 == 0) d->setObject(Value(i), Value(i));  // number keys
                else d->setObject(Value(i), format("k%d", i));
            }
            const Value* first = d->find(Key(0));
            ASSERT_NE(first, nullptr);
            d->setObject(Value("late"), "late");  // one more block may be added: nothing moves
            EXPECT_EQ(d->find(Key(0)), first);
            ASSERT_EQ(d->count(), static_cast<size_t>(n) + 1);
            int expected = 0;
            for (const auto& e : *d) {
                if (expected == n) {
                    EXPECT_EQ(e.key.string(), "late");
                    break;
                }
                EXPECT_EQ(e.value.intValue(), expected++);
            }
            for (int i = 0; i < n; ++i) {
                Value v = i % 3 == 0 ? d->objectForKey(i) : d->objectForKey(format("k%d", i));
                ASSERT_EQ(v.intValue(), i) << i;
            }
            EXPECT_FALSE(d->containsKey("k0"));
            EXPECT_FALSE(d->containsKey(n + 1));
            // Removing most entries squeezes the holes out; order and look-ups stay.
            for (int i = 0; i < n; ++i)
                if (i % 5) d->removeObjectForKey(i % 3 == 0 ? Key(i) : Key(format("k%d", i)));
            std::vector<int> kept;
            for (const auto& e : *d)
                if (e.value.isNumber()) kept.push_back(e.value.intValue());
            std::vector<int> expectedKept;
            for (int i = 0; i < n; i += 5) expectedKept.push_back(i);
            EXPECT_EQ(kept, expectedKept);
            EXPECT_TRUE(d->mutableCopy()->isEqual(d.get()));
            d->removeAllObjects();
            EXPECT_TRUE(d->isEmpty());
            EXPECT_EQ(d->begin(), d->end());
            d->setObject(Value(1), "again");
            EXPECT_EQ(d->intForKey("again"), 1);
            EXPECT_EQ(keysOf(*d), std::vector<std::string>{"again"});
        }
    }
}

TEST(Set, KeepsItsMembersThroughGrowthAndRemoval) {
    auto s = Set::mutableSet();
    for (int i = 0; i < 300; ++i) s->addObject(Value(format("m%d", i % 150)));
    EXPECT_EQ(s->count(), 150u);
    for (int i = 0; i < 150; i += 2) s->removeObject(format("m%d", i));
    EXPECT_EQ(s->count(), 75u);
    EXPECT_TRUE(s->containsObject("m1"));
    EXPECT_FALSE(s->containsObject("m0"));
    EXPECT_EQ(s->anyObject().string(), "m1");
    EXPECT_TRUE(s->copy()->isEqual(s.get()));
}

TEST(Dictionary, KeysOfDifferentKindsAndNumericEquality) {
    auto d = Dictionary::mutableDictionary();
    d->setObject("int", Value(7));
    d->setObject("text", "7");
    EXPECT_EQ(d->count(), 2u);
    EXPECT_EQ(d->objectForKey(Value(7.0)).string(), "int");  // 7 and 7.0 are the same key
    EXPECT_EQ(d->objectForKey("7").string(), "text");
    EXPECT_EQ(d->objectForKey(String("7")).string(), "text");
}

TEST(Dictionary, ImmutableRefusesChangesAndCopiesAreShallowOrShared) {
    LogCapture log;
    auto d = Dictionary::with({{"a", 1}});
    d->setObject(Value(2), "b");
    EXPECT_EQ(d->count(), 1u);
    EXPECT_EQ(log.count(), 1u);
    EXPECT_EQ(d->copy().get(), d.get());  // immutable: its own copy
    auto m = d->mutableCopy();
    m->setObject(Value(2), "b");
    EXPECT_EQ(d->count(), 1u);
    EXPECT_EQ(m->count(), 2u);
    EXPECT_NE(m->copy().get(), m.get());
    EXPECT_FALSE(m->copy()->isMutable());
}

TEST(Dictionary, NilValuesAndKeysAreRefused) {
    LogCapture log;
    auto d = Dictionary::mutableDictionary();
    d->setObject(Value(), "a");
    d->setObject(Value(1), Value());
    EXPECT_EQ(d->count(), 0u);
    EXPECT_EQ(log.count(), 2u);
    d->setObject(Value(1), "a");
    d->setValue(Value(), "a");  // setValue with nil removes
    EXPECT_EQ(d->count(), 0u);
}

TEST(Dictionary, AbsentKeysAreAddedInOrderAndFoundThroughTheIndex) {
    auto d = Dictionary::mutableDictionary(12);
    for (int i = 0; i < 12; ++i) d->addObjectForAbsentKey(Value(i), Value(String("k" + std::to_string(i))));
    ASSERT_EQ(d->count(), 12u);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(d->intForKey("k" + std::to_string(i)), i);
    EXPECT_EQ(d->allKeys()->stringAtIndex(11).view(), "k11");
    d->setObject(Value(7), "k0");  // later changes see the added entries
    EXPECT_EQ(d->count(), 12u);
    EXPECT_EQ(d->intForKey("k0"), 7);
    // Other keys, nil and immutable dictionaries behave as setObject.
    d->addObjectForAbsentKey(Value(1), Value(5));
    EXPECT_EQ(d->objectForKey(5).intValue(), 1);
    LogCapture log;
    d->addObjectForAbsentKey(Value(), Value(String("x")));
    auto fixed = Dictionary::dictionary();
    fixed->addObjectForAbsentKey(Value(1), Value(String("x")));
    EXPECT_EQ(d->count(), 13u);
    EXPECT_EQ(fixed->count(), 0u);
    EXPECT_EQ(log.count(), 2u);
}

TEST(Dictionary, EqualityIgnoresOrderAndKind) {
    auto a = Dictionary::with({{"x", 1}, {"y", "two"}});
    auto b = Dictionary::with({{"y", "two"}, {"x", 1.0}});
    EXPECT_TRUE(a->isEqual(b.get()));
    EXPECT_TRUE(Value(a) == Value(b));
    auto c = Dictionary::with({{"x", 1}, {"y", "three"}});
    EXPECT_FALSE(a->isEqual(c.get()));
}

// The typed getters' table: missing or null gives 0/NO/nil, another kind gives
// 0/NO/""/a shared empty container, numeric strings read as numbers.
TEST(Dictionary, TypedGetters) {
    auto inner = Dictionary::mutableDictionary();
    auto d = Dictionary::with({{"null", Value::null()},
                               {"five", 5},
                               {"digits", "12abc"},
                               {"hex", "0x10"},
                               {"octal", "010"},
                               {"true", "true"},
                               {"one", "1"},
                               {"half", 0.5},
                               {"array", Array::with({1})},
                               {"dict", inner},
                               {"empty", ""},
                               {"name", "Bob"}});
    bool found = false;
    EXPECT_TRUE(d->stringForKey("null", &found).isNil());
    EXPECT_TRUE(found);
    EXPECT_TRUE(d->stringForKey("missing", &found).isNil());
    EXPECT_FALSE(found);
    EXPECT_EQ(d->nameForKey("null"), "No Name");
    EXPECT_EQ(d->nameForKey("empty"), "No Name");
    EXPECT_EQ(d->nameForKey("name"), "Bob");
    EXPECT_EQ(d->intForKey("null"), 0);
    EXPECT_EQ(d->stringForKey("five"), "");
    EXPECT_FALSE(d->stringForKey("five").isNil());
    EXPECT_EQ(d->numberForKey("five").intValue(), 5);
    Value numberFromText = d->numberForKey("digits");
    EXPECT_EQ(numberFromText.objCType(), 'f');
    EXPECT_EQ(numberFromText.floatValue(), 0.0f);
    EXPECT_TRUE(d->numberForKey("missing").isNil());
    EXPECT_EQ(d->intForKey("digits"), 12);
    EXPECT_EQ(d->longLongForKey("digits"), 12);
    EXPECT_EQ(d->unsignedLongLongForKey("hex"), 16u);
    EXPECT_EQ(d->unsignedLongLongForKey("octal"), 8u);
    EXPECT_FALSE(d->boolForKey("true"));
    EXPECT_TRUE(d->boolForKey("one"));
    EXPECT_FALSE(d->boolForKey("half"));  // its int value is 0
    EXPECT_EQ(d->intForKey("array"), 0);
    EXPECT_FLOAT_EQ(d->floatForKey("half"), 0.5f);

    auto emptyDict = d->dictionaryForKey("array");
    ASSERT_TRUE(emptyDict);
    EXPECT_EQ(emptyDict->count(), 0u);
    EXPECT_EQ(emptyDict.get(), d->dictionaryForKey("five").get());  // the shared fallback
    EXPECT_FALSE(d->dictionaryForKey("missing"));
    EXPECT_EQ(d->dictionaryForKey("dict").get(), inner.get());
    EXPECT_EQ(d->mutableDictionaryForKey("dict").get(), inner.get());
    EXPECT_EQ(d->arrayForKey("array")->count(), 1u);
    auto sharedMutable = d->mutableArrayForKey("array");  // immutable array: the shared mutable fallback
    EXPECT_TRUE(sharedMutable->isMutable());
    EXPECT_EQ(sharedMutable->count(), 0u);
    EXPECT_EQ(sharedMutable.get(), d->mutableArrayForKey("five").get());
}

TEST(Array, MutationRules) {
    LogCapture log;
    auto a = Array::mutableWith({1, 2, 3});
    a->addObject(Value());            // nil refused
    a->removeObjectAtIndex(9);        // out of range refused
    a->insertObject(Value(0), 0);
    a->removeObject(Value(2.0));      // equal by value
    EXPECT_EQ(a->count(), 3u);
    EXPECT_EQ(a->objectAtIndex(0).intValue(), 0);
    EXPECT_TRUE(a->objectAtIndex(3).isNil());
    EXPECT_EQ(log.count(), 3u);
    auto frozen = a->copy();
    a->addObject(Value(4));
    EXPECT_EQ(frozen->count(), 3u);
    frozen->addObject(Value(5));
    EXPECT_EQ(frozen->count(), 3u);
}

// Arrays made by moving values out of a buffer, as a parser makes them: nil values are
// dropped, the sources are left empty, and the array behaves like any mutable one.
TEST(Array, MadeByMovingValuesGrowsCopiesAndCompares) {
    struct Case {
        std::vector<Value> source;
        std::vector<Value> expected;
    };
    const Dictionary* none = nullptr;
    const Case cases[] = {
        {{}, {}},
        {{Value()}, {}},
        {{1, "two", Value::null()}, {1, "two", Value::null()}},
        {{Value(), 1, Value(), Value(Dictionary::mutableWith({{"k", 2}})), Value(none)},
         {1, Value(Dictionary::mutableWith({{"k", 2}}))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.source.size() << " values");
        std::vector<Value> source = c.source;
        Ref<Array> a = Array::mutableByMoving(source.data(), source.size());
        auto expected = Array::withVector(c.expected, false);
        EXPECT_TRUE(a->isMutable());
        EXPECT_TRUE(a->isEqual(expected.get()));
        EXPECT_TRUE(expected->isEqual(a.get()));
        for (const Value& v : source) EXPECT_FALSE(v.isObject() || v.isString()) << "a value was copied, not moved";
        // Growth past the size it was made at, mutation and copies.
        Ref<Array> frozen = a->copy();
        for (int i = 0; i < 20; ++i) a->addObject(Value(i));
        a->insertObject(Value("first"), 0);
        a->removeLastObject();
        EXPECT_EQ(a->count(), c.expected.size() + 20);
        EXPECT_EQ(a->firstObject().string(), "first");
        EXPECT_EQ(a->lastObject().intValue(), 18);
        EXPECT_EQ(frozen->count(), c.expected.size());
        EXPECT_TRUE(frozen->isEqual(expected.get()));
        EXPECT_FALSE(frozen->isMutable());
        EXPECT_TRUE(a->mutableCopy()->isEqual(a.get()));
    }
}

// Arrays made at their final size keep their values in their own block until they grow
// past it; every mutation after that, from any starting size and kind of array, leaves
// the same values as the same steps on a std::vector.
TEST(Array, MutationsOfArraysMadeAtTheirSizeMatchAVector) {
    TreeMemory memory(1 << 16);
    const struct Case {
        const char* made;
        size_t size;
    } cases[] = {{"moved", 0}, {"moved", 1}, {"moved", 5}, {"tree", 0}, {"tree", 2}, {"tree", 9},
                 {"reserved", 0}, {"reserved", 3}, {"listed", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.made << " with " << c.size);
        std::vector<Value> model;
        for (size_t i = 0; i < c.size; ++i) model.push_back(Value(format("v%zu", i)));
        std::vector<Value> source = model;
        Ref<Array> a;
        if (std::string_view(c.made) == "moved") a = Array::mutableByMoving(source.data(), source.size());
        else if (std::string_view(c.made) == "tree") a = Array::mutableByMoving(source.data(), source.size(), memory);
        else if (std::string_view(c.made) == "reserved") {
            a = Array::mutableArray(c.size);
            for (const Value& v : model) a->addObject(v);
        } else {
            a = Array::withVector(model, true);
        }
        uint32_t seed = 7;
        auto next = [&seed](uint32_t bound) {
            seed = seed * 1103515245u + 12345u;
            return bound ? (seed >> 8) % bound : 0;
        };
        for (int step = 0; step < 400; ++step) {
            const uint32_t n = static_cast<uint32_t>(model.size());
            const Value fresh(static_cast<int>(step));
            switch (next(9)) {
            case 0:
            case 1: a->addObject(fresh); model.push_back(fresh); break;
            case 2: {
                const uint32_t at = next(n + 1);
                a->insertObject(fresh, at);
                model.insert(model.begin() + at, fresh);
                break;
            }
            case 3:
                if (n) {
                    const uint32_t at = next(n);
                    a->removeObjectAtIndex(at);
                    model.erase(model.begin() + at);
                }
                break;
            case 4:
                if (n) {
                    const uint32_t at = next(n);
                    a->replaceObjectAtIndex(at, fresh);
                    model[at] = fresh;
                }
                break;
            case 5:
                if (n) {
                    const Value gone = model[next(n)];
                    a->removeObject(gone);
                    std::erase_if(model, [&](const Value& v) { return v.isEqual(gone); });
                }
                break;
            case 6:
                if (n < 40) {
                    a->addObjectsFromArray(a.get());
                    std::vector<Value> twice = model;
                    model.insert(model.end(), twice.begin(), twice.end());
                }
                break;
            case 7:
                if (n) {
                    a->insertObject((*a)[0], n);  // an element of the array itself
                    model.insert(model.begin() + n, model[0]);
                }
                break;
            case 8:
                if (next(4) == 0) {
                    a->removeAllObjects();
                    model.clear();
                } else if (n) {
                    a->removeLastObject();
                    model.pop_back();
                }
                break;
            }
            ASSERT_EQ(a->count(), model.size()) << "step " << step;
            for (size_t i = 0; i < model.size(); ++i) ASSERT_TRUE((*a)[i].isEqual(model[i])) << "step " << step << " at " << i;
        }
        Ref<Array> copy = a->copy();
        EXPECT_TRUE(copy->isEqual(a.get()));
        EXPECT_TRUE(Array::withVector(model, false)->isEqual(a.get()));
        a->sortUsingComparator([](const Value& x, const Value& y) { return compareValues(x, y); });
        std::stable_sort(model.begin(), model.end(), [](const Value& x, const Value& y) { return compareValues(x, y) < 0; });
        EXPECT_TRUE(Array::withVector(model, false)->isEqual(a.get()));
        a->setArray(copy.get());
        EXPECT_TRUE(a->isEqual(copy.get()));
        a->setArray(nullptr);
        EXPECT_EQ(a->count(), 0u);
    }
}

TEST(Array, SortIsStableAndJoinUsesDescriptions) {
    auto a = Array::mutableWith({"b2", "a1", "b1", "a2"});
    a->sortUsingComparator([](const Value& x, const Value& y) { return int(x.string().c_str()[0]) - int(y.string().c_str()[0]); });
    EXPECT_EQ(a->componentsJoinedByString(","), "a1,a2,b2,b1");
    EXPECT_EQ(Array::with({1, 2.5, "x"})->componentsJoinedByString("-"), "1-2.5-x");
}

TEST(Array, SortingWithAComparatorThatContradictsItselfStaysInBounds) {
    std::vector<Value> many;
    for (int i = 0; i < 200; ++i) many.push_back(Value(i));
    auto a = Array::withVector(many, true);
    a->sortUsingComparator([](const Value&, const Value&) { return -1; });  // "less" both ways
    EXPECT_EQ(a->count(), 200u);
    int sum = 0;
    for (const Value& v : *a) sum += v.intValue();
    EXPECT_EQ(sum, 199 * 200 / 2);  // a permutation: nothing lost or duplicated
}

TEST(Set, DistinctValuesAndEquality) {
    auto s = Set::mutableSet();
    for (Value v : {Value(1), Value(1.0), Value("1"), Value(2)}) s->addObject(v);
    EXPECT_EQ(s->count(), 3u);
    EXPECT_TRUE(s->containsObject(Value(2.0)));
    EXPECT_TRUE(s->containsObject("1"));
    s->removeObject(Value(1));
    EXPECT_EQ(s->count(), 2u);
    EXPECT_TRUE(s->isEqual(Set::with({"1", 2}).get()));
}

TEST(DataAndDate, ValueSemantics) {
    auto d = Data::withString("abcd\x01");
    EXPECT_EQ(d->description(), "<61626364 01>");
    EXPECT_TRUE(d->isEqual(Data::withBytes("abcd\x01", 5).get()));
    auto m = d->mutableCopy();
    m->appendBytes("z", 1);
    EXPECT_EQ(d->length(), 5u);
    EXPECT_EQ(m->length(), 6u);

    auto epoch = Date::dateWithTimeIntervalSince1970(0);
    EXPECT_DOUBLE_EQ(epoch->timeIntervalSinceReferenceDate(), -978307200.0);
    EXPECT_EQ(Date::dateWithTimeIntervalSinceReferenceDate(0)->description(), "2001-01-01 00:00:00 +0000");
    EXPECT_TRUE(epoch->isEqual(Date::dateWithTimeIntervalSinceReferenceDate(-978307200.0).get()));
}

TEST(Collections, DescriptionsNest) {
    auto d = Dictionary::with({{"list", Array::with({1, "a"})}, {"n", Value::null()}});
    EXPECT_EQ(d->description(), "{\n    list = (\n        1,\n        a\n    );\n    n = <null>;\n}");
}

namespace {
// Cycles keep their members alive: each test empties what it made.
struct CycleCleanup {
    std::vector<Ref<Object>> held;
    ~CycleCleanup() {
        for (const Ref<Object>& o : held) {
            if (auto* a = dynamic_cast<Array*>(o.get())) a->removeAllObjects();
            if (auto* d = dynamic_cast<Dictionary*>(o.get())) d->removeAllObjects();
        }
    }
    Ref<Array> selfHolding(std::initializer_list<Value> more = {}) {
        auto a = Array::mutableArray();
        a->addObject(a);
        for (const Value& v : more) a->addObject(v);
        held.emplace_back(a);
        return a;
    }
    Ref<Dictionary> selfHoldingDictionary(const Value& n) {
        auto d = Dictionary::mutableDictionary();
        d->setObject(d, "self");
        d->setObject(n, "n");
        held.emplace_back(d);
        return d;
    }
};
}  // namespace

TEST(Collections, EqualityStopsAtCyclesAndComparesWhatDiffers) {
    CycleCleanup c;
    auto a1 = c.selfHolding(), a2 = c.selfHolding();
    auto a3 = c.selfHolding({Value(1)}), a4 = c.selfHolding({Value(2)}), a5 = c.selfHolding({Value(1)});
    auto d1 = c.selfHoldingDictionary(Value(1)), d2 = c.selfHoldingDictionary(Value(1)), d3 = c.selfHoldingDictionary(Value(2));
    // Two arrays of two members that hold each other crosswise.
    auto x = Array::mutableArray(), y = Array::mutableArray();
    x->addObject(y);
    y->addObject(x);
    c.held.emplace_back(x);
    c.held.emplace_back(y);
    struct Case {
        const char* name;
        const Object* left;
        const Object* right;
        bool equal;
    } cases[] = {
        {"two self-holding arrays", a1.get(), a2.get(), true},
        {"same shape, same number", a3.get(), a5.get(), true},
        {"same shape, other number", a3.get(), a4.get(), false},
        {"different lengths", a1.get(), a3.get(), false},
        {"self-holding dictionaries", d1.get(), d2.get(), true},
        {"dictionaries with another value", d1.get(), d3.get(), false},
        {"arrays holding each other", x.get(), a1.get(), true},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(k.left->isEqual(k.right), k.equal) << k.name;
        EXPECT_EQ(k.right->isEqual(k.left), k.equal) << k.name;
        if (k.equal) {
            EXPECT_EQ(k.left->hash(), k.right->hash()) << k.name;
        }
    }
    // A set that meets two of them keeps one, as they cannot be told apart.
    auto set = Set::mutableSet();
    set->addObject(a1);
    set->addObject(a2);
    set->addObject(a4);
    EXPECT_EQ(set->count(), 2u);
}

TEST(Collections, DescriptionsCopiesAndSearchesStopAtCycles) {
    CycleCleanup c;
    auto a = c.selfHolding({"x"});
    EXPECT_EQ(a->description(), "(\n    (...),\n    x\n)");
    auto d = c.selfHoldingDictionary(Value(1));
    EXPECT_EQ(d->description(), "{\n    self = {...};\n    n = 1;\n}");
    auto s = Set::with({Value(a)});
    EXPECT_NE(s->description().view().find("(...)"), std::string_view::npos) << s->description().str();

    // A deep copy keeps the cycle, pointing into the copy, not back at the original.
    Ref<Array> copy = a->deepCopy();
    c.held.emplace_back(copy);
    ASSERT_EQ(copy->count(), 2u);
    EXPECT_EQ((*copy)[0].object(), copy.get());
    EXPECT_NE(copy.get(), a.get());
    Ref<Dictionary> dictionaryCopy = d->deepCopy();
    c.held.emplace_back(dictionaryCopy);
    EXPECT_EQ(dictionaryCopy->objectForKey("self").object(), dictionaryCopy.get());
    // Parts shared without a cycle are still copied once per place.
    auto shared = Array::mutableWith({"s"});
    Ref<Array> twice = Array::with({shared, shared})->deepCopy();
    EXPECT_NE((*twice)[0].object(), (*twice)[1].object());

    EXPECT_TRUE(d->objectForSubKey("missing").isNil());
    EXPECT_EQ(d->objectForSubKey("n").intValue(), 1);
}

TEST(DataAndDate, DatesFromAnyDoubleHashAndPrint) {
    const double nan = std::nan("");
    for (double t : {1e300, -1e300, nan, HUGE_VAL, -HUGE_VAL, 9.3e18, -9.3e18, 1e15}) {
        auto date = Date::dateWithTimeIntervalSinceReferenceDate(t);
        EXPECT_EQ(date->hash(), make<Date>(t)->hash()) << t;
        EXPECT_NE(date->description().view().find("seconds since 2001-01-01"), std::string_view::npos) << date->description().str();
    }
    EXPECT_EQ(Date(0.0).hash(), Date(-0.0).hash());
    EXPECT_NE(Date(1.0).hash(), Date(1.5).hash());
    EXPECT_EQ(Date::dateWithTimeIntervalSinceReferenceDate(1e300)->description(), "1e+300 seconds since 2001-01-01 00:00:00 +0000");
    // The far but real calendar still prints as a date.
    EXPECT_EQ(Date::dateWithTimeIntervalSince1970(253402300799.0)->description(), "9999-12-31 23:59:59 +0000");
}
