#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/StringUtilPal.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/UserDefaults.h"
#include "tests/test_support/UnansweredCalls.h"
#include "tests/test_support/LogCapture.h"
#include "tests/test_support/TempDirectory.h"

namespace {

const std::string kShippedResources = LUMORA_SOURCE_DIR "/base/PAL/resources";

// Each test starts as a fresh installation: empty user defaults in a folder of its own,
// the shipped resources, and a registry that has not been created yet.
class ConfigManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.valid());
        Files::setUserDataDirectory(dir_.path());
        UserDefaults::resetStandardUserDefaults();
        Bundle::setMainBundlePath(kShippedResources);
        ConfigManager::resetInstance();
    }
    void TearDown() override {
        ConfigManager::resetInstance();
        UserDefaults::resetStandardUserDefaults();
        Files::setUserDataDirectory("");
        Bundle::setMainBundlePath("");
    }
    // The launch's two configuration steps on a phone, as the production build runs them.
    static ConfigManager& startUp(bool highEndDevice = true) {
        ConfigManager& config = ConfigManager::instance();
        config.setUpDefaultConfig(highEndDevice);
        config.setUpAppConfig(false);
        return config;
    }
    TempDirectory dir_;
};

std::array<bool, 4> environments(const ConfigManager& c) { return {c.C_ENV_PROD(), c.C_ENV_QA(), c.C_ENV_LOCAL(), c.C_ENV_PROD_TEST()}; }

struct ProductionValue {
    const char* key;
    const char* type;  // B BOOL, i int, I unsigned int, f float, d double, S string, C colour
    Value expected;
};

