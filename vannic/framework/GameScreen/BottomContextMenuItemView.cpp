#include "vannic/framework/GameScreen/BottomContextMenuItemView.h"

#include "base/platform/ui/UIControl.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/GameScreen/BottomContextMenuView.h"
#include "vannic/framework/GameScreen/ContextMenu.h"
#include "vannic/framework/Images/ImageUtil.h"

DEFINE_CLASS(BottomContextMenuItemView)
DEFINE_CLASS(BottomUpContextMenuItemView)

void BottomContextMenuItemView::populateMenuItem() {
    ContextMenuItemView::populateMenuItem();
    const String foreground = itemData_ ? itemData_->objectForKey("foregroundImage").stringValue() : String();
    if (!foreground.isNil()) setButtonForegroundImageName(foreground);
}

void BottomContextMenuItemView::setTitle(const String& title) {
    ContextMenuItemView::setTitle(title);
    // Written over the icon it would hide it: the title plate shows it, and the button keeps
    // it as its name, as the plate reads it (a key translated).
    if (title.isEmpty() || !actionButton_) return;
    actionButton_->setAccessibilityLabel(titleLabel_ && !titleLabel_->text().isEmpty() ? titleLabel_->text() : title);
}

void BottomContextMenuItemView::setButtonForegroundImageName(const String& name) {
    setButtonForegroundImageURL(ImageUtil::itemThumbnailImageUrlWithFileName(name));
}

void BottomContextMenuItemView::setButtonForegroundImageURL(const String& url) {
    if (actionButton_) actionButton_->setImageUrl(url, UIControl::StateNormal);
}

bool BottomContextMenuItemView::setAttribute(const String& attribute, const Value& value) {
    if (attribute != "buttonForegroundImageName") return ContextMenuItemView::setAttribute(attribute, value);
    setButtonForegroundImageName(value.stringValue());
    return true;
}

UIView* BottomContextMenuItemView::hitTest(const Point& point, UIEvent* event) {
    UIView* hit = ContextMenuItemView::hitTest(point, event);
    for (UIView* v = hit; v && v != this; v = v->superview())
        if (dynamic_cast<UIControl*>(v)) return hit;
    return nullptr;
}

void BottomContextMenuItemView::buttonPressed() {
    if (locked_) return;
    if (auto* menu = dynamic_cast<BottomContextMenuView*>(ContextMenu::menu().menuView())) menu->lockMenuItems();
    perform();
}

long BottomContextMenuItemView::position() const {
    const Value position = itemData_ ? itemData_->objectForKey("position") : Value();
    if (position == Value("left")) return Left;
    if (position == Value("leftUp")) return LeftUp;
    if (position == Value("center")) return Center;
    return Right;
}
