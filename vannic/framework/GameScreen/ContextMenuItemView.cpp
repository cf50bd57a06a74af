#include "vannic/framework/GameScreen/ContextMenuItemView.h"

#include <cmath>
#include <cstdlib>

#include "vannic/framework/GameScreen/ContextMenu.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Shell/TutorialHelper.h"

BEGIN_METHODS(ContextMenuItemView)
METHOD("buttonDown", &ContextMenuItemView::buttonDown)
METHOD("buttonPressed", &ContextMenuItemView::buttonPressed)
METHOD("setItemDataAndPopulateItem:", &ContextMenuItemView::setItemDataAndPopulateItem)
METHOD("populateMenuItem", &ContextMenuItemView::populateMenuItem)
METHOD("isLeft", &ContextMenuItemView::isLeft)
END_METHODS

namespace {

// The number a text holds, or nothing for empty text or one that is not a finite number.
bool finiteItemNumber(const String& text, double& number) {
    if (text.isEmpty()) return false;
    number = std::strtod(text.c_str(), nullptr);
    return std::isfinite(number);
}

void showItemText(UILabel* label, const String& text) {
    if (!label) return;
    label->setHidden(text.isEmpty());
    if (!text.isEmpty()) label->setText(text);
}

}  // namespace

void ContextMenuItemView::init() {
    XibView::init();
    locked_ = true;
    if (actionButton_) {
        originalFrame_ = actionButton_->frame();
        actionButton_->setExclusiveTouch(true);
    }
}

void ContextMenuItemView::setItemDataAndPopulateItem(const Ref<Dictionary>& item) {
    itemData_ = item;
    populateMenuItem();
}

void ContextMenuItemView::populateMenuItem() {
    if (buttonFrame_) buttonFrame_->setHidden(true);
    setExclusiveTouch(true);
    const Dictionary* item = itemData_.get();
    auto text = [item](const char* key) { return item ? item->objectForKey(key).stringValue() : String(); };
    setTitle(text("title"));
    setDetails(text("details"));
    setNotifier(text("notifier"));
    setProgress(text("progress"));
    setLevel(text("level"));
    setHidden(false);
    const String image = text("image");
    if (!image.isEmpty()) setButtonImageName(image);
}

void ContextMenuItemView::setTitle(const String& title) { showItemText(titleLabel_.get(), title); }

void ContextMenuItemView::setDetails(const String& details) { showItemText(detailsLabel_.get(), details); }

void ContextMenuItemView::setLevel(const String& level) { showItemText(levelLabel_.get(), level); }

void ContextMenuItemView::setNotifier(const String& notifier) {
    if (!notifierButton_) return;
    notifierButton_->setHidden(notifier.isEmpty());
    if (!notifier.isEmpty()) notifierButton_->setTitle(notifier, UIControl::StateNormal);
}

void ContextMenuItemView::setProgress(const String& progress) {
    if (!progressView_) return;
    double fill = 0;
    if (!progress.isEmpty() && !finiteItemNumber(progress, fill)) return;
    if (progress.isEmpty() || fill > 1) {
        progressView_->setHidden(true);
        return;
    }
    progressView_->setHidden(false);
    if (!progressBarImageView_) return;
    const UIView* bar = progressBarImageView_->superview();
    Rect frame = progressBarImageView_->frame();
    frame.origin = {0, 0};
    frame.size.width = (bar ? bar->frame().size.width : 0) * std::max(fill, 0.0);
    progressBarImageView_->setFrame(frame);
}

void ContextMenuItemView::setButtonImageName(const String& name) {
    setButtonImageURL(ImageUtil::itemThumbnailImageUrlWithFileName(name));
}

void ContextMenuItemView::setButtonImageURL(const String& url) {
    if (actionButton_) actionButton_->setBackgroundImageUrl(url, UIControl::StateNormal);
}

void ContextMenuItemView::setButtonScale(const String& scale) {
    double s = 0;
    if (!actionButton_ || !finiteItemNumber(scale, s) || s < 0) return;
    const Rect& o = originalFrame_;
    const double w = o.size.width, h = o.size.height;
    actionButton_->setFrame(Rect{{o.origin.x + (w - s * w) / 2, o.origin.y + (h - s * h) / 2}, {s * w, s * h}});
}

void ContextMenuItemView::setAction(const String& action) {
    if (itemData_) itemData_->setObject(Value(action), "action");
}

bool ContextMenuItemView::isLeft() const { return itemData_ && itemData_->objectForKey("position") == Value("left"); }

bool ContextMenuItemView::setAttribute(const String& attribute, const Value& value) {
    // The game loop writes the same texts many times a second: only a change is shown.
    auto [last, first] = lastAttributes_.try_emplace(attribute.str(), value);
    if (!first) {
        if (last->second == value) return true;
        last->second = value;
    }
    const String text = value.stringValue();
    if (attribute == "notifier") setNotifier(text);
    else if (attribute == "details") setDetails(text);
    else if (attribute == "title") setTitle(text);
    else if (attribute == "progress") setProgress(text);
    else if (attribute == "level") setLevel(text);
    else if (attribute == "buttonImageName") setButtonImageName(text);
    else if (attribute == "buttonImageUrl") setButtonImageURL(text);
    else if (attribute == "action") setAction(text);
    else if (attribute == "scaleButton") setButtonScale(text);
    else return false;
    return true;
}

void ContextMenuItemView::buttonDown() { locked_ = false; }

void ContextMenuItemView::buttonPressed() {
    if (locked_) return;
    perform();
}

void ContextMenuItemView::perform() {
    TutorialHelper::service()->tappedOnContextMenu();
    if (tutorialArrow_) tutorialArrow_->setHidden(true);
    // The item may be replaced by what its action shows: keep it for the call.
    const Ref<Dictionary> item = itemData_;
    if (item) ContextMenu::performItem(*item);
}

String ContextMenuItemView::itemId() const { return itemData_ ? itemData_->objectForKey("id").stringValue() : String(); }

void ContextMenuItemView::animationDidStart(CAAnimation*) {
    if (ContextMenuViewBase* menu = ContextMenu::menu().menuView()) menu->setAnimationActive(itemId());
}

void ContextMenuItemView::animationDidStop(CAAnimation*, bool) {
    if (ContextMenuViewBase* menu = ContextMenu::menu().menuView()) menu->setAnimationInactive(itemId());
}
