// The wire form of a batch: one LogItemGroup of LogItemV2 items, pinned by bytes that
// protoc --encode made from the schema.

#include <gtest/gtest.h>

#include <log4cpp/Priority.hh>

#include <memory>
#include <string>

#include "base/Q7Log/LogPriority.h"
#include "base/Q7Log/Q7Appender.h"
#include "base/Q7Log/Q7Layout.h"
#include "tests/base/Q7Log/LogTestSupport.h"

namespace {

std::string fromHex(const std::string& hex) {
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

// A LogMessageV2 {"t", "s", ["a_b"], "m"}.
std::string sampleMessage() {
    Q7Log::LogMessageV2 message;
    message.set_trackid("t");
    message.set_schemamd5("s");
    message.add_values("a_b");
    message.set_messagemd5("m");
    return message.SerializeAsString();
}

class LogFormat : public ::testing::Test {
protected:
    std::string serialize(const log4cpp::HTTPAppender::EventQueue& events) {
        std::string body;
        appender_->serialize(body, events);
        return body;
    }
    std::unique_ptr<log4cpp::Q7Appender> appender_ = [] {
        auto appender = std::make_unique<log4cpp::Q7Appender>("format", "", std::make_unique<log4cpp::HttpPostHelperIOS>(),
                                                              std::make_shared<ManualAppenderClock>(0));
        appender->setLayout(new log4cpp::Q7Layout);
        return appender;
    }();
};

TEST_F(LogFormat, OneEventIsTheGroupProtocEncodes) {
    // protoc --encode of LogItemGroup {version: 2, serializedLogItems: [LogItemV2 {category,
    // INFO_LOG, 1436000000000 (+1), the message above}]}.
    struct Case {
        int microseconds;
        const char* hex;
    };
    const Case cases[] = {
        {999, "080212310a15636f6d2e74617672656c2e70726f642e696170763210d8041880b094c2e529220e0a01741201731a03615f6222016d"},
        {1000, "080212310a15636f6d2e74617672656c2e70726f642e696170763210d8041881b094c2e529220e0a01741201731a03615f6222016d"},
        {1999, "080212310a15636f6d2e74617672656c2e70726f642e696170763210d8041881b094c2e529220e0a01741201731a03615f6222016d"},
    };
    for (const Case& c : cases) {
        const std::string body = serialize({makeLogEvent(sampleMessage(), 1436000000, c.microseconds)});
        EXPECT_EQ(body.size(), 53u);
        EXPECT_EQ(body, fromHex(c.hex)) << c.microseconds << " us";
    }
}

TEST_F(LogFormat, ItemsKeepTheQueueOrderAndMessagesWithZeroBytesWhole) {
    log4cpp::HTTPAppender::EventQueue events;
    for (int i = 0; i < 100; ++i) events.push_back(makeLogEvent(std::string("m\0", 2) + std::to_string(i), 1436000000 + i));
    std::vector<DecodedItem> items;
    uint32_t version = 0;
    ASSERT_TRUE(decodeGroup(serialize(events), items, &version));
    EXPECT_EQ(version, 2u);
    ASSERT_EQ(items.size(), 100u);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(items[i].message, std::string("m\0", 2) + std::to_string(i));
        EXPECT_EQ(items[i].milliseconds, (1436000000LL + i) * 1000);
        EXPECT_EQ(items[i].priority, 600);
        EXPECT_EQ(items[i].category, "com.tavrel.prod.iapv2");
    }
}

TEST(LogPriority, NumbersOutsideTheNineLevelsTakeTheNearest) {
    const std::pair<int64_t, int> cases[] = {{-5, 0},    {0, 0},     {49, 0},    {50, 0},     {51, 100},  {600, 600},
                                             {649, 600}, {651, 700}, {800, 800}, {801, 800}, {100000, 800}};
    for (const auto& [given, nearest] : cases) EXPECT_EQ(log4cpp::nearestLogPriority(given), nearest) << given;

    log4cpp::Q7Layout layout;
    Q7Log::LogItemV2 item;
    ASSERT_TRUE(item.ParseFromString(layout.format(makeLogEvent("x", 1, 0, "c", 655))));
    EXPECT_EQ(item.priority(), Q7Log::DEBUG_LOG);
}

}  // namespace