// Every key with its type and its value after start-up in the production build.
const std::vector<ProductionValue>& productionValues() {
    static const std::vector<ProductionValue> table = {
        {"C_ENV_PROD", "B", true},
        {"C_ENV_QA", "B", false},
        {"C_ENV_LOCAL", "B", false},
        {"C_ENV_PROD_TEST", "B", false},
        {"C_ENV_CASUAL", "B", false},
        {"C_ENV_VANNIC", "B", true},
        {"C_BASE_HOST", "S", "lumora.tavrel.com"},
        {"C_ENV_QA_HOST_OPTION", "S", Value()},
        {"C_ERLANG_NODE", "S", Value()},
        {"C_CLIENT_VERSION", "S", "1.5"},
        {"C_CLIENT_BUILD_REVISION", "S", "999999"},
        {"C_CLIENT_CONTENT_CDN_VERSION", "S", "1020"},
        {"C_APP_INDEX", "i", 0},
        {"C_POINTS", "i", 48},
        {"C_PREMIUM", "B", true},
        {"C_IS_HIGH_END_DEVICE", "B", true},
        {"C_ARTIST_BUILD", "B", false},
        {"C_LEVEL_EDITOR", "B", false},
        {"C_LEVEL_EDITOR_DEBUG", "B", false},
        {"C_TEST_SUITE", "B", false},
        {"C_AUTOMATION_TESTING_ENABLED", "B", false},
        {"C_APPLICATION_NAME", "S", Value()},
        {"C_Q7_SHORT_NAME", "S", Value()},
        {"C_BUNDLE_IDENTIFIER", "S", Value()},
        {"LOG_TAG", "S", Value()},
        {"OS_NAME", "S", Value()},
        {"OS_VERSION", "S", Value()},
        {"C_LUMORA_BRINDLE", "B", false},
        {"C_TITLE_ARVEN", "B", false},
        {"C_TITLE_BELMOR", "B", false},
        {"C_TITLE_CAUDER", "B", false},
        {"C_TITLE_DENNOW", "B", false},
        {"C_TITLE_ELSKER", "B", false},
        {"C_TITLE_ELSKER_2", "B", false},
        {"C_TITLE_FIRRAN", "B", false},
        {"C_TITLE_HOLLEN", "B", false},
        {"C_TITLE_ISMER", "B", false},
        {"C_TITLE_JORRET", "B", false},
        {"C_TITLE_KESSAN", "B", false},
        {"C_TITLE_LORRICK", "B", false},
        {"C_TITLE_MIRREN", "B", false},
        {"C_USE_NEW_API_HASH", "B", false},
        {"C_PLIST_API", "B", false},
        {"C_API_TRACKING", "B", false},
        {"C_API_USE_MAIN_THREAD", "B", false},
        {"C_FAKE_DELAY", "f", 0.0f},
        {"C_API_LOGGING", "B", false},
        {"C_YAJL_PARSER_LOGGING", "B", false},
        {"C_ERLANG_API_LOGGING", "B", false},
        {"C_API_DETAIL_LOGGING", "B", false},
        {"C_SERVER_LOGIN", "B", false},
        {"C_MULTI_DEVICE_LOGIN", "B", true},
        {"C_USE_FACEBOOK_GRAPH_API", "B", true},
        {"C_OFFLINE_CACHE", "B", true},
        {"C_SHOW_CONNECTION_ERROR_WHEN_OFFLINE", "B", true},
        {"C_CASUAL_OFFLINE_MODE", "B", false},
        {"C_SECURE_Q7CACHE", "B", false},
        {"C_SECURE_Q7CACHE_SALT", "S", Value()},
        {"C_CACHE_VERSIONED_DATA_IN_BG_THREAD", "B", false},
        {"C_PLIST_CACHE", "B", false},
        {"C_EXTRA_CA_FILE", "S", Value()},
        {"C_PACKAGES_ENABLED", "B", false},
        {"C_PACKAGE_BUNDLES", "B", false},
        {"C_DISABLE_MANIFEST", "B", false},
        {"C_RESUME_DOWNLOAD_ALLOWED", "B", false},
        {"C_RETRY_DOWNLOAD_ALLOWED", "B", false},
        {"C_NO_DOWNLOAD_DURING_TUTORIAL", "B", false},
        {"C_DISABLE_AUTO_START_PENDING_DOWNLOADS_AT_STARTUP", "B", false},
        {"C_APPEND_TEXTURE_DOWNLOAD_URL", "B", true},
        {"C_DOWNLOAD_MANAGER_LOGGING", "B", false},
        {"C_ZIPPED_PACKAGES", "B", false},
        {"C_USE_LOW_RES_BUNDLE", "B", false},
        {"C_CAMERA_VIEW", "i", 2},
        {"C_OPENGL_GC", "B", true},
        {"C_OPENGL_MSAA", "B", false},
        {"C_SUPPORT_COMPRESSED_TEXTURE", "B", false},
        {"C_ENABLE_TEXTURE_SCALING", "B", false},
        {"C_TEXTURE_WIDTH_SCALE", "f", 0.0f},
        {"C_TEXTURE_HEIGHT_SCALE", "f", 0.0f},
        {"C_OPENGL_FONT_TEXTURE", "S", Value()},
        {"C_FONT_STRING_MAXIMUM_LENGTH", "i", 0},
        {"C_USE_OPTIMIZED_PRIMITIVE_QUEUE", "B", false},
        {"C_ENABLE_DRAW_DEBUG_OUTLINE", "B", false},
        {"C_CASUAL_IPAD_ROTATION", "B", false},
        {"C_EAGLVIEW_RUNLOOPMODE", "S", "kCFRunLoopDefaultMode"},
        {"C_EAGLVIEWPAL_RUNLOOPMODE", "S", "kCFRunLoopDefaultMode"},
        {"C_DEFLATE_TEXTURE_CACHE", "B", false},
        {"C_USE_BINARY_ANIMATION_DATA", "B", false},
        {"C_OPTIMIZE_FOR_MEMORY", "B", false},
        {"C_DISABLE_PARTICLE", "B", false},
        {"C_USE_LORRICK_BACKGROUND", "B", false},
        {"C_USE_BELMOR_BACKGROUND", "B", false},
        {"C_USE_BLOCK_EXPANSION", "B", true},
        {"C_USE_FLEX_BLOCK_EXPANSION", "B", true},
        {"C_USE_TIMING_EXPANSION", "B", false},
        {"C_USE_LAND_EXPANSION", "B", false},
        {"C_BLOCK_EXPANSION_USE_BOUNDING_BOX", "B", true},
        {"C_ITEM_QUICK_MOVE", "B", true},
        {"C_NEW_ITEM_MOVE_MODE", "B", true},
        {"C_ITEM_VALID_PLACEMENT", "B", true},
        {"C_USE_AUTO_PLACE", "B", false},
        {"C_ALLOW_OFF_BOARD_CELLS", "B", true},
        {"C_SMALL_ITEM_LIMIT", "B", true},
        {"C_HIT_SIZE_INCREASE", "B", true},
        {"C_USE_BOARD_RATING", "B", true},
        {"C_ENABLE_CELL_IDS", "B", false},
        {"C_USE_DELAYED_EXP", "B", false},
        {"C_USE_PRECISE_WATERING", "B", false},
        {"C_CURSOR_GRID_SIZE", "i", 120},
        {"C_USE_RADIAL_PROGRESS_BAR", "B", false},
        {"C_PROGRESS_BAR_Y_OFFSET", "f", 1.25f},
        {"C_USE_CONFIRM_CLICKABLE", "B", false},
        {"C_AUTO_PAN_SPEED", "f", 1.0f},
        {"C_ON_BOARD_BLOCK_EXPANSION", "S", "OnBoardBlockExpansion"},
        {"C_CURSOR_DRIVE_STAR", "S", "CursorDriveStar"},
        {"C_SEPERATE_STORAGE_MODE", "B", false},
        {"C_COLLECT_ALL_MICROTAPPABLES", "B", false},
        {"C_REWARD_ANIMATION_DURATION", "f", 1.4f},
        {"C_REWARD_COLLECTION_DURATION", "f", 0.3f},
        {"C_REWARD_RECT_MIN_SIZE", "f", 1.0f},
        {"C_REWARD_SQUEEZING_RATIO", "f", 0.0f},
        {"C_USE_TEXT_INTERACIVE_REWARDS", "B", false},
        {"C_USE_DISTINCT_ITEM_INTERACTIVE_REWARDS", "B", false},
        {"C_USE_OPENGL_INTERACTIVE_REWARD_COUNT", "B", false},
        {"C_AUTO_COLLECT_INTERACTIVE_REWARDS", "B", false},
        {"C_USE_INTERACTIVE_ITEM_NAMES", "B", false},
        {"C_REWARD_MAX_COUNT", "B", true},
        {"C_INTERACTIVE_REWARD_SOUND_ON_UP", "B", false},
        {"C_SCALING_FACTOR", "f", 1.0f},
        {"C_DIALOG_GRAY_COLOR", "C", UIColor::colorWithWhite(0.0f, 0.7f)},
        {"C_USE_BLURRED_DIALOG_BACKGROUND", "B", true},
        {"C_MARKET_TAB_SWITCH", "B", true},
        {"C_4_COLUMN_MARKET_CATEGORIES", "B", false},
        {"C_USE_CUSTOM_FONTS", "B", false},
        {"C_CUSTOM_FONT_HELPER", "S", "CustomFontHelper"},
        {"C_USE_NEW_Q7LABEL", "B", true},
        {"C_ADJUST_BUTTON_OFFSET_WHILE_HIGHLIGHTED", "B", false},
        {"C_ENABLE_LOCALIZATION_ASSERTS", "B", false},
        {"C_LOCALIZATION", "B", true},
        {"C_SHOW_QUEST_REWARD_ITEMS", "B", true},
        {"C_SHOW_QUEST_TWO_CURRENCY", "B", false},
        {"C_SHOW_SOCIAL_INVITE_HEADER_FACEBOOK_DISABLED", "B", false},
        {"C_DISABLE_SELECT_GIFT_BACK", "B", false},
        {"C_SURVEY_DIALOG_VIEW", "S", "SurveyDialogView"},
        {"C_USE_STATIC_PROMOTION_AD", "B", true},
        {"C_IMAGE_UTIL_LRU_CAPACITY", "I", 32000000},
        {"C_UI_DRAGGING_MIN_DISTANCE", "f", 5.0f},
        {"C_FADEOUT_HUD_SCROLLING", "B", false},
        {"C_PORTRAIT_MODE", "B", false},
        {"C_LANDSCAPE_MODE", "B", false},
        {"C_CASUAL_DONT_AUTOROTATE", "B", false},
        {"C_INTRO_CINEMATICS", "B", true},
        {"C_SHOW_LOADING_ON_TITLE", "B", false},
        {"C_XIB_TITLE_SCREEN", "B", false},
        {"C_ENABLE_MVC_ANIMATIONS", "B", true},
        {"C_GL_AUTOROTATION_ANIMATION", "B", true},
        {"C_CUSTOM_FONT_HANDLER", "S", "CustomFontHandler"},
        {"C_PREAUTH_NOTIFICATION_DATA_DELEGATE", "S", "NotificationPreauthorizationDataDelegate"},
        {"C_OPENGL_TITLE_SCREEN", "B", false},
        {"C_DONT_CLEAR_TITLE_SCREEN_ON_LOGIN", "B", false},
        {"C_TUTORIAL_SCREENSHOTS", "B", false},
        {"C_ENABLE_UI_IMAGE_SCALING", "B", false},
        {"C_UI_IMAGE_SCALE", "B", false},
        {"C_USE_QA_IAP", "B", false},
        {"C_CASH_REDEMPTION_SCHEDULE", "B", true},
        {"C_FOOD_REDEMPTION_SCHEDULE", "B", true},
        {"C_USE_LOOT_MANAGER", "B", true},
        {"C_SURVEYS_ENABLED", "B", true},
        {"C_ENERGY_REDEMPTION_SCHEDULE", "B", false},
        {"C_IAP_ENABLED", "B", false},
        {"C_IAP_DEBUGGING", "B", false},
        {"C_AMAZON_IAP_TESTING_ENABLED", "B", false},
        {"C_SUPPORT_EXPIRING_QUESTS", "B", false},
        {"C_THIRD_PARTY_SOCIAL_FEATURES_FACEBOOK", "B", false},
        {"C_ENABLE_SCREENSHOT_STATE", "B", false},
        {"C_DEFAULT_MUSIC_OFF", "B", false},
        {"C_CASUAL_NO_DEFAULT_BACKGROUND_MUSIC", "B", false},
        {"C_DONT_STOP_IPOD_PLAYER_MUSIC", "B", false},
        {"C_MUSIC_PLAYER_VARIABLE_RATE", "B", false},
        {"C_SOUND_FX_MINIMUM_GAP", "f", 0.0f},
        {"C_CASUAL_SKIP_SYNC_MUSIC_AFTER_SPLASH", "B", false},
        {"C_CASUAL_DONT_GO_TO_LOBBY_ON_SYNC_ERROR", "B", false},
        {"C_CASUAL_DISABLE_SEND_USER_INFO", "B", false},
        {"C_AUTO_PLAY", "B", false},
        {"C_AUTO_PLAY_CHEAT", "B", false},
        {"C_AUTO_PLAY_MOVES_LEFT_TO_STOP", "d", 0.0},
        {"C_AUTO_PLAY_MOVE_DELAY", "d", 0.0},
        {"C_AUTO_PLAY_SAMPLES", "i", 0},
        {"C_SHOW_FPS", "B", false},
        {"C_SHOW_EXTRA_SETTINGS", "B", false},
        {"C_ENABLE_GRAPHICS_DEBUG", "B", false},
        {"C_QUEST_LOGGING", "B", false},
        {"C_JAVASCRIPT_LOGGING", "B", false},
        {"C_DEBUG_LOGGING", "B", false},
        {"C_IMAGE_CACHE_LOGGING", "B", false},
        {"C_INPUT_LOGGING", "B", false},
        {"C_MODE_LOGGING", "B", false},
        {"C_OPENGL_GC_LOGGING", "B", false},
        {"C_MOTION_GC_LOGGING", "B", false},
        {"C_STARTUP_LOGGING", "B", false},
        {"C_TEXTURE_LOGGING", "B", false},
        {"C_TUTORIAL_LOGGING", "B", false},
        {"C_PLAYBACK_LOGGING", "B", false},
        {"C_TILE_LOGGING", "B", false},
        {"C_CONNECTION_LOGGING", "B", false},
        {"C_INFO_LOGGING", "B", false},
        {"C_MUSIC_LOGGING", "B", false},
        {"C_IAP_LOGGING", "B", false},
        {"C_CHANGE_EVENT_LOGGING", "B", false},
        {"C_LATERAL_SLIDING_LOGGING", "B", false},
        {"C_REFILL_LOGGING", "B", false},
        {"C_GAME_OVER_LOGGING", "B", false},
        {"C_SCROLLING_LOGGING", "B", false},
        {"C_TUTORIAL_OFFSET_LOGGING", "B", false},
        {"C_PUZZLE_LOGGING", "B", false},
        {"C2DM_LOGGING", "B", false},
    };
    return table;
}

