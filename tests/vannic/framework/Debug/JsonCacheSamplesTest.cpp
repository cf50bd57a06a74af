#include "vannic/framework/Debug/JsonCacheSamples.h"

#include <gtest/gtest.h>

#include "base/PAL/JsonParser.h"
#include "base/PAL/JsonTextCache.h"
#include "base/platform/foundation/Data.h"

namespace {

Ref<TestCacheObject> parseSample(std::string_view text) {
    return JsonParser::parseWithContent(Data::withString(text).get()).as<TestCacheObject>();
}

TEST(JsonCacheSamples, TheMemberIsParsedOnFirstReadOnceAndItsTextGivenBackOnRelease) {
    const size_t liveBefore = JsonTextCache::shared().liveBytes();
    {
        Ref<TestCacheObject> sample = parseSample(R"({"type":"TestCacheObject","testObj":{"type":"TestObject","intVal":7,"stringVal":"seven"}})");
        ASSERT_TRUE(sample);
        ASSERT_NE(sample->__testObj__(), 0);
        Ref<TestObject> first = sample->testObj();
        ASSERT_TRUE(first);
        EXPECT_EQ(first->intVal(), 7);
        EXPECT_EQ(first->stringVal(), "seven");
        // The second read answers the object of the first; the handle stays until release.
        EXPECT_EQ(sample->testObj().get(), first.get());
        EXPECT_NE(sample->__testObj__(), 0);
        EXPECT_GT(JsonTextCache::shared().liveBytes(), liveBefore);
    }
    EXPECT_EQ(JsonTextCache::shared().liveBytes(), liveBefore);

    // Never read: the text still goes back.
    { EXPECT_TRUE(parseSample(R"({"type":"TestCacheObject","testObj":{"type":"TestObject","intVal":1}})")); }
    EXPECT_EQ(JsonTextCache::shared().liveBytes(), liveBefore);
}

TEST(JsonCacheSamples, WithoutHandleOrObjectTheMemberIsNothing) {
    Ref<TestCacheObject> empty = make<TestCacheObject>();
    EXPECT_EQ(empty->__testObj__(), 0);
    EXPECT_FALSE(empty->testObj());
    // A handle the cache does not hold parses to nothing, and is not kept as an object.
    empty->set__testObj__(123456);
    EXPECT_FALSE(empty->testObj());
}

TEST(JsonCacheSamples, ASecondTextForTheMemberGivesTheFirstBack) {
    const size_t liveBefore = JsonTextCache::shared().liveBytes();
    {
        Ref<TestCacheObject> sample = make<TestCacheObject>();
        sample->set__testObj__(JsonTextCache::shared().store(R"({"type":"TestObject","intVal":1})"));
        sample->set__testObj__(JsonTextCache::shared().store(R"({"type":"TestObject","intVal":2})"));
        ASSERT_TRUE(sample->testObj());
        EXPECT_EQ(sample->testObj()->intVal(), 2);
    }
    EXPECT_EQ(JsonTextCache::shared().liveBytes(), liveBefore);
}

}  // namespace
