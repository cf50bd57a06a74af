#include "vannic/framework/UIToolkit/Q7StackMenu.h"

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UIGeometry.h"
#include "vannic/framework/Animation/Animator.h"
#include "vannic/framework/Animation/EasingFunction.h"

BEGIN_METHODS(Q7StackMenu)
    CLASS_METHOD("menu", &Q7StackMenu::menu)
    METHOD("menuButtonPressed", &Q7StackMenu::menuButtonPressed)
    METHOD("startMenuAnimation", &Q7StackMenu::startMenuAnimation)
    METHOD("finishMenuAnimation", &Q7StackMenu::finishMenuAnimation)
END_METHODS

namespace {

Rect moved(const Rect& r, double dx, double dy) { return makeRect(r.origin.x + dx, r.origin.y + dy, r.size.width, r.size.height); }

bool known(int direction) { return direction >= Q7StackMenu::Left && direction <= Q7StackMenu::Down; }

}  // namespace

Q7StackMenu::Q7StackMenu() : menuContainer_(make<UIView>()), itemsContainer_(make<UIView>()) {
    menuContainer_->addSubview(itemsContainer_.get());
}

Q7StackMenu::~Q7StackMenu() {
    if (menuButton_) menuButton_->removeTarget(this, "menuButtonPressed", UIControl::TouchUpInside);
}

void Q7StackMenu::setupMenu(UIButton* button, const std::vector<Ref<UIView>>& items, const Dictionary* params) {
    if (menuButton_) menuButton_->removeTarget(this, "menuButtonPressed", UIControl::TouchUpInside);
    menuButton_ = Ref<UIButton>(button);
    itemViews_ = items;
    if (button && button->superview()) button->superview()->insertSubviewBelowSubview(menuContainer_.get(), button);

    menuOffset_ = Point{};
    menuPadding_ = 0;
    animationDuration_ = 0.5f;
    animating_ = false;
    menuOpen_ = false;
    if (params) {
        bool found = false;
        const Value offset = params->objectForKey("menuOffset", &found);
        if (found) menuOffset_ = pointFromValue(offset);
        menuPadding_ = params->intForKey("menuPadding");
        menuDirection_ = params->intForKey("menuDirection");
        menuAnimation_ = params->intForKey("menuAnimation");
        const float duration = params->floatForKey("animationDuration", &found);
        if (found) animationDuration_ = duration;
        menuOpen_ = params->boolForKey("menuOpen");
    } else {
        menuDirection_ = Left;
        menuAnimation_ = 0;
    }

    // Items side by side along the main axis; the cross size is the last item's plus the padding.
    const double p = menuPadding_;
    double W = 0, H = 0;
    const bool row = menuDirection_ == Left || menuDirection_ == Right;
    const bool column = menuDirection_ == Up || menuDirection_ == Down;
    for (const Ref<UIView>& item : itemViews_) {
        if (!item) continue;
        const Size s = item->frame().size;
        if (row) {
            item->setFrame(makeRect(W, p, s.width, s.height));
            W += s.width + p;
            H = std::max(0.0, s.height + p);
        } else if (column) {
            item->setFrame(makeRect(p, H, s.width, s.height));
            H += s.height + p;
            W = std::max(0.0, s.width + p);
        }
    }
    const Rect buttonFrame = button ? button->frame() : Rect{};
    menuContainer_->setFrame(makeRect(buttonFrame.origin.x, buttonFrame.origin.y, W, H));
    itemsContainer_->setFrame(makeRect(0, 0, W, H));
    for (const Ref<UIView>& item : itemViews_)
        if (item) itemsContainer_->addSubview(item.get());

    const Rect B = menuContainer_->frame();
    const double ox = menuOffset_.x, oy = menuOffset_.y, bw = buttonFrame.size.width, bh = buttonFrame.size.height;
    switch (menuDirection_) {
        case Left:
            closedMenuFrame_ = moved(B, ox, oy);
            openedMenuFrame_ = moved(B, ox - W, oy);
            break;
        case Up:
            closedMenuFrame_ = moved(B, ox, 0);
            openedMenuFrame_ = moved(B, ox, oy - H);
            break;
        case Right:
            closedMenuFrame_ = moved(B, bw - W, oy);
            openedMenuFrame_ = moved(B, ox + bw, oy);
            break;
        case Down:
            closedMenuFrame_ = moved(B, ox, bh - H);
            openedMenuFrame_ = moved(B, ox, oy + bh);
            break;
        default:
            closedMenuFrame_ = openedMenuFrame_ = Rect{};
            break;
    }
    menuContainer_->setFrame(openedMenuFrame_);

    if (menuAnimation_ == Slide) {
        if (!menuOpen_) {
            const Point shift = closedShift();
            itemsContainer_->setTransform(AffineTransform::makeTranslation(shift.x, shift.y));
        }
        menuContainer_->setClipsToBounds(true);
    } else if (menuAnimation_ == Fade) {
        menuContainer_->setAlpha(menuOpen_ ? 1 : 0);
    }
    menuContainer_->setHidden(!menuOpen_);
    // An unknown direction has no place to open to: the button stays inert.
    if (button && known(menuDirection_)) button->addTarget(this, "menuButtonPressed", UIControl::TouchUpInside);
}

Point Q7StackMenu::closedShift() const {
    return Point{closedMenuFrame_.origin.x - openedMenuFrame_.origin.x, closedMenuFrame_.origin.y - openedMenuFrame_.origin.y};
}

void Q7StackMenu::menuButtonPressed() {
    if (animating_ || !known(menuDirection_)) return;
    startMenuAnimation();
}

void Q7StackMenu::startMenuAnimation() {
    animating_ = true;
    menuContainer_->setAlpha(1);
    menuContainer_->setHidden(false);
    if (menuAnimation_ == Slide) {
        const Point target = menuOpen_ ? closedShift() : Point{};
        Animator::animator()
            ->durate(animationDuration_)
            .ease(EasingFunction::inOutSine())
            .translateX(target.x)
            .translateY(target.y)
            .animateOn(itemsContainer_.get());
    } else if (menuAnimation_ == Fade) {
        const double from = menuOpen_ ? 1 : 0;
        menuContainer_->setAlpha(static_cast<float>(from));
        Animator::animator()->durate(animationDuration_).ease(EasingFunction::inOutSine()).fade(from, 1 - from).animateOn(menuContainer_.get());
    } else {
        // Without an animation every toggle completes at once, from now on.
        animationDuration_ = 0;
    }
    Ref<Q7StackMenu> self(this);
    RunLoop::main().perform(this, [self] { self->finishMenuAnimation(); }, animationDuration_);
}

void Q7StackMenu::finishMenuAnimation() {
    animating_ = false;
    menuOpen_ = !menuOpen_;
    if (!menuOpen_) menuContainer_->setHidden(true);
}
