#pragma once
// The framework layer of the game context: the fields that hold the server's system data
// and user data (their names are the game data's keys), the current board, the server
// clock `now`, and the two change-event lists: events recorded and not yet handed to the
// API client (`changeEvents`), and events sent and not yet acknowledged
// (`pendingChangeEvents`). Every player action ends in addChangeEvent(). Main thread only.
//
// Records of classes that live in the game's higher layers (constants, boards, events)
// are held as model objects and read by field name.

#include <functional>

#include "vannic/framework/Shell/RootGameContext.h"
#include "vannic/framework/Shell/UserInfoBase.h"

class ChangeEvent;

// What a replay of the player's history puts in place of the clock and of the upload list
// while it runs on a context (the playback tool). Not owned by the context.
class ReplayRecorder {
public:
    virtual ~ReplayRecorder() = default;
    // The clock the replayed actions see, in server seconds.
    virtual double replayNow() const = 0;
    // YES when the recorder takes the event instead of the context (it is not numbered).
    virtual bool takeInsteadOfRecording(ChangeEvent& event) = 0;
    // After the context numbered the event into the list; the recorder empties the list.
    virtual void eventRecorded(ChangeEvent& event, Array* list) = 0;
};

// Kinds: Mutable<Dictionary> and Ref<Dictionary>, Mutable<Array> and Ref<Array>, String,
// model objects, Value (an object of no declared class), Mutable<Set>, numbers and flags.
#define GAME_CONTEXT_BASE_FIELDS(F, G, S, A)                                                  \
    F(Mutable<Dictionary>, achievements, setAchievements)                                     \
    F(Mutable<Dictionary>, appResources, setAppResources)                                     \
    F(Mutable<Dictionary>, categorySlots, setCategorySlots)                                   \
    F(Mutable<Dictionary>, crafts, setCrafts)                                                 \
    F(Mutable<Dictionary>, driveStarData, setDriveStarData)                                   \
    F(Mutable<Dictionary>, expansions, setExpansions)                                         \
    F(Mutable<Dictionary>, expansionCosts, setExpansionCosts)                                 \
    F(Mutable<Dictionary>, expansionCostsMap, setExpansionCostsMap)                           \
    F(Mutable<Dictionary>, factorySchedule, setFactorySchedule)                               \
    F(Mutable<Dictionary>, giftItems, setGiftItems)                                           \
    F(Mutable<Dictionary>, hotTip, setHotTip)                                                 \
    F(Mutable<Dictionary>, items, setItems)                                                   \
    F(Mutable<Dictionary>, loots, setLoots)                                                   \
    F(Mutable<Dictionary>, offerItems, setOfferItems)                                         \
    F(Mutable<Dictionary>, particleSystemSchemes, setParticleSystemSchemes)                   \
    F(Mutable<Dictionary>, citizenNames, setCitizenNames)                                     \
    F(Mutable<Dictionary>, statIncreaseDeltas, setStatIncreaseDeltas)                         \
    G(Mutable<Dictionary>, storedItems, setStoredItems)                                       \
    F(Mutable<Dictionary>, tutorialTOC, setTutorialTOC)                                       \
    G(Mutable<Dictionary>, userQuestProducerData, setUserQuestProducerData)                   \
    F(Mutable<Dictionary>, cachedItems, setCachedItems)                                       \
    F(Mutable<Dictionary>, cachedCategorySlots, setCachedCategorySlots)                       \
    G(Mutable<Dictionary>, userItemMastery, setUserItemMastery)                               \
    F(Mutable<Dictionary>, ensemblePartFrequencies, setEnsemblePartFrequencies)               \
    F(Mutable<Dictionary>, userEnsembleMastery, setUserEnsembleMastery)                       \
    F(Mutable<Dictionary>, schedules, setSchedules)                                           \
    F(Mutable<Dictionary>, foodRedemptionSchedule, setFoodRedemptionSchedule)                 \
    F(Mutable<Dictionary>, roostCostArray, setRoostCostArray)                                 \
    F(Mutable<Dictionary>, breedingCaveCostArray, setBreedingCaveCostArray)                   \
    F(Mutable<Dictionary>, pathConfiguration, setPathConfiguration)                           \
    F(Mutable<Dictionary>, foliageOverlayPattern, setFoliageOverlayPattern)                   \
    F(Mutable<Dictionary>, metaMorphosisCaveCostArray, setMetaMorphosisCaveCostArray)         \
    F(Mutable<Dictionary>, babyMetamorphosisCaveCostArray, setBabyMetamorphosisCaveCostArray) \
    F(Mutable<Dictionary>, craftShopCostArray, setCraftShopCostArray)                         \
    F(Mutable<Dictionary>, tradeShopCostArray, setTradeShopCostArray)                         \
    F(Mutable<Dictionary>, gemTreeCostArray, setGemTreeCostArray)                             \
    F(Mutable<Dictionary>, trades, setTrades)                                                 \
    F(Mutable<Dictionary>, energySchedule, setEnergySchedule)                                 \
    F(Mutable<Dictionary>, userAttractions, setUserAttractions)                               \
    F(Mutable<Dictionary>, breedingSlotsSchedule, setBreedingSlotsSchedule)                   \
    F(Mutable<Dictionary>, breedingUnlockCostArray, setBreedingUnlockCostArray)               \
    F(Mutable<Dictionary>, crossBreedingUnlockCostArray, setCrossBreedingUnlockCostArray)     \
    S(Mutable<Dictionary>, crossBreedingInfos, setCrossBreedingInfos)                         \
    F(Mutable<Dictionary>, userPens, setUserPens)                                             \
    F(Mutable<Dictionary>, boardRatings, setBoardRatings)                                     \
    G(Mutable<Dictionary>, userAnimals, setUserAnimals)                                       \
    F(Mutable<Dictionary>, foreignUserAnimals, setForeignUserAnimals)                         \
    F(Mutable<Dictionary>, userSlots, setUserSlots)                                           \
    F(Mutable<Dictionary>, cashRedemptionSchedule, setCashRedemptionSchedule)                 \
    F(Mutable<Dictionary>, foreignUserEquipment, setForeignUserEquipment)                     \
    F(Mutable<Dictionary>, robbingMask, setRobbingMask)                                       \
    F(Mutable<Dictionary>, foreignRobbingMask, setForeignRobbingMask)                         \
    F(Mutable<Dictionary>, healthSchedule, setHealthSchedule)                                 \
    F(Mutable<Dictionary>, sceneItems, setSceneItems)                                         \
    F(Mutable<Dictionary>, scenes, setScenes)                                                 \
    F(Mutable<Dictionary>, chapters, setChapters)                                             \
    S(Mutable<Dictionary>, sceneMasteryMap, setSceneMasteryMap)                               \
    F(Mutable<Dictionary>, timedTasks, setTimedTasks)                                         \
    F(Mutable<Dictionary>, actions, setActions)                                               \
    F(Mutable<Dictionary>, lifeAvatarMarketTabs, setLifeAvatarMarketTabs)                     \
    F(Mutable<Dictionary>, skills, setSkills)                                                 \
    F(Mutable<Dictionary>, lapsedLocalNotifications, setLapsedLocalNotifications)             \
    F(Ref<Dictionary>, installedBinaryList, setInstalledBinaryList)                           \
    F(Ref<Dictionary>, quests, setQuests)                                                     \
    F(Ref<Dictionary>, questProducers, setQuestProducers)                                     \
    F(Ref<Dictionary>, facebookFriendsPlayingGame, setFacebookFriendsPlayingGame)             \
    F(Ref<Dictionary>, limitedTimeSpaces, setLimitedTimeSpaces)                               \
    F(Ref<Dictionary>, cachedQuests, setCachedQuests)                                         \
    F(Ref<Dictionary>, itemMastery, setItemMastery)                                           \
    F(Ref<Dictionary>, gachaBoxes, setGachaBoxes)                                             \
    F(Ref<Dictionary>, catalogs, setCatalogs)                                                 \
    F(Ref<Dictionary>, makeUpCatalogs, setMakeUpCatalogs)                                     \
    F(Ref<Dictionary>, areas, setAreas)                                                       \
    F(Ref<Dictionary>, itemToAreaMissionMap, setItemToAreaMissionMap)                         \
    F(Ref<Dictionary>, userAreas, setUserAreas)                                               \
    F(Ref<Dictionary>, crashDebugData, setCrashDebugData)                                     \
    F(Mutable<Array>, activeNotices, setActiveNotices)                                        \
    F(Mutable<Array>, avatarMarketTabs, setAvatarMarketTabs)                                  \
    F(Mutable<Array>, changeEvents, setChangeEvents)                                          \
    F(Mutable<Array>, pendingChangeEvents, setPendingChangeEvents)                            \
    F(Mutable<Array>, contractCategories, setContractCategories)                              \
    F(Mutable<Array>, giftCategories, setGiftCategories)                                      \
    F(Mutable<Array>, groupInvites, setGroupInvites)                                          \
    F(Mutable<Array>, groupMembers, setGroupMembers)                                          \
    F(Mutable<Array>, karmaList, setKarmaList)                                                \
    F(Mutable<Array>, levelSchedule, setLevelSchedule)                                        \
    F(Mutable<Array>, marketTabs, setMarketTabs)                                              \
    F(Mutable<Array>, optionalNotices, setOptionalNotices)                                    \
    F(Mutable<Array>, receivedGifts, setReceivedGifts)                                        \
    F(Mutable<Array>, suggestedGroupInvites, setSuggestedGroupInvites)                        \
    F(Mutable<Array>, tutorialData, setTutorialData)                                          \
    F(Mutable<Array>, blockedUsers, setBlockedUsers)                                          \
    F(Mutable<Array>, ensembles, setEnsembles)                                                \
    F(Mutable<Array>, itemLoot, setItemLoot)                                                  \
    F(Mutable<Array>, microTappableRewardInfo, setMicroTappableRewardInfo)                    \
    F(Mutable<Array>, hitList, setHitList)                                                    \
    F(Mutable<Array>, rivalList, setRivalList)                                                \
    F(Mutable<Array>, bankSchedule, setBankSchedule)                                          \
    G(Ref<Array>, availableGameApps, setAvailableGameApps)                                    \
    F(Ref<Array>, suggestedFacebookFriends, setSuggestedFacebookFriends)                      \
    F(String, groupMarker, setGroupMarker)                                                    \
    F(String, offersHtml, setOffersHtml)                                                      \
    F(String, serverReferenceTime, setServerReferenceTime)                                    \
    F(String, cachedSystemDataVersion, setCachedSystemDataVersion)                            \
    F(String, cachedSystemDataPatchId, setCachedSystemDataPatchId)                            \
    F(String, initialFoliages, setInitialFoliages)                                            \
    F(Ref<ModelObject>, appConstants, setAppConstants)                                        \
    F(Ref<ModelObject>, board, setBoard)                                                      \
    F(Ref<ModelObject>, foreignBoard, setForeignBoard)                                        \
    F(Ref<ModelObject>, foreignProfileInfo, setForeignProfileInfo)                            \
    F(Ref<ModelObject>, loginInfo, setLoginInfo)                                              \
    F(Ref<ModelObject>, tutorialQuest, setTutorialQuest)                                      \
    G(Ref<Object>, userAchievements, setUserAchievements)                                     \
    F(Ref<UserInfoBase>, userInfo, setUserInfo)                                               \
    G(Ref<Object>, userLootTracking, setUserLootTracking)                                     \
    F(Ref<ModelObject>, activeWorldEvent, setActiveWorldEvent)                                \
    F(Ref<ModelObject>, previousWorldEvent, setPreviousWorldEvent)                            \
    F(Ref<ModelObject>, activeWorldEventCommunityCount, setActiveWorldEventCommunityCount)    \
    F(Ref<ModelObject>, previousWorldEventCommunityCount, setPreviousWorldEventCommunityCount) \
    F(Ref<ModelObject>, activeStageEvent, setActiveStageEvent)                                \
    F(Ref<ModelObject>, userStageEventActivated, setUserStageEventActivated)                  \
    F(Ref<ModelObject>, gachaEvent, setGachaEvent)                                            \
    F(Ref<ModelObject>, dartGameData, setDartGameData)                                        \
    F(Ref<ModelObject>, gachaUserCurrencyInfo, setGachaUserCurrencyInfo)                      \
    F(Ref<ModelObject>, gachaUserPrizeInfo, setGachaUserPrizeInfo)                            \
    F(Value, foreignUserStats, setForeignUserStats)                                           \
    F(Value, userStats, setUserStats)                                                         \
    F(Value, currentArea, setCurrentArea)                                                     \
    F(Value, currentUserArea, setCurrentUserArea)                                             \
    F(Value, userScene, setUserScene)                                                         \
    F(Value, leaderboards, setLeaderboards)                                                   \
    F(Mutable<Set>, crossBreedingParents, setCrossBreedingParents)                            \
    S(int32_t, boardType, setBoardType)                                                       \
    F(int32_t, lastSimulationTime, setLastSimulationTime)                                     \
    G(bool, isCurrentBoardForeign, setIsCurrentBoardForeign)                                  \
    F(bool, isForeignUserDefeated, setIsForeignUserDefeated)