std::string encodingOf(const char* type) {
    switch (type[0]) {
    case 'S': return "@\"NSString\"";
    case 'C': return "@\"UIColor\"";
    default: return type;
    }
}

}  // namespace

TEST_F(ConfigManagerTest, EveryKeyHasItsTypeAndProductionValueAfterStartUp) {
    ConfigManager& config = startUp();
    std::set<std::string> listed;
    for (const ProductionValue& row : productionValues()) {
        listed.insert(row.key);
        const FieldInfo* field = config.classInfo().fieldNamed(row.key);
        ASSERT_NE(field, nullptr) << row.key;
        EXPECT_EQ(field->typeEncoding, encodingOf(row.type)) << row.key;
        EXPECT_EQ(field->setterSelector, std::string("set") + row.key + ":");
        Value actual = valueForKey(config, row.key);
        EXPECT_TRUE(actual.isEqual(row.expected)) << row.key << " is " << actual.description().str() << ", expected "
                                                  << row.expected.description().str();
    }
    EXPECT_EQ(listed.size(), 216u);
    for (const FieldInfo& f : ConfigKeys::staticClassInfo().ownFields()) EXPECT_TRUE(listed.count(f.name)) << f.name << " has no row";
    EXPECT_EQ(ConfigKeys::staticClassInfo().ownFields().size(), listed.size());
}

