#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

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

TEST_F(DeviceIdentifierTest, ASlotWithoutTextIsTheFreeOne) {
    ASSERT_TRUE(Pasteboard::pasteboardWithName(slot(0), true));
    put(1, "X");
    EXPECT_EQ(context().uuid(), "X");
    EXPECT_EQ(held(0), "X");
    EXPECT_EQ(storedSlot(), "q7pb-100-0");
    EXPECT_TRUE(!context().changeEvents() || context().changeEvents()->isEmpty());
}

TEST_F(DeviceIdentifierTest, TheMostCommonIdentifierWinsAndOthersAreRepaired) {
    givePlayer();
    put(0, "B");
    put(1, "A");
    put(3, "A");
    SharedPreferencesPal::setStringForKey("q7pbid", "q7pb-100-1");
    EXPECT_EQ(context().uuid(), "A");
    EXPECT_EQ(held(0), "A");
    EXPECT_EQ(held(1), "A");
    EXPECT_EQ(held(3), "A");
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
    put(0, "A");
    ASSERT_TRUE(Pasteboard::pasteboardWithName(slot(1), true));
    context().repairUUIDs();  // no identifier yet: nothing changes
    EXPECT_EQ(held(0), "A");
    put(2, "B");
    EXPECT_EQ(context().uuid(), "A");  // most slots, first found on a tie
    EXPECT_EQ(held(2), "A");
    EXPECT_EQ(held(1), "A");  // the free slot, written for this installation
    EXPECT_FALSE(Pasteboard::pasteboardWithName(slot(3), false));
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
