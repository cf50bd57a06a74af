#include "vannic/framework/GameScreen/SproutingContextMenuView.h"

#include <cmath>
#include <numbers>

#include "base/platform/device/RectOperations.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/UIColor.h"
#include "vannic/framework/Animation/AnimUtils.h"
#include "vannic/framework/Shell/TutorialHelper.h"

DEFINE_CLASS(SproutingContextMenuItemView)
DEFINE_CLASS(SproutingContextMenuView)

namespace {
constexpr double kRotationRedrawDelay = 0.25;
constexpr double kFlightDuration = 0.1;
constexpr double kPopDuration = 0.2;
constexpr double kDimmedOpacity = 0.6;
constexpr float kSproutArrowFlashes = 100;
constexpr double kStartBelowCentre = 25;

Point wholePoint(const Point& p) { return {std::trunc(p.x), std::trunc(p.y)}; }
}  // namespace

void SproutingContextMenuItemView::setOpacity(float opacity) {
    if (actionButton_) actionButton_->setAlpha(opacity);
}

void SproutingContextMenuItemView::setShadowColor(const Ref<UIColor>& color) {
    if (titleLabel_) titleLabel_->setShadowColor(color);
}

bool SproutingContextMenuItemView::setAttribute(const String& attribute, const Value& value) {
    // The dimmed look is fixed: the value is not read.
    if (attribute == "opacity") setOpacity(static_cast<float>(kDimmedOpacity));
    else if (attribute == "buttonTitleShadowColor") setShadowColor(value.as<UIColor>());
    else return ContextMenuItemView::setAttribute(attribute, value);
    return true;
}

void SproutingContextMenuView::init() {
    ContextMenuViewBase::init();
    NotificationCenter::defaultCenter().addObserver(this, [this](const Notification&) { receivedRotate(); }, kRotationNotification);
}

void SproutingContextMenuView::receivedRotate() {
    Ref<SproutingContextMenuView> self(this);
    RunLoop::main().perform(this, [self] { self->redrawSproutingContextMenu(); }, kRotationRedrawDelay);
}

void SproutingContextMenuView::redrawSproutingContextMenu() {
    if (isHidden()) return;
    beginSproutSequence();
    NotificationCenter::defaultCenter().post(kRedrawNotification, Value(this));
}

void SproutingContextMenuView::displayMenuItems(const Ref<Array>& items) {
    setHidden(false);
    currentItems_ = items ? items->mutableCopy() : Array::mutableArray();
    beginSproutSequence();
}

Point SproutingContextMenuView::pointOnCircle(const Point& centre, double radius, double angleDegrees) {
    const double a = angleDegrees * std::numbers::pi / 180;
    return {centre.x + radius * std::cos(a), centre.y - radius * std::sin(a)};
}

Point SproutingContextMenuView::endPointWithOriginPoint(const Point& origin, size_t itemNumber) const {
    const double n = static_cast<double>(currentItemViews_.size());
    return pointOnCircle(origin, kRadius, (static_cast<double>(itemNumber) - 0.5) * 180 / n);
}