// A later step overrides an earlier one; between steps each key holds the last step's value.
TEST_F(ConfigManagerTest, EachStartUpStepSetsItsValuesInOrder) {
    struct Probe {
        const char* key;
        Value constructed, frameworkDefaults, gameValues;
    };
    const Probe probes[] = {
        {"C_IMAGE_UTIL_LRU_CAPACITY", 4000000, 4000000, 32000000},
        {"C_ENABLE_MVC_ANIMATIONS", true, true, true},
        {"C_EAGLVIEW_RUNLOOPMODE", "kCFRunLoopDefaultMode", "kCFRunLoopDefaultMode", "kCFRunLoopDefaultMode"},
        {"C_ENV_VANNIC", false, true, true},
        {"C_CLIENT_CONTENT_CDN_VERSION", Value(), "1020", "1020"},
        {"C_CLIENT_VERSION", Value(), Value(), "1.5"},
        {"C_CAMERA_VIEW", 0, 2, 2},
        {"C_POINTS", 0, 0, 48},
        {"C_MULTI_DEVICE_LOGIN", false, false, true},
        {"C_USE_NEW_Q7LABEL", false, false, true},
        {"C_OFFLINE_CACHE", false, true, true},
        {"C_SCALING_FACTOR", 0.0f, 1.0f, 1.0f},
        {"C_DIALOG_GRAY_COLOR", Value(), UIColor::colorWithWhite(0.0f, 0.7f), UIColor::colorWithWhite(0.0f, 0.7f)},
        {"C_INTRO_CINEMATICS", false, true, true},
        {"C_IS_HIGH_END_DEVICE", false, true, true},
        {"C_APPEND_TEXTURE_DOWNLOAD_URL", false, true, true},
        {"C_ENV_PROD", false, false, true},
        {"C_BASE_HOST", Value(), Value(), "lumora.tavrel.com"},
        {"C_SHOW_FPS", false, false, false},
        {"C_USE_QA_IAP", false, false, false},
    };
    ConfigManager& config = ConfigManager::instance();
    auto check = [&](const char* step, Value Probe::*expected) {
        for (const Probe& p : probes)
            EXPECT_TRUE(valueForKey(config, p.key).isEqual(p.*expected))
                << step << ": " << p.key << " is " << valueForKey(config, p.key).description().str();
    };
    check("construction", &Probe::constructed);
    EXPECT_EQ(config.configByKey()->count(), 0u);
    EXPECT_EQ(config.configByClassKey()->count(), 0u);
    config.setUpDefaultConfig(true);
    check("framework defaults", &Probe::frameworkDefaults);
    config.setUpAppConfig(false);
    check("game values", &Probe::gameValues);
}