class GameContextBase : public RootGameContext {
    DECLARE_SHELL_MODEL(GameContextBase, RootGameContext, GAME_CONTEXT_BASE_FIELDS)
    DECLARE_SINGLETON_SUBCLASS(GameContextBase, RootGameContext)
public:
    GameContextBase() = default;

    // A value of the server constants by name; nil while no constants arrived, and for a
    // name their class does not declare.
    Value appConstantForKey(std::string_view name) const;

    // ---- boards ----
    // 0 home `board`; 1 and 4 `foreignBoard`; 3 and 5 the `board` of `currentArea`;
    // anything else none.
    Ref<Object> currentBoard() const;
    bool isCurrentBoardHome() const { return boardType_ == 0; }
    bool isCurrentBoardRpgArea() const { return boardType_ == 3; }
    bool isCurrentBoardRival() const { return boardType_ == 4; }
    bool isCurrentBoardArena() const { return boardType_ == 5; }

    // ---- the server clock: application time plus the player record's skew ----
    // Whole seconds, truncated toward zero (and held within 32 bits).
    int32_t now() const;
    double nowAsDouble() const;
    // While a replay runs on this context its recorder keeps the clock and the recorded
    // events, and nothing of the context is cached or saved.
    void setReplayRecorder(ReplayRecorder* recorder) { replayRecorder_ = recorder; }
    bool isReplaying() const { return replayRecorder_ != nullptr; }
    int64_t nowInMilliseconds() const;

