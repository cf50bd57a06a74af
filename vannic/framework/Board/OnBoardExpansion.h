#pragma once
// The scene models through which expansions appear on the board and take taps: the
// on-board expansion (an expansion item that widens the board, a block of land, or the one
// board-wide timed expansion), the marker of a block's reward, and the land around the
// board with its expansion arrows and signs. They keep nothing but an id: every answer is
// read from the current board, its user expansions and the game screen when asked.
// Screen points are in points. Main thread only.

#include <cstdint>

#include "base/platform/device/Geometry.h"
#include "vannic/framework/Scene/DriveModel.h"

class Array;
class Expansion;
class UserExpansion;

class OnBoardExpansion : public DriveModel {
    DECLARE_CLASS(OnBoardExpansion, DriveModel)
public:
    OnBoardExpansion() = default;

    // A block model with block expansions, else a timed one with timed expansions, else the
    // item kind (which keeps no id).
    static Ref<OnBoardExpansion> onBoardExpansionWithExpansionId(int64_t expansionId);
    static Ref<OnBoardExpansion> onBoardExpansion() { return onBoardExpansionWithExpansionId(0); }

    // The item kind: [coins item id, premium item id] of the smallest offer that enlarges
    // the board, or nil.
    virtual Ref<Array> nextExpansion() const;
    virtual bool shouldShowArrow() const;
    virtual bool shouldShowConstruction() const { return false; }
    // YES when the model took the tap: a purchase dialog opened, or the finishing began.
    virtual bool expand();
    virtual bool complete() { return false; }
    virtual bool touchIntersectsWithExpansion(const Point& screenPoint);
    bool expandIfNeeded(const Point& screenPoint);
    // The edge arrows of the board's scene objects.
    Ref<DriveStar> driveStarInstanceForThisModel() override;
};

class OnBoardBlockExpansion : public OnBoardExpansion {
    DECLARE_CLASS(OnBoardBlockExpansion, OnBoardExpansion)
public:
    OnBoardBlockExpansion() = default;
    explicit OnBoardBlockExpansion(int64_t expansionId) : expansionId_(expansionId) {}

    int64_t expansionId() const { return expansionId_; }
    Ref<Expansion> expansion() const;
    Ref<UserExpansion> userExpansion() const;

    // The current board's next blocks, or nil when there is none.
    Ref<Array> nextExpansion() const override;
    bool shouldShowArrow() const override;
    bool shouldShowConstruction() const override;
    bool expand() override;
    bool complete() override;
    // With the bounding-box switch: whether the board point under the tap lies in the
    // block's rectangle.
    bool touchIntersectsWithExpansion(const Point& screenPoint) override;
    // Buys an unlocked block at once, else opens the page of the quest that unlocks it.
    void handleExpansionWithQuest(Expansion& expansion);
    Ref<DriveStar> driveStarInstanceForThisModel() override;

private:
    int64_t expansionId_ = 0;
};

class OnBoardTimingExpansion : public OnBoardExpansion {
    DECLARE_CLASS(OnBoardTimingExpansion, OnBoardExpansion)
public:
    OnBoardTimingExpansion() = default;

    bool shouldShowArrow() const override;
    bool shouldShowConstruction() const override;
    // A matured expansion is completed by the server; one under way offers finishing early.
    bool complete() override;
    Ref<DriveStar> driveStarInstanceForThisModel() override;
};

class BlockExpansionReward : public DriveModel {
    DECLARE_CLASS(BlockExpansionReward, DriveModel)
public:
    BlockExpansionReward() = default;
    explicit BlockExpansionReward(int32_t expansionId) : expansionId_(expansionId) {}

    int32_t expansionId() const { return expansionId_; }
    // The block's rectangle in whole grid units; the zero rectangle for an unknown block.
    Rect rewardRect() const;
    // Whether the marker is drawn under the point.
    bool showRewardInfo(const Point& screenPoint);
    // The bobbing reward icon of the board's scene objects.
    Ref<DriveStar> driveStarInstanceForThisModel() override;

private:
    int32_t expansionId_ = 0;
};
