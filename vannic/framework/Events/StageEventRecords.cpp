#include "vannic/framework/Events/StageEventRecords.h"

#include <string>

BEGIN_METHODS(StageEvent)
METHOD("id", &StageEvent::id)
METHOD("numOfDays", &StageEvent::numOfDays)
METHOD("dayId:", &StageEvent::dayId)
METHOD("dayIndex:", &StageEvent::dayIndex)
METHOD("day:", &StageEvent::day)
END_METHODS
BEGIN_METHODS(StageEventDay)
METHOD("numOfChallenges", &StageEventDay::numOfChallenges)
METHOD("challengeId:", &StageEventDay::challengeId)
METHOD("challengeIndex:", &StageEventDay::challengeIndex)
METHOD("challenge:", &StageEventDay::challenge)
END_METHODS
DEFINE_CLASS(StageEventChallenge)
DEFINE_CLASS(StageEventGroup)
BEGIN_METHODS(StageEventUser)
METHOD("dayIndex", &StageEventUser::dayIndex)
METHOD("challengeIndex", &StageEventUser::challengeIndex)
METHOD("isComplete", &StageEventUser::isComplete)
METHOD("isAutoActivated", &StageEventUser::isAutoActivated)
METHOD("unlockedDayIndex", &StageEventUser::unlockedDayIndex)
METHOD("setUnlockByFavorDayIndex:", &StageEventUser::setUnlockByFavorDayIndex)
END_METHODS

namespace {
int32_t countOf(const Array* list) { return list ? static_cast<int32_t>(list->count()) : 0; }

int32_t idAt(const Array* list, int32_t index) {
    if (index < 0 || index >= countOf(list)) return -1;
    return list->intAtIndex(static_cast<size_t>(index));
}

int32_t indexOf(const Array* list, int32_t id) {
    for (int32_t i = 0; i < countOf(list); ++i)
        if (list->intAtIndex(static_cast<size_t>(i)) == id) return i;
    return -1;
}

template <class Record>
Ref<Record> entryFor(const Dictionary* table, int32_t id) {
    if (!table || id < 0) return {};
    return table->objectForKey(std::to_string(id)).as<Record>();
}
}  // namespace

int32_t StageEvent::numOfDays() const { return countOf(daysInfo_.get()); }
int32_t StageEvent::dayId(int32_t index) const { return idAt(daysInfo_.get(), index); }
int32_t StageEvent::dayIndex(int32_t dayId) const { return indexOf(daysInfo_.get(), dayId); }
Ref<StageEventDay> StageEvent::day(int32_t index) const {
    if (index < 0 || index >= numOfDays()) return {};
    return entryFor<StageEventDay>(days_.get(), dayId(index));
}

int32_t StageEventDay::numOfChallenges() const { return countOf(challengesInfo_.get()); }
int32_t StageEventDay::challengeId(int32_t index) const { return idAt(challengesInfo_.get(), index); }
int32_t StageEventDay::challengeIndex(int32_t challengeId) const { return indexOf(challengesInfo_.get(), challengeId); }
Ref<StageEventChallenge> StageEventDay::challenge(int32_t index) const {
    if (index < 0 || index >= numOfChallenges()) return {};
    return entryFor<StageEventChallenge>(challenges_.get(), challengeId(index));
}

Ref<StageEventUser> StageEventUser::initWithUserId(int32_t userId, int32_t eventId, int32_t groupId, int32_t dayIndex,
                                                   int32_t challengeIndex, int32_t createdTime, int32_t completeState,
                                                   const Ref<Dictionary>& progress) {
    Ref<StageEventUser> run = make<StageEventUser>();
    run->setUserId(userId);
    run->setEventId(eventId);
    run->setGroupId(groupId);
    run->setCreatedTime(createdTime);
    run->updateUserInfoWithDayIndex(dayIndex, challengeIndex, completeState);
    if (progress) run->setProgress(progress->mutableCopy());
    return run;
}

void StageEventUser::updateUserInfoWithDayIndex(int32_t dayIndex, int32_t challengeIndex, int32_t completeState) {
    setDayIndex(dayIndex);
    setChallengeIndex(challengeIndex);
    setCompleteState(completeState);
}

void StageEventUser::updateUserInfoWithDayIndex(int32_t dayIndex, int32_t challengeIndex, int32_t completeState,
                                                const Ref<Dictionary>& progress) {
    updateUserInfoWithDayIndex(dayIndex, challengeIndex, completeState);
    setProgress(progress ? progress->mutableCopy() : Dictionary::mutableDictionary());
}

int32_t StageEventUser::unlockedDayIndex() const { return progress_ ? progress_->intForKey("unlockDayIndex") : 0; }

void StageEventUser::setUnlockByFavorDayIndex(int32_t dayIndex) {
    // The server may send no progress, or one that is not ours to change.
    if (!progress_ || !progress_->isMutable()) setProgress(progress_ ? progress_->mutableCopy() : Dictionary::mutableDictionary());
    progress_->setInt(dayIndex, Value("unlockDayIndex"));
}

void registerStageEventRecordClasses() {
    ModelObjectManager& models = ModelObjectManager::instance();
    models.registerClass<StageEvent>();
    models.registerClass<StageEventDay>();
    models.registerClass<StageEventChallenge>();
    models.registerClass<StageEventGroup>();
    models.registerClass<StageEventUser>();
}