TEST_F(ConfigManagerTest, AtMostOneEnvironmentIsOnWhicheverWayItIsSet) {
    using Setter = void (ConfigManager::*)(bool);
    struct Key {
        const char* name;
        Setter setter;
    };
    const Key PROD{"C_ENV_PROD", &ConfigManager::setC_ENV_PROD}, QA{"C_ENV_QA", &ConfigManager::setC_ENV_QA},
        LOCAL{"C_ENV_LOCAL", &ConfigManager::setC_ENV_LOCAL}, PROD_TEST{"C_ENV_PROD_TEST", &ConfigManager::setC_ENV_PROD_TEST};
    struct Step {
        Key key;
        bool value;
    };
    struct Case {
        std::vector<Step> steps;
        std::array<bool, 4> expected;  // PROD, QA, LOCAL, PROD_TEST
    };
    const Case cases[] = {
        {{{PROD, true}, {QA, true}}, {false, true, false, false}},
        {{{PROD, true}, {QA, true}, {QA, false}}, {false, false, false, false}},
        {{{PROD, true}, {QA, false}}, {true, false, false, false}},  // NO clears only its own key
        {{{LOCAL, true}, {PROD_TEST, true}}, {false, false, false, true}},
        {{{PROD_TEST, true}, {PROD, true}}, {true, false, false, false}},
        {{{QA, true}, {QA, true}}, {false, true, false, false}},
        {{{LOCAL, true}, {LOCAL, false}, {PROD, true}}, {true, false, false, false}},
    };
    for (bool byName : {false, true}) {
        for (const Case& c : cases) {
            ConfigManager::resetInstance();
            ConfigManager& config = ConfigManager::instance();
            config.setC_ENV_CASUAL(true);
            config.setC_ENV_VANNIC(true);
            std::string trace;
            for (const Step& s : c.steps) {
                // Setting by name reaches the same rule as the typed setter.
                if (byName) setValueForKey(config, Value(s.value), s.key.name);
                else (config.*s.key.setter)(s.value);
                trace += std::string(s.key.name) + (s.value ? "=YES " : "=NO ");
            }
            EXPECT_EQ(environments(config), c.expected) << trace << (byName ? "by name" : "typed");
            EXPECT_TRUE(config.C_ENV_CASUAL() && config.C_ENV_VANNIC()) << "the two plain environment keys are independent";
        }
    }
}

