#pragma once
// Quest and task definitions as the game data sends them. They are read-only: whatever
// depends on the player (started, progress, completed) is asked of the shared quest
// manager. A quest carries its graph (parents, children, chains), its expiry and its
// ordering rules; quests are equal by id, since the manager compares quests parsed from
// different game-data updates.

#include <compare>
#include <cstdint>
#include <vector>

#include "base/PAL/ModelObject.h"
#include "vannic/framework/Shell/ShellModel.h"

class ItemBase;
class QuestItemCounts;
class QuestTaskBase;

#define QUEST_BASE_FIELDS(F, G, S, A)                                     \
    F(int32_t, questId, setQuestId)                                       \
    F(String, title, setTitle)                                            \
    F(Ref<Array>, parentIds, setParentIds)                                \
    F(Ref<Array>, orParentIds, setOrParentIds)                            \
    F(Ref<Array>, childIds, setChildIds)                                  \
    F(String, chainName, setChainName)                                    \
    F(int32_t, displayPriority, setDisplayPriority)                       \
    F(int32_t, externalPriority, setExternalPriority)                     \
    F(int32_t, customType, setCustomType)                                 \
    F(int32_t, flags, setFlags)                                           \
    F(int32_t, minLevel, setMinLevel)                                     \
    F(int32_t, maxLevel, setMaxLevel)                                     \
    F(int32_t, minRating, setMinRating)                                   \
    F(int32_t, releaseTime, setReleaseTime)                               \
    F(int32_t, guideId, setGuideId)                                       \
    F(int32_t, boardVersion, setBoardVersion)                             \
    F(int32_t, expirationTime, setExpirationTime)                         \
    F(int32_t, timeLimit, setTimeLimit)                                   \
    F(int32_t, expirationRewardFavorCost, setExpirationRewardFavorCost)   \
    G(String, icon, setIcon)                                              \
    F(int32_t, rewardCash, setRewardCash)                                 \
    F(int32_t, rewardSecondary, setRewardSecondary)                       \
    F(int32_t, rewardExperience, setRewardExperience)                     \
    F(int32_t, rewardFood, setRewardFood)                                 \
    F(int32_t, rewardFavorPoints, setRewardFavorPoints)                   \
    F(int32_t, rewardStars, setRewardStars)                               \
    F(int32_t, rewardEnergy, setRewardEnergy)                             \
    F(int32_t, rewardItemId, setRewardItemId)                             \
    F(int32_t, rewardItemQuantity, setRewardItemQuantity)                 \
    F(int32_t, rewardUnlockItemId, setRewardUnlockItemId)                 \
    F(int32_t, rewardUnlockCraftId, setRewardUnlockCraftId)               \
    F(int32_t, rewardUnlockExpansionId, setRewardUnlockExpansionId)       \
    F(String, rewardAction, setRewardAction)                              \
    F(String, rewardImageName, setRewardImageName)                        \
    F(bool, rewardHidden, setRewardHidden)                                \
    F(Ref<Dictionary>, tasks, setTasks)                                   \
    F(Ref<Dictionary>, detailsView, setDetailsView)                       \
    F(Ref<Dictionary>, introView, setIntroView)                           \
    F(Ref<Dictionary>, rewardView, setRewardView)                         \
    F(Ref<Dictionary>, expirationView, setExpirationView)                 \
    F(Ref<Array>, illustrationViews, setIllustrationViews)

class QuestBase : public ModelObject {
    DECLARE_SHELL_MODEL(QuestBase, ModelObject, QUEST_BASE_FIELDS)
public:
    QuestBase() = default;

    bool isEqual(const Object* other) const override;
    size_t hash() const override;

    // The quest stored under the id's decimal text in the game context; nil otherwise.
    static Ref<QuestBase> loadById(int64_t questId);
    static Ref<Array> rootQuests();
    static Ref<Array> subQuests();

    // ---- graph and state ----
    bool isSubQuest() const { return (flags() & 1) != 0; }
    bool isRootQuest() const;
    int32_t getSingleParentId() const;
    bool isMultiParentsQuest() const;
    bool isUnlockedFromAndParents() const;
    bool isUnlockedFromOrParents() const;
    bool isUnlocked() const { return isUnlockedFromAndParents() && isUnlockedFromOrParents(); }
    bool isNew() const;
    bool isCompleted() const;
    bool displaysAsNew() const { return isNew() || isCrossPromoQuest(); }
    bool isHidden() const { return isHiddenAmong(hiddenQuestIds().get()); }
    // The ids the game constants hide; nil for none. Read once when asking of many quests.
    static Ref<Array> hiddenQuestIds();
    bool isHiddenAmong(const Array* hiddenIds) const;
    bool isCrossPromoQuest() const;
    bool containsQuestTaskType(int32_t taskType) const;
    bool isExpansionQuest() const { return rewardUnlockExpansionId() > 0; }
    bool isStageEventQuest() const { return customType() == 12; }
    bool isTutorial() const { return customType() == 2; }
    bool isGuided() const { return customType() == 3; }
    bool isCustomType() const { return customType() != 0; }
    bool isAutoStart() const;
    virtual bool showInQuestMenu() const { return customType() == 0; }
    Ref<QuestTaskBase> taskAtIndex(int64_t index) const;
    // The members of `tasks` that are tasks; others are skipped, logged once per quest.
    std::vector<QuestTaskBase*> taskList() const;
    // The same walk without building a list, for the hot paths.
    template <class Visit>
    void forEachTask(Visit&& visit) const {
        for (QuestTaskBase* task : checkedTasks()) visit(*task);
    }
    bool hasIllustrationView() const;
    bool hasMandatoryIllustrationView() const;
    Ref<Dictionary> rewardInfo() const;

