#include "vannic/framework/Debug/DebugFontStyleDialogView.h"

#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/UIToolkit/Q7Label.h"

BEGIN_METHODS(DebugFontStyleDialogView)
CLASS_METHOD("dialog", &DebugFontStyleDialogView::dialog)
END_METHODS

Ref<DebugFontStyleDialogView> DebugFontStyleDialogView::dialog() {
    Ref<DebugFontStyleDialogView> dialog = make<DebugFontStyleDialogView>();
    dialog->init();
    return dialog;
}

void DebugFontStyleDialogView::init() {
    XibDialogView::init();
    labelClasses_ = listOfLabelClasses();
    if (!tableView_) return;
    tableView_->setBackgroundColor(UIColor::clearColor());
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    tableView_->reloadData();
}

std::vector<String> DebugFontStyleDialogView::listOfLabelClasses() {
    const ClassInfo& label = Q7Label::staticClassInfo();
    std::vector<String> names;
    for (const ClassInfo* cls : ClassRegistry::allClasses())
        if (cls != &label && cls->isSubclassOf(label)) names.emplace_back(cls->name());
    return names;
}

long DebugFontStyleDialogView::tableViewNumberOfRowsInSection(UITableView&, long) { return long(labelClasses_.size()); }

double DebugFontStyleDialogView::tableViewHeightForRowAtIndexPath(UITableView& table, const IndexPath&) { return table.rowHeight(); }

long DebugFontStyleDialogView::tableViewEditingStyleForRowAtIndexPath(UITableView&, const IndexPath&) { return EditingStyleNone; }

Ref<UITableViewCell> DebugFontStyleDialogView::tableViewCellForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) {
    static const String kIdentifier("UITableViewCell");
    Ref<UITableViewCell> cell = table.dequeueReusableCellWithIdentifier(kIdentifier);
    if (!cell) {
        cell = make<UITableViewCell>(UITableViewCell::StyleDefault, kIdentifier);
        cell->setBackgroundColor(UIColor::clearColor());
    }
    UIView* content = cell->contentView();
    while (!content->subviews().empty()) content->subviews().back()->removeFromSuperview();
    const size_t row = size_t(indexPath.row);
    if (row >= labelClasses_.size()) return cell;
    const ClassInfo* cls = ClassRegistry::classNamed(labelClasses_[row].str());
    Ref<UILabel> label = cls ? cast<UILabel>(cls->createInstance()) : nullptr;
    if (!label) return cell;
    const Rect frame = makeRect(0, 0, table.frame().size.width, table.rowHeight());
    // A label made in code takes its class's style only from its own set-up.
    if (auto* styled = dynamic_cast<Q7Label*>(label.get())) {
        styled->initWithFrame(frame);
        // A dark rim goes round light text, as the game's labels of such a style have it: a
        // style that leaves the dark ink to the label shows white in its rim here.
        const auto dark = [](const UIColor* c) { return c && c->alpha() > 0.5f && c->red() + c->green() + c->blue() < 1.5f; };
        if (dark(styled->strokeColor().get()) && (!styled->textColor() || dark(styled->textColor().get())))
            styled->setTextColor(UIColor::whiteColor());
    } else {
        label->setFrame(frame);
    }
    label->setText(labelClasses_[row]);
    label->setTextAlignment(UILabel::AlignmentCenter);
    label->setBackgroundColor(UIColor::clearColor());
    content->addSubview(label.get());
    return cell;
}
