#include "vannic/framework/UIToolkit/TableDelegate.h"

#include "vannic/framework/UIToolkit/Cells.h"

DEFINE_CLASS(Q7TableViewDelegate)

void Q7TableViewDelegate::setDelegate(Object* delegate, UITableView* table) {
    if (!table) return;
    table->setDataSource(delegate);
    table->setDelegate(delegate);
}

void Q7TableViewDelegate::addSectionData(const Ref<Array>& rows) {
    if (rows) dataBySection_.push_back(rows);
}

Array* Q7TableViewDelegate::sectionData(long section) const {
    if (section < 0) return nullptr;
    for (const Ref<Array>& rows : dataBySection_) {
        if (rows->count() == 0) continue;
        if (section-- == 0) return rows.get();
    }
    return nullptr;
}

long Q7TableViewDelegate::numberOfSectionsInTableView(UITableView&) {
    long sections = 0;
    for (const Ref<Array>& rows : dataBySection_) sections += rows->count() > 0 ? 1 : 0;
    return sections;
}

long Q7TableViewDelegate::tableViewNumberOfRowsInSection(UITableView&, long section) {
    const Array* rows = sectionData(section);
    return rows ? static_cast<long>(rows->count()) : 0;
}

Ref<UITableViewCell> Q7TableViewDelegate::tableViewCellForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) {
    const String identifier = reuseIdentifierForIndexPath(indexPath);
    Ref<UITableViewCell> cell = tableView.dequeueReusableCellWithIdentifier(identifier);
    if (!cell) {
        const ClassInfo* viewClass = cellViewClassForIndexPath(indexPath);
        cell = viewClass ? make<XibViewTableCell>(1, *viewClass, identifier) : make<XibViewTableCell>(1, identifier);
    }
    auto* xibCell = dynamic_cast<XibViewTableCell*>(cell.get());
    setupCell(xibCell ? xibCell->xibView() : nullptr, indexPath);
    return cell;
}