    // ---- expiry ----
    bool isTimeDependent() const { return expirationTime() != 0 || timeLimit() != 0; }
    int32_t timeRemaining() const;
    bool isExpired() const { return isTimeDependent() && timeRemaining() < 1; }
    bool isCostlessExpiredQuest() const { return isExpired() && expirationRewardFavorCost() < 1; }

    // ---- chains (0 or nil without a chain name) ----
    int32_t chainPart() const;
    Ref<QuestBase> finalChainQuest() const;
    int32_t chainLength() const;
    bool isChain() const;
    // The quests after this one in its chain, first child with the same chain name each
    // time; stops with a log line on a cycle in the data.
    Ref<Array> forwardChain() const;
    String chainRewardImageName() const;
    int32_t chainRewardItemId() const;
    int32_t chainRewardItemQuantity() const;
    int32_t expiredChainRewardCost() const;
    String expiredChainRewardText() const;
    String expiredChainImage() const;

    // ---- ordering: negative when the receiver comes first ----
    int compareByDisplayPriority(const QuestBase& other) const;
    int compareByExternalPriority(const QuestBase& other) const;
    // compareByExternalPriority's order as one value, read once per quest to sort many.
    struct ExternalOrder {
        int32_t externalPriority;
        bool unguided;
        int32_t displayPriority;
        int32_t questId;
        auto operator<=>(const ExternalOrder&) const = default;
    };
    ExternalOrder externalOrder() const { return {externalPriority(), !isGuided(), displayPriority(), questId()}; }
    int compareByLastTouched(const QuestBase& other) const;

protected:
    // Seconds since the manager last touched the quest, at most 3600.
    int32_t touchedAge() const;

private:
    // The members of `tasks` that are tasks, checked once per tasks dictionary (which is
    // held, so that a new one is never taken for the old).
    const std::vector<QuestTaskBase*>& checkedTasks() const;
    mutable Ref<Dictionary> checkedFrom_;
    mutable size_t checkedCount_ = 0;
    mutable std::vector<QuestTaskBase*> checked_;
    mutable bool loggedBadTask_ = false;
};

#define QUEST_TASK_BASE_FIELDS(F, G, S, A)                        \
    F(int32_t, taskType, setTaskType)                             \
    F(int32_t, questId, setQuestId)                               \
    F(int32_t, taskIndex, setTaskIndex)                           \
    F(String, text, setText)                                      \
    F(String, hint, setHint)                                      \
    F(Ref<Array>, criteria, setCriteria)                          \
    F(int32_t, delta, setDelta)                                   \
    F(int32_t, value, setValue)                                   \
    F(int32_t, skipCost, setSkipCost)                             \
    F(int32_t, skipRewardItemId, setSkipRewardItemId)             \
    F(int32_t, skipRewardItemQuantity, setSkipRewardItemQuantity) \
    F(String, action, setAction)                                  \
    F(String, actionButtonText, setActionButtonText)              \
    F(String, appHandler, setAppHandler)                          \
    F(String, engagementUrl, setEngagementUrl)                    \
    G(String, image, setImage)                                    \
    F(bool, consumed, setConsumed)                                \
    F(bool, canAskFriends, setCanAskFriends)                      \
    F(String, extra, setExtra)

class QuestTaskBase : public ModelObject {
    DECLARE_SHELL_MODEL(QuestTaskBase, ModelObject, QUEST_TASK_BASE_FIELDS)
public:
    QuestTaskBase() = default;

    Ref<QuestBase> quest() const;
    int64_t displayProgress() const;
    int32_t displayTarget() const;
    bool displayComplete() const;
    // The criteria entries that are dictionaries; others are dropped with one log line.
    std::vector<const Dictionary*> criteriaEntries() const;

    // ---- criteria: the game's task class holds the rules; a bare task matches nothing ----
    virtual bool criteriaMatchesItem(const ItemBase* item, bool checkForUpgrades) const { return false; }
    virtual bool criteriaMatchesItem(const ItemBase* item, int32_t level) const { return false; }
    virtual bool criteriaMatchesBoxId(int32_t boxId) const { return false; }
    virtual bool criteriaMatchesMissionId(int64_t missionId) const { return false; }
    virtual bool criteriaMatchesMissionId(int64_t missionId, const String& criteriaName, int32_t criteriaValue) const { return false; }
    virtual bool isAtLeastRating(int32_t rating) const { return false; }
    virtual bool shouldUpdateForDecrement() const { return false; }
    // The entries of the counts whose item criteriaMatchesItem accepts, each once, in order.
    virtual std::vector<uint32_t> matchingEntries(const QuestItemCounts& counts, bool checkForUpgrades) const { return {}; }
};

// Helpers of the quest classes.
namespace quests_detail {
// The decimal text of a number ("%d").
String key(int64_t number);
// Numbers of an array; other members are skipped with one log line naming `what`.
std::vector<int64_t> numbers(const Array* list, const char* what);
// A progress entry's child dictionary, made (with room for `capacity`) when missing; an
// immutable one from saved data is replaced by a mutable copy, so writes land in the entry.
Ref<Dictionary> childDictionary(Dictionary& entry, const char* name, size_t capacity);
// Appends a task index to the entry's list of that name, made when missing.
void appendIndex(Dictionary& entry, const char* name, int32_t index);
bool holdsIndex(const Dictionary* entry, const char* name, int32_t index);
// The definition of the item's unrotated id (the item itself when that id names none).
Ref<ItemBase> unrotated(const ItemBase* item);
}  // namespace quests_detail
