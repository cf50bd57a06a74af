#pragma once
// A platform table's data source and delegate served from data kept by section, with
// cells that each hold one interface-file view. Screens subclass it and name the cell's
// view class, the reuse identifier and the row height, and fill each cell's view; the
// counting and recycling come from here. Empty sections are skipped: section k is the
// k-th section that has rows. Main thread only.

#include <vector>

#include "base/platform/foundation/Array.h"
#include "base/platform/ui/UITableView.h"

class Q7TableViewDelegate : public Object, public UITableViewDataSource, public UITableViewDelegate {
    DECLARE_CLASS(Q7TableViewDelegate, Object)
public:
    // Does not install itself on the table (setDelegate does).
    explicit Q7TableViewDelegate(UITableView* table) : tableView_(table) {}

    // The table's data source, then its delegate.
    static void setDelegate(Object* delegate, UITableView* table);

    // nil is ignored; otherwise a new last section.
    void addSectionData(const Ref<Array>& rows);
    // The rows of the k-th section that has rows; nil past the last.
    Array* sectionData(long section) const;

    long numberOfSectionsInTableView(UITableView& tableView) override;
    long tableViewNumberOfRowsInSection(UITableView& tableView, long section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) override { return 0; }

    // ---- for subclasses ----
    virtual String reuseIdentifierForIndexPath(const IndexPath& indexPath) { return String(); }
    // The XibView kind each cell holds; nil makes cells without a view.
    virtual const ClassInfo* cellViewClassForIndexPath(const IndexPath& indexPath) { return nullptr; }
    // Fills the cell's view (nil for a cell without one) for the row.
    virtual void setupCell(UIView* cellView, const IndexPath& indexPath) {}

    const std::vector<Ref<Array>>& dataBySection() const { return dataBySection_; }
    UITableView* tableView() const { return tableView_.lock().get(); }
    const Ref<Object>& owner() const { return owner_; }
    void setOwner(const Ref<Object>& owner) { owner_ = owner; }

private:
    std::vector<Ref<Array>> dataBySection_;
    WeakRef<UITableView> tableView_;
    Ref<Object> owner_;
};

// Installs the object as the table's data source and delegate in one call.
inline void setTableViewDelegate(UITableView& table, Object* delegate) { Q7TableViewDelegate::setDelegate(delegate, &table); }
