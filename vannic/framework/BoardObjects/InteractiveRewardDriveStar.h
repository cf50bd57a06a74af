#pragma once
// The drive star of the interactive reward. It splits each shown reward into piles of
// reward billboards, starts their pop-out one after another, credits each billboard
// through the model's delegate when it reaches the header, drops arrived billboards once
// a frame, finds the billboards near a touch, and answers per reward type the picture,
// landing point, sizes, header target and durations the billboards use. Random numbers
// (landing spread, pop-out duration) come from a source tests can replace. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "base/platform/device/Geometry.h"
#include "vannic/framework/Scene/DriveModel.h"

class InteractiveReward;
class RewardBillboardPrimitive;

class InteractiveRewardDriveStar : public DriveStar {
    DECLARE_CLASS(InteractiveRewardDriveStar, DriveStar)
public:
    using Billboards = std::vector<Ref<RewardBillboardPrimitive>>;

    InteractiveRewardDriveStar();
    ~InteractiveRewardDriveStar() override;

    using DriveStar::initWithModel;
    void initWithModel(DriveModel* model) override;
    InteractiveReward* interactiveReward() const;

    // ---- showing and moving rewards ----
    // Makes the billboards of one reward (each followed by its count label, when the game
    // shows counts); they start on the next turn of the run loop, so all billboards of one
    // event start together, 0.2 s apart.
    void showReward(int32_t type, int64_t value, int64_t quantity, const Rect& rect);
    // Starts the pop-out of every billboard not yet started.
    void startRewardAnimation();
    // Sends every billboard not yet started straight to the header, those of one type the
    // game's inter-reward delay apart (a count label with its pile).
    void startRewardAnimationAutoCollect();
    // Once a frame: moves every billboard, then drops the arrived ones. YES exactly on
    // the frame the last billboard goes.
    bool removeCollectedRewards();
    size_t numberOfRewards() const;
    const Billboards* rewardBillboards(int32_t type) const;
    // A billboard's motion ended: a popped-out one starts waiting, an arrived one is credited.
    void animationEnded(RewardBillboardPrimitive& billboard);
    void setVisible(bool visible);
    void updateCollectionTarget();

    // ---- per type: fly all off, credit all at once, drop all uncredited ----
    void collectAll(int32_t type);
    void instantlyCollectAll(int32_t type);
    void cancelAll(int32_t type);

    // ---- touches (screen points) ----
    // The visible, collectable billboards closer than `radius`; *minRadius gets the
    // smallest distance seen (the largest float when none). Plays the collection sound.
    Billboards selectRewardsNearScreenPoint(const Point& point, int32_t radius, float* minRadius);
    // The nearest collectable billboard within 60 points, or nil.
    Ref<RewardBillboardPrimitive> selectRewardAtScreenPoint(const Point& point);
    Point screenPointOf(const RewardBillboardPrimitive& billboard) const;

    // ---- where popped-out rewards land ----
    const Rect& rewardTargetWindow() const { return targetWindow_; }
    void setRewardTargetWindow(const Rect& rect) { targetWindow_ = rect; }
    const Rect& rewardBlockWindow() const { return blockWindow_; }
    void setRewardBlockWindow(const Rect& rect) { blockWindow_ = rect; }
    bool isPointInTargetWindow(const Point& point) const;
    bool isPointInBlockWindow(const Point& point) const;
    float minRectSizeForTargetPoint() const;
    // The board point (grid units) where a reward of the type popped out of the rectangle lands.
    Vertex rewardTargetPoint(int32_t type, const Rect& rect);

    // ---- per-type answers ----
    // The billboard's texture file; empty when an item reward's item does not load.
    static String textureForRewardType(int32_t type, int64_t value);
    static Size rewardTargetSize(int32_t type, int64_t value);
    static Point collectTargetPoint(int32_t type);
    static Size collectTargetSize(int32_t type);
    double rewardAnimationDuration();
    static double collectAnimationDuration();

    // A source of random unsigned integers; nil restores the process's generator.
    void setRandomSource(std::function<uint32_t()> source);

private:
    Billboards& listFor(int32_t type);
    // *labelValue and *labelQuantity: what a count label carries (0 for what was split).
    Billboards makeBillboards(int32_t type, int64_t value, int64_t quantity, const Rect& rect, int64_t* labelValue,
                              int64_t* labelQuantity);
    uint32_t random();

    std::map<int32_t, Billboards> rewardBillboards_;
    Rect targetWindow_{};
    Rect blockWindow_{};
    std::function<uint32_t()> random_;
};