    // ---- change events ----
    // Numbers the event with the player record's next change-event version, appends it
    // to `changeEvents` (made when there is none, so no event is lost) and lets the
    // collection and loot services attach what the action yields. Answers the version.
    int32_t addChangeEvent(ChangeEvent& event);
    int32_t addPendingChangeEvent(ChangeEvent& event);
    // The same into the given list; with none, the event is numbered and kept nowhere.
    int32_t addChangeEvent(ChangeEvent& event, Array* list);
    Ref<Dictionary> normalizedChange(ChangeEvent& event) const;
    void removeAllChangeEvents();
    // Appends every recorded event to the pending list (made when there is none); the
    // recorded list stays as it is.
    void populatePendingChangeEvents();
    void clearPendingChangeEvents();
    bool hasPendingChanges() const;
    // Who keeps the two lists on disk (the offline cache): told after an event was recorded
    // (`recorded`), before anything shows the action done, and after events left a list.
    void setChangeEventsKeeper(std::function<void(bool recorded)> keeper) { changeEventsKeeper_ = std::move(keeper); }
    void changeEventsChanged(bool recorded) const {
        if (changeEventsKeeper_) changeEventsKeeper_(recorded);
    }
    // Records a diagnostic counter as a change event.
    void trackKey(const String& key, const String& value) override;

    // ---- lookups ----
    // YES when every element is of the class or a subclass (YES for an empty list).
    static bool validateArray(const Array* list, const ClassInfo& cls);
    Ref<Array> versionedSystemDataKeys() const;
    // The item and craft definitions as held, without a reference of their own: the id
    // look-ups of every board action read them.
    const Dictionary* heldItems() const { return items_.get(); }
    const Dictionary* heldCrafts() const { return crafts_.get(); }
    // The player's record as held: the header compares its values five times a second.
    UserInfoBase* heldUserInfo() const { return userInfo_.get(); }
    // The home board as held: the header asks for its version on every refresh.
    ModelObject* heldBoard() const { return board_.get(); }
    bool hasBinaryInstalled(int32_t binaryId) const;

    Ref<Array> noncachedSystemDataKeys() const override;
    Ref<Array> cachedUserDataKeys() const override;

private:
    ReplayRecorder* replayRecorder_ = nullptr;
    std::function<void(bool)> changeEventsKeeper_;
};

// Here, not out of line: the header asks on every refresh.
inline bool GameContextBase::isCurrentBoardForeign() const { return boardType_ == 1; }
