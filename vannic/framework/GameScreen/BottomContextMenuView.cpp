#include "vannic/framework/GameScreen/BottomContextMenuView.h"

#include <map>

#include "base/platform/device/RectOperations.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/Text.h"
#include "base/platform/ui/UIFont.h"
#include "vannic/framework/Shell/TutorialHelper.h"

DEFINE_CLASS(BottomContextMenuView)

namespace {

constexpr float kArrowFlashes = 100;

Ref<CAMediaTimingFunction> menuTiming(const char* name) { return CAMediaTimingFunction::functionWithName(name); }

void addScaleAnimation(UIView* view, CAPropertyAnimation* animation, double duration, double delay, const char* key) {
    animation->setDuration(duration);
    animation->setBeginTime(CACurrentMediaTime() + delay);
    animation->setRemovedOnCompletion(false);
    animation->setFillMode(CAAnimation::FillMode::Forwards);
    animation->setDelegate(view);
    view->layer()->addAnimation(animation, key);
}

void scaleFromTo(UIView* view, double from, double to, double duration, double delay, const char* timingName, const char* key) {
    if (!view) return;
    Ref<CABasicAnimation> a = CABasicAnimation::animationWithKeyPath("transform.scale");
    a->setFromValue(Value(from));
    a->setToValue(Value(to));
    if (timingName) a->setTimingFunction(menuTiming(timingName));
    addScaleAnimation(view, a.get(), duration, delay, key);
}

// The size an item view of the class has in its interface file, loaded once per class.
Size interfaceSize(const ClassInfo& cls) {
    static std::map<const ClassInfo*, Size> sizes;
    if (auto it = sizes.find(&cls); it != sizes.end()) return it->second;
    Ref<XibView> view = cast<XibView>(cls.createInstance());
    if (!view) return {};
    view->init();
    return sizes[&cls] = view->bounds().size;
}

bool isTutorialRefusing(const Ref<Object>& items) {
    Ref<TutorialHelper> tutorial = TutorialHelper::service();
    return tutorial->isUserInTutorial() && !tutorial->canShowContextMenu(items);
}

}  // namespace

void BottomContextMenuAnimation::scalePopIn(UIView* view, double duration, double delay) {
    if (!view) return;
    Ref<CAKeyframeAnimation> a = CAKeyframeAnimation::animationWithKeyPath("transform.scale");
    a->setValues({Value(0.0), Value(0.4), Value(0.8), Value(1.2), Value(1.0)});
    a->setTimingFunctions({menuTiming("easeOut"), menuTiming("linear"), menuTiming("linear"), menuTiming("easeInEaseOut"), menuTiming("easeIn")});
    addScaleAnimation(view, a.get(), duration, delay, "scalePopIn");
}

void BottomContextMenuAnimation::scaleIn(UIView* view, double duration, double delay) {
    scaleFromTo(view, 0, 1, duration, delay, "easeIn", "scaleIn");
}

void BottomContextMenuAnimation::scaleOut(UIView* view, double duration, double delay) {
    scaleFromTo(view, 1, 0, duration, delay, nullptr, "scaleOut");
}

void BottomContextMenuView::init() {
    ContextMenuViewBase::init();
    for (UIView* bar : {static_cast<UIView*>(leftBarView_.get()), static_cast<UIView*>(centerBarView_.get()),
                        static_cast<UIView*>(rightBarView_.get()), menuNameView_.get()})
        if (bar) bar->setHidden(true);
}

const ClassInfo& BottomContextMenuView::contextMenuItemViewClassForItem(const Dictionary& item) const {
    const ClassInfo& base = contextMenuItemViewClass();
    const String name = item.objectForKey("class").string();
    if (name.isEmpty() || !ClassRegistry::hasClassNamed(name.view())) return base;
    const ClassInfo* named = ClassRegistry::classNamed(name.view());
    return named && named->isSubclassOf(base) && named->canCreateInstances() ? *named : base;
}

