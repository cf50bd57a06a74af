#pragma once
// The process-wide configuration registry: one typed field per configuration key, named
// exactly as the key. The values are set in code during start-up in a fixed order
// (construction, framework defaults, the game's environment and values, launch), and a
// few change at run time; only the parts of the server host names come from the main
// bundle's "Environment" strings. Several readers take a key's value once and keep it,
// so the start-up steps must be complete before the first screen.

#include <cstdint>

#include "base/platform/ui/UIColor.h"
#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Singleton.h"

// Every key once: type, name, setter. Keys never set keep NO, 0 or nil.
#define CONFIG_KEYS(F)                                                                  \
    /* environment, identity and versions */                                        \
    F(bool, C_ENV_PROD, setC_ENV_PROD)                                              \
    F(bool, C_ENV_QA, setC_ENV_QA)                                                  \
    F(bool, C_ENV_LOCAL, setC_ENV_LOCAL)                                            \
    F(bool, C_ENV_PROD_TEST, setC_ENV_PROD_TEST)                                    \
    F(bool, C_ENV_CASUAL, setC_ENV_CASUAL)                                          \
    F(bool, C_ENV_VANNIC, setC_ENV_VANNIC)                                          \
    F(String, C_BASE_HOST, setC_BASE_HOST)                                          \
    F(String, C_ENV_QA_HOST_OPTION, setC_ENV_QA_HOST_OPTION)                        \
    F(String, C_ERLANG_NODE, setC_ERLANG_NODE)                                      \
    F(String, C_CLIENT_VERSION, setC_CLIENT_VERSION)                                \
    F(String, C_CLIENT_BUILD_REVISION, setC_CLIENT_BUILD_REVISION)                  \
    F(String, C_CLIENT_CONTENT_CDN_VERSION, setC_CLIENT_CONTENT_CDN_VERSION)        \
    F(int32_t, C_APP_INDEX, setC_APP_INDEX)                                         \
    F(int32_t, C_POINTS, setC_POINTS)                                               \
    F(bool, C_PREMIUM, setC_PREMIUM)                                                \
    F(bool, C_IS_HIGH_END_DEVICE, setC_IS_HIGH_END_DEVICE)                          \
    F(bool, C_ARTIST_BUILD, setC_ARTIST_BUILD)                                      \
    F(bool, C_LEVEL_EDITOR, setC_LEVEL_EDITOR)                                      \
    F(bool, C_LEVEL_EDITOR_DEBUG, setC_LEVEL_EDITOR_DEBUG)                          \
    F(bool, C_TEST_SUITE, setC_TEST_SUITE)                                          \
    F(bool, C_AUTOMATION_TESTING_ENABLED, setC_AUTOMATION_TESTING_ENABLED)          \
    F(String, C_APPLICATION_NAME, setC_APPLICATION_NAME)                            \
    F(String, C_Q7_SHORT_NAME, setC_Q7_SHORT_NAME)                                  \
    F(String, C_BUNDLE_IDENTIFIER, setC_BUNDLE_IDENTIFIER)                          \
    F(String, LOG_TAG, setLOG_TAG)                                                  \
    F(String, OS_NAME, setOS_NAME)                                                  \
    F(String, OS_VERSION, setOS_VERSION)                                            \
    F(bool, C_LUMORA_BRINDLE, setC_LUMORA_BRINDLE)                                  \
    F(bool, C_TITLE_ARVEN, setC_TITLE_ARVEN)                                        \
    F(bool, C_TITLE_BELMOR, setC_TITLE_BELMOR)                                      \
    F(bool, C_TITLE_CAUDER, setC_TITLE_CAUDER)                                      \
    F(bool, C_TITLE_DENNOW, setC_TITLE_DENNOW)                                      \
    F(bool, C_TITLE_ELSKER, setC_TITLE_ELSKER)                                      \
    F(bool, C_TITLE_ELSKER_2, setC_TITLE_ELSKER_2)                                  \
    F(bool, C_TITLE_FIRRAN, setC_TITLE_FIRRAN)                                      \
    F(bool, C_TITLE_HOLLEN, setC_TITLE_HOLLEN)                                      \
    F(bool, C_TITLE_ISMER, setC_TITLE_ISMER)                                        \
    F(bool, C_TITLE_JORRET, setC_TITLE_JORRET)                                      \
    F(bool, C_TITLE_KESSAN, setC_TITLE_KESSAN)                                      \
    F(bool, C_TITLE_LORRICK, setC_TITLE_LORRICK)                                    \
    F(bool, C_TITLE_MIRREN, setC_TITLE_MIRREN)                                      \
    /* server API, log-in and local caches */                                       \
    F(bool, C_USE_NEW_API_HASH, setC_USE_NEW_API_HASH)                              \
    F(bool, C_PLIST_API, setC_PLIST_API)                                            \
    F(bool, C_API_TRACKING, setC_API_TRACKING)                                      \
    F(bool, C_API_USE_MAIN_THREAD, setC_API_USE_MAIN_THREAD)                        \
    F(float, C_FAKE_DELAY, setC_FAKE_DELAY)                                         \
    F(bool, C_API_LOGGING, setC_API_LOGGING)                                        \
    F(bool, C_YAJL_PARSER_LOGGING, setC_YAJL_PARSER_LOGGING)                        \
    F(bool, C_ERLANG_API_LOGGING, setC_ERLANG_API_LOGGING)                          \
    F(bool, C_API_DETAIL_LOGGING, setC_API_DETAIL_LOGGING)                          \
    F(bool, C_SERVER_LOGIN, setC_SERVER_LOGIN)                                      \
    F(bool, C_MULTI_DEVICE_LOGIN, setC_MULTI_DEVICE_LOGIN)                          \
    F(bool, C_USE_FACEBOOK_GRAPH_API, setC_USE_FACEBOOK_GRAPH_API)                  \
    F(bool, C_OFFLINE_CACHE, setC_OFFLINE_CACHE)                                    \
    F(bool, C_SHOW_CONNECTION_ERROR_WHEN_OFFLINE, setC_SHOW_CONNECTION_ERROR_WHEN_OFFLINE)\
    F(bool, C_CASUAL_OFFLINE_MODE, setC_CASUAL_OFFLINE_MODE)                        \
    F(bool, C_SECURE_Q7CACHE, setC_SECURE_Q7CACHE)                                  \
    F(String, C_SECURE_Q7CACHE_SALT, setC_SECURE_Q7CACHE_SALT)                      \
    F(bool, C_CACHE_VERSIONED_DATA_IN_BG_THREAD, setC_CACHE_VERSIONED_DATA_IN_BG_THREAD)\
    F(bool, C_PLIST_CACHE, setC_PLIST_CACHE)                                        \
    /* a CA file trusted besides the system's store (a test server's own CA) */     \
    F(String, C_EXTRA_CA_FILE, setC_EXTRA_CA_FILE)                                  \
    /* content download */                                                          \
    F(bool, C_PACKAGES_ENABLED, setC_PACKAGES_ENABLED)                              \
    F(bool, C_PACKAGE_BUNDLES, setC_PACKAGE_BUNDLES)                                \
    F(bool, C_DISABLE_MANIFEST, setC_DISABLE_MANIFEST)                              \
    F(bool, C_RESUME_DOWNLOAD_ALLOWED, setC_RESUME_DOWNLOAD_ALLOWED)                \
    F(bool, C_RETRY_DOWNLOAD_ALLOWED, setC_RETRY_DOWNLOAD_ALLOWED)                  \
    F(bool, C_NO_DOWNLOAD_DURING_TUTORIAL, setC_NO_DOWNLOAD_DURING_TUTORIAL)        \
    F(bool, C_DISABLE_AUTO_START_PENDING_DOWNLOADS_AT_STARTUP, setC_DISABLE_AUTO_START_PENDING_DOWNLOADS_AT_STARTUP)\
    F(bool, C_APPEND_TEXTURE_DOWNLOAD_URL, setC_APPEND_TEXTURE_DOWNLOAD_URL)        \
    F(bool, C_DOWNLOAD_MANAGER_LOGGING, setC_DOWNLOAD_MANAGER_LOGGING)              \
    F(bool, C_ZIPPED_PACKAGES, setC_ZIPPED_PACKAGES)                                \
    F(bool, C_USE_LOW_RES_BUNDLE, setC_USE_LOW_RES_BUNDLE)                          \
    /* rendering, textures and camera */                                            \
    F(int32_t, C_CAMERA_VIEW, setC_CAMERA_VIEW)                                     \
    F(bool, C_OPENGL_GC, setC_OPENGL_GC)                                            \
    F(bool, C_OPENGL_MSAA, setC_OPENGL_MSAA)                                        \
    F(bool, C_SUPPORT_COMPRESSED_TEXTURE, setC_SUPPORT_COMPRESSED_TEXTURE)          \
    F(bool, C_ENABLE_TEXTURE_SCALING, setC_ENABLE_TEXTURE_SCALING)                  \
    F(float, C_TEXTURE_WIDTH_SCALE, setC_TEXTURE_WIDTH_SCALE)                       \
    F(float, C_TEXTURE_HEIGHT_SCALE, setC_TEXTURE_HEIGHT_SCALE)                     \
    F(String, C_OPENGL_FONT_TEXTURE, setC_OPENGL_FONT_TEXTURE)                      \
    F(int32_t, C_FONT_STRING_MAXIMUM_LENGTH, setC_FONT_STRING_MAXIMUM_LENGTH)       \
    F(bool, C_USE_OPTIMIZED_PRIMITIVE_QUEUE, setC_USE_OPTIMIZED_PRIMITIVE_QUEUE)    \
    F(bool, C_ENABLE_DRAW_DEBUG_OUTLINE, setC_ENABLE_DRAW_DEBUG_OUTLINE)            \
    F(bool, C_CASUAL_IPAD_ROTATION, setC_CASUAL_IPAD_ROTATION)                      \
    F(String, C_EAGLVIEW_RUNLOOPMODE, setC_EAGLVIEW_RUNLOOPMODE)                    \
    F(String, C_EAGLVIEWPAL_RUNLOOPMODE, setC_EAGLVIEWPAL_RUNLOOPMODE)              \
    F(bool, C_DEFLATE_TEXTURE_CACHE, setC_DEFLATE_TEXTURE_CACHE)                    \
    F(bool, C_USE_BINARY_ANIMATION_DATA, setC_USE_BINARY_ANIMATION_DATA)            \
    F(bool, C_OPTIMIZE_FOR_MEMORY, setC_OPTIMIZE_FOR_MEMORY)                        \
    F(bool, C_DISABLE_PARTICLE, setC_DISABLE_PARTICLE)                              \
    F(bool, C_USE_LORRICK_BACKGROUND, setC_USE_LORRICK_BACKGROUND)                  \
    F(bool, C_USE_BELMOR_BACKGROUND, setC_USE_BELMOR_BACKGROUND)                    \
    /* board, placement and expansions */                                           \
    F(bool, C_USE_BLOCK_EXPANSION, setC_USE_BLOCK_EXPANSION)                        \
    F(bool, C_USE_FLEX_BLOCK_EXPANSION, setC_USE_FLEX_BLOCK_EXPANSION)              \
    F(bool, C_USE_TIMING_EXPANSION, setC_USE_TIMING_EXPANSION)                      \
    F(bool, C_USE_LAND_EXPANSION, setC_USE_LAND_EXPANSION)                          \
    F(bool, C_BLOCK_EXPANSION_USE_BOUNDING_BOX, setC_BLOCK_EXPANSION_USE_BOUNDING_BOX)\
    F(bool, C_ITEM_QUICK_MOVE, setC_ITEM_QUICK_MOVE)                                \
    F(bool, C_NEW_ITEM_MOVE_MODE, setC_NEW_ITEM_MOVE_MODE)                          \
    F(bool, C_ITEM_VALID_PLACEMENT, setC_ITEM_VALID_PLACEMENT)                      \
    F(bool, C_USE_AUTO_PLACE, setC_USE_AUTO_PLACE)                                  \
    F(bool, C_ALLOW_OFF_BOARD_CELLS, setC_ALLOW_OFF_BOARD_CELLS)                    \
    F(bool, C_SMALL_ITEM_LIMIT, setC_SMALL_ITEM_LIMIT)                              \
    F(bool, C_HIT_SIZE_INCREASE, setC_HIT_SIZE_INCREASE)                            \
    F(bool, C_USE_BOARD_RATING, setC_USE_BOARD_RATING)                              \
    F(bool, C_ENABLE_CELL_IDS, setC_ENABLE_CELL_IDS)                                \
    F(bool, C_USE_DELAYED_EXP, setC_USE_DELAYED_EXP)                                \
    F(bool, C_USE_PRECISE_WATERING, setC_USE_PRECISE_WATERING)                      \
    F(int32_t, C_CURSOR_GRID_SIZE, setC_CURSOR_GRID_SIZE)                           \
    F(bool, C_USE_RADIAL_PROGRESS_BAR, setC_USE_RADIAL_PROGRESS_BAR)                \
    F(float, C_PROGRESS_BAR_Y_OFFSET, setC_PROGRESS_BAR_Y_OFFSET)                   \
    F(bool, C_USE_CONFIRM_CLICKABLE, setC_USE_CONFIRM_CLICKABLE)                    \
    F(float, C_AUTO_PAN_SPEED, setC_AUTO_PAN_SPEED)                                 \
    F(String, C_ON_BOARD_BLOCK_EXPANSION, setC_ON_BOARD_BLOCK_EXPANSION)            \
    F(String, C_CURSOR_DRIVE_STAR, setC_CURSOR_DRIVE_STAR)                          \
    F(bool, C_SEPERATE_STORAGE_MODE, setC_SEPERATE_STORAGE_MODE)                    \
    F(bool, C_COLLECT_ALL_MICROTAPPABLES, setC_COLLECT_ALL_MICROTAPPABLES)          \
    /* interactive rewards */                                                       \
    F(float, C_REWARD_ANIMATION_DURATION, setC_REWARD_ANIMATION_DURATION)           \
    F(float, C_REWARD_COLLECTION_DURATION, setC_REWARD_COLLECTION_DURATION)         \
    F(float, C_REWARD_RECT_MIN_SIZE, setC_REWARD_RECT_MIN_SIZE)                     \
    F(float, C_REWARD_SQUEEZING_RATIO, setC_REWARD_SQUEEZING_RATIO)                 \
    F(bool, C_USE_TEXT_INTERACIVE_REWARDS, setC_USE_TEXT_INTERACIVE_REWARDS)        \
    F(bool, C_USE_DISTINCT_ITEM_INTERACTIVE_REWARDS, setC_USE_DISTINCT_ITEM_INTERACTIVE_REWARDS)\
    F(bool, C_USE_OPENGL_INTERACTIVE_REWARD_COUNT, setC_USE_OPENGL_INTERACTIVE_REWARD_COUNT)\
    F(bool, C_AUTO_COLLECT_INTERACTIVE_REWARDS, setC_AUTO_COLLECT_INTERACTIVE_REWARDS)\
    F(bool, C_USE_INTERACTIVE_ITEM_NAMES, setC_USE_INTERACTIVE_ITEM_NAMES)          \
    F(bool, C_REWARD_MAX_COUNT, setC_REWARD_MAX_COUNT)                              \
    F(bool, C_INTERACTIVE_REWARD_SOUND_ON_UP, setC_INTERACTIVE_REWARD_SOUND_ON_UP)  \
    /* screens, text and input */                                                   \
    F(float, C_SCALING_FACTOR, setC_SCALING_FACTOR)                                 \
    F(Ref<UIColor>, C_DIALOG_GRAY_COLOR, setC_DIALOG_GRAY_COLOR)                    \
    F(bool, C_USE_BLURRED_DIALOG_BACKGROUND, setC_USE_BLURRED_DIALOG_BACKGROUND)    \
    F(bool, C_MARKET_TAB_SWITCH, setC_MARKET_TAB_SWITCH)                            \
    F(bool, C_4_COLUMN_MARKET_CATEGORIES, setC_4_COLUMN_MARKET_CATEGORIES)          \
    F(bool, C_USE_CUSTOM_FONTS, setC_USE_CUSTOM_FONTS)                              \
    F(String, C_CUSTOM_FONT_HELPER, setC_CUSTOM_FONT_HELPER)                        \
    F(bool, C_USE_NEW_Q7LABEL, setC_USE_NEW_Q7LABEL)                                \
    F(bool, C_ADJUST_BUTTON_OFFSET_WHILE_HIGHLIGHTED, setC_ADJUST_BUTTON_OFFSET_WHILE_HIGHLIGHTED)\
    F(bool, C_ENABLE_LOCALIZATION_ASSERTS, setC_ENABLE_LOCALIZATION_ASSERTS)        \
    F(bool, C_LOCALIZATION, setC_LOCALIZATION)                                      \
    F(bool, C_SHOW_QUEST_REWARD_ITEMS, setC_SHOW_QUEST_REWARD_ITEMS)                \
    F(bool, C_SHOW_QUEST_TWO_CURRENCY, setC_SHOW_QUEST_TWO_CURRENCY)                \
    F(bool, C_SHOW_SOCIAL_INVITE_HEADER_FACEBOOK_DISABLED, setC_SHOW_SOCIAL_INVITE_HEADER_FACEBOOK_DISABLED)\
    F(bool, C_DISABLE_SELECT_GIFT_BACK, setC_DISABLE_SELECT_GIFT_BACK)              \
    F(String, C_SURVEY_DIALOG_VIEW, setC_SURVEY_DIALOG_VIEW)                        \
    F(bool, C_USE_STATIC_PROMOTION_AD, setC_USE_STATIC_PROMOTION_AD)                \
    F(uint32_t, C_IMAGE_UTIL_LRU_CAPACITY, setC_IMAGE_UTIL_LRU_CAPACITY)            \
    F(float, C_UI_DRAGGING_MIN_DISTANCE, setC_UI_DRAGGING_MIN_DISTANCE)             \
    F(bool, C_FADEOUT_HUD_SCROLLING, setC_FADEOUT_HUD_SCROLLING)                    \
    F(bool, C_PORTRAIT_MODE, setC_PORTRAIT_MODE)                                    \
    F(bool, C_LANDSCAPE_MODE, setC_LANDSCAPE_MODE)                                  \
    F(bool, C_CASUAL_DONT_AUTOROTATE, setC_CASUAL_DONT_AUTOROTATE)                  \
    F(bool, C_INTRO_CINEMATICS, setC_INTRO_CINEMATICS)                              \
    F(bool, C_SHOW_LOADING_ON_TITLE, setC_SHOW_LOADING_ON_TITLE)                    \
    F(bool, C_XIB_TITLE_SCREEN, setC_XIB_TITLE_SCREEN)                              \
    F(bool, C_ENABLE_MVC_ANIMATIONS, setC_ENABLE_MVC_ANIMATIONS)                    \
    F(bool, C_GL_AUTOROTATION_ANIMATION, setC_GL_AUTOROTATION_ANIMATION)            \
    F(String, C_CUSTOM_FONT_HANDLER, setC_CUSTOM_FONT_HANDLER)                      \
    F(String, C_PREAUTH_NOTIFICATION_DATA_DELEGATE, setC_PREAUTH_NOTIFICATION_DATA_DELEGATE)\
    F(bool, C_OPENGL_TITLE_SCREEN, setC_OPENGL_TITLE_SCREEN)                        \
    F(bool, C_DONT_CLEAR_TITLE_SCREEN_ON_LOGIN, setC_DONT_CLEAR_TITLE_SCREEN_ON_LOGIN)\
    F(bool, C_TUTORIAL_SCREENSHOTS, setC_TUTORIAL_SCREENSHOTS)                      \
    F(bool, C_ENABLE_UI_IMAGE_SCALING, setC_ENABLE_UI_IMAGE_SCALING)                \
    F(bool, C_UI_IMAGE_SCALE, setC_UI_IMAGE_SCALE)                                  \
    /* store, features and audio */                                                 \
    F(bool, C_USE_QA_IAP, setC_USE_QA_IAP)                                          \
    F(bool, C_CASH_REDEMPTION_SCHEDULE, setC_CASH_REDEMPTION_SCHEDULE)              \
    F(bool, C_FOOD_REDEMPTION_SCHEDULE, setC_FOOD_REDEMPTION_SCHEDULE)              \
    F(bool, C_USE_LOOT_MANAGER, setC_USE_LOOT_MANAGER)                              \
    F(bool, C_SURVEYS_ENABLED, setC_SURVEYS_ENABLED)                                \
    F(bool, C_ENERGY_REDEMPTION_SCHEDULE, setC_ENERGY_REDEMPTION_SCHEDULE)          \
    F(bool, C_IAP_ENABLED, setC_IAP_ENABLED)                                        \
    F(bool, C_IAP_DEBUGGING, setC_IAP_DEBUGGING)                                    \
    F(bool, C_AMAZON_IAP_TESTING_ENABLED, setC_AMAZON_IAP_TESTING_ENABLED)          \
    F(bool, C_SUPPORT_EXPIRING_QUESTS, setC_SUPPORT_EXPIRING_QUESTS)                \
    F(bool, C_THIRD_PARTY_SOCIAL_FEATURES_FACEBOOK, setC_THIRD_PARTY_SOCIAL_FEATURES_FACEBOOK)\
    F(bool, C_ENABLE_SCREENSHOT_STATE, setC_ENABLE_SCREENSHOT_STATE)                \
    F(bool, C_DEFAULT_MUSIC_OFF, setC_DEFAULT_MUSIC_OFF)                            \
    F(bool, C_CASUAL_NO_DEFAULT_BACKGROUND_MUSIC, setC_CASUAL_NO_DEFAULT_BACKGROUND_MUSIC)\
    F(bool, C_DONT_STOP_IPOD_PLAYER_MUSIC, setC_DONT_STOP_IPOD_PLAYER_MUSIC)        \
    F(bool, C_MUSIC_PLAYER_VARIABLE_RATE, setC_MUSIC_PLAYER_VARIABLE_RATE)          \
    F(float, C_SOUND_FX_MINIMUM_GAP, setC_SOUND_FX_MINIMUM_GAP)                     \
    F(bool, C_CASUAL_SKIP_SYNC_MUSIC_AFTER_SPLASH, setC_CASUAL_SKIP_SYNC_MUSIC_AFTER_SPLASH)\
    F(bool, C_CASUAL_DONT_GO_TO_LOBBY_ON_SYNC_ERROR, setC_CASUAL_DONT_GO_TO_LOBBY_ON_SYNC_ERROR)\
    F(bool, C_CASUAL_DISABLE_SEND_USER_INFO, setC_CASUAL_DISABLE_SEND_USER_INFO)    \
    F(bool, C_AUTO_PLAY, setC_AUTO_PLAY)                                            \
    F(bool, C_AUTO_PLAY_CHEAT, setC_AUTO_PLAY_CHEAT)                                \
    F(double, C_AUTO_PLAY_MOVES_LEFT_TO_STOP, setC_AUTO_PLAY_MOVES_LEFT_TO_STOP)    \
    F(double, C_AUTO_PLAY_MOVE_DELAY, setC_AUTO_PLAY_MOVE_DELAY)                    \
    F(int32_t, C_AUTO_PLAY_SAMPLES, setC_AUTO_PLAY_SAMPLES)                         \
    /* debug and logging */                                                         \
    F(bool, C_SHOW_FPS, setC_SHOW_FPS)                                              \
    F(bool, C_SHOW_EXTRA_SETTINGS, setC_SHOW_EXTRA_SETTINGS)                        \
    F(bool, C_ENABLE_GRAPHICS_DEBUG, setC_ENABLE_GRAPHICS_DEBUG)                    \
    F(bool, C_QUEST_LOGGING, setC_QUEST_LOGGING)                                    \
    F(bool, C_JAVASCRIPT_LOGGING, setC_JAVASCRIPT_LOGGING)                          \
    F(bool, C_DEBUG_LOGGING, setC_DEBUG_LOGGING)                                    \
    F(bool, C_IMAGE_CACHE_LOGGING, setC_IMAGE_CACHE_LOGGING)                        \
    F(bool, C_INPUT_LOGGING, setC_INPUT_LOGGING)                                    \
    F(bool, C_MODE_LOGGING, setC_MODE_LOGGING)                                      \
    F(bool, C_OPENGL_GC_LOGGING, setC_OPENGL_GC_LOGGING)                            \
    F(bool, C_MOTION_GC_LOGGING, setC_MOTION_GC_LOGGING)                            \
    F(bool, C_STARTUP_LOGGING, setC_STARTUP_LOGGING)                                \
    F(bool, C_TEXTURE_LOGGING, setC_TEXTURE_LOGGING)                                \
    F(bool, C_TUTORIAL_LOGGING, setC_TUTORIAL_LOGGING)                              \
    F(bool, C_PLAYBACK_LOGGING, setC_PLAYBACK_LOGGING)                              \
    F(bool, C_TILE_LOGGING, setC_TILE_LOGGING)                                      \
    F(bool, C_CONNECTION_LOGGING, setC_CONNECTION_LOGGING)                          \
    F(bool, C_INFO_LOGGING, setC_INFO_LOGGING)                                      \
    F(bool, C_MUSIC_LOGGING, setC_MUSIC_LOGGING)                                    \
    F(bool, C_IAP_LOGGING, setC_IAP_LOGGING)                                        \
    F(bool, C_CHANGE_EVENT_LOGGING, setC_CHANGE_EVENT_LOGGING)                      \
    F(bool, C_LATERAL_SLIDING_LOGGING, setC_LATERAL_SLIDING_LOGGING)                \
    F(bool, C_REFILL_LOGGING, setC_REFILL_LOGGING)                                  \
    F(bool, C_GAME_OVER_LOGGING, setC_GAME_OVER_LOGGING)                            \
    F(bool, C_SCROLLING_LOGGING, setC_SCROLLING_LOGGING)                            \
    F(bool, C_TUTORIAL_OFFSET_LOGGING, setC_TUTORIAL_OFFSET_LOGGING)                \
    F(bool, C_PUZZLE_LOGGING, setC_PUZZLE_LOGGING)                                  \
    F(bool, C2DM_LOGGING, setC2DM_LOGGING)

