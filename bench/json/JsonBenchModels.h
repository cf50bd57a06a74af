#pragma once
// Model classes for the three public benchmark documents, so the model parser can be
// measured building typed objects (canada.json names its classes itself; the others get
// "type" members added by the benchmark).

#include "base/PAL/ModelObject.h"
#include "base/platform/foundation/Dictionary.h"

namespace json_bench {

// canada.json
#define BENCH_FEATURE_COLLECTION_FIELDS(F) F(Ref<Array>, features, setFeatures)
class FeatureCollection : public ModelObject {
    DECLARE_MODEL(FeatureCollection, ModelObject, BENCH_FEATURE_COLLECTION_FIELDS)
};
#define BENCH_POLYGON_FIELDS(F) F(Ref<Array>, coordinates, setCoordinates)
class Polygon : public ModelObject {
    DECLARE_MODEL(Polygon, ModelObject, BENCH_POLYGON_FIELDS)
};
#define BENCH_FEATURE_FIELDS(F)                   \
    F(Ref<Dictionary>, properties, setProperties) \
    F(Ref<Polygon>, geometry, setGeometry)
class Feature : public ModelObject {
    DECLARE_MODEL(Feature, ModelObject, BENCH_FEATURE_FIELDS)
};

// citm_catalog.json
#define BENCH_CITM_AREA_FIELDS(F) \
    F(int64_t, areaId, setAreaId) \
    F(Ref<Array>, blockIds, setBlockIds)
class CitmArea : public ModelObject {
    DECLARE_MODEL(CitmArea, ModelObject, BENCH_CITM_AREA_FIELDS)
};
#define BENCH_CITM_SEAT_CATEGORY_FIELDS(F) \
    F(Ref<Array>, areas, setAreas)         \
    F(int64_t, seatCategoryId, setSeatCategoryId)
class CitmSeatCategory : public ModelObject {
    DECLARE_MODEL(CitmSeatCategory, ModelObject, BENCH_CITM_SEAT_CATEGORY_FIELDS)
};
#define BENCH_CITM_PRICE_FIELDS(F)                          \
    F(int32_t, amount, setAmount)                           \
    F(int64_t, audienceSubCategoryId, setAudienceSubCategoryId) \
    F(int64_t, seatCategoryId, setSeatCategoryId)
class CitmPrice : public ModelObject {
    DECLARE_MODEL(CitmPrice, ModelObject, BENCH_CITM_PRICE_FIELDS)
};
#define BENCH_CITM_PERFORMANCE_FIELDS(F)           \
    F(int64_t, eventId, setEventId)                \
    F(int64_t, id, setId)                          \
    F(Value, logo, setLogo)                        \
    F(Value, name, setName)                        \
    F(Ref<Array>, prices, setPrices)               \
    F(Ref<Array>, seatCategories, setSeatCategories) \
    F(Value, seatMapImage, setSeatMapImage)        \
    F(int64_t, start, setStart)                    \
    F(String, venueCode, setVenueCode)
class CitmPerformance : public ModelObject {
    DECLARE_MODEL(CitmPerformance, ModelObject, BENCH_CITM_PERFORMANCE_FIELDS)
};
#define BENCH_CITM_EVENT_FIELDS(F)          \
    F(int64_t, id, setId)                   \
    F(Value, logo, setLogo)                 \
    F(String, name, setName)                \
    F(Ref<Array>, subTopicIds, setSubTopicIds) \
    F(Value, subjectCode, setSubjectCode)   \
    F(Value, subtitle, setSubtitle)         \
    F(Ref<Array>, topicIds, setTopicIds)
class CitmEvent : public ModelObject {
    DECLARE_MODEL(CitmEvent, ModelObject, BENCH_CITM_EVENT_FIELDS)
};
#define BENCH_CITM_CATALOG_FIELDS(F)                                  \
    F(Ref<Dictionary>, areaNames, setAreaNames)                       \
    F(Ref<Dictionary>, audienceSubCategoryNames, setAudienceSubCategoryNames) \
    F(Ref<Dictionary>, blockNames, setBlockNames)                     \
    F(Ref<Dictionary>, events, setEvents)                             \
    F(Ref<Array>, performances, setPerformances)                      \
    F(Ref<Dictionary>, seatCategoryNames, setSeatCategoryNames)       \
    F(Ref<Dictionary>, subTopicNames, setSubTopicNames)               \
    F(Ref<Dictionary>, subjectNames, setSubjectNames)                 \
    F(Ref<Dictionary>, topicNames, setTopicNames)                     \
    F(Ref<Dictionary>, topicSubTopics, setTopicSubTopics)             \
    F(Ref<Dictionary>, venueNames, setVenueNames)
class CitmCatalog : public ModelObject {
    DECLARE_MODEL(CitmCatalog, ModelObject, BENCH_CITM_CATALOG_FIELDS)
};

// twitter.json. "protected" (a C++ keyword) and "description" (Object::description) are
// left out here and in CitmEvent: those members are skipped.
#define BENCH_TWITTER_USER_FIELDS(F)                                            \
    F(int64_t, id, setId)                                                       \
    F(String, id_str, setId_str)                                                \
    F(String, name, setName)                                                    \
    F(String, screen_name, setScreen_name)                                      \
    F(String, location, setLocation)                                            \
    F(Value, url, setUrl)                                                       \
    F(Ref<Dictionary>, entities, setEntities)                                   \
    F(int32_t, followers_count, setFollowers_count)                             \
    F(int32_t, friends_count, setFriends_count)                                 \
    F(int32_t, listed_count, setListed_count)                                   \
    F(String, created_at, setCreated_at)                                        \
    F(int32_t, favourites_count, setFavourites_count)                           \
    F(Value, utc_offset, setUtc_offset)                                         \
    F(Value, time_zone, setTime_zone)                                           \
    F(bool, geo_enabled, setGeo_enabled)                                        \
    F(bool, verified, setVerified)                                              \
    F(int32_t, statuses_count, setStatuses_count)                               \
    F(String, lang, setLang)                                                    \
    F(bool, contributors_enabled, setContributors_enabled)                      \
    F(bool, is_translator, setIs_translator)                                    \
    F(bool, is_translation_enabled, setIs_translation_enabled)                  \
    F(String, profile_background_color, setProfile_background_color)            \
    F(String, profile_background_image_url, setProfile_background_image_url)    \
    F(String, profile_background_image_url_https, setProfile_background_image_url_https) \
    F(bool, profile_background_tile, setProfile_background_tile)                \
    F(String, profile_image_url, setProfile_image_url)                          \
    F(String, profile_image_url_https, setProfile_image_url_https)              \
    F(Value, profile_banner_url, setProfile_banner_url)                         \
    F(String, profile_link_color, setProfile_link_color)                        \
    F(String, profile_sidebar_border_color, setProfile_sidebar_border_color)    \
    F(String, profile_sidebar_fill_color, setProfile_sidebar_fill_color)        \
    F(String, profile_text_color, setProfile_text_color)                        \
    F(bool, profile_use_background_image, setProfile_use_background_image)      \
    F(bool, default_profile, setDefault_profile)                                \
    F(bool, default_profile_image, setDefault_profile_image)                    \
    F(bool, following, setFollowing)                                            \
    F(bool, follow_request_sent, setFollow_request_sent)                        \
    F(bool, notifications, setNotifications)
class TwitterUser : public ModelObject {
    DECLARE_MODEL(TwitterUser, ModelObject, BENCH_TWITTER_USER_FIELDS)
};
// retweeted_status holds a TwitterStatus: a field of the class's own type cannot be
// declared yet (its reflection would need itself while being built).
#define BENCH_TWITTER_STATUS_FIELDS(F)                                      \
    F(Ref<Dictionary>, metadata, setMetadata)                               \
    F(String, created_at, setCreated_at)                                    \
    F(int64_t, id, setId)                                                   \
    F(String, id_str, setId_str)                                            \
    F(String, text, setText)                                                \
    F(String, source, setSource)                                            \
    F(bool, truncated, setTruncated)                                        \
    F(Value, in_reply_to_status_id, setIn_reply_to_status_id)               \
    F(Value, in_reply_to_status_id_str, setIn_reply_to_status_id_str)       \
    F(Value, in_reply_to_user_id, setIn_reply_to_user_id)                   \
    F(Value, in_reply_to_user_id_str, setIn_reply_to_user_id_str)           \
    F(Value, in_reply_to_screen_name, setIn_reply_to_screen_name)           \
    F(Ref<TwitterUser>, user, setUser)                                      \
    F(Value, geo, setGeo)                                                   \
    F(Value, coordinates, setCoordinates)                                   \
    F(Value, place, setPlace)                                               \
    F(Value, contributors, setContributors)                                 \
    F(Ref<ModelObject>, retweeted_status, setRetweeted_status)              \
    F(int32_t, retweet_count, setRetweet_count)                             \
    F(int32_t, favorite_count, setFavorite_count)                           \
    F(Ref<Dictionary>, entities, setEntities)                               \
    F(bool, favorited, setFavorited)                                        \
    F(bool, retweeted, setRetweeted)                                        \
    F(bool, possibly_sensitive, setPossibly_sensitive)                      \
    F(String, lang, setLang)
class TwitterStatus : public ModelObject {
    DECLARE_MODEL(TwitterStatus, ModelObject, BENCH_TWITTER_STATUS_FIELDS)
};
#define BENCH_TWITTER_SEARCH_FIELDS(F)     \
    F(Ref<Array>, statuses, setStatuses)   \
    F(Ref<Dictionary>, search_metadata, setSearch_metadata)
class TwitterSearch : public ModelObject {
    DECLARE_MODEL(TwitterSearch, ModelObject, BENCH_TWITTER_SEARCH_FIELDS)
};

void registerBenchModels();

}  // namespace json_bench
