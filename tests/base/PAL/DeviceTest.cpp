#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "tests/test_support/ClassStandIn.h"
#include "base/PAL/Device.h"
#include "base/PAL/DeviceLevel.h"
#include "base/PAL/LevelScheduleMap.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/platform/device/ScreenProfile.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/UserDefaults.h"
#include "tests/test_support/TempDirectory.h"

namespace {

// A screen and an input orientation for one test; the kept values are dropped around it.
class Screen : public ::testing::Test {
protected:
    void use(double longSide, double shortSide, UserInterfaceIdiom idiom = UserInterfaceIdiom::Phone, double scale = 2) {
        ScreenProfile profile;
        profile.portraitSize = Size{shortSide, longSide};
        profile.idiom = idiom;
        profile.scale = scale;
        ScreenProfile::setCurrent(profile);
        ScreenMetrics::resetCachedValues();
    }
    void SetUp() override {
        ScreenMetrics::setOrientationSource([this] { return orientation_; });
    }
    void TearDown() override {
        ScreenMetrics::setOrientationSource(nullptr);
        ScreenProfile::resetCurrent();
        ScreenMetrics::resetCachedValues();
    }
    long long orientation_ = ScreenMetrics::kOrientationLandscapeRight;
};

// Restores the locale variables a test changes.
class LocaleEnvironment {
public:
    LocaleEnvironment() {
        for (const char* name : kNames) {
            const char* v = std::getenv(name);
            saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
            ::unsetenv(name);
        }
    }
    ~LocaleEnvironment() {
        for (const auto& [name, value] : saved_) {
            if (value) ::setenv(name, value->c_str(), 1);
            else ::unsetenv(name);
        }
    }

private:
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_NUMERIC", "LANG"};
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

}  // namespace

TEST_F(Screen, PhoneClassesInLandscapeTerms) {
    struct Case {
        double longSide, shortSide;
        UserInterfaceIdiom idiom;
        bool retina4, iphone6, iphone6Plus;
    } cases[] = {
        {568, 320, UserInterfaceIdiom::Phone, true, false, false},
        {480, 320, UserInterfaceIdiom::Phone, false, false, false},  // 1.5 is not above 1.5
        {667, 375, UserInterfaceIdiom::Phone, true, true, false},
        {736, 414, UserInterfaceIdiom::Phone, true, false, true},
        {568, 320, UserInterfaceIdiom::Pad, false, false, false},    // a tablet is none of them
        {667, 375, UserInterfaceIdiom::Pad, false, false, false},
        {736, 414, UserInterfaceIdiom::Pad, false, false, false},
    };
    for (const Case& c : cases) {
        use(c.longSide, c.shortSide, c.idiom);
        SCOPED_TRACE(c.longSide);
        EXPECT_EQ(ScreenMetrics::width(), c.longSide);
        EXPECT_EQ(ScreenMetrics::height(), c.shortSide);
        EXPECT_EQ(ScreenMetrics::largestDimension(), c.longSide);
        EXPECT_EQ(ScreenMetrics::isRetina4Display(), c.retina4);
        EXPECT_EQ(ScreenMetrics::isIphone6Display(), c.iphone6);
        EXPECT_EQ(ScreenMetrics::isIphone6PlusDisplay(), c.iphone6Plus);
    }
    use(568, 320);
    EXPECT_DOUBLE_EQ(ScreenMetrics::landscapeAspect(), 1.775);
}

TEST_F(Screen, OrientedValuesFollowTheInputOrientation) {
    use(667, 375);
    orientation_ = ScreenMetrics::kOrientationPortrait;
    EXPECT_FALSE(ScreenMetrics::orientationIsLandscape());
    EXPECT_EQ(ScreenMetrics::orientedWidth(), 375);
    EXPECT_EQ(ScreenMetrics::orientedHeight(), 667);
    EXPECT_EQ(ScreenMetrics::center().x, 187);
    EXPECT_EQ(ScreenMetrics::center().y, 333);
    EXPECT_EQ(ScreenMetrics::orientedRect().size.width, 375);

    for (long long landscape : {ScreenMetrics::kOrientationLandscapeLeft, ScreenMetrics::kOrientationLandscapeRight}) {
        orientation_ = landscape;
        EXPECT_TRUE(ScreenMetrics::orientationIsLandscape());
        EXPECT_EQ(ScreenMetrics::orientedWidth(), 667);
        EXPECT_EQ(ScreenMetrics::center().x, 333);
        EXPECT_DOUBLE_EQ(ScreenMetrics::orientedLandscapeAspect(), 667.0 / 375.0);
    }
    EXPECT_EQ(ScreenMetrics::rect().size.width, 667);
    EXPECT_EQ(ScreenMetrics::flippedRect().size.width, 375);
    EXPECT_EQ(ScreenMetrics::iphoneLandscapeRect().size.width, 480);

    ScreenMetrics::setOrientationSource(nullptr);  // no input handler yet: orientation 0
    EXPECT_EQ(ScreenMetrics::orientation(), 0);
    EXPECT_EQ(ScreenMetrics::orientedWidth(), 375);
}

TEST_F(Screen, SizesAreKeptOnceRead) {
    use(1024, 768, UserInterfaceIdiom::Pad, 1);
    EXPECT_EQ(ScreenMetrics::width(), 1024);
    EXPECT_EQ(ScreenMetrics::scale(), 1);
    ScreenProfile other;
    other.portraitSize = Size{320, 480};
    other.scale = 2;
    ScreenProfile::setCurrent(other);
    EXPECT_EQ(ScreenMetrics::width(), 1024);
    EXPECT_EQ(ScreenMetrics::scale(), 1);
}

TEST_F(Screen, DefaultProfile) {
    ScreenProfile::resetCurrent();
    ScreenMetrics::resetCachedValues();
    if (std::getenv("LUMORA_SCREEN")) GTEST_SKIP() << "LUMORA_SCREEN chooses the screen";
    EXPECT_EQ(ScreenMetrics::width(), 568);
    EXPECT_EQ(ScreenMetrics::height(), 320);
    EXPECT_EQ(ScreenMetrics::scale(), 2);
}

TEST(ScreenScale, OpenGlScalesRoundToShippedTextureScales) {
    const double cases[][2] = {{0.3, 0.5}, {0.5, 1}, {0.75, 1}, {1, 1}, {1.5, 2}, {2, 2}, {3, 4}, {4, 4}, {5, 8}};
    for (const auto& c : cases) EXPECT_EQ(ScreenMetrics::scaleUsingOpenGL(c[0]), c[1]) << c[0];
    EXPECT_EQ(ScreenMetrics::scaleNotUsingOpenGL(0.3), 0.3);
}

TEST_F(Screen, OrientationTranslationForTheLandscapeBase) {
    const long long mapped[][2] = {{1, 3}, {2, 4}, {3, 1}, {4, 2}, {0, 4}, {7, 4}};
    EXPECT_FALSE(ScreenMetrics::baseOrientationLandscape());
    for (const auto& m : mapped) EXPECT_EQ(ScreenMetrics::adjustOrientationForJuice(m[0]), m[0]);
    ScreenMetrics::setBaseOrientationLandscape(true);
    EXPECT_TRUE(ScreenMetrics::baseOrientationLandscape());
    for (const auto& m : mapped) EXPECT_EQ(ScreenMetrics::adjustOrientationForJuice(m[0]), m[1]) << m[0];
}

TEST(LevelSchedule, FloorKeyAndNextIncrease) {
    auto schedule = Dictionary::with({{"1", 5}, {"10", 6}, {"20", 8}});
    LevelScheduleMap map;
    EXPECT_EQ(map.cachedLevel(), 999999);
    EXPECT_EQ(map.maxForLevel(9, schedule.get()), 5);
    EXPECT_EQ(map.nextIncreaseLevel(9, schedule.get()), 10);
    EXPECT_EQ(map.maxForLevel(20, schedule.get()), 8);
    EXPECT_EQ(map.nextIncreaseLevel(20, schedule.get()), -1);
    EXPECT_EQ(map.maxForLevel(0, schedule.get()), 0);  // floor key 0 is not in the schedule
    EXPECT_EQ(map.nextIncreaseLevel(0, schedule.get()), 1);
    EXPECT_EQ(map.maxForLevel(100, nullptr), 0);
    EXPECT_EQ(map.nextIncreaseLevel(100, nullptr), -1);

    // The answer is kept for the level even when the schedule changes.
    auto changed = Dictionary::with({{"1", 50}});
    EXPECT_EQ(map.maxForLevel(100, changed.get()), 0);
    EXPECT_EQ(map.maxForLevel(101, changed.get()), 50);

    // Values that are not numbers read as 0.
    auto odd = Dictionary::with({{"1", "many"}, {"5", Value::null()}});
    EXPECT_EQ(map.maxForLevel(2, odd.get()), 0);
    EXPECT_EQ(map.nextIncreaseLevel(2, odd.get()), 5);
}

namespace {
// Stands in for the logging layer's "PerformanceMonitor", which the device level knows by name.
#define TEST_MONITOR_FIELDS(F) F(bool, isUserSelected, setIsUserSelected)
class TestMonitor : public ModelObject {
    DECLARE_MODEL(TestMonitor, ModelObject, TEST_MONITOR_FIELDS)
};
DEFINE_CLASS(TestMonitor)
}  // namespace

TEST(DeviceLevelTest, MonitoredDevicesUseTheMonitorLevel) {
    const ClassInfo& monitorClass = classStandIn<TestMonitor>("PerformanceMonitor");
    auto level = make<DeviceLevel>();
    level->setMonitorLevel(3);
    level->setSuggestedLevel(7);
    EXPECT_EQ(level->level(), 7);  // no monitor

    Ref<TestMonitor> monitor = cast<TestMonitor>(monitorClass.createInstance());
    EXPECT_TRUE(setValueForKey(*level, Value(monitor), "perfMonitor"));
    EXPECT_EQ(level->perfMonitor().get(), monitor.get());
    EXPECT_EQ(level->level(), 7);
    monitor->setIsUserSelected(true);
    EXPECT_EQ(level->level(), 3);

    EXPECT_EQ(DeviceLevel::staticClassInfo().fieldNamed("perfMonitor")->declaredType(), "PerformanceMonitor");
    setValueForKey(*level, Value(make<DeviceLevel>()), "perfMonitor");  // not a monitor: cleared
    EXPECT_EQ(level->perfMonitor(), nullptr);
}

TEST(DeviceFacts, LanguageAndLocaleFromTheEnvironment) {
    LocaleEnvironment environment;
    EXPECT_EQ(Device::language(), "en");
    EXPECT_EQ(Device::localeIdentifier(), "en_US");
    ::setenv("LANG", "C.UTF-8", 1);
    EXPECT_EQ(Device::language(), "en");
    ::setenv("LANG", "fr_FR.UTF-8", 1);
    EXPECT_EQ(Device::language(), "fr");
    EXPECT_EQ(Device::localeIdentifier(), "fr_FR");
    ::setenv("LC_ALL", "de_AT.UTF-8@euro", 1);
    EXPECT_EQ(Device::language(), "de");
    EXPECT_EQ(Device::localeIdentifier(), "de_AT");
    ::setenv("LANGUAGE", ":pt_BR:en", 1);
    EXPECT_EQ(Device::language(), "pt");
}

// Version texts compare as the platform compares them, and the one level the code's
// version gates read is "9.0" whatever the kernel's release.
TEST(DeviceFacts, VersionsCompareAsNumbersAndThePlatformLevelIsFixed) {
    struct Case {
        const char* a;
        const char* b;
        int order;
    };
    const Case cases[] = {{"7.1", "8", -1}, {"8.0", "8", 1}, {"8", "8", 0},   {"10.0", "8", 1},
                          {"08", "8", 0},   {"6.1.0-18-amd64", "8", -1},      {"", "8", -1}};
    for (const Case& c : cases) EXPECT_EQ(Device::compareVersions(c.a, c.b), c.order) << c.a << " vs " << c.b;
    EXPECT_EQ(Device::platformLevel(), "9.0");
    EXPECT_TRUE(Device::platformLevelAtLeast("8"));
    EXPECT_FALSE(Device::platformLevelAtLeast("10"));
    Device::setPlatformLevelOverride("7.1");
    EXPECT_FALSE(Device::platformLevelAtLeast("8"));
    EXPECT_NE(Device::systemVersion(), "7.1") << "the reported release stays the host's";
    Device::setPlatformLevelOverride(String());
    EXPECT_EQ(Device::platformLevel(), "9.0");
}

TEST(DeviceFacts, SystemAndHardware) {
    EXPECT_EQ(Device::systemName(), "Linux");
    EXPECT_FALSE(Device::systemVersion().isEmpty());
    EXPECT_FALSE(Device::machine().isEmpty());
    EXPECT_EQ(ScreenMetrics::platform(), Device::machine());
    EXPECT_FALSE(Device::isIphone4());
    EXPECT_FALSE(Device::model().isEmpty());
    auto identifier = Device::identifier();
    EXPECT_TRUE(identifier->isMutable());
    EXPECT_EQ(identifier->count(), 0u);
}

TEST(DeviceFacts, SecondaryIdentifierIsAHardwareAddressOfThisMachine) {
    const String address = Device::secondaryIdentifier();
    if (address.isNil()) GTEST_SKIP() << "no network interface with a hardware address";
    EXPECT_TRUE(std::regex_match(address.str(), std::regex("([0-9A-F]{2}:){5}[0-9A-F]{2}"))) << address.str();
    bool listed = false;
    for (const auto& entry : std::filesystem::directory_iterator("/sys/class/net")) {
        std::ifstream in(entry.path() / "address");
        std::string text;
        std::getline(in, text);
        if (String(text).uppercaseString() == address) listed = true;
    }
    EXPECT_TRUE(listed) << address.str();
}

TEST(DeviceFacts, RandomNumberIdentifierIsMadeOnceAndKept) {
    TempDirectory dir;
    Files::setUserDataDirectory(dir.path());
    UserDefaults::resetStandardUserDefaults();

    const String first = Device::randomNumberIdentifier();
    EXPECT_TRUE(std::regex_match(first.str(), std::regex("-?[0-9]+"))) << first.str();
    const long long number = std::stoll(first.str());
    EXPECT_GE(number, -2147483648LL);
    EXPECT_LE(number, 2147483647LL);
    EXPECT_EQ(Device::randomNumberIdentifier(), first);
    UserDefaults::resetStandardUserDefaults();  // across launches
    EXPECT_EQ(Device::randomNumberIdentifier(), first);
    EXPECT_EQ(UserDefaults::standardUserDefaults()->stringForKey("rn"), first);

    UserDefaults::standardUserDefaults()->setObject(Value(""), "rn");  // an empty one is replaced
    EXPECT_FALSE(Device::randomNumberIdentifier().isEmpty());

    UserDefaults::resetStandardUserDefaults();
    Files::setUserDataDirectory("");
}

TEST(DeviceFacts, MemoryAndDisk) {
    auto memory = Device::memoryStats();
    EXPECT_GT(memory->totalMemory(), 0);
    EXPECT_EQ(memory->totalMemory(), memory->usedMemory() + memory->freeMemory());
    uint32_t used = 0, free = 0, total = 0;
    hostMemoryStatistics(&used, &free, &total);
    EXPECT_EQ(total, static_cast<uint32_t>(used + free));  // 32-bit arithmetic wraps

    TempDirectory dir;
    Files::setUserDataDirectory(dir.path());
    const auto available = std::filesystem::space(dir.path()).available / 1048576;
    const uint64_t reported = Device::freeDiskspace();
    EXPECT_NEAR(static_cast<double>(reported), static_cast<double>(available), 64.0);
    Files::setUserDataDirectory("");
}
