#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/SharedPreferencesPal.h"
#include "base/PAL/StringExtensionsPal.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/app/Pasteboard.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/UserDefaults.h"
#include "tests/test_support/TempDirectory.h"
#include "tests/vannic/framework/Shell/ShellFixture.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"

namespace {

void writeFile(const std::string& path, std::string_view bytes) {
    Files::createDirectories(std::filesystem::path(path).parent_path().string());
    std::ofstream(path, std::ios::binary) << bytes;
}

// ---- the device identifier ----

class DeviceIdentifierTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(dir_.valid());
        Files::setUserDataDirectory(dir_ / "data");
        UserDefaults::resetStandardUserDefaults();
    }
    void TearDown() override {
        UserDefaults::resetStandardUserDefaults();
        Files::setUserDataDirectory("");
        ShellTest::TearDown();
    }
    static String slot(int n) { return format("q7pb-100-%d", n); }
    static void put(int n, std::string_view text) {
        Ref<Pasteboard> board = Pasteboard::pasteboardWithName(slot(n), true);
        ASSERT_TRUE(board);
        ASSERT_TRUE(board->setData(Data::withString(text), "q7uuid"));
    }
    static String held(int n) {
        Ref<Pasteboard> board = Pasteboard::pasteboardWithName(slot(n), false);
        Ref<Data> bytes = board ? board->dataForType("q7uuid") : Ref<Data>();
        return bytes ? String(bytes->view()) : String();
    }
    static String storedSlot() { return SharedPreferencesPal::stringForKey("q7pbid", String()); }

    TempDirectory dir_;
};

TEST_F(DeviceIdentifierTest, AFirstInstallationMakesAnIdentifierAndKeepsItInTheFirstSlot) {
    const String id = context().uuid();
    EXPECT_TRUE(std::regex_match(id.str(), std::regex("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}")))
        << id.str();
    EXPECT_EQ(context().uuid(), id);
    EXPECT_EQ(held(0), id);
    EXPECT_EQ(storedSlot(), "q7pb-100-0");

    // A reinstallation (new preferences, new context) finds it again and writes no slot.
    SharedPreferencesPal::removeForKey("q7pbid");
    SingletonSlot<RootGameContext>::install(make<GameContextBase>());
    EXPECT_EQ(context().uuid(), id);
    EXPECT_EQ(held(1), id);
    EXPECT_EQ(storedSlot(), "q7pb-100-1");
    // An installation that wrote its slot writes no other.
    SingletonSlot<RootGameContext>::install(make<GameContextBase>());
    EXPECT_EQ(context().uuid(), id);
    EXPECT_TRUE(held(2).isNil());
}

// Identifiers as the game writes them.
const char* const kA = "0A3F6C2E-1B4D-4E5F-8A6B-7C8D9E0F1A2B";
const char* const kB = "1B2C3D4E-5F60-4172-9384-A5B6C7D8E9F0";
const char* const kX = "9F8E7D6C-5B4A-4938-A7B6-C5D4E3F2A1B0";

TEST_F(DeviceIdentifierTest, ASlotWithoutTextIsTheFreeOne) {
    ASSERT_TRUE(Pasteboard::pasteboardWithName(slot(0), true));
    put(1, kX);
    EXPECT_EQ(context().uuid(), kX);
    EXPECT_EQ(held(0), kX);
    EXPECT_EQ(storedSlot(), "q7pb-100-0");
    EXPECT_TRUE(!context().changeEvents() || context().changeEvents()->isEmpty());
}

TEST_F(DeviceIdentifierTest, TheMostCommonIdentifierWinsAndOthersAreRepaired) {
    givePlayer();
    put(0, kB);
    put(1, kA);
    put(3, kA);
    SharedPreferencesPal::setStringForKey("q7pbid", "q7pb-100-1");
    EXPECT_EQ(context().uuid(), kA);
    EXPECT_EQ(held(0), kA);
    EXPECT_EQ(held(1), kA);
    EXPECT_EQ(held(3), kA);
    // This installation wrote its slot already, and the gap at 2 stays a gap.
    EXPECT_TRUE(held(2).isNil());
    EXPECT_FALSE(Pasteboard::pasteboardWithName(slot(2), false));
    ASSERT_EQ(context().changeEvents()->count(), 1u);
    Ref<CounterChangeEvent> event = (*context().changeEvents())[0].as<CounterChangeEvent>();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->payload, "multipleUUIDs:2");
}