TEST_F(ConfigManagerTest, EnvironmentsChooseHostAndDebugAids) {
    // The hosts come from the host builders; work them out before the registry exists,
    // since the QA builder records a non-empty option on the registry.
    const String qaWithOption = StringUtilPal::createQABaseHostStringWithAppName("lumora", "blue");
    const String qaPlain = StringUtilPal::createQABaseHostStringWithAppName("lumora", "");
    const String developer = StringUtilPal::createLocalBaseHostStringWithAppName("lumora");
    struct Case {
        const char* name;
        const char* option;
        std::array<bool, 4> environments;  // PROD, QA, LOCAL, PROD_TEST
        bool debugAids;
        String host;
        String recordedOption;
    };
    const Case cases[] = {
        {"C_ENV_PROD", "blue", {true, false, false, false}, false, "lumora.tavrel.com", String()},
        {"C_ENV_PROD_TEST", "blue", {true, false, false, false}, true, "lumora.tavrel.com", String()},
        {"C_ENV_QA", "blue", {false, true, false, false}, true, qaWithOption, "blue"},
        {"C_ENV_QA", "", {false, true, false, false}, true, qaPlain, String()},
        {"C_ENV_LOCAL", "blue", {false, false, false, false}, true, developer, String()},
        {"anything else", "", {false, false, false, false}, true, developer, String()},
    };
    for (const Case& c : cases) {
        ConfigManager::resetInstance();
        ConfigManager& config = ConfigManager::instance();
        config.setUpDefaultConfig(true);
        config.setC_FAKE_DELAY(2.5f);
        config.setupEnvironment(c.name, c.option);
        EXPECT_EQ(environments(config), c.environments) << c.name;
        EXPECT_EQ(config.C_SHOW_FPS(), c.debugAids) << c.name;
        EXPECT_EQ(config.C_SHOW_EXTRA_SETTINGS(), c.debugAids) << c.name;
        EXPECT_FLOAT_EQ(config.C_FAKE_DELAY(), c.debugAids ? 0.0f : 2.5f) << c.name << ": production sets nothing else";
        EXPECT_EQ(config.C_BASE_HOST(), c.host) << c.name;
        EXPECT_EQ(config.C_ENV_QA_HOST_OPTION(), c.recordedOption) << c.name;
        EXPECT_TRUE(config.C_ENV_VANNIC()) << c.name;
    }
}

