#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <tuple>

#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Files.h"
#include "tests/test_support/LogCapture.h"
#include "tests/test_support/ScopedEnv.h"
#include "tests/test_support/TempDirectory.h"

namespace {

void writeFile(const std::string& path, std::string_view bytes) {
    Files::createDirectories(std::filesystem::path(path).parent_path().string());
    std::ofstream(path, std::ios::binary) << bytes;
}

// UTF-8 text as UTF-16 with a byte-order mark, for tables saved by other tools.
std::string utf16WithBom(std::string_view utf8, bool bigEndian) {
    std::string out;
    auto put = [&](uint32_t unit) {
        char hi = static_cast<char>(unit >> 8), lo = static_cast<char>(unit & 0xff);
        out += bigEndian ? hi : lo;
        out += bigEndian ? lo : hi;
    };
    put(0xfeff);
    for (size_t i = 0; i < utf8.size();) {
        auto c = static_cast<uint8_t>(utf8[i]);
        int extra = c < 0x80 ? 0 : c < 0xe0 ? 1 : c < 0xf0 ? 2 : 3;
        uint32_t cp = extra == 0 ? c : c & (0x3f >> extra);
        for (int k = 1; k <= extra; ++k) cp = cp << 6 | (static_cast<uint8_t>(utf8[i + k]) & 0x3f);
        i += extra + 1;
        if (cp >= 0x10000) {
            put(0xd800 + ((cp - 0x10000) >> 10));
            put(0xdc00 + ((cp - 0x10000) & 0x3ff));
        } else {
            put(cp);
        }
    }
    return out;
}

const char* const kEnglishTable = R"(/* Texts of the game,
   in English */
// one line comment
"greeting" = "Hello";
"quote" = "She said \"hi\"\\";
"lines" = "one\ntwo\tthree\r";
"unicode" = "caf\U00E9 \u2713 \UD83D\UDC09";  // a pair of \U escapes is one character
"lone" = "\UD800x";
unquoted_key = unquoted.value;
"shorthand";
"apostrophe" = "it\'s";
"spaced"   =   "  padded  "  ;
"only.en" = "English";
"text" = "caf)" "\xC3\xA9" R"( direct";
)";

const std::pair<const char*, const char*> kEnglishExpected[] = {
    {"greeting", "Hello"},
    {"quote", "She said \"hi\"\\"},
    {"lines", "one\ntwo\tthree\r"},
    {"unicode", "caf\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x90\x89"},
    {"lone", "\xEF\xBF\xBDx"},
    {"unquoted_key", "unquoted.value"},
    {"shorthand", "shorthand"},
    {"apostrophe", "it's"},
    {"spaced", "  padded  "},
    {"text", "caf\xC3\xA9 direct"},
};

// A resource folder with texts in English, French and Base.
class BundleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.valid());
        root_ = dir_ / "res";
        writeFile(root_ + "/icon.png", "png");
        writeFile(root_ + "/sounds/click.wav", "wav");
        writeFile(root_ + "/sounds/fr.lproj/voice.wav", "voix");
        writeFile(root_ + "/en.lproj/hello.txt", "hello");
        writeFile(root_ + "/Base.lproj/base-only.txt", "base");
        writeFile(root_ + "/en.lproj/Localizable.strings", std::string("\xEF\xBB\xBF") + kEnglishTable);
        writeFile(root_ + "/en.lproj/Menu.strings", "\"File\" = \"File menu\";");
        writeFile(root_ + "/fr.lproj/Localizable.strings", "\"greeting\" = \"Bonjour\";");
        writeFile(root_ + "/Base.lproj/Localizable.strings", "\"greeting\" = \"Hi (base)\";\n\"base.only\" = \"From base\";");
        writeFile(dir_ / "secret.txt", "outside the bundle");
        bundle_ = Bundle::bundleWithPath(root_);
        ASSERT_TRUE(bundle_);
    }

    String localized(const char* key, const String& value = String(), const String& table = String()) {
        return bundle_->localizedStringForKey(key, value, table);
    }

    TempDirectory dir_;
    std::string root_;
    Ref<Bundle> bundle_;
};

}  // namespace

