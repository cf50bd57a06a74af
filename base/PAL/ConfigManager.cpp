#include "base/PAL/ConfigManager.h"

#include "base/PAL/StringUtilPal.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/UserDefaults.h"

DEFINE_CLASS(ConfigKeys)
DEFINE_CLASS(ConfigManager)

namespace {
// The value of the platform's default run-loop mode name.
constexpr const char* kConfigDefaultRunLoopMode = "kCFRunLoopDefaultMode";
constexpr const char* kIntroShownDefaultsKey = "tutorialIntroSequenceShown";
// The game's short name, which the server hosts are built from.
constexpr const char* kConfigAppShortName = "lumora";

String productionHost() {
    String brand = ConfigManager::environmentSetting("brandName");
    return brand.isNil() ? String() : StringUtilPal::createProdBaseHostStringWithAppName(kConfigAppShortName, brand);
}
}  // namespace

String ConfigManager::environmentSetting(const char* key) {
    Ref<Bundle> bundle = Bundle::mainBundle();
    String value = bundle ? bundle->localizedStringForKey(key, String(), "Environment") : String();
    if (value.isEmpty() || value == key) {
        LOG_DIAG("ConfigManager: the environment setting \"%s\" is missing", key);
        return String();
    }
    return value;
}

ConfigManager::ConfigManager() {
    configByKey_ = Dictionary::mutableDictionary();
    configByClassKey_ = Dictionary::mutableDictionary();
    classNameByKey_ = Dictionary::mutableDictionary();
    singletonClassNameByKey_ = Dictionary::mutableDictionary();

    C_ON_BOARD_BLOCK_EXPANSION_ = "OnBoardBlockExpansion";
    C_CUSTOM_FONT_HELPER_ = "CustomFontHelper";
    C_CURSOR_DRIVE_STAR_ = "CursorDriveStar";
    C_CUSTOM_FONT_HANDLER_ = "CustomFontHandler";
    C_SURVEY_DIALOG_VIEW_ = "SurveyDialogView";
    C_PREAUTH_NOTIFICATION_DATA_DELEGATE_ = "NotificationPreauthorizationDataDelegate";
    C_ENABLE_MVC_ANIMATIONS_ = true;
    C_GL_AUTOROTATION_ANIMATION_ = true;
    C_EAGLVIEW_RUNLOOPMODE_ = kConfigDefaultRunLoopMode;
    C_EAGLVIEWPAL_RUNLOOPMODE_ = kConfigDefaultRunLoopMode;
    C_IMAGE_UTIL_LRU_CAPACITY_ = 4000000;
}

// ---- environments ----

void ConfigManager::clearEnvironments() {
    C_ENV_PROD_ = false;
    C_ENV_QA_ = false;
    C_ENV_LOCAL_ = false;
    C_ENV_PROD_TEST_ = false;
}

void ConfigManager::setC_ENV_PROD(bool value) {
    if (value) clearEnvironments();
    C_ENV_PROD_ = value;
}

void ConfigManager::setC_ENV_QA(bool value) {
    if (value) clearEnvironments();
    C_ENV_QA_ = value;
}

void ConfigManager::setC_ENV_LOCAL(bool value) {
    if (value) clearEnvironments();
    C_ENV_LOCAL_ = value;
}

void ConfigManager::setC_ENV_PROD_TEST(bool value) {
    if (value) clearEnvironments();
    C_ENV_PROD_TEST_ = value;
}

// ---- start-up steps ----

