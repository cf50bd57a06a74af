#pragma once
// The game's rows of the world event's menu: the personal row as the framework draws it; the
// community row shows only the next threshold, keeps its ring inside the row's frame and
// draws it green. Main thread only.

// The picture views' holder, which the rows' picture views keep, must be complete here.
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/Events/WorldEventPrizeRows.h"

class WorldEventIndividualPrizeItemView : public WorldEventIndividualPrizeItemViewBase {
    DECLARE_CLASS(WorldEventIndividualPrizeItemView, WorldEventIndividualPrizeItemViewBase)
public:
    WorldEventIndividualPrizeItemView() = default;
};

class WorldEventCommunityPrizeItemView : public WorldEventCommunityPrizeItemViewBase {
    DECLARE_CLASS(WorldEventCommunityPrizeItemView, WorldEventCommunityPrizeItemViewBase)
public:
    WorldEventCommunityPrizeItemView() = default;
    String resourceTextFromCount(double count, double lastThreshold, double nextThreshold) const override;
    float progressBarOffset() const override;
    Ref<WorldEventRingLayer> communityCountCircleShapeLayer() const override;
};