TEST_F(ConfigManagerTest, TabletsGetTheLargerInterfaceScale) {
    ConfigManager& config = ConfigManager::instance();
    config.setUpDefaultConfig(true);
    config.setUpAppConfig(true);
    EXPECT_FLOAT_EQ(config.C_SCALING_FACTOR(), 1.8f);
    ConfigManager::resetInstance();
    EXPECT_FLOAT_EQ(startUp().C_SCALING_FACTOR(), 1.0f);
}

TEST_F(ConfigManagerTest, IntroPlaysOnlyOnTheFirstLaunchOfAnInstallation) {
    EXPECT_TRUE(startUp().C_INTRO_CINEMATICS());
    EXPECT_TRUE(ConfigSettings::loadDefaultsForKey("tutorialIntroSequenceShown").isEqual(Value("shown")));
    // The next launch: a new process reads the stored defaults back from disk.
    ConfigManager::resetInstance();
    UserDefaults::resetStandardUserDefaults();
    ConfigManager& second = startUp(false);
    EXPECT_FALSE(second.C_INTRO_CINEMATICS());
    EXPECT_FALSE(second.C_IS_HIGH_END_DEVICE());
}

TEST_F(ConfigManagerTest, MissingEnvironmentSettingsLeaveNoHostAndSayWhy) {
    Bundle::setMainBundlePath(dir_.path());  // a resource folder without the settings
    LogCapture log;
    ConfigManager& config = startUp();
    EXPECT_TRUE(config.C_ENV_PROD());
    EXPECT_TRUE(config.C_BASE_HOST().isNil());
    bool reported = false;
    for (const std::string& line : log.lines()) reported |= line.find("\"brandName\"") != std::string::npos;
    EXPECT_TRUE(reported);
}

TEST_F(ConfigManagerTest, GenericValuesAnswerZeroForMissingKeysAndYesOnlyAboveZero) {
    ConfigManager& config = ConfigManager::instance();
    struct Case {
        Value stored;  // nil: nothing stored
        int intValue;
        float floatValue;
        bool boolValue;
    };
    const Case cases[] = {
        {Value(), 0, 0.0f, false}, {Value(-1), -1, -1.0f, false}, {Value(0), 0, 0.0f, false},   {Value(1), 1, 1.0f, true},
        {Value(2.75f), 2, 2.75f, true}, {Value(0.5), 0, 0.5f, false}, {Value("3"), 3, 3.0f, true},
    };
    for (const Case& c : cases) {
        config.setValue(c.stored, "key");
        EXPECT_EQ(config.intValueForConfigKey("key"), c.intValue) << c.stored.description().str();
        EXPECT_FLOAT_EQ(config.floatValueForConfigKey("key"), c.floatValue) << c.stored.description().str();
        EXPECT_EQ(config.boolValueForConfigKey("key"), c.boolValue) << c.stored.description().str();
    }
    config.setIntValue(7, "n");
    config.setValue(Value(), "n");  // nil removes
    EXPECT_TRUE(config.valueForConfigKey("n").isNil());
    EXPECT_FALSE(config.configByKey()->containsKey("n"));
    config.setBoolValue(true, "b");
    config.setFloatValue(0.25f, "f");
    EXPECT_TRUE(config.boolValueForConfigKey("b"));
    EXPECT_FLOAT_EQ(config.floatValueForConfigKey("f"), 0.25f);
    config.turnOn("switch");
    EXPECT_TRUE(config.boolValueForConfigKey("switch"));
    config.turnOff("switch");
    EXPECT_FALSE(config.boolValueForConfigKey("switch"));
    EXPECT_TRUE(config.valueForConfigKey("switch").isEqual(Value(0)));
}