void ConfigManager::setUpDefaultConfig(bool highEndDevice) {
    setC_ENV_VANNIC(true);
    setC_CLIENT_CONTENT_CDN_VERSION("1020");
    setC_CLIENT_BUILD_REVISION("999999");
    setC_LOCALIZATION(true);

    setC_USE_NEW_Q7LABEL(false);
    setC_TUTORIAL_SCREENSHOTS(false);
    setC_MARKET_TAB_SWITCH(false);
    setC_NEW_ITEM_MOVE_MODE(false);
    setC_ITEM_QUICK_MOVE(false);
    setC_ITEM_VALID_PLACEMENT(false);
    setC_USE_BLOCK_EXPANSION(false);
    setC_FADEOUT_HUD_SCROLLING(false);
    setC_USE_DELAYED_EXP(false);
    setC_USE_PRECISE_WATERING(false);
    setC_USE_TEXT_INTERACIVE_REWARDS(false);
    setC_USE_DISTINCT_ITEM_INTERACTIVE_REWARDS(false);
    setC_MULTI_DEVICE_LOGIN(false);
    setC_USE_TIMING_EXPANSION(false);
    setC_CAMERA_VIEW(2);
    setC_USE_BOARD_RATING(false);
    setC_USE_FACEBOOK_GRAPH_API(false);
    setC_USE_LAND_EXPANSION(false);
    setC_USE_FLEX_BLOCK_EXPANSION(false);
    setC_PLIST_API(false);
    setC_PLIST_CACHE(false);
    setC_SHOW_LOADING_ON_TITLE(false);
    setC_ENABLE_CELL_IDS(false);

    setC_API_LOGGING(false);
    setC_IMAGE_CACHE_LOGGING(false);
    setC_INPUT_LOGGING(false);
    setC_MODE_LOGGING(false);
    setC_OPENGL_GC_LOGGING(false);
    setC_MOTION_GC_LOGGING(false);
    setC_STARTUP_LOGGING(false);
    setC_TEXTURE_LOGGING(false);
    setC_TUTORIAL_LOGGING(false);
    setC_QUEST_LOGGING(false);
    setC_PLAYBACK_LOGGING(false);
    setC_YAJL_PARSER_LOGGING(false);
    setC_DEBUG_LOGGING(false);
    setC_API_TRACKING(false);
    setC_DOWNLOAD_MANAGER_LOGGING(false);
    setC_API_USE_MAIN_THREAD(false);
    setC_ARTIST_BUILD(false);
    setC_USE_CUSTOM_FONTS(false);

    setC_OFFLINE_CACHE(true);
    setC_SHOW_CONNECTION_ERROR_WHEN_OFFLINE(true);
    setC_OPENGL_GC(true);
    setC_PREMIUM(true);
    setC_USE_RADIAL_PROGRESS_BAR(false);
    setC_ENABLE_GRAPHICS_DEBUG(false);

    setC_PROGRESS_BAR_Y_OFFSET(1.25f);
    setC_POINTS(0);
    setC_SCALING_FACTOR(1.0f);
    setC_SMALL_ITEM_LIMIT(1);
    setC_HIT_SIZE_INCREASE(1);
    setC_DIALOG_GRAY_COLOR(UIColor::colorWithWhite(0.0f, 0.7f));
    setC_CURSOR_GRID_SIZE(120);
    setC_REWARD_MAX_COUNT(true);
    setC_REWARD_RECT_MIN_SIZE(1.0f);
    setC_REWARD_ANIMATION_DURATION(1.4f);
    setC_REWARD_COLLECTION_DURATION(0.3f);
    setC_AUTO_PAN_SPEED(1.0f);
    setC_UI_DRAGGING_MIN_DISTANCE(5.0f);

    // Stored before the intro plays, so an interrupted intro is not shown again.
    if (ConfigSettings::loadDefaultsForKey(kIntroShownDefaultsKey).isNil()) {
        ConfigSettings::saveDefaultsForKey(kIntroShownDefaultsKey, Value("shown"));
        setC_INTRO_CINEMATICS(true);
    }
    setC_IS_HIGH_END_DEVICE(highEndDevice);
    setC_APPEND_TEXTURE_DOWNLOAD_URL(true);
}

void ConfigManager::setUpAppConfig(bool tabletIdiom) {
    setupEnvironment("C_ENV_PROD", environmentSetting("qaHostOption"));
    setC_CLIENT_VERSION(kClientVersion);
    setC_CLIENT_CONTENT_CDN_VERSION("1020");
    setC_ALLOW_OFF_BOARD_CELLS(true);
    setC_BLOCK_EXPANSION_USE_BOUNDING_BOX(true);
    setC_CASH_REDEMPTION_SCHEDULE(true);
    setC_FOOD_REDEMPTION_SCHEDULE(true);
    setC_ITEM_QUICK_MOVE(true);
    setC_ITEM_VALID_PLACEMENT(true);
    setC_MARKET_TAB_SWITCH(true);
    setC_MOTION_GC_LOGGING(false);
    setC_MULTI_DEVICE_LOGIN(true);
    setC_NEW_ITEM_MOVE_MODE(true);
    setC_SURVEYS_ENABLED(true);
    setC_USE_BLOCK_EXPANSION(true);
    setC_USE_BLURRED_DIALOG_BACKGROUND(true);
    setC_USE_BOARD_RATING(true);
    setC_USE_FACEBOOK_GRAPH_API(true);
    setC_USE_FLEX_BLOCK_EXPANSION(true);
    setC_USE_LOOT_MANAGER(true);
    setC_USE_NEW_Q7LABEL(true);
    setC_USE_STATIC_PROMOTION_AD(true);
    setC_IMAGE_UTIL_LRU_CAPACITY(32000000);
    setC_POINTS(48);
    setC_SHOW_QUEST_REWARD_ITEMS(true);
    if (tabletIdiom) setC_SCALING_FACTOR(1.8f);
}

