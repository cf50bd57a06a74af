#include "vannic/framework/Events/WorldEventPrizeRows.h"

#include <cmath>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIColor.h"
#include "vannic/framework/Events/WorldEventManagerBase.h"
#include "vannic/framework/Items/ItemBase.h"

DEFINE_CLASS(WorldEventRingLayer)
BEGIN_METHODS(WorldEventIndividualPrizeItemViewBase)
METHOD("buyButtonPressed:", &WorldEventIndividualPrizeItemViewBase::buyButtonPressed)
END_METHODS
DEFINE_CLASS(WorldEventCommunityPrizeItemViewBase)

namespace world_event_ui {
WorldEventManagerBase* manager() { return WorldEventManagerBase::registered(); }

void showText(UILabel* label, const String& text) {
    if (label) label->setText(text);
}

void hide(UIView* view, bool hidden) {
    if (view) view->setHidden(hidden);
}
}  // namespace world_event_ui

namespace {
using world_event_ui::hide;
using world_event_ui::showText;

constexpr double kPi = 3.14159265358979323846;

// A tier of a ladder a row can show: its threshold, the one before, its prize and quantity.
struct Tier {
    double threshold = 0, previous = 0;
    Ref<ItemBase> prize;
    int64_t quantity = 0;
};

bool readTier(const Array* thresholds, const Array* rewards, int32_t index, Tier& tier) {
    if (index < 0 || index >= WorldEvent::tierCount(thresholds, rewards)) return false;
    tier.threshold = WorldEvent::numberAt(thresholds, index);
    tier.previous = index > 0 ? WorldEvent::numberAt(thresholds, index - 1) : 0;
    const Ref<Dictionary> reward = WorldEvent::rewardAt(rewards, index);
    if (tier.threshold == 0 || !reward || reward->count() == 0) return false;
    for (const auto& entry : *reward) {
        tier.prize = ItemBase::loadById(entry.key.longLongValue());
        tier.quantity = entry.value.longLongValue();
        break;
    }
    return static_cast<bool>(tier.prize);
}

void showImage(Q7ImageView* view, const String& url) {
    if (view && !url.isEmpty()) view->setImageUrl(url);
}
}  // namespace

// ---- the ring ----

void WorldEventRingLayer::drawInContext(GraphicsContext& context) {
    if (radius <= 0 || !strokeColor) return;
    context.saveGState();
    context.setStrokeColor(strokeColor.get());
    context.setLineWidth(lineWidth);
    context.setLineJoin(LineJoin::Bevel);
    context.beginPath();
    context.moveTo({centre.x + radius * std::cos(startAngle), centre.y + radius * std::sin(startAngle)});
    context.addArc(centre, radius, startAngle, endAngle, true);
    context.strokePath();
    context.restoreGState();
}

// ---- a personal prize ----

void WorldEventIndividualPrizeItemViewBase::refresh() {
    WorldEventManagerBase* worlds = world_event_ui::manager();
    Tier tier;
    if (!event_ || !worlds || !readTier(event_->userThresholds().get(), event_->userRewards().get(), index_, tier)) return;
    const int64_t count = worlds->getCurrentUserCount();
    showText(prizeQtyLabel_.get(), format("x%d", static_cast<int>(tier.quantity)));
    if (static_cast<double>(count) < tier.previous) {
        for (UIView* view : {static_cast<UIView*>(titleLabel_.get()), buyButtonView_.get(), completeImageView_.get(), resourceView_.get()})
            hide(view, true);
        hide(lockedView_.get(), false);
        showImage(prizeImageView_.get(), worlds->lockedPrizeImageUrl(tier.prize.get()));
    } else if (static_cast<double>(count) < tier.threshold) {
        hide(titleLabel_.get(), false);
        showText(titleLabel_.get(), StringFormats::capitalizedString(tier.prize->name()));
        hide(lockedView_.get(), true);
        hide(completeImageView_.get(), true);
        hide(resourceView_.get(), false);
        showImage(prizeImageView_.get(), worlds->unlockedPrizeImageUrl(tier.prize.get()));
        const Ref<ItemBase> resource = ItemBase::loadById(event_->itemId());
        int64_t missing = 0;
        favorToCharge_ = WorldEventManagerBase::resourcePrice(WorldEvent::numberAt(event_->instantCompleteFavorSchedule().get(), index_),
                                                              static_cast<int64_t>(tier.threshold), static_cast<int64_t>(tier.previous),
                                                              count, resource ? resource->favorCost() : 0, &missing);
        numResourcesToBuy_ = favorToCharge_ > 0 ? static_cast<int32_t>(missing) : 0;
        hide(buyButtonView_.get(), favorToCharge_ <= 0);
        if (favorToCharge_ > 0) showText(priceLabel_.get(), format("%d", static_cast<int>(favorToCharge_)));
        showText(resourceLabel_.get(), StringFormats::stringWithAmount(static_cast<long long>(tier.threshold)));
        showImage(resourceImageView_.get(), event_->getResourceIconUrl());
    } else {
        hide(titleLabel_.get(), false);
        showText(titleLabel_.get(), tier.prize->name());
        for (UIView* view : {buyButtonView_.get(), lockedView_.get(), resourceView_.get()}) hide(view, true);
        hide(completeImageView_.get(), false);
        showImage(prizeImageView_.get(), worlds->unlockedPrizeImageUrl(tier.prize.get()));
    }
}

