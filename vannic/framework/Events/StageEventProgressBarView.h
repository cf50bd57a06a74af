#pragma once
// The segmented bar of the acts of a chapter: a track with a divider between each two acts,
// a fill for the acts done and an arrow at the fill's end that can slide forward. Levels
// count from 1: level m shows m - 1 acts done. Main thread only.

#include <cstdint>

#include "base/platform/ui/UIImageView.h"
#include "vannic/framework/UIToolkit/XibView.h"

// Told when the arrow starts and ends sliding; both optional.
class StageEventProgressBarViewDelegate {
public:
    virtual ~StageEventProgressBarViewDelegate() = default;
    virtual void onArrowAnimationStart() {}
    virtual void onArrowAnimationEnd() {}
};

#define STAGE_EVENT_PROGRESS_BAR_VIEW_FIELDS(F)                     \
    F(Ref<UIView>, progressBarLengthView, setProgressBarLengthView) \
    F(Ref<UIImageView>, levelBarImageView, setLevelBarImageView)    \
    F(Ref<UIImageView>, fillBarImageView, setFillBarImageView)      \
    F(Ref<UIImageView>, arrowImageView, setArrowImageView)          \
    F(int32_t, totalLevels, setTotalLevels)

class StageEventProgressBarView : public XibView {
    DECLARE_MODEL(StageEventProgressBarView, XibView, STAGE_EVENT_PROGRESS_BAR_VIEW_FIELDS)
public:
    // Divider copies carry this tag so a new set-up can find and remove them.
    static constexpr long kDividerTag = 1001;

    StageEventProgressBarView() = default;
    static Ref<StageEventProgressBarView> view();
    StageEventProgressBarViewDelegate* delegate() const { return delegate_; }
    void setDelegate(StageEventProgressBarViewDelegate* delegate) { delegate_ = delegate; }

    void setupWithTotalLevels(int32_t total, int32_t current);
    void removeAllLevelDividerBars();
    void fillProgressBarWithLevel(int32_t level);
    void animateProgressBarFromLevel(int32_t from, int32_t to, double duration);

private:
    double fillWidth(int32_t level) const;
    StageEventProgressBarViewDelegate* delegate_ = nullptr;  // not retained: the dialog owns the bar
};
