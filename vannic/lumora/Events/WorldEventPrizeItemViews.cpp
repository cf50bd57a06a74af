#include "vannic/lumora/Events/WorldEventPrizeItemViews.h"

#include "base/PAL/StringFormats.h"
#include "base/PAL/ViewUtil.h"
#include "base/platform/ui/UIColor.h"
#include "vannic/framework/Events/WorldEventManagerBase.h"

DEFINE_CLASS(WorldEventIndividualPrizeItemView)
DEFINE_CLASS(WorldEventCommunityPrizeItemView)

String WorldEventCommunityPrizeItemView::resourceTextFromCount(double, double, double nextThreshold) const {
    return StringFormats::stringWithAmount(WorldEventManagerBase::truncatedCount(nextThreshold));
}

float WorldEventCommunityPrizeItemView::progressBarOffset() const { return ViewUtil::isTablet() ? 22 : 15; }

Ref<WorldEventRingLayer> WorldEventCommunityPrizeItemView::communityCountCircleShapeLayer() const {
    return ringLayerWithColor(UIColor::colorWithRed(146 / 255.f, 230 / 255.f, 0, 1));
}