TEST_F(BundleTest, FindsResourcesInTheFolderThenTheLanguageThenBase) {
    struct Case {
        const char* name;
        const char* type;
        const char* directory;
        const char* language;
        const char* expected;  // inside the bundle; nullptr: no such resource
    };
    const Case cases[] = {
        {"icon", "png", "", "en", "icon.png"},
        {"icon.png", "", "", "en", "icon.png"},
        {"icon", "jpg", "", "en", nullptr},
        {"click", "wav", "sounds", "en", "sounds/click.wav"},
        {"click", "wav", "sounds/", "en", "sounds/click.wav"},
        {"click", "wav", "", "en", nullptr},
        {"voice", "wav", "sounds", "fr", "sounds/fr.lproj/voice.wav"},
        {"voice", "wav", "sounds", "en", nullptr},
        {"hello", "txt", "", "en", "en.lproj/hello.txt"},
        {"hello", "txt", "", "fr", nullptr},
        {"base-only", "txt", "", "fr", "Base.lproj/base-only.txt"},
        {"", "png", "", "en", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "." + c.type + " in '" + c.directory + "' (" + c.language + ")");
        bundle_->setPreferredLanguage(c.language);
        LogCapture log;
        String found = bundle_->pathForResource(c.name, c.type, c.directory);
        if (c.expected) EXPECT_EQ(found.str(), root_ + "/" + c.expected);
        else EXPECT_TRUE(found.isNil()) << found.str();
        EXPECT_EQ(log.count(), 0u);
    }
    EXPECT_EQ(bundle_->pathForResource("icon", "png").str(), root_ + "/icon.png");
    EXPECT_EQ(bundle_->bundlePath().str(), root_);
}

TEST_F(BundleTest, RefusesNamesThatWouldLeaveTheBundle) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"../secret", "txt", ""},   {"sounds/../../secret", "txt", ""}, {"/etc/passwd", "", ""},
        {"secret", "txt", ".."},    {"secret", "txt", "/tmp"},          {"secret", "../secret.txt", ""},
        {"..", "", ""},
    };
    for (const auto& [name, type, directory] : cases) {
        LogCapture log;
        EXPECT_TRUE(bundle_->pathForResource(name, type, directory).isNil()) << name << " " << type << " " << directory;
        EXPECT_EQ(log.count(), 1u) << name;
    }
    LogCapture log;
    EXPECT_EQ(localized("greeting", "x", "../en.lproj/Localizable"), "x");
    EXPECT_EQ(log.count(), 1u);
}

TEST_F(BundleTest, ParsesStringsWithCommentsEscapesAndEveryEncoding) {
    const std::tuple<const char*, const char*, std::string> encodings[] = {
        {"UTF-8 with a byte-order mark", nullptr, ""},
        {"UTF-16 little-endian", "utf16le", utf16WithBom(kEnglishTable, false)},
        {"UTF-16 big-endian", "utf16be", utf16WithBom(kEnglishTable, true)},
    };
    for (const auto& [what, folder, bytes] : encodings) {
        SCOPED_TRACE(what);
        Ref<Bundle> b = bundle_;
        if (folder) {
            writeFile(dir_ / folder + "/en.lproj/Localizable.strings", bytes);
            b = Bundle::bundleWithPath(dir_ / folder);
            ASSERT_TRUE(b);
        }
        LogCapture log;
        for (const auto& [key, expected] : kEnglishExpected) EXPECT_EQ(b->localizedStringForKey(key, "", String()).str(), expected) << key;
        EXPECT_EQ(log.count(), 0u);
    }
}

TEST_F(BundleTest, FallsBackToBaseThenTheValueThenTheKey) {
    struct Case {
        const char* language;
        const char* key;
        String value;
        String table;
        const char* expected;
    };
    const Case cases[] = {
        {"fr", "greeting", "default", String(), "Bonjour"},
        {"fr", "base.only", "default", String(), "From base"},
        {"fr", "only.en", "default", String(), "default"},
        {"fr", "only.en", String(), String(), "only.en"},
        {"fr", "only.en", "", String(), "only.en"},
        {"de", "greeting", String(), String(), "Hi (base)"},
        {"en", "greeting", String(), "", "Hello"},
        {"en", "File", String(), "Menu", "File menu"},
        {"en", "greeting", "default", "Menu", "default"},
        {"en", "File", String(), "NoSuchTable", "File"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.key);
        bundle_->setPreferredLanguage(c.language);
        EXPECT_EQ(bundle_->preferredLanguage(), c.language);
        EXPECT_EQ(localized(c.key, c.value, c.table).str(), c.expected);
    }
    EXPECT_EQ(bundle_->localizedStringForKey(String(), "value", String()), "value");
    EXPECT_EQ(bundle_->localizedStringForKey(String(), String(), String()), "");
}