void SproutingContextMenuView::beginSproutSequence() {
    for (const Ref<SproutingContextMenuItemView>& view : currentItemViews_) {
        view->layer()->removeAllAnimations();
        view->removeFromSuperview();
    }
    currentItemViews_.clear();
    for (const Value& value : *currentItems_) {
        Ref<Dictionary> item = value.as<Dictionary>();
        if (!item) continue;
        Ref<SproutingContextMenuItemView> view = make<SproutingContextMenuItemView>();
        view->init();
        view->setItemDataAndPopulateItem(item);
        currentItemViews_.push_back(view);
        if (item->boolForKey("disabled")) disableMenuItem(item);
    }
    if (currentItemViews_.empty() || !itemContainer_) return;
    const Rect bounds = itemContainer_->bounds();
    sproutBeginPoint_ = {bounds.size.width / 2, bounds.size.height / 2 + kStartBelowCentre};
    const Point start = wholePoint(sproutBeginPoint_);
    const Size size = currentItemViews_.front()->frame().size;
    const Size whole{std::trunc(size.width), std::trunc(size.height)};
    for (const Ref<SproutingContextMenuItemView>& view : currentItemViews_) {
        view->setFrame(Rect{start, whole});
        itemContainer_->addSubview(view.get());
    }
    for (size_t k = 1; k <= currentItemViews_.size(); ++k) {
        SproutingContextMenuItemView* view = currentItemViews_[k - 1].get();
        const Point end = wholePoint(endPointWithOriginPoint(sproutBeginPoint_, k));
        const Size viewSize = view->frame().size;
        view->setFrame(Rect{wholePoint({end.x - viewSize.width / 2, end.y - viewSize.height / 2}), viewSize});
        Ref<CABasicAnimation> flight = CABasicAnimation::animationWithKeyPath("position");
        flight->setFromValue(ValueConversion<Point>::to(start));
        flight->setToValue(ValueConversion<Point>::to(end));
        flight->setDuration(kFlightDuration);
        flight->setRemovedOnCompletion(true);
        flight->setFillMode(CAAnimation::FillMode::Forwards);
        flight->setDelegate(view);
        view->layer()->addAnimation(flight.get(), "position");
        AnimUtils::scalePopIn(view, kPopDuration, 0);
    }
}

SproutingContextMenuItemView* SproutingContextMenuView::viewForMenuItemKey(const String& itemId) const {
    for (const Ref<SproutingContextMenuItemView>& view : currentItemViews_)
        if (view->itemId() == itemId) return view.get();
    return nullptr;
}

SproutingContextMenuItemView* SproutingContextMenuView::viewForMenuItem(const Dictionary* item) const {
    return item ? viewForMenuItemKey(item->objectForKey("id").stringValue()) : nullptr;
}

void SproutingContextMenuView::disableMenuItem(const Ref<Dictionary>& item) {
    SproutingContextMenuItemView* view = viewForMenuItem(item.get());
    if (!view) return;
    if (view->actionButton()) view->actionButton()->setEnabled(false);
    if (view->tutorialArrow()) view->tutorialArrow()->setHidden(true);
}

void SproutingContextMenuView::enableMenuItem(const Ref<Dictionary>& item) {
    SproutingContextMenuItemView* view = viewForMenuItem(item.get());
    if (view && view->actionButton()) view->actionButton()->setEnabled(true);
}

void SproutingContextMenuView::setAttribute(const String& attribute, const Value& value, const String& itemId) {
    SproutingContextMenuItemView* view = viewForMenuItemKey(itemId);
    if (!view) return;
    if (attribute != "bounceArrow") {
        view->setAttribute(attribute, value);
        return;
    }
    if (!(value == Value("visible")) || !view->tutorialArrow()) return;
    Ref<SproutingContextMenuItemView> target(view);
    RunLoop::main().perform(this, [target] {
        target->tutorialArrow()->setHidden(false);
        TutorialHelper::service()->flashArrow(Ref<Object>(target->tutorialArrow()), kSproutArrowFlashes);
    });
}

Value SproutingContextMenuView::attribute(const String& attribute, const String& itemId) {
    SproutingContextMenuItemView* view = viewForMenuItemKey(itemId);
    return view ? valueForKey(*view, attribute.view()) : Value();
}

void SproutingContextMenuView::clear() {
    setHidden(true);
    if (!itemContainer_) return;
    const std::vector<Ref<UIView>> shown = itemContainer_->subviews();
    for (const Ref<UIView>& view : shown) view->removeFromSuperview();
}

bool SproutingContextMenuView::pointInside(const Point& point, UIEvent*) const {
    if (!itemContainer_) return false;
    for (const Ref<UIView>& view : itemContainer_->subviews())
        if (rectContainsPoint(view->frame(), point)) return true;
    return false;
}
