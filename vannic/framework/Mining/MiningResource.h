#pragma once
// One mining tunnel as the server's constants describe it: the grid, the tool a round
// spends and the moves it gives, the goal item, the loot rolled for prizes, hints,
// digging animations, repair prices and the packages sold when tools run short. Read-only
// while the game runs; the tunnels live in the game constants' "secondaryResourceLoop"
// under their id written in decimal.

#include <cstdint>

#include "base/PAL/ModelObject.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Shell/ShellModel.h"

#define MINING_RESOURCE_FIELDS(F, G, S, A)                        \
    F(int32_t, gridWidth, setGridWidth)                           \
    F(int32_t, gridHeight, setGridHeight)                         \
    F(int32_t, minLevel, setMinLevel)                             \
    F(int32_t, movesPerItem, setMovesPerItem)                     \
    F(int32_t, toolItemId, setToolItemId)                         \
    F(int32_t, toolQuantity, setToolQuantity)                     \
    F(int32_t, goalItemId, setGoalItemId)                         \
    F(int32_t, outOfMovesTimeout, setOutOfMovesTimeout)           \
    F(int32_t, rewardItemId, setRewardItemId)                     \
    F(int32_t, rewardBaseExpansionId, setRewardBaseExpansionId)   \
    F(int32_t, goalItemCount, setGoalItemCount)                   \
    F(int32_t, showUpsellThreshold, setShowUpsellThreshold)       \
    F(Ref<Array>, entryPackages, setEntryPackages)                \
    F(String, tunnelTitle, setTunnelTitle)                        \
    F(String, musicFileName, setMusicFileName)                    \
    F(String, onCompleteAction, setOnCompleteAction)              \
    F(String, rewardImage, setRewardImage)                        \
    F(String, rewardCollectText, setRewardCollectText)            \
    F(Ref<Array>, lootIds, setLootIds)                            \
    F(Ref<Dictionary>, buyToolGemSchedule, setBuyToolGemSchedule) \
    F(Ref<Dictionary>, upsellGemSchedule, setUpsellGemSchedule)   \
    F(Ref<Dictionary>, animations, setAnimations)                 \
    F(Ref<Dictionary>, proximityMessages, setProximityMessages)   \
    F(float, iPadAnimationScale, setIPadAnimationScale)           \
    F(Ref<Dictionary>, tutorialData, setTutorialData)             \
    F(Ref<Dictionary>, info, setInfo)                             \
    F(int32_t, endTime, setEndTime)

class MiningResource : public ModelObject {
    DECLARE_SHELL_MODEL(MiningResource, ModelObject, MINING_RESOURCE_FIELDS)
public:
    static constexpr int32_t kNoAnimationAbove = 100000;
    // A grid beyond this many squares is taken for damaged data: no round is played on it.
    static constexpr int64_t kMaxSquares = 1 << 20;

    MiningResource() = default;

    // The tunnel of the id in the game constants; nil when there is none.
    static Ref<MiningResource> tunnelWithId(int32_t tunnelId);
    // The mine's tunnel: the first of the constants' "miningTunnels", 0 when there is none.
    static int32_t mineTunnelId();

    // A tunnel that can hold a round: a grid and moves to dig it with.
    bool isPlayable() const { return squareCount() > 0 && movesPerItem_ > 0; }
    // Width times height; 0 for a grid without squares or beyond kMaxSquares.
    int32_t squareCount() const;
    // The full gem price of the repair of that ordinal (1 for the round's first); 0 when
    // the schedule has none.
    int32_t repairFullPrice(int64_t ordinal) const;
    // The digging animation for the moves left: the entry with the smallest key at or
    // above them (keys from 100000 on never play); nil when none.
    Ref<Dictionary> animationForMovesLeft(int32_t movesLeft) const;
    // The hint for a distance to the prize: the entry with the greatest key at or below
    // it; nil when none.
    Ref<Dictionary> proximityMessageForDistance(int32_t distance) const;
    // The package id at the index of `entryPackages`; 0 outside the list.
    int32_t entryPackageAt(int64_t index) const;
    int32_t entryPackageCount() const { return entryPackages_ ? static_cast<int32_t>(entryPackages_->count()) : 0; }
};

void registerMiningResourceClass();