TEST_F(DeviceIdentifierTest, ASlotThatCannotBeWrittenIsNotRemembered) {
    // A file where the pasteboards' folder belongs: nothing can be created.
    writeFile(dir_ / "data/Pasteboards", "x");
    const String id = context().uuid();
    EXPECT_FALSE(id.isEmpty());
    EXPECT_TRUE(storedSlot().isNil());
    EXPECT_EQ(context().uuid(), id);
}

TEST_F(DeviceIdentifierTest, RepairNeedsAnIdentifierAndSkipsEmptySlots) {
    put(0, kA);
    ASSERT_TRUE(Pasteboard::pasteboardWithName(slot(1), true));
    context().repairUUIDs();  // no identifier yet: nothing changes
    EXPECT_EQ(held(0), kA);
    put(2, kB);
    EXPECT_EQ(context().uuid(), kA);  // most slots, first found on a tie
    EXPECT_EQ(held(2), kA);
    EXPECT_EQ(held(1), kA);  // the free slot, written for this installation
    EXPECT_FALSE(Pasteboard::pasteboardWithName(slot(3), false));
}

// A damaged slot (cut short, random bytes) or the installation's own slot found empty: one
// new identifier (or the one another slot holds), written back and found at the next launch.
TEST_F(DeviceIdentifierTest, ADamagedOrEmptiedSlotGetsTheIdentifierBack) {
    const struct {
        const char* what;
        std::vector<std::pair<int, std::string>> slots;
        const char* remembered;  // "q7pbid", or nullptr
        const char* expected;    // nullptr: a new identifier
    } cases[] = {
        {"cut short", {{0, "0A3F6C2E-1B4D-4E5F"}}, nullptr, nullptr},
        {"random bytes", {{0, std::string("\xff\x00\x13zz\x80", 6)}}, nullptr, nullptr},
        {"the remembered slot emptied", {{0, ""}}, "q7pb-100-0", nullptr},
        {"damaged beside a good one", {{0, "garbage"}, {1, kA}}, "q7pb-100-1", kA},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Files::removeItem(dir_ / "data/Pasteboards");
        SharedPreferencesPal::removeForKey("q7pbid");
        for (const auto& [n, text] : c.slots) put(n, text);
        if (c.remembered) SharedPreferencesPal::setStringForKey("q7pbid", c.remembered);
        SingletonSlot<RootGameContext>::install(make<GameContextBase>());
        const String id = context().uuid();
        EXPECT_TRUE(std::regex_match(id.str(), std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}"))) << id.str();
        if (c.expected) EXPECT_EQ(id, c.expected);
        EXPECT_EQ(held(0), id) << "written back";
        SingletonSlot<RootGameContext>::install(make<GameContextBase>());
        EXPECT_EQ(context().uuid(), id) << "kept at the next launch";
    }
}

// ---- localisation ----

class LocalisationTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(dir_.valid());
        writeFile(dir_ / "res/en.lproj/Localizable.strings",
                  "\"S_HELLO\" = \"Hello\";\n\"S_BUNDLE\" = \"Bundle text\";\n\"S_BASE_NO_NAME\" = \"No name\";\n");
        writeFile(dir_ / "res/fr.lproj/Localizable.strings", "\"S_HELLO\" = \"Bonjour\";\n\"S_BASE_NO_NAME\" = \"Sans nom\";\n");
        Bundle::setMainBundlePath(dir_ / "res");
        showFps_ = ConfigManager::instance().C_SHOW_FPS();
    }
    void TearDown() override {
        RootGameContext::setDisplayLanguage(String());
        ConfigManager::instance().setC_SHOW_FPS(showFps_);
        Bundle::setMainBundlePath("");
        ShellTest::TearDown();
    }
    static String text(const char* key) { return RootGameContext::getLocalizedString(key); }

    TempDirectory dir_;
    bool showFps_ = false;
};

