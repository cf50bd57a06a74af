#include "vannic/framework/UIToolkit/ScrollableTabs.h"

#include <algorithm>

#include "base/PAL/ConfigManager.h"
#include "base/platform/device/ScreenProfile.h"
#include "base/platform/foundation/RunLoop.h"
#include "vannic/framework/UIToolkit/ImagePort.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"

BEGIN_METHODS(ScrollableTab)
    METHOD("buttonTapped", &ScrollableTab::buttonTapped)
    METHOD("selected", &ScrollableTab::selected)
    METHOD("deselected", &ScrollableTab::deselected)
END_METHODS
BEGIN_METHODS(ScrollableTabView)
    METHOD("animationDidStop:finished:context:", &ScrollableTabView::animationDidStop)
    METHOD("keepSubtabsInViewDidStop", &ScrollableTabView::keepSubtabsInViewDidStop)
    METHOD("correctOverextensionDidStop", &ScrollableTabView::correctOverextensionDidStop)
END_METHODS

// ---- a tab ----

void ScrollableTab::initWithId(int id, const String& imagePath, const String& selectedImagePath, Object* target,
                               const String& action, const Value& argument, const std::vector<Ref<ScrollableTab>>& subtabs) {
    init();
    id_ = id;
    target_ = Ref<Object>(target);
    action_ = action;
    argument_ = argument;
    subtabs_ = subtabs;
    imagePath_ = ImagePort::itemCategoryImageUrlWithFileName(imagePath);
    selectedImagePath_ = ImagePort::itemCategoryImageUrlWithFileName(selectedImagePath);
    if (tabButton_) tabButton_->setBackgroundImageUrl(imagePath_, UIControl::StateNormal);
    if (!contentScaledUp()) scaleFrameForSubviewsOfView(this);
}

void ScrollableTab::buttonTapped() {
    if (ScrollableTabView* bar = scrollableTabView(this)) bar->expandTab(this);
}

ScrollableTabView* ScrollableTab::scrollableTabView(UIView* view) {
    for (UIView* v = view ? view->superview() : nullptr; v; v = v->superview())
        if (auto* bar = dynamic_cast<ScrollableTabView*>(v)) return bar;
    return nullptr;
}

void ScrollableTab::selected() {
    isSelected_ = true;
    if (tabButton_) tabButton_->setBackgroundImageUrl(selectedImagePath_, UIControl::StateNormal);
}

void ScrollableTab::deselected() {
    isSelected_ = false;
    if (tabButton_) tabButton_->setBackgroundImageUrl(imagePath_, UIControl::StateNormal);
}

void ScrollableTab::scaleFrameForSubviewsOfView(UIView* view) {
    if (!view) return;
    for (const Ref<UIView>& sub : std::vector<Ref<UIView>>(view->subviews())) {
        ViewArrangement::setScaledFrame(*sub, sub->frame());
        scaleFrameForSubviewsOfView(sub.get());
    }
}

// ---- the bar ----

void ScrollableTabView::setUp() {
    setDelegate(this);
    setScrollEnabled(true);
    setAlwaysBounceHorizontal(true);
    setShowsHorizontalScrollIndicator(false);
    setShowsVerticalScrollIndicator(false);
    setContentSize(Size{0, contentSize().height});
}

bool ScrollableTabView::initWithCoder(NibDecoder& coder) {
    if (!UIScrollView::initWithCoder(coder)) return false;
    setUp();
    return true;
}

void ScrollableTabView::setupWithCategories(const std::vector<Ref<ScrollableTab>>& tabs) {
    for (const Ref<ScrollableTab>& tab : tabs) {
        if (!tab) continue;
        addTab(tab.get());
        tab->hideSubdivider();
    }
}

void ScrollableTabView::addTab(ScrollableTab* tab) {
    if (!tab) return;
    tab->setFrame(frameForViewWithXOffset(*tab, currentPosition_));
    tab->setClipsToBounds(true);
    topLevelTabs_.push_back(Ref<ScrollableTab>(tab));
    addSubview(tab);
    addSubtabsForTab(tab);
    if (UIView* arrow = tab->rightArrowCap().get()) {
        if (arrow->superview()) arrow->superview()->bringSubviewToFront(arrow);
        Ref<UIView> keep(arrow);
        Ref<ScrollableTabView> self(this);
        RunLoop::main().perform(this, [self, keep] { self->adjustRightArrowCap(keep.get()); }, 0);
    }
    const double width = tab->frame().size.width;
    setContentSize(Size{contentSize().width + width, contentSize().height});
    currentPosition_ += static_cast<float>(width);
}

