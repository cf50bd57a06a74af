#include "vannic/framework/UIToolkit/Cells.h"

#include <cmath>

#include "base/PAL/ConfigManager.h"
#include "base/platform/ui/UIColor.h"

DEFINE_CLASS(XibViewTableCell)
BEGIN_METHODS(EmptyRowView)
    METHOD("centerLabel", &EmptyRowView::centerLabel)
END_METHODS

// ---- table cell ----

XibViewTableCell::XibViewTableCell(int columns, const String& reuseIdentifier)
    : UITableViewCell(StyleDefault, reuseIdentifier), numColumns_(columns) {}

XibViewTableCell::XibViewTableCell(UIView* view, const String& reuseIdentifier) : XibViewTableCell(1, reuseIdentifier) {
    if (view) hold({Ref<UIView>(view)});
}

XibViewTableCell::XibViewTableCell(int columns, const ClassInfo& xibViewClass, const String& reuseIdentifier)
    : XibViewTableCell(columns, reuseIdentifier) {
    std::vector<Ref<UIView>> views;
    for (int i = 0; i < columns; ++i) {
        Ref<XibView> view = cast<XibView>(xibViewClass.createInstance());
        if (!view) return;
        view->init();
        const Rect f = view->frame();
        view->setFrame(makeRect(f.origin.x + i * std::trunc(f.size.width), f.origin.y, f.size.width, f.size.height));
        views.push_back(view);
    }
    hold(views);
}

void XibViewTableCell::hold(const std::vector<Ref<UIView>>& views) {
    if (views.empty()) return;
    const Size size = views.front()->frame().size;
    setFrame(makeRect(0, 0, size.width * numColumns_, size.height));
    setBackgroundColor(UIColor::clearColor());
    for (const Ref<UIView>& view : views) {
        xibViews_.push_back(view);
        contentView()->addSubview(view.get());
    }
}

UIView* XibViewTableCell::xibViewAtIndex(size_t index) const { return index < xibViews_.size() ? xibViews_[index].get() : nullptr; }

// ---- empty row ----

void EmptyRowView::init() {
    XibView::init();
    if (!label_) return;
    const double f = ConfigManager::instance().C_SCALING_FACTOR();
    const Rect r = label_->frame();
    label_->setFrame(makeRect(r.origin.x * f, r.origin.y * f, r.size.width * f, r.size.height * f));
    centerLabel();
}

void EmptyRowView::setFrame(const Rect& frame) {
    XibView::setFrame(frame);
    centerLabel();
}

void EmptyRowView::centerLabel() {
    if (!label_) return;
    const Rect r = label_->frame();
    label_->setFrame(makeRect((frame().size.width - r.size.width) / 2, r.origin.y, r.size.width, r.size.height));
}

String EmptyRowView::message() const { return label_ ? label_->text() : String(); }

void EmptyRowView::setMessage(const String& message) {
    if (label_) label_->setText(message);
}

void EmptyRowView::setMessage(const String& message, const Ref<UIColor>& color) {
    setMessage(message);
    if (color && label_) label_->setTextColor(color);
}