TEST_F(BundleTest, AMalformedTableKeepsThePairsBeforeTheErrorAndLogsOnce) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<const char*> kept;
        std::vector<const char*> lost;
    };
    const Case cases[] = {
        {"a missing semicolon", "\"a\" = \"1\";\n\"b\" = \"2\"\n\"c\" = \"3\";", {"a"}, {"b", "c"}},
        {"a missing equals sign", "\"a\" = \"1\"; \"b\" \"2\";", {"a"}, {"b"}},
        {"an unterminated string", "\"a\" = \"1\"; \"b\" = \"2", {"a"}, {"b"}},
        {"an unterminated comment", "\"a\" = \"1\"; /* \"b\" = \"2\";", {"a"}, {"b"}},
        {"a bad escape", "\"a\" = \"1\"; \"b\" = \"\\Uzz12\";", {"a"}, {"b"}},
        {"a stray character", "\"a\" = \"1\"; @", {"a"}, {}},
        {"UTF-16 with a dangling byte", utf16WithBom("\"a\" = \"1\";", false) + "x", {"a"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDirectory dir;
        writeFile(dir / "en.lproj/Localizable.strings", c.bytes);
        Ref<Bundle> b = Bundle::bundleWithPath(dir.path());
        ASSERT_TRUE(b);
        LogCapture log;
        for (int round = 0; round < 2; ++round) {  // parsed once: the second round logs nothing
            for (const char* key : c.kept) EXPECT_EQ(b->localizedStringForKey(key, "", String()).str(), "1");
            for (const char* key : c.lost) EXPECT_EQ(b->localizedStringForKey(key, "", String()).str(), key);
        }
        EXPECT_EQ(log.count(), 1u);
    }
}

TEST_F(BundleTest, TablesAreReadOncePerBundle) {
    EXPECT_EQ(localized("greeting"), "Hello");
    writeFile(root_ + "/en.lproj/Localizable.strings", "\"greeting\" = \"Changed\";");
    EXPECT_EQ(localized("greeting"), "Hello");
    EXPECT_EQ(Bundle::bundleWithPath(root_)->localizedStringForKey("greeting", String(), String()), "Changed");
}

TEST_F(BundleTest, MainBundleComesFromTheSetPathTheEnvironmentOrTheExecutable) {
    {
        LogCapture log;
        EXPECT_FALSE(Bundle::bundleWithPath(root_ + "/icon.png"));
        EXPECT_FALSE(Bundle::bundleWithPath(root_ + "/absent"));
        EXPECT_EQ(log.count(), 0u);
    }
    Bundle::setMainBundlePath(root_);
    EXPECT_EQ(Bundle::mainBundle()->bundlePath().str(), root_);
    EXPECT_EQ(Bundle::mainBundle().get(), Bundle::mainBundle().get());
    EXPECT_EQ(Bundle::mainBundle()->pathForResource("icon", "png").str(), root_ + "/icon.png");
    {
        ScopedEnv env("LUMORA_RESOURCES", (dir_ / "from-env").c_str());
        Bundle::setMainBundlePath("");
        LogCapture log;
        EXPECT_EQ(Bundle::mainBundle()->bundlePath().str(), dir_ / "from-env");
        EXPECT_EQ(log.count(), 1u);  // the folder does not exist
    }
    {
        ScopedEnv env("LUMORA_RESOURCES", nullptr);
        Bundle::setMainBundlePath("");
        LogCapture log;
        std::string exeDir = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
        EXPECT_EQ(Bundle::mainBundle()->bundlePath().str(), exeDir + "/resources");
    }
    Bundle::setMainBundlePath("");
}

TEST_F(BundleTest, AWholeTableComesFromTheLanguageElseFromBase) {
    Ref<Dictionary> menu = bundle_->stringsTable("Menu");
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->count(), 1u);
    EXPECT_EQ(menu->objectForKey(Value("File")).string(), "File menu");
    bundle_->setPreferredLanguage("de");  // no German folder: Base.lproj's table
    Ref<Dictionary> base = bundle_->stringsTable(String());
    ASSERT_TRUE(base);
    EXPECT_EQ(base->objectForKey(Value("base.only")).string(), "From base");
    EXPECT_FALSE(bundle_->stringsTable("Missing"));
    LogCapture log;
    EXPECT_FALSE(bundle_->stringsTable("../secret"));
    EXPECT_EQ(log.count(), 1u);
}