void BottomContextMenuView::displayMenuItems(const Ref<Array>& items) {
    if (isTutorialRefusing(items)) {
        ContextMenu::menu().hideMenu();
        return;
    }
    if (!sizeItemView_) {
        sizeItemView_ = cast<BottomContextMenuItemView>(contextMenuItemViewClass().createInstance());
        if (sizeItemView_) sizeItemView_->init();
    }
    if (sizeItemView_) {
        itemViewSize_ = sizeItemView_->bounds().size;
        viewSizeSet_ = true;
    }
    setHidden(false);
    currentItemViews_.clear();
    numLeftSideViews_ = numLeftUpSideViews_ = 0;
    if (items) {
        for (const Value& value : *items) {
            Ref<Dictionary> item = value.as<Dictionary>();
            if (!item) continue;
            Ref<BottomContextMenuItemView> view = cast<BottomContextMenuItemView>(contextMenuItemViewClassForItem(*item).createInstance());
            if (!view) continue;
            view->init();
            view->setItemDataAndPopulateItem(item);
            currentItemViews_.push_back(view);
            if (view->position() == BottomContextMenuItemView::Left) ++numLeftSideViews_;
            if (view->position() == BottomContextMenuItemView::LeftUp) ++numLeftUpSideViews_;
        }
    }
    beginAnimationSequence(inAnimationSequence_);
    if (TutorialHelper::service()->isUserInTutorial()) TutorialHelper::service()->displayedMenuItems();
}

void BottomContextMenuView::calculateSubviews() {
    numLeftSideViews_ = numLeftUpSideViews_ = numRightSideViews_ = numCenterSideViews_ = 0;
    numLeftSideViewsVisible_ = numLeftUpSideViewsVisible_ = numRightSideViewsVisible_ = numCenterSideViewsVisible_ = 0;
    for (const Ref<BottomContextMenuItemView>& view : currentItemViews_) {
        const long visible = view->isHidden() ? 0 : 1;
        switch (view->position()) {
        case BottomContextMenuItemView::Left: ++numLeftSideViews_, numLeftSideViewsVisible_ += visible; break;
        case BottomContextMenuItemView::LeftUp: ++numLeftUpSideViews_, numLeftUpSideViewsVisible_ += visible; break;
        case BottomContextMenuItemView::Center: ++numCenterSideViews_, numCenterSideViewsVisible_ += visible; break;
        default: ++numRightSideViews_, numRightSideViewsVisible_ += visible; break;
        }
    }
}

void BottomContextMenuView::positionNewItemViews() {
    calculateSubviews();
    if (!itemContainer_) return;
    const double width = itemContainer_->bounds().size.width;
    const double iw = itemViewSize_.width, ih = itemViewSize_.height;
    const double containerHeight = itemContainer_->frame().size.height;
    const double middle = itemContainer_->bounds().size.width / 2;
    double leftX = 0;
    double leftUpOffset = numLeftSideViews_ > 0 ? -ih : 0;
    double centerX = middle - static_cast<double>(numCenterSideViewsVisible_) * iw * 0.5;
    double rightX = width - iw * static_cast<double>(numRightSideViewsVisible_);
    for (const Ref<BottomContextMenuItemView>& view : currentItemViews_) {
        if (view->isHidden()) continue;
        const Size size = interfaceSize(view->classInfo());
        const double y = containerHeight - size.height;
        switch (view->position()) {
        case BottomContextMenuItemView::Left:
            view->setFrame(Rect{{leftX, y}, size});
            leftX += size.width;
            break;
        case BottomContextMenuItemView::LeftUp:
            view->setFrame(Rect{{0, y + leftUpOffset}, size});
            leftUpOffset -= size.height;
            break;
        case BottomContextMenuItemView::Center:
            view->setFrame(Rect{{centerX, y}, size});
            centerX += size.width;
            break;
        default:
            view->setFrame(Rect{{rightX, y}, size});
            rightX += size.width;
            break;
        }
    }
    const Rect container = itemContainer_->frame();
    const double leftVisible = static_cast<double>(numLeftSideViewsVisible_), rightVisible = static_cast<double>(numRightSideViewsVisible_);
    const bool centerShown = numCenterSideViewsVisible_ > 0;
    const double containerBoundsHeight = itemContainer_->bounds().size.height;
    Ref<UIImageView> left = leftBarView_, center = centerBarView_, right = rightBarView_;
    UIView::animateWithDuration(
        0.8 * animationDuration_, 0, UIView::AnimationOptionBeginFromCurrentState | UIView::AnimationOptionCurveEaseIn,
        [=] {
            if (left) {
                Rect frame = left->frame();
                frame.origin.x = leftVisible * iw - frame.size.width;
                left->setFrame(frame);
                left->setHidden(false);
            }
            if (center) {
                Rect frame = center->frame();
                frame.origin.x = middle - frame.size.width / 2;
                frame.origin.y = centerShown ? container.origin.y + containerBoundsHeight - frame.size.height
                                             : container.origin.y + container.size.height;
                center->setFrame(frame);
                center->setHidden(false);
            }
            if (right) {
                Rect frame = right->frame();
                frame.origin.x = width - rightVisible * iw;
                right->setFrame(frame);
                right->setHidden(false);
            }
        },
        {});
    if (menuNameView_) {
        Rect plate = menuNameView_->frame();
        plate.origin.x = width - plate.size.width;
        menuNameView_->setFrame(plate);
    }
    NotificationCenter::defaultCenter().post(kItemsLaidOutNotification, Value(this));
}

