// The diagnostic log through log4cpp: lines arrive as written (never read as a format),
// only in the "diag" category, which hands nothing to the root's appenders.

#include <gtest/gtest.h>

#include <log4cpp/AppenderSkeleton.hh>
#include <log4cpp/Category.hh>

#include <string>
#include <vector>

#include "tests/test_support/LogCapture.h"

namespace {

// Collects what reaches the root category's appenders.
class RootLinesAppender : public log4cpp::AppenderSkeleton {
public:
    explicit RootLinesAppender(std::vector<std::string>& lines) : AppenderSkeleton("root-lines"), lines_(lines) {}
    void close() override {}
    bool requiresLayout() const override { return false; }
    void setLayout(log4cpp::Layout*) override {}

protected:
    void _append(const log4cpp::LoggingEvent& event) override { lines_.push_back(event.message); }

private:
    std::vector<std::string>& lines_;
};

TEST(DiagnosticLog, LinesKeepTheirPercentSignsAndNeverReachTheRoot) {
    std::vector<std::string> rootLines;
    auto* rootAppender = new RootLinesAppender(rootLines);
    log4cpp::Category& root = log4cpp::Category::getRoot();
    root.addAppender(rootAppender);
    {
        LogCapture log;
        Log::write("100% done %s %n");
        LOG_DIAG("value %d", 7);
        EXPECT_EQ(log.lines(), (std::vector<std::string>{"100% done %s %n", "value 7"}));
    }
    root.removeAppender(rootAppender);
    EXPECT_TRUE(rootLines.empty());
    log4cpp::Category& diag = log4cpp::Category::getInstance(Log::kCategory);
    EXPECT_FALSE(diag.getAdditivity());
    // Nested captures restore the one before them.
    std::vector<std::string> outer;
    Log::Sink previous = Log::setSink([&](std::string_view line) { outer.emplace_back(line); });
    {
        LogCapture inner;
        Log::write("inner");
        EXPECT_EQ(inner.count(), 1u);
    }
    Log::write("outer");
    Log::setSink(std::move(previous));
    EXPECT_EQ(outer, (std::vector<std::string>{"outer"}));
}

}  // namespace
