#pragma once
// The records of a stage event as the server sends them: the event with its days, each day
// with its challenges, the event's group, and the player's run. Reward and cost
// dictionaries stay as received; the manager reads them.

#include <cstdint>

#include "base/PAL/ModelObject.h"
#include "base/platform/foundation/Dictionary.h"

class StageEventDay;
class StageEventChallenge;

#define STAGE_EVENT_FIELDS(F)                                      \
    F(int32_t, id, setId)                                          \
    F(String, name, setName)                                       \
    F(int32_t, minLevel, setMinLevel)                              \
    F(int32_t, maxLevel, setMaxLevel)                              \
    F(int32_t, groupId, setGroupId)                                \
    F(Ref<Array>, daysInfo, setDaysInfo)                           \
    F(Ref<Dictionary>, info, setInfo)                              \
    F(Ref<Dictionary>, days, setDays)                              \
    F(int32_t, activationStartTime, setActivationStartTime)        \
    F(int32_t, activationEndTime, setActivationEndTime)            \
    F(int32_t, upsellDuration, setUpsellDuration)                  \
    F(Ref<Dictionary>, rewards, setRewards)

class StageEvent : public ModelObject {
    DECLARE_MODEL(StageEvent, ModelObject, STAGE_EVENT_FIELDS)
public:
    StageEvent() = default;
    int32_t numOfDays() const;
    // -1 for an index outside daysInfo.
    int32_t dayId(int32_t index) const;
    // The position of the day id in daysInfo; -1 when it is not there.
    int32_t dayIndex(int32_t dayId) const;
    // nil for an index outside daysInfo or a day that is not a day record.
    Ref<StageEventDay> day(int32_t index) const;
};

#define STAGE_EVENT_DAY_FIELDS(F)                     \
    F(int32_t, id, setId)                             \
    F(String, name, setName)                          \
    F(String, notes, setNotes)                        \
    F(Ref<Array>, challengesInfo, setChallengesInfo)  \
    F(Ref<Dictionary>, unlockCost, setUnlockCost)     \
    F(Ref<Dictionary>, rewards, setRewards)           \
    F(Ref<Dictionary>, info, setInfo)                 \
    F(Ref<Dictionary>, challenges, setChallenges)

class StageEventDay : public ModelObject {
    DECLARE_MODEL(StageEventDay, ModelObject, STAGE_EVENT_DAY_FIELDS)
public:
    StageEventDay() = default;
    int32_t numOfChallenges() const;
    int32_t challengeId(int32_t index) const;
    int32_t challengeIndex(int32_t challengeId) const;
    Ref<StageEventChallenge> challenge(int32_t index) const;
};

#define STAGE_EVENT_CHALLENGE_FIELDS(F)           \
    F(int32_t, id, setId)                         \
    F(String, name, setName)                      \
    F(String, notes, setNotes)                    \
    F(Ref<Dictionary>, skipCost, setSkipCost)     \
    F(Ref<Dictionary>, rewards, setRewards)       \
    F(Ref<Dictionary>, challenge, setChallenge)   \
    F(Ref<Dictionary>, info, setInfo)

class StageEventChallenge : public ModelObject {
    DECLARE_MODEL(StageEventChallenge, ModelObject, STAGE_EVENT_CHALLENGE_FIELDS)
public:
    StageEventChallenge() = default;
};

#define STAGE_EVENT_GROUP_FIELDS(F)                              \
    F(int32_t, id, setId)                                        \
    F(Ref<Dictionary>, minVersion, setMinVersion)                \
    F(int32_t, activationStartTime, setActivationStartTime)      \
    F(int32_t, activationEndTime, setActivationEndTime)          \
    F(int32_t, upsellDuration, setUpsellDuration)

class StageEventGroup : public ModelObject {
    DECLARE_MODEL(StageEventGroup, ModelObject, STAGE_EVENT_GROUP_FIELDS)
public:
    StageEventGroup() = default;
};

#define STAGE_EVENT_USER_FIELDS(F)                     \
    F(int32_t, userId, setUserId)                      \
    F(int32_t, eventId, setEventId)                    \
    F(int32_t, groupId, setGroupId)                    \
    F(int32_t, dayIndex, setDayIndex)                  \
    F(int32_t, challengeIndex, setChallengeIndex)      \
    F(int32_t, createdTime, setCreatedTime)            \
    F(int32_t, completeState, setCompleteState)        \
    F(Mutable<Dictionary>, progress, setProgress)

class StageEventUser : public ModelObject {
    DECLARE_MODEL(StageEventUser, ModelObject, STAGE_EVENT_USER_FIELDS)
public:
    // completeState bits.
    static constexpr int32_t kComplete = 1;
    static constexpr int32_t kUpsellBought = 4;
    static constexpr int32_t kUpsellPassed = 8;
    static constexpr int32_t kAutoActivated = 16;

    StageEventUser() : progress_(Dictionary::mutableDictionary()) {}
    static Ref<StageEventUser> initWithUserId(int32_t userId, int32_t eventId, int32_t groupId, int32_t dayIndex,
                                              int32_t challengeIndex, int32_t createdTime, int32_t completeState,
                                              const Ref<Dictionary>& progress = nullptr);
    void updateUserInfoWithDayIndex(int32_t dayIndex, int32_t challengeIndex, int32_t completeState);
    void updateUserInfoWithDayIndex(int32_t dayIndex, int32_t challengeIndex, int32_t completeState, const Ref<Dictionary>& progress);
    bool isComplete() const { return (completeState_ & kComplete) != 0; }
    bool isAutoActivated() const { return (completeState_ & kAutoActivated) != 0; }
    int32_t unlockedDayIndex() const;
    void setUnlockByFavorDayIndex(int32_t dayIndex);
};

void registerStageEventRecordClasses();
