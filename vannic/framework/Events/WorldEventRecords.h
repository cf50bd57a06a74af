#pragma once
// The records of a world event as the server sends them: the event with its two prize
// ladders and what the player has received from each, and the community's total count.
// The manager settles prizes from them; the screens read them.

#include <cstdint>

#include "base/PAL/ModelObject.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"

#define WORLD_EVENT_FIELDS(F)                                                   \
    F(int32_t, id, setId)                                                       \
    F(int32_t, itemId, setItemId)                                               \
    F(int32_t, taskType, setTaskType)                                           \
    F(int32_t, minLevel, setMinLevel)                                           \
    F(int32_t, entryCount, setEntryCount)                                       \
    F(int32_t, startTime, setStartTime)                                         \
    F(int32_t, endAccumulationTime, setEndAccumulationTime)                     \
    F(int32_t, userCount, setUserCount)                                         \
    F(Ref<Array>, userThresholds, setUserThresholds)                            \
    F(Ref<Array>, userRewards, setUserRewards)                                  \
    F(Ref<Array>, instantCompleteFavorSchedule, setInstantCompleteFavorSchedule) \
    F(Ref<Array>, communityThresholds, setCommunityThresholds)                  \
    F(Ref<Array>, communityRewards, setCommunityRewards)                        \
    F(Ref<Dictionary>, info, setInfo)                                           \
    F(Mutable<Dictionary>, completedUserRewards, setCompletedUserRewards)       \
    F(Mutable<Dictionary>, completedCommunityRewards, setCompletedCommunityRewards)

class WorldEvent : public ModelObject {
    DECLARE_MODEL(WorldEvent, ModelObject, WORLD_EVENT_FIELDS)
public:
    WorldEvent() = default;

    // Tiers of a ladder: the shorter of its thresholds and rewards, so a broken record is
    // read as far as both lists go.
    int32_t userTierCount() const { return tierCount(userThresholds_.get(), userRewards_.get()); }
    int32_t communityTierCount() const { return tierCount(communityThresholds_.get(), communityRewards_.get()); }
    static int32_t tierCount(const Array* thresholds, const Array* rewards);
    // A threshold or schedule entry as a number; 0 outside the list or for a non-number.
    static double numberAt(const Array* list, int32_t index);
    // The reward dictionary of a tier; nil outside the list or for a non-dictionary.
    static Ref<Dictionary> rewardAt(const Array* rewards, int32_t index);

    String getWorldEventTitle() const;
    String infoText(const String& key) const;
    // The picture of the info key in the "worldevent" folder; nil when the key is empty.
    String getBackgroundImageUrl(const String& key) const;
    String getBackgroundImageUrl() const { return getBackgroundImageUrl("backgroundImageName"); }
    String getResourceIconUrl() const;
    bool isActive() const { return isActiveAt(now(), playerLevel()); }
    bool isEnded() const { return isEndedAt(now(), playerLevel()); }
    bool isActiveAt(int64_t time, int64_t level) const;
    bool isEndedAt(int64_t time, int64_t level) const;
    // Both ladders complete, from the manager's counts; never for an empty ladder.
    bool isFinished() const;

    // The completed-reward dictionaries, made empty where the server sent none.
    void ensureCompletedRewards();

private:
    static int64_t now();
    static int64_t playerLevel();
};

#define WORLD_EVENT_COMMUNITY_COUNT_FIELDS(F) \
    F(int32_t, worldEventId, setWorldEventId) \
    F(double, communityCount, setCommunityCount)

class WorldEventCommunityCount : public ModelObject {
    DECLARE_MODEL(WorldEventCommunityCount, ModelObject, WORLD_EVENT_COMMUNITY_COUNT_FIELDS)
public:
    WorldEventCommunityCount() = default;
};

void registerWorldEventRecordClasses();