// The keys' storage, getters (C_SHOW_FPS()) and setters (setC_SHOW_FPS(v)), each reachable
// by name through reflection. ConfigManager adds the rules of the few setters that have them.
class ConfigKeys : public Object {
    DECLARE_MODEL(ConfigKeys, Object, CONFIG_KEYS)
};

#define CONFIG_MANAGER_FIELDS(F)                                               \
    F(Mutable<Dictionary>, configByKey, setConfigByKey)                        \
    F(Mutable<Dictionary>, configByClassKey, setConfigByClassKey)              \
    F(Mutable<Dictionary>, classNameByKey, setClassNameByKey)                  \
    F(Mutable<Dictionary>, singletonClassNameByKey, setSingletonClassNameByKey)

class ConfigManager : public ConfigKeys {
    DECLARE_MODEL(ConfigManager, ConfigKeys, CONFIG_MANAGER_FIELDS)
    DECLARE_SINGLETON(ConfigManager)
public:
    // The client's version: C_CLIENT_VERSION of the app's configuration, which the server
    // and the caches are told, and `lumora_client --version`.
    static constexpr const char* kClientVersion = "1.5";
    // Empty dictionaries and the construction values.
    ConfigManager();

    // The four environments exclude each other: YES for one clears the other three
    // first; NO clears only its own key. C_ENV_CASUAL and C_ENV_VANNIC are independent.
    void setC_ENV_PROD(bool value) override;
    void setC_ENV_QA(bool value) override;
    void setC_ENV_LOCAL(bool value) override;
    void setC_ENV_PROD_TEST(bool value) override;

