#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "base/platform/device/ScreenProfile.h"
#include "tests/test_support/LogCapture.h"

TEST(ScreenProfile, ParsesSizesScalesAndIdioms) {
    struct Case {
        const char* text;
        double shortSide, longSide, scale;
        UserInterfaceIdiom idiom;
    } cases[] = {
        {"1024x768", 768, 1024, 1, UserInterfaceIdiom::Phone},
        {"640x1136@2", 640, 1136, 2, UserInterfaceIdiom::Phone},  // sides in either order
        {"1024x768@2:tablet", 768, 1024, 2, UserInterfaceIdiom::Pad},
        {"568x320:phone", 320, 568, 1, UserInterfaceIdiom::Phone},
        {"2208x1242@2.5", 1242, 2208, 2.5, UserInterfaceIdiom::Phone},
    };
    for (const Case& c : cases) {
        ScreenProfile p;
        ASSERT_TRUE(ScreenProfile::parse(c.text, p)) << c.text;
        EXPECT_EQ(p.portraitSize.width, c.shortSide);
        EXPECT_EQ(p.portraitSize.height, c.longSide);
        EXPECT_EQ(p.scale, c.scale);
        EXPECT_EQ(p.idiom, c.idiom);
    }
    for (const char* bad : {"", "1024", "1024x", "x768", "1024x768@", "1024x768@0", "-5x3", "1024x768:watch",
                            "1024x768 ", "axb", "1024x768@nan",
                            // no display's: a side too short or too long, a scale under 1 or over 4, too many pixels
                            "100x60", "5000x768", "1024x768@0.5", "1024x768@1e9", "4096x3072@4"}) {
        ScreenProfile p;
        p.scale = 3;
        EXPECT_FALSE(ScreenProfile::parse(bad, p)) << bad;
        EXPECT_EQ(p.scale, 3);  // untouched
    }
}

TEST(ScreenProfile, EnvironmentThenProgramOverride) {
    const char* before = std::getenv("LUMORA_SCREEN");
    const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;

    ::unsetenv("LUMORA_SCREEN");
    ScreenProfile::resetCurrent();
    EXPECT_EQ(ScreenProfile::current().portraitSize.height, 568);
    EXPECT_EQ(ScreenProfile::current().portraitSize.width, 320);
    EXPECT_EQ(ScreenProfile::current().scale, 2);

    ::setenv("LUMORA_SCREEN", "1136x640@2", 1);
    EXPECT_EQ(ScreenProfile::current().portraitSize.height, 1136);
    EXPECT_EQ(ScreenProfile::current().scale, 2);

    ::setenv("LUMORA_SCREEN", "huge", 1);
    {
        LogCapture log;
        EXPECT_EQ(ScreenProfile::current().portraitSize.height, 568);  // the default, with a log line
        EXPECT_EQ(log.count(), 1u);
    }

    ScreenProfile mine;
    mine.portraitSize = Size{375, 667};
    ScreenProfile::setCurrent(mine);
    EXPECT_EQ(ScreenProfile::current().portraitSize.height, 667);
    ScreenProfile::resetCurrent();

    if (saved) ::setenv("LUMORA_SCREEN", saved->c_str(), 1);
    else ::unsetenv("LUMORA_SCREEN");
}