void WorldEventIndividualPrizeItemViewBase::buyButtonPressed(Object*) {
    if (!delegate_ || !event_ || index_ < 0 || index_ >= event_->userTierCount()) return;
    delegate_->buyWorldEventResources(numResourcesToBuy_, favorToCharge_,
                                      static_cast<int32_t>(WorldEvent::numberAt(event_->userThresholds().get(), index_)));
}

// ---- a community prize ----

void WorldEventCommunityPrizeItemViewBase::refresh() {
    WorldEventManagerBase* worlds = world_event_ui::manager();
    Tier tier;
    if (!event_ || !worlds || !readTier(event_->communityThresholds().get(), event_->communityRewards().get(), index_, tier)) return;
    const double community = worlds->getActiveWorldEventCommunityCount();
    const int64_t count = worlds->getCurrentUserCount();
    if (community < tier.previous || count < event_->entryCount()) {
        for (UIView* view : {static_cast<UIView*>(titleLabel_.get()), completeImageView_.get(), resourceView_.get()}) hide(view, true);
        hide(lockView_.get(), false);
        setProgress(0);
        showImage(prizeImageView_.get(), worlds->lockedPrizeImageUrl(tier.prize.get()));
    } else if (community < tier.threshold) {
        hide(lockView_.get(), true);
        hide(completeImageView_.get(), true);
        hide(resourceView_.get(), false);
        hide(titleLabel_.get(), false);
        showText(titleLabel_.get(), StringFormats::capitalizedString(tier.prize->name()));
        showImage(prizeImageView_.get(), worlds->unlockedPrizeImageUrl(tier.prize.get()));
        showText(resourceLabel_.get(), resourceTextFromCount(community, tier.previous, tier.threshold));
        showText(resourceRequired_.get(), StringFormats::stringWithAmount(WorldEventManagerBase::truncatedCount(tier.threshold - community)));
        showImage(resourceImageView_.get(), event_->getResourceIconUrl());
        const double span = tier.threshold - tier.previous;
        setProgress(span > 0 ? static_cast<float>((community - tier.previous) / span) : 1.f);
    } else {
        hide(lockView_.get(), true);
        hide(resourceView_.get(), true);
        hide(completeImageView_.get(), false);
        hide(titleLabel_.get(), false);
        showText(titleLabel_.get(), tier.prize->name());
        showImage(prizeImageView_.get(), worlds->unlockedPrizeImageUrl(tier.prize.get()));
        setProgress(1);
    }
}

String WorldEventCommunityPrizeItemViewBase::resourceTextFromCount(double count, double, double nextThreshold) const {
    return format("%@/%@", StringFormats::stringWithAmount(WorldEventManagerBase::truncatedCount(count)),
                  StringFormats::stringWithAmount(WorldEventManagerBase::truncatedCount(nextThreshold)));
}

Ref<WorldEventRingLayer> WorldEventCommunityPrizeItemViewBase::ringLayerWithColor(const Ref<UIColor>& color) const {
    Ref<WorldEventRingLayer> ring = make<WorldEventRingLayer>();
    ring->strokeColor = color;
    ring->lineWidth = 5 * ConfigManager::instance().C_SCALING_FACTOR();
    return ring;
}

Ref<WorldEventRingLayer> WorldEventCommunityPrizeItemViewBase::communityCountCircleShapeLayer() const {
    return ringLayerWithColor(UIColor::colorWithRed(1, 1, 0, 1));
}

void WorldEventCommunityPrizeItemViewBase::setProgress(float progress) {
    progress_ = std::isfinite(progress) ? std::clamp(progress, 0.f, 1.f) : 0.f;
    if (!progressBarView_) return;
    const Rect bar = progressBarView_->bounds();
    UIView* background = progressBarBackgroundImageView_ ? progressBarBackgroundImageView_.get() : progressBarView_.get();
    const Rect back = background->bounds();
    Ref<WorldEventRingLayer> ring = communityCountCircleShapeLayer();
    ring->setFrame(bar);
    // The ring's centre is the background's, in the bar's own space.
    ring->centre = background->convertPointToView({rectMidX(back), rectMidY(back)}, progressBarView_.get());
    ring->radius = progressBarView_->frame().size.height / 2 - progressBarOffset();
    ring->startAngle = -3 * kPi / 2;
    ring->endAngle = 2 * kPi * progress_ - 3 * kPi / 2;
    if (shapeLayer_) shapeLayer_->removeFromSuperlayer();
    shapeLayer_ = ring;
    progressBarView_->layer()->addSublayer(ring.get());
}

void registerWorldEventPrizeRowClasses() {
    registerClass<WorldEventRingLayer>();
    registerClass<WorldEventIndividualPrizeItemViewBase>();
    registerClass<WorldEventCommunityPrizeItemViewBase>();
}
