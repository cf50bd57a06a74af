#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <string>
#include <thread>
#include <vector>

#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Value.h"

TEST(String, NilIsDistinctFromEmpty) {
    String nil;
    String empty("");
    EXPECT_TRUE(nil.isNil());
    EXPECT_FALSE(empty.isNil());
    EXPECT_TRUE(nil.isEmpty());
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_FALSE(nil == empty);
    EXPECT_TRUE(String(static_cast<const char*>(nullptr)).isNil());
}

TEST(String, CopiesDroppedOnTwoThreadsAtOnceFreeTheTextOnce) {
    for (int round = 0; round < 2000; ++round) {
        String first(std::string(40, 'a' + round % 26));  // too long to be shared by anything else
        String second = first;
        std::atomic<bool> go{false};
        std::thread other([&] {
            while (!go.load()) {}
            second = String();
        });
        go.store(true);
        first = String();
        other.join();
    }
    String kept("kept");
    { String copy = kept; }
    EXPECT_EQ(kept, "kept");
}

// Copies made without atomic steps count like any other: the text lives until the last
// copy of either kind is gone (a permanent text always); other values copy as usual.
TEST(Value, UnsharedCopiesCountLikeOtherCopies) {
    for (const Value& original : {Value(String(std::string(30, 'x'))), Value(String::permanent("a kept name")), Value(""),
                                  Value(7), Value::null(), Value()}) {
        SCOPED_TRACE(original.description().str());
        Value first = original;
        std::vector<Value> copies;
        for (int i = 0; i < 3; ++i) copies.push_back(first.copyUnshared());
        copies.push_back(first);
        first = Value();
        for (const Value& c : copies) {
            EXPECT_TRUE(c.isEqual(original));
            EXPECT_EQ(c.kind(), original.kind());
            if (const String* s = c.stringPtr()) {
                EXPECT_EQ(s->c_str(), original.stringPtr()->c_str());  // the same text
            }
        }
        copies.clear();
        EXPECT_EQ(original.description().str(), Value(original).description().str());
    }
}

TEST(String, LengthCountsUtf16Units) {
    EXPECT_EQ(String("abc").length(), 3u);
    EXPECT_EQ(String("\xC3\xA9t\xC3\xA9").length(), 3u);        // été
    EXPECT_EQ(String("\xF0\x9F\x98\x80!").length(), 3u);        // emoji needs a surrogate pair
    EXPECT_EQ(String("\xF0\x9F\x98\x80!").size(), 5u);
}

TEST(String, NumericReadsFollowThePlatform) {
    struct Case { const char* text; int i; long long ll; double d; bool b; };
    const Case cases[] = {
        {"12abc", 12, 12, 12, true},
        {"  -7", -7, -7, -7, true},
        {"abc", 0, 0, 0, false},
        {"", 0, 0, 0, false},
        {"3.75", 3, 3, 3.75, true},
        {"1e3", 1, 1, 1000, true},
        {"99999999999", 2147483647, 99999999999LL, 99999999999.0, true},
        {"-99999999999999999999", -2147483647 - 1, LLONG_MIN, -1e20, true},
        {"YES", 0, 0, 0, true},
        {"true", 0, 0, 0, true},
        {"no", 0, 0, 0, false},
        {"0", 0, 0, 0, false},
        {"+5", 5, 5, 5, true},
    };
    for (const Case& c : cases) {
        String s(c.text);
        EXPECT_EQ(s.intValue(), c.i) << c.text;
        EXPECT_EQ(s.longLongValue(), c.ll) << c.text;
        EXPECT_DOUBLE_EQ(s.doubleValue(), c.d) << c.text;
        EXPECT_EQ(s.boolValue(), c.b) << c.text;
    }
}

TEST(Value, NumbersKeepTheirTypeCode) {
    EXPECT_EQ(Value(true).objCType(), 'c');
    EXPECT_EQ(Value(5).objCType(), 'i');
    EXPECT_EQ(Value(int64_t(5)).objCType(), 'q');
    EXPECT_EQ(Value(5LL).objCType(), 'q');
    EXPECT_EQ(Value(1.5f).objCType(), 'f');
    EXPECT_EQ(Value(1.5).objCType(), 'd');
    EXPECT_EQ(Value("x").objCType(), 0);
}

TEST(Value, NumbersCompareByValueAcrossKinds) {
    EXPECT_EQ(Value(1), Value(1.0));
    EXPECT_EQ(Value(true), Value(1));
    EXPECT_EQ(Value(3000000000LL), Value(3000000000.0));
    EXPECT_EQ(Value(1).hash(), Value(1.0).hash());
    EXPECT_EQ(Value(0.5f), Value(0.5));
    EXPECT_FALSE(Value(0.1f) == Value(0.1));  // a float widened is not the double
    EXPECT_FALSE(Value(9007199254740993LL) == Value(9007199254740992.0));  // no rounding of the integer
    EXPECT_FALSE(Value(1) == Value("1"));
    EXPECT_EQ(Value::null(), Value::null());
    EXPECT_FALSE(Value::null() == Value());
}

TEST(Value, DescriptionsAsThePlatformPrintsThem) {
    EXPECT_EQ(Value().description(), "(null)");
    EXPECT_EQ(Value::null().description(), "<null>");
    EXPECT_EQ(Value(true).description(), "1");
    EXPECT_EQ(Value(-3).description(), "-3");
    EXPECT_EQ(Value(12345678901LL).description(), "12345678901");
    EXPECT_EQ(Value(0.1f).description(), "0.1");
    EXPECT_EQ(Value(0.1).description(), "0.1");
    EXPECT_EQ(Value(2.5).description(), "2.5");
}

TEST(Value, ReadsConvertOrGiveZero) {
    EXPECT_EQ(Value(7.9).intValue(), 7);
    EXPECT_EQ(Value(-7.9).intValue(), -7);
    EXPECT_EQ(Value(1e300).intValue(), INT_MAX);
    EXPECT_EQ(Value("42").longLongValue(), 42);
    EXPECT_EQ(Value::null().intValue(), 0);
    EXPECT_EQ(Value().doubleValue(), 0.0);
    EXPECT_TRUE(Value("x").string() == "x");
    EXPECT_TRUE(Value(5).string().isNil());
    EXPECT_EQ(Value(5).stringValue(), "5");
}

TEST(Format, PrintfWithObjectDescriptions) {
    Value five(5);
    EXPECT_EQ(format("%d-%@-%s", 3, five, "x"), "3-5-x");
    EXPECT_EQ(format("%@", String()), "(null)");
    EXPECT_EQ(format("%05.2f|%-4d|%x", 3.14159, 7, 255u), "03.14|7   |ff");
    EXPECT_EQ(format("%lld %qd", 1234567890123LL, 5LL), "1234567890123 5");
    EXPECT_EQ(format("%d", 4294967297LL), "1");  // %d reads an int, as the platform does
    EXPECT_EQ(format("100%%"), "100%");
    EXPECT_EQ(format("%d %d", 1), "1 0");         // a missing argument reads as 0, never garbage
    EXPECT_EQ(format("%f", 2), "2.000000");       // an integer for %f is converted
    EXPECT_EQ(format("%*d", 4, 7), "   7");
    // A downloaded text's width or precision is bounded: no half-gigabyte field.
    EXPECT_EQ(format("%511511112F", 1.0).size(), 4096u);
    EXPECT_EQ(format("%*d|", -99999999, 7).size(), 4097u);
    EXPECT_EQ(format("%.99999999999999999999f", 1.0).size(), 4098u);
}