void ScrollableTabView::addSubtabsForTab(ScrollableTab* tab) {
    double x = tab->frame().size.width;
    for (const Ref<ScrollableTab>& sub : tab->subtabs()) {
        if (!sub) continue;
        sub->setFrame(frameForViewWithXOffset(*sub, static_cast<float>(x)));
        sub->setHidden(true);
        tab->addSubview(sub.get());
        sub->hideDivider();
        x += sub->frame().size.width;
    }
}

void ScrollableTabView::adjustRightArrowCap(UIView* arrow) {
    if (!arrow || ScreenProfile::current().idiom != UserInterfaceIdiom::Pad) return;
    const Rect f = arrow->frame();
    arrow->setFrame(makeRect(f.origin.x, f.origin.y + 1, f.size.width, f.size.height));
}

void ScrollableTabView::expandTab(ScrollableTab* tab) {
    if (!tab || animationLock_) return;
    Ref<ScrollableTab> keep(tab);
    isNotOverextended_ = false;
    isViewableInScreen_ = false;
    if (tab == activeTabOrSubtab_.get()) {
        triggerTabAction(tab);
        return;
    }
    setActiveTabOrSubtab(tab);
    if (!isTopLevelTab(tab)) {
        triggerTabAction(tab);
        return;
    }
    triggerBeforeChangeEvent();
    triggerTabAction(tab);
    if (tab == selectedTab_.get() && !tab->subtabs().empty()) {
        collapseSelectedTab();
        return;
    }
    if (selectedTab_ && selectedTab_->rightArrowCap()) selectedTab_->rightArrowCap()->setHidden(true);
    nextSelectedTab_ = keep;
    hideVisibleSubtabs();
}

void ScrollableTabView::setActiveTabOrSubtab(ScrollableTab* tab) {
    ScrollableTab* face = tab;
    if (isTopLevelTab(tab) && !tab->subtabs().empty()) {
        tab->selected();
        face = tab->subtabs().front().get();
        for (size_t i = 0; i < std::min<size_t>(2, tab->subtabs().size()); ++i) tab->subtabs()[i]->hideSubdivider();
    } else if (!isTopLevelTab(tab) && selectedTab_) {
        bool afterTapped = false;
        for (const Ref<ScrollableTab>& sub : selectedTab_->subtabs()) {
            if (sub.get() == tab || afterTapped) sub->hideSubdivider();
            else sub->showSubdivider();
            afterTapped = sub.get() == tab;
        }
    }
    if (activeTabOrSubtab_ && !isTopLevelTab(activeTabOrSubtab_.get())) activeTabOrSubtab_->deselected();
    face->selected();
    activeTabOrSubtab_ = Ref<ScrollableTab>(face);
}

void ScrollableTabView::animate(const char* name, long curve, const char* didStop, const std::function<void()>& changes) {
    UIView::beginAnimations(name, Value());
    UIView::setAnimationDuration(kChangeDuration);
    UIView::setAnimationCurve(curve);
    UIView::setAnimationDelegate(this);
    UIView::setAnimationDidStopSelector(didStop);
    changes();
    UIView::commitAnimations();
}

void ScrollableTabView::shiftTabsAfterSelected(float dx) {
    auto it = std::find(topLevelTabs_.begin(), topLevelTabs_.end(), selectedTab_);
    if (it == topLevelTabs_.end()) return;
    for (++it; it != topLevelTabs_.end(); ++it) (*it)->setFrame(frameForViewWithXOffset(**it, dx));
}

void ScrollableTabView::hideVisibleSubtabs() {
    animationLock_ = true;
    if (selectedTab_) subtabsToHide_.insert(subtabsToHide_.end(), selectedTab_->subtabs().begin(), selectedTab_->subtabs().end());
    const float w = widthOfSubtabs(selectedTab_.get());
    distanceToShift_ -= w;
    if (w == 0) {
        showNewSubtabs();
        return;
    }
    animate("hideVisibleSubtabs", UIView::AnimationCurveEaseIn, "animationDidStop:finished:context:", [this, w] {
        selectedTab_->setFrame(frameForViewWithWidthAdjustment(*selectedTab_, -w));
        shiftTabsAfterSelected(-w);
    });
}