TEST_F(ConfigManagerTest, ClassInstancesNeedEveryListedKeyPresent) {
    ConfigManager& config = ConfigManager::instance();
    EXPECT_FALSE(config.isClassInstanceAllowed("NeverListed"));
    config.configByClassKey()->setObject(Array::mutableArray(), "EmptyList");
    EXPECT_TRUE(config.isClassInstanceAllowed("EmptyList"));

    config.addConfig("FEATURE_A", "Shop");
    config.addConfig("FEATURE_B", "Shop");
    config.addConfig("FEATURE_A", "Shop");  // duplicates are kept
    EXPECT_EQ(config.configByClassKey()->arrayForKey("Shop")->count(), 3u);
    EXPECT_FALSE(config.isClassInstanceAllowed("Shop"));
    config.turnOff("FEATURE_A");  // presence counts, even as 0
    EXPECT_FALSE(config.isClassInstanceAllowed("Shop"));
    config.setIntValue(-4, "FEATURE_B");
    EXPECT_TRUE(config.isClassInstanceAllowed("Shop"));
    config.setValue(Value(), "FEATURE_B");
    EXPECT_FALSE(config.isClassInstanceAllowed("Shop"));
}

TEST_F(ConfigManagerTest, SettingsDefaultToYesAndEveryWriteReachesDisk) {
    EXPECT_TRUE(ConfigSettings::getSettingNamed("neverStored"));
    ConfigSettings::setSettingNamed("sound", false);
    ConfigSettings::saveDefaultsForKey("name", Value("lumo"));
    EXPECT_TRUE(ConfigSettings::loadDefaultsForKeyWithDefault("missing", Value(5)).isEqual(Value(5)));
    // Written at once: a new process sees them.
    UserDefaults::resetStandardUserDefaults();
    EXPECT_FALSE(ConfigSettings::getSettingNamed("sound"));
    EXPECT_TRUE(ConfigSettings::loadDefaultsForKeyWithDefault("name", Value("other")).isEqual(Value("lumo")));
    ConfigSettings::removeDefaultsForKey("name");
    UserDefaults::resetStandardUserDefaults();
    EXPECT_TRUE(ConfigSettings::loadDefaultsForKey("name").isNil());
    EXPECT_TRUE(ConfigSettings::loadDefaultsForKeyWithDefault("name", Value("other")).isEqual(Value("other")));
}

TEST_F(ConfigManagerTest, OneSharedRegistryReachableByName) {
    ConfigManager& config = ConfigManager::instance();
    EXPECT_EQ(&config, &ConfigManager::instance());
    const ClassInfo* info = ClassRegistry::classNamed("ConfigManager");
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isSubclassOf(ConfigKeys::staticClassInfo()));
    EXPECT_STREQ(config.className(), "ConfigManager");

    EXPECT_TRUE(setValueForKey(config, Value(12), "C_POINTS"));
    EXPECT_EQ(config.C_POINTS(), 12);
    EXPECT_TRUE(setValueForKey(config, Value("a.host:1"), "C_BASE_HOST"));
    EXPECT_EQ(config.C_BASE_HOST(), "a.host:1");
    EXPECT_FALSE(setValueForKey(config, Value(1), "C_NO_SUCH_KEY"));
    {
        ExpectUnansweredCalls unanswered;
        EXPECT_TRUE(performSelector(&config, "C_POINTS").isNil()) << "keys are fields, not operations called by name";
        EXPECT_TRUE(unanswered.reported("C_POINTS"));
    }

    // Tests may start over; the fresh registry has only the construction values.
    ConfigManager::resetInstance();
    ConfigManager& fresh = ConfigManager::instance();
    EXPECT_EQ(fresh.C_POINTS(), 0);
    EXPECT_EQ(fresh.C_IMAGE_UTIL_LRU_CAPACITY(), 4000000u);
    EXPECT_EQ(fresh.C_CUSTOM_FONT_HELPER(), "CustomFontHelper");
}