TEST_F(LocalisationTest, LocalizationKeysBeginWithTheMarker) {
    for (auto [text, expected] : std::vector<std::pair<const char*, bool>>{
             {"S_", true}, {"S_HELLO", true}, {"S", false}, {"", false}, {"s_hello", false}, {"XS_HELLO", false}}) {
        EXPECT_EQ(RootGameContext::isLocalizationKey(text), expected) << text;
    }
    EXPECT_FALSE(RootGameContext::isLocalizationKey(String()));
}

TEST_F(LocalisationTest, ServerTextsWinAndUnknownKeysAreLookedUpWithoutTheirPrefix) {
    Ref<Dictionary> server = Dictionary::mutableDictionary();
    server->setObject(Value("Server hello"), Value("S_HELLO"));
    server->setObject(Value("Stripped"), Value("NAME"));
    server->setObject(Value("Stripped"), Value("BASE_NO_NAME"));
    server->setObject(Value(7), Value("S_NUMBER"));
    context().setAppStrings(server->mutableCopy());
    struct Case {
        const char* key;
        const char* expected;
    };
    for (const Case& c : std::vector<Case>{
             {"S_HELLO", "Server hello"},           // the server's text wins
             {"S_BUNDLE", "Bundle text"},           // only the bundle knows it
             {"GAME_S_NAME", "Stripped"},           // unknown: looked up as "NAME"
             {"games_NAME", "Stripped"},            // the marker matched without regard to case
             {"S_BASE_NO_NAME", "No name"},         // known to the bundle: never stripped
             {"S_UNKNOWN", "S_UNKNOWN"},            // known to nobody: the bundle's answer
             {"S_NUMBER", "S_NUMBER"},              // a server entry that is no text is ignored
         }) {
        EXPECT_EQ(text(c.key), c.expected) << c.key;
    }
}

TEST_F(LocalisationTest, TheDisplayLanguageCountsOnlyWithTheDebugSwitch) {
    ConfigManager::instance().setC_SHOW_FPS(false);
    RootGameContext::setDisplayLanguage("fr");
    EXPECT_EQ(text("S_HELLO"), "Hello");

    ConfigManager::instance().setC_SHOW_FPS(true);
    EXPECT_EQ(text("S_HELLO"), "Bonjour");
    // The PAL's string helpers read the same bundle.
    EXPECT_EQ(StringFormats::localizedString("S_HELLO"), "Bonjour");
    EXPECT_EQ(asName(Value("")), "Sans nom");

    // A language without a folder, or one that would leave the bundle, gives no bundle.
    Ref<Dictionary> server = Dictionary::mutableDictionary();
    server->setObject(Value("Server hello"), Value("S_HELLO"));
    context().setAppStrings(server->mutableCopy());
    for (const char* language : {"de", "../res/fr", "/tmp"}) {
        RootGameContext::setDisplayLanguage(language);
        EXPECT_FALSE(RootGameContext::currentBundle()) << language;
        EXPECT_TRUE(text("S_BUNDLE").isNil()) << language;
        EXPECT_EQ(text("S_HELLO"), "Server hello") << language;
        EXPECT_EQ(StringFormats::localizedString("S_HELLO"), "S_HELLO") << language;
    }
    RootGameContext::setDisplayLanguage(String());
    EXPECT_EQ(StringFormats::localizedString("S_HELLO"), "Hello");
}

TEST_F(LocalisationTest, TogglingTheMarkersPostsWithoutObject) {
    NotificationLog changed("clientServerMarkersChangedNotification");
    const bool before = RootGameContext::shouldShowClientServerStringMarkers();
    RootGameContext::toggleShowClientServerStringMarkers();
    EXPECT_NE(RootGameContext::shouldShowClientServerStringMarkers(), before);
    ASSERT_EQ(changed.posts.size(), 1u);
    EXPECT_TRUE(changed.posts[0].object().isNil());
    RootGameContext::toggleShowClientServerStringMarkers();
    EXPECT_EQ(RootGameContext::shouldShowClientServerStringMarkers(), before);
}

}  // namespace