void ScrollableTabView::showNewSubtabs() {
    if (selectedTab_) {
        selectedTab_->deselected();
        if (selectedTab_->selectedBackground()) selectedTab_->selectedBackground()->setHidden(true);
    }
    if (!nextSelectedTab_) {
        animationLock_ = false;
        return;
    }
    if (nextSelectedTab_->selectedBackground()) nextSelectedTab_->selectedBackground()->setHidden(false);
    selectedTab_ = nextSelectedTab_;
    refreshDividers();
    for (const Ref<ScrollableTab>& sub : subtabsToHide_) sub->setHidden(true);
    subtabsToHide_.clear();
    for (const Ref<ScrollableTab>& sub : selectedTab_->subtabs()) sub->setHidden(false);
    if (!selectedTab_->subtabs().empty()) {
        if (selectedTab_->rightArrowCap()) selectedTab_->rightArrowCap()->setHidden(false);
        selectedTab_->subtabs().front()->selected();
    }
    const float w = widthOfSubtabs(selectedTab_.get());
    distanceToShift_ += w;
    if (w == 0) {
        triggerTabAction(selectedTab_.get());
        adjustContentSizeAndOffset();
        resizeContentToFit();
        return;
    }
    animate("showNewSubtabs", UIView::AnimationCurveEaseOut, "animationDidStop:finished:context:", [this, w] {
        selectedTab_->setFrame(frameForViewWithWidthAdjustment(*selectedTab_, w));
        if (UIView* highlight = selectedTab_->selectedBackground().get())
            highlight->setFrame(frameForViewWithWidth(*highlight, static_cast<float>(selectedTab_->frame().size.width)));
        shiftTabsAfterSelected(w);
    });
}

void ScrollableTabView::collapseSelectedTab() {
    animationLock_ = true;
    if (selectedTab_->rightArrowCap()) selectedTab_->rightArrowCap()->setHidden(true);
    const float w = widthOfSubtabs(selectedTab_.get());
    distanceToShift_ -= w;
    animate("collapseSelectedTab", UIView::AnimationCurveEaseIn, "animationDidStop:finished:context:", [this, w] {
        selectedTab_->setFrame(frameForViewWithWidthAdjustment(*selectedTab_, -w));
        shiftTabsAfterSelected(-w);
    });
}

void ScrollableTabView::animationDidStop(const String& name, bool, const Value&) {
    if (name == "hideVisibleSubtabs") {
        showNewSubtabs();
    } else if (name == "showNewSubtabs") {
        adjustContentSizeAndOffset();
    } else if (name == "collapseSelectedTab") {
        adjustContentSizeAndOffset();
        deselectSelectedTab();
        refreshDividers();
    }
}

void ScrollableTabView::adjustContentSizeAndOffset() {
    keepSubtabsInView();
    correctOverextension();
}

void ScrollableTabView::keepSubtabsInView() {
    if (!selectedTab_) {
        keepSubtabsInViewDidStop();
        return;
    }
    ScrollableTab* previous = previousTopLevelTab();
    ScrollableTab* next = nextTopLevelTab();
    const float pw = previous ? static_cast<float>(previous->frame().size.width) : 0;
    const float nw = next ? static_cast<float>(next->frame().size.width) : 0;
    const Rect open = selectedTab_->frame();
    const float offsetX = static_cast<float>(contentOffset().x);
    const float x = static_cast<float>(open.origin.x);
    const float right = x + static_cast<float>(open.size.width);
    const float leftBound = pw + offsetX;
    const float viewRight = static_cast<float>(frame().size.width) + offsetX;
    if (nw + right <= viewRight && x >= leftBound) {
        keepSubtabsInViewDidStop();
        return;
    }
    float shift = right - viewRight + (next ? nw : 0);
    if (x < leftBound) shift = x - offsetX - pw;
    animate("keepSubtabsInView", UIView::AnimationCurveEaseOut, "keepSubtabsInViewDidStop",
            [this, offsetX, shift] { setContentOffset(Point{offsetX + shift, 0}); });
}

void ScrollableTabView::keepSubtabsInViewDidStop() {
    isViewableInScreen_ = true;
    if (isNotOverextended_) resizeContentToFit();
}

void ScrollableTabView::correctOverextension() {
    float total = 0;
    for (const Ref<ScrollableTab>& tab : topLevelTabs_) total += static_cast<float>(tab->frame().size.width);
    const float width = static_cast<float>(frame().size.width);
    const float target = total - width > 0 ? total - width : 0;
    if (total - static_cast<float>(contentOffset().x) >= width) {
        correctOverextensionDidStop();
        return;
    }
    animate("correctOverextension", UIView::AnimationCurveEaseOut, "correctOverextensionDidStop",
            [this, target] { setContentOffset(Point{target, 0}); });
}

void ScrollableTabView::correctOverextensionDidStop() {
    isNotOverextended_ = true;
    if (isViewableInScreen_) resizeContentToFit();
}

