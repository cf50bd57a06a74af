#include "vannic/framework/Events/StageEventProgressBarView.h"

#include <vector>

DEFINE_CLASS(StageEventProgressBarView)

Ref<StageEventProgressBarView> StageEventProgressBarView::view() {
    Ref<StageEventProgressBarView> bar = make<StageEventProgressBarView>();
    bar->init();
    return bar;
}

void StageEventProgressBarView::removeAllLevelDividerBars() {
    UIView* root = loadedView();
    if (!root) return;
    std::vector<Ref<UIView>> dividers;
    for (const Ref<UIView>& child : root->subviews())
        if (child->tag() == kDividerTag) dividers.push_back(child);
    for (const Ref<UIView>& divider : dividers) divider->removeFromSuperview();
}

void StageEventProgressBarView::setupWithTotalLevels(int32_t total, int32_t current) {
    removeAllLevelDividerBars();
    totalLevels_ = total;
    UIView* root = loadedView();
    if (root && progressBarLengthView_ && levelBarImageView_ && total > 1) {
        const Rect track = progressBarLengthView_->frame();
        const float length = static_cast<float>(track.size.width);
        const float left = static_cast<float>(track.origin.x);
        const float halfWidth = static_cast<float>(levelBarImageView_->frame().size.width) / 2;
        const float step = length / static_cast<float>(total);
        float x = left - halfWidth;
        for (int32_t i = 1; i < total; ++i) {
            x += step;
            Ref<UIImageView> divider = make<UIImageView>(levelBarImageView_->image());
            divider->setFrame(levelBarImageView_->frame());
            divider->setTag(kDividerTag);
            divider->setBackgroundColor(levelBarImageView_->backgroundColor());
            // x is the divider's left edge: it stands centred on the boundary between two acts.
            divider->setCenter({x + halfWidth, levelBarImageView_->center().y});
            if (fillBarImageView_ && fillBarImageView_->superview() == root) root->insertSubviewAboveSubview(divider.get(), fillBarImageView_.get());
            else root->addSubview(divider.get());
        }
    }
    fillProgressBarWithLevel(current);
}

double StageEventProgressBarView::fillWidth(int32_t level) const {
    const double length = progressBarLengthView_ ? progressBarLengthView_->frame().size.width : 0;
    return totalLevels_ > 0 ? static_cast<double>(level - 1) / totalLevels_ * length : 0;
}

void StageEventProgressBarView::fillProgressBarWithLevel(int32_t level) {
    if (!fillBarImageView_) return;
    if (totalLevels_ < level || totalLevels_ < 1) {
        fillBarImageView_->setHidden(true);
        return;
    }
    fillBarImageView_->setHidden(false);
    const Rect track = progressBarLengthView_ ? progressBarLengthView_->frame() : Rect{};
    Rect fill = fillBarImageView_->frame();
    fill.origin.x = track.origin.x;
    fill.size.width = fillWidth(level);
    fillBarImageView_->setFrame(fill);
    if (arrowImageView_) arrowImageView_->setCenter({track.origin.x + fill.size.width, arrowImageView_->center().y});
}

void StageEventProgressBarView::animateProgressBarFromLevel(int32_t from, int32_t to, double duration) {
    fillProgressBarWithLevel(from);
    if (delegate_) delegate_->onArrowAnimationStart();
    WeakRef<StageEventProgressBarView> weak(this);
    UIView::animateWithDuration(
        duration, 0, 0,
        [this, to] {
            if (!fillBarImageView_) return;
            Rect fill = fillBarImageView_->frame();
            fill.size.width = fillWidth(to);
            fillBarImageView_->setFrame(fill);
            if (arrowImageView_) arrowImageView_->setCenter({fill.origin.x + fill.size.width, arrowImageView_->center().y});
        },
        [weak](bool) {
            Ref<StageEventProgressBarView> bar = weak.lock();
            if (bar && bar->delegate_) bar->delegate_->onArrowAnimationEnd();
        });
}