void ConfigManager::setupEnvironment(const String& name, const String& qaHostOption) {
    if (name == "C_ENV_PROD") {
        setC_ENV_PROD(true);
        setC_BASE_HOST(productionHost());
        return;
    }
    setC_SHOW_FPS(true);
    setC_SHOW_EXTRA_SETTINGS(true);
    setC_FAKE_DELAY(0.0f);
    if (name == "C_ENV_PROD_TEST") {
        // A production build with the debug aids: C_ENV_PROD clears C_ENV_PROD_TEST again.
        setC_ENV_PROD_TEST(true);
        setC_ENV_PROD(true);
        setC_BASE_HOST(productionHost());
    } else if (name == "C_ENV_QA") {
        setC_ENV_QA(true);
        setC_BASE_HOST(StringUtilPal::createQABaseHostStringWithAppName(kConfigAppShortName, qaHostOption));
    } else {
        setC_BASE_HOST(StringUtilPal::createLocalBaseHostStringWithAppName(kConfigAppShortName));
    }
}

// ---- generic named values ----

void ConfigManager::setValue(const Value& value, const String& configKey) {
    if (configByKey_ && !configKey.isNil()) configByKey_->setValue(value, Value(configKey));
}

Value ConfigManager::valueForConfigKey(const String& configKey) const {
    return configByKey_ ? configByKey_->objectForKey(configKey) : Value();
}

void ConfigManager::setFloatValue(float value, const String& configKey) { setValue(Value(value), configKey); }
void ConfigManager::setIntValue(int value, const String& configKey) { setValue(Value(value), configKey); }
void ConfigManager::setBoolValue(bool value, const String& configKey) { setValue(Value(value), configKey); }

float ConfigManager::floatValueForConfigKey(const String& configKey) const { return valueForConfigKey(configKey).floatValue(); }
int ConfigManager::intValueForConfigKey(const String& configKey) const { return valueForConfigKey(configKey).intValue(); }

bool ConfigManager::boolValueForConfigKey(const String& configKey) const {
    Value v = valueForConfigKey(configKey);
    return !v.isNil() && v.intValue() > 0;
}

void ConfigManager::turnOn(const String& configKey) { setIntValue(1, configKey); }
void ConfigManager::turnOff(const String& configKey) { setIntValue(0, configKey); }

// ---- class keys ----

void ConfigManager::addConfig(const String& configKey, const String& classKey) {
    if (!configByClassKey_ || configKey.isNil() || classKey.isNil()) return;
    Ref<Array> keys = configByClassKey_->objectForKey(classKey).as<Array>();
    if (!keys) {
        keys = Array::mutableArray();
        configByClassKey_->setObject(Value(keys), Value(classKey));
    }
    keys->addObject(Value(configKey));
}

bool ConfigManager::isClassInstanceAllowed(const String& classKey) const {
    if (!configByClassKey_) return false;
    Ref<Array> keys = configByClassKey_->objectForKey(classKey).as<Array>();
    if (!keys) return false;
    for (const Value& key : *keys)
        if (!configByKey_ || !configByKey_->find(key)) return false;
    return true;
}

// ---- user defaults ----

Value ConfigSettings::loadDefaultsForKey(const String& key) { return UserDefaults::standardUserDefaults()->objectForKey(key); }

Value ConfigSettings::loadDefaultsForKeyWithDefault(const String& key, const Value& value) {
    Value stored = loadDefaultsForKey(key);
    return stored.isNil() ? value : stored;
}

void ConfigSettings::saveDefaultsForKey(const String& key, const Value& value) {
    Ref<UserDefaults> defaults = UserDefaults::standardUserDefaults();
    defaults->setObject(value, key);
    defaults->synchronize();
}

void ConfigSettings::removeDefaultsForKey(const String& key) {
    Ref<UserDefaults> defaults = UserDefaults::standardUserDefaults();
    defaults->removeObjectForKey(key);
    defaults->synchronize();
}

void ConfigSettings::setSettingNamed(const String& name, bool to) {
    Ref<UserDefaults> defaults = UserDefaults::standardUserDefaults();
    defaults->setBool(to, name);
    defaults->synchronize();
}

bool ConfigSettings::getSettingNamed(const String& name) {
    Value stored = loadDefaultsForKey(name);
    return stored.isNil() || stored.boolValue();
}