void ScrollableTabView::resizeContentToFit() {
    setContentSize(Size{contentSize().width + distanceToShift_, contentSize().height});
    distanceToShift_ = 0;
    animationLock_ = false;
    triggerAfterChangeEvent();
}

void ScrollableTabView::triggerTabAction(ScrollableTab* tab) {
    if (!tab) return;
    if (isTopLevelTab(tab) && !tab->subtabs().empty()) tab = tab->subtabs().front().get();
    Object* target = tab->target().get();
    if (!target || tab->action().isEmpty() || !respondsToSelector(target, tab->action().view())) return;
    const bool takesArgument = tab->action().view().find(':') != std::string_view::npos;
    performSelector(target, tab->action().view(), takesArgument ? std::vector<Value>{tab->argument()} : std::vector<Value>{});
}

void ScrollableTabView::setBeforeChangeTrigger(Object* object, const String& selector, const Value& argument) {
    beforeChange_ = {Ref<Object>(object), selector, argument};
}

void ScrollableTabView::setAfterChangeTrigger(Object* object, const String& selector, const Value& argument) {
    afterChange_ = {Ref<Object>(object), selector, argument};
}

void ScrollableTabView::fire(const Trigger& trigger) {
    if (!trigger.object || trigger.selector.isEmpty() || !respondsToSelector(trigger.object.get(), trigger.selector.view())) return;
    const bool takesArgument = trigger.selector.view().find(':') != std::string_view::npos;
    performSelector(trigger.object.get(), trigger.selector.view(), takesArgument ? std::vector<Value>{trigger.argument} : std::vector<Value>{});
}

void ScrollableTabView::triggerBeforeChangeEvent() { fire(beforeChange_); }
void ScrollableTabView::triggerAfterChangeEvent() { fire(afterChange_); }

void ScrollableTabView::deselectSelectedTab() {
    if (!selectedTab_) return;
    selectedTab_->deselected();
    if (selectedTab_->selectedBackground()) selectedTab_->selectedBackground()->setHidden(true);
    selectedTab_ = nullptr;
}

void ScrollableTabView::refreshDividers() {
    for (size_t i = 0; i < topLevelTabs_.size(); ++i) {
        if (i == 0) topLevelTabs_[i]->hideDivider();
        else topLevelTabs_[i]->showDivider();
    }
    if (ScrollableTab* next = nextTopLevelTab()) next->hideDivider();
}

ScrollableTab* ScrollableTabView::nextTopLevelTab() const {
    auto it = std::find(topLevelTabs_.begin(), topLevelTabs_.end(), selectedTab_);
    if (!selectedTab_ || it == topLevelTabs_.end() || it + 1 == topLevelTabs_.end()) return nullptr;
    return (it + 1)->get();
}

ScrollableTab* ScrollableTabView::previousTopLevelTab() const {
    if (topLevelTabs_.empty()) return nullptr;
    if (!selectedTab_) return topLevelTabs_.back().get();
    auto it = std::find(topLevelTabs_.begin(), topLevelTabs_.end(), selectedTab_);
    if (it == topLevelTabs_.begin() || it == topLevelTabs_.end()) return nullptr;
    return (it - 1)->get();
}

float ScrollableTabView::widthOfSubtabs(const ScrollableTab* tab) {
    float width = 0;
    if (tab)
        for (const Ref<ScrollableTab>& sub : tab->subtabs()) width += static_cast<float>(sub->frame().size.width);
    return width;
}

bool ScrollableTabView::isTopLevelTab(const ScrollableTab* tab) const {
    return std::any_of(topLevelTabs_.begin(), topLevelTabs_.end(), [tab](const Ref<ScrollableTab>& t) { return t.get() == tab; });
}

Rect ScrollableTabView::frameForViewWithXOffset(const UIView& view, float offset) {
    const Rect f = view.frame();
    return makeRect(static_cast<float>(f.origin.x) + offset, static_cast<float>(f.origin.y), static_cast<float>(f.size.width),
                    static_cast<float>(f.size.height));
}

Rect ScrollableTabView::frameForViewWithWidthAdjustment(const UIView& view, float adjustment) {
    const Rect f = view.frame();
    return makeRect(static_cast<float>(f.origin.x), static_cast<float>(f.origin.y), static_cast<float>(f.size.width) + adjustment,
                    static_cast<float>(f.size.height));
}

Rect ScrollableTabView::frameForViewWithWidth(const UIView& view, float width) {
    const Rect f = view.frame();
    return makeRect(static_cast<float>(f.origin.x), static_cast<float>(f.origin.y), width, static_cast<float>(f.size.height));
}
