#pragma once
// The rows of the world event's menu: a personal prize (locked, in progress with the price of
// the missing resources, or complete) and a community prize with a ring of the valley's
// progress towards it. They read the records through the manager; a row's purchase goes to
// its delegate, the menu. Main thread only.

#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/GraphicsContext.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Events/WorldEventRecords.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/XibView.h"

class WorldEventManagerBase;

// What the world event's screens share.
namespace world_event_ui {
WorldEventManagerBase* manager();
void showText(UILabel* label, const String& text);
void hide(UIView* view, bool hidden);
}  // namespace world_event_ui

// A stroked arc: the community ring.
class WorldEventRingLayer : public CALayer {
    DECLARE_CLASS(WorldEventRingLayer, CALayer)
public:
    WorldEventRingLayer() = default;
    Point centre;
    double radius = 0;
    double startAngle = 0, endAngle = 0;  // clockwise on the screen
    Ref<UIColor> strokeColor;
    double lineWidth = 1;
    void drawInContext(GraphicsContext& context) override;
};

// What a row's buy button asks of the menu.
class WorldEventIndividualPrizeItemViewDelegate {
public:
    virtual void buyWorldEventResources(int32_t count, int64_t favorCost, int32_t threshold) = 0;

protected:
    ~WorldEventIndividualPrizeItemViewDelegate() = default;
};

#define WORLD_EVENT_INDIVIDUAL_PRIZE_ITEM_VIEW_FIELDS(F)       \
    F(Ref<Q7ImageView>, prizeImageView, setPrizeImageView)     \
    F(Ref<UILabel>, titleLabel, setTitleLabel)                 \
    F(Ref<UIView>, buyButtonView, setBuyButtonView)            \
    F(Ref<UILabel>, priceLabel, setPriceLabel)                 \
    F(Ref<UIView>, completeImageView, setCompleteImageView)    \
    F(Ref<UIView>, lockedView, setLockedView)                  \
    F(Ref<UIView>, resourceView, setResourceView)              \
    F(Ref<UILabel>, resourceLabel, setResourceLabel)           \
    F(Ref<Q7ImageView>, resourceImageView, setResourceImageView) \
    F(Ref<UILabel>, prizeQtyLabel, setPrizeQtyLabel)

class WorldEventIndividualPrizeItemViewBase : public XibView {
    DECLARE_MODEL(WorldEventIndividualPrizeItemViewBase, XibView, WORLD_EVENT_INDIVIDUAL_PRIZE_ITEM_VIEW_FIELDS)
public:
    WorldEventIndividualPrizeItemViewBase() = default;
    String nibName() const override { return "WorldEventIndividualPrizeItemView"; }

    WorldEventIndividualPrizeItemViewDelegate* delegate() const { return delegate_; }
    void setDelegate(WorldEventIndividualPrizeItemViewDelegate* delegate) { delegate_ = delegate; }
    const Ref<WorldEvent>& event() const { return event_; }
    void setEvent(const Ref<WorldEvent>& event) { event_ = event; }
    int32_t index() const { return index_; }
    void setIndex(int32_t index) { index_ = index; }
    int32_t numResourcesToBuy() const { return numResourcesToBuy_; }
    int64_t favorToCharge() const { return favorToCharge_; }

    void refresh();
    void buyButtonPressed(Object* sender);

private:
    WorldEventIndividualPrizeItemViewDelegate* delegate_ = nullptr;  // the menu, which clears it when it closes
    Ref<WorldEvent> event_;
    int32_t index_ = 0;
    int32_t numResourcesToBuy_ = 0;
    int64_t favorToCharge_ = 0;
};

#define WORLD_EVENT_COMMUNITY_PRIZE_ITEM_VIEW_FIELDS(F)                                  \
    F(Ref<UIView>, progressBarBackgroundImageView, setProgressBarBackgroundImageView)    \
    F(Ref<Q7ImageView>, prizeImageView, setPrizeImageView)                               \
    F(Ref<UIView>, resourceView, setResourceView)                                        \
    F(Ref<UILabel>, resourceLabel, setResourceLabel)                                     \
    F(Ref<UIView>, lockView, setLockView)                                                \
    F(Ref<UIView>, completeImageView, setCompleteImageView)                              \
    F(Ref<UIView>, progressBarView, setProgressBarView)                                  \
    F(Ref<UILabel>, titleLabel, setTitleLabel)                                           \
    F(Ref<UILabel>, resourceRequired, setResourceRequired)                               \
    F(Ref<UILabel>, percentCompleteLabel, setPercentCompleteLabel)                       \
    F(Ref<Q7ImageView>, resourceImageView, setResourceImageView)

class WorldEventCommunityPrizeItemViewBase : public XibView {
    DECLARE_MODEL(WorldEventCommunityPrizeItemViewBase, XibView, WORLD_EVENT_COMMUNITY_PRIZE_ITEM_VIEW_FIELDS)
public:
    WorldEventCommunityPrizeItemViewBase() = default;
    String nibName() const override { return "WorldEventCommunityPrizeItemView"; }

    const Ref<WorldEvent>& event() const { return event_; }
    void setEvent(const Ref<WorldEvent>& event) { event_ = event; }
    int32_t index() const { return index_; }
    void setIndex(int32_t index) { index_ = index; }
    const Ref<WorldEventRingLayer>& shapeLayer() const { return shapeLayer_; }
    float progress() const { return progress_; }

    void refresh();
    void setProgress(float progress);
    virtual String resourceTextFromCount(double count, double lastThreshold, double nextThreshold) const;
    virtual float progressBarOffset() const { return 0; }
    virtual Ref<WorldEventRingLayer> communityCountCircleShapeLayer() const;

protected:
    Ref<WorldEventRingLayer> ringLayerWithColor(const Ref<UIColor>& color) const;

private:
    Ref<WorldEvent> event_;
    int32_t index_ = 0;
    float progress_ = 0;
    Ref<WorldEventRingLayer> shapeLayer_;
};

void registerWorldEventPrizeRowClasses();