BottomContextMenuItemView* BottomContextMenuView::viewForMenuItemKey(const String& itemId) const {
    for (const Ref<BottomContextMenuItemView>& view : currentItemViews_)
        if (view->itemId() == itemId) return view.get();
    return nullptr;
}

BottomContextMenuItemView* BottomContextMenuView::viewForMenuItem(const Dictionary* item) const {
    return item ? viewForMenuItemKey(item->objectForKey("id").stringValue()) : nullptr;
}

void BottomContextMenuView::hideMenuItem(const Ref<Dictionary>& item) {
    BottomContextMenuItemView* view = viewForMenuItem(item.get());
    if (!view || view->isHidden()) return;
    view->setHidden(true);
    positionNewItemViews();
}

void BottomContextMenuView::showMenuItem(const Ref<Dictionary>& item) {
    BottomContextMenuItemView* view = viewForMenuItem(item.get());
    if (!view) return;
    if (view->isHidden()) view->setHidden(false);
    positionNewItemViews();
}

void BottomContextMenuView::disableMenuItem(const Ref<Dictionary>& item) {
    BottomContextMenuItemView* view = viewForMenuItem(item.get());
    if (!view) return;
    if (view->actionButton()) view->actionButton()->setEnabled(false);
    if (view->tutorialArrow()) view->tutorialArrow()->setHidden(true);
}

void BottomContextMenuView::enableMenuItem(const Ref<Dictionary>& item) {
    BottomContextMenuItemView* view = viewForMenuItem(item.get());
    if (view && view->actionButton()) view->actionButton()->setEnabled(true);
}

void BottomContextMenuView::disableAllMenuItems() {
    for (const Ref<BottomContextMenuItemView>& view : currentItemViews_) {
        if (view->actionButton()) view->actionButton()->setEnabled(false);
        if (view->tutorialArrow()) view->tutorialArrow()->setHidden(true);
    }
}

void BottomContextMenuView::resetMenuItems(bool) { beginAnimationSequence(inAnimationSequence_); }

void BottomContextMenuView::setAttribute(const String& attribute, const Value& value, const String& itemId) {
    BottomContextMenuItemView* view = viewForMenuItemKey(itemId);
    if (!view) return;
    if (attribute == "bounceArrow") {
        if (!(value == Value("visible"))) return;
        Ref<ContextMenuItemView> target(view);
        Ref<BottomContextMenuView> self(this);
        RunLoop::main().perform(this, [self, target] { self->showArrowOverMenuItem(target.get()); });
        return;
    }
    view->setAttribute(attribute, value);
}

Value BottomContextMenuView::attribute(const String& attribute, const String& itemId) {
    BottomContextMenuItemView* view = viewForMenuItemKey(itemId);
    return view ? valueForKey(*view, attribute.view()) : Value();
}

void BottomContextMenuView::hide() { setHidden(true); }

void BottomContextMenuView::show() {
    if (TutorialHelper::service()->isUserInTutorial()) {
        Ref<Array> items = Array::mutableArray(currentItemViews_.size());
        for (const Ref<BottomContextMenuItemView>& view : currentItemViews_)
            if (view->itemData()) items->addObject(Value(view->itemData()));
        if (!TutorialHelper::service()->canShowContextMenu(items)) return;
    }
    setHidden(false);
}

void BottomContextMenuView::setMenuTitle(const String& title) {
    if (!menuNameView_) return;
    if (title.isNil()) {
        menuNameView_->setHidden(true);
        return;
    }
    double width = menuNameLabel_ ? textSize(title, menuNameLabel_->font().get()).width : 0;
    if (width < itemViewSize_.width) width = itemViewSize_.width;
    Rect plate = menuNameView_->frame();
    const double newWidth = 1.2 * width;
    plate.origin.x += plate.size.width - newWidth;
    plate.size.width = newWidth;
    menuNameView_->setFrame(plate);
    if (menuNameLabel_) menuNameLabel_->setText(title);
    menuNameView_->setHidden(false);
}