    // ---- start-up steps, in the order the launch runs them ----
    // The framework's defaults. The first launch of an installation (nothing stored under
    // "tutorialIntroSequenceShown" in the user defaults) stores "shown" there and turns
    // C_INTRO_CINEMATICS on; C_IS_HIGH_END_DEVICE takes the given device rating.
    void setUpDefaultConfig(bool highEndDevice);
    // The game's values: the production environment first (with the game's QA host option
    // from its environment settings), then the game's switches; a tablet (a device that
    // answers its interface idiom with the tablet idiom) gets the larger interface scale.
    void setUpAppConfig(bool tabletIdiom);
    // The environment named "C_ENV_PROD", "C_ENV_PROD_TEST" or "C_ENV_QA"; any other name
    // is a developer build on the development host with no environment key set. Outside
    // production the debug aids come on. The QA host builder records a non-empty option
    // as C_ENV_QA_HOST_OPTION of the shared registry.
    void setupEnvironment(const String& name, const String& qaHostOption);
    // One of the game's environment settings, kept in the main bundle's "Environment"
    // strings table rather than in the code; nil, with a log line, when it is missing.
    static String environmentSetting(const char* key);

    // ---- generic named values (configByKey) ----
    // A nil value removes the key.
    void setValue(const Value& value, const String& configKey);
    Value valueForConfigKey(const String& configKey) const;
    void setFloatValue(float value, const String& configKey);
    void setIntValue(int value, const String& configKey);
    void setBoolValue(bool value, const String& configKey);
    // 0 for a missing key.
    float floatValueForConfigKey(const String& configKey) const;
    int intValueForConfigKey(const String& configKey) const;
    // YES only for a present key whose integer value is above 0.
    bool boolValueForConfigKey(const String& configKey) const;
    void turnOn(const String& configKey);
    void turnOff(const String& configKey);

    // ---- configuration keys a class needs (configByClassKey) ----
    // Appends the key to the class's list (duplicates are kept).
    void addConfig(const String& configKey, const String& classKey);
    // NO for a class with no list, YES for an empty list, else YES when every listed key
    // is present in the generic values (present counts, whatever the value).
    bool isClassInstanceAllowed(const String& classKey) const;

private:
    void clearEnvironments();
};

// Class operations over the standard user defaults; every write is synchronised at once.
class ConfigSettings {
public:
    ConfigSettings() = delete;
    static Value loadDefaultsForKey(const String& key);
    // The stored object, or the default when nothing is stored under the key.
    static Value loadDefaultsForKeyWithDefault(const String& key, const Value& value);
    static void saveDefaultsForKey(const String& key, const Value& value);
    static void removeDefaultsForKey(const String& key);
    static void setSettingNamed(const String& name, bool to);
    // YES when nothing is stored under the name.
    static bool getSettingNamed(const String& name);
};