void BottomContextMenuView::lockMenuItems() {
    for (const Ref<BottomContextMenuItemView>& view : currentItemViews_) view->setLocked(true);
}

void BottomContextMenuView::showArrowOverMenuItem(ContextMenuItemView* itemView) {
    if (!itemView || !itemView->tutorialArrow()) return;
    itemView->tutorialArrow()->setHidden(false);
    TutorialHelper::service()->flashArrow(Ref<Object>(itemView->tutorialArrow()), kArrowFlashes);
}

void BottomContextMenuView::setFrame(const Rect& frame) {
    ContextMenuViewBase::setFrame(frame);
    positionNewItemViews();
}

bool BottomContextMenuView::pointInside(const Point& point, UIEvent*) const {
    for (const Ref<BottomContextMenuItemView>& view : currentItemViews_) {
        const UIView* parent = view->superview();
        if (!parent) continue;
        if (rectContainsPoint(view->frame(), convertPointToView(point, parent))) return true;
    }
    return false;
}

// ---- change-over ----

void BottomContextMenuView::beginAnimationSequence(bool wasRunning) {
    if (!viewSizeSet_) return;
    inAnimationSequence_ = true;
    if (wasRunning) stopAllAnimations();
    else scaleDownExistingSubviews();
}

void BottomContextMenuView::stopAllAnimations() {
    animationStep_ = Idle;
    if (!itemContainer_) return;
    const std::vector<Ref<UIView>> shown = itemContainer_->subviews();
    for (const Ref<UIView>& view : shown) {
        view->layer()->removeAllAnimations();
        view->removeFromSuperview();
    }
    // Their animations hear of their removal later, and only while they live.
    leavingViews_.insert(leavingViews_.end(), shown.begin(), shown.end());
}

void BottomContextMenuView::scaleDownExistingSubviews() {
    animationStep_ = ScalingOutShown;
    if (!itemContainer_ || itemContainer_->subviews().empty()) return scaleDownNewViewsInstantly();
    const std::vector<Ref<UIView>> shown = itemContainer_->subviews();
    for (const Ref<UIView>& view : shown) awaitAnimation(view.get(), BottomContextMenuAnimation::scaleOut, 0);
}

void BottomContextMenuView::scaleDownNewViewsInstantly() {
    animationStep_ = ScalingOutNew;
    if (!itemContainer_ || itemContainer_->subviews().empty()) return scaleUpSubviews();
    for (const Ref<BottomContextMenuItemView>& view : currentItemViews_) awaitAnimation(view.get(), BottomContextMenuAnimation::scaleOut, 0);
}

void BottomContextMenuView::scaleUpSubviews() {
    animationStep_ = PoppingIn;
    leavingViews_.clear();
    if (!itemContainer_) return finishAnimationSequence();
    const std::vector<Ref<UIView>> old = itemContainer_->subviews();
    for (const Ref<UIView>& view : old) view->removeFromSuperview();
    positionNewItemViews();
    for (const Ref<BottomContextMenuItemView>& view : currentItemViews_) itemContainer_->addSubview(view.get());
    if (itemContainer_->subviews().empty()) return finishAnimationSequence();
    const std::vector<Ref<UIView>> shown = itemContainer_->subviews();
    for (const Ref<UIView>& view : shown) awaitAnimation(view.get(), BottomContextMenuAnimation::scalePopIn, animationDuration_);
}

void BottomContextMenuView::finishAnimationSequence() {
    inAnimationSequence_ = false;
    animationStep_ = Idle;
}

void BottomContextMenuView::awaitAnimation(UIView* view, void (*animate)(UIView*, double, double), double duration) {
    auto* item = dynamic_cast<BottomContextMenuItemView*>(view);
    if (!item) return;
    viewsBusyAnimating_.insert(item->itemId().str());
    animate(view, duration, 0);
}

void BottomContextMenuView::setAnimationInactive(const String& itemId) {
    // Ends of animations the change-over did not start (or reported twice) move nothing on.
    auto it = viewsBusyAnimating_.find(itemId.str());
    if (it == viewsBusyAnimating_.end()) return;
    viewsBusyAnimating_.erase(it);
    if (viewsBusyAnimating_.empty()) performNextAnimationSequenceStep();
}

void BottomContextMenuView::performNextAnimationSequenceStep() {
    switch (animationStep_) {
    case Idle:
    case ScalingOutShown: scaleDownNewViewsInstantly(); break;
    case ScalingOutNew: scaleUpSubviews(); break;
    case PoppingIn: finishAnimationSequence(); break;
    default: break;
    }
}
