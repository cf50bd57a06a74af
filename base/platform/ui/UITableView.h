#pragma once
// A table: rows in sections, stacked top to bottom in a scroll view. Only the rows in
// view have cells; a cell that scrolls out goes to the reuse pool of its identifier,
// where dequeueReusableCellWithIdentifier finds it for the next row that comes in.

#include <map>
#include <vector>

#include "base/platform/ui/UIScrollView.h"

class UILabel;
class UITableView;

struct IndexPath {
    long section = 0;
    long row = 0;
    bool operator==(const IndexPath&) const = default;
};

// An index path boxed as an object, so operations called by selector take and answer one.
class IndexPathValue : public Object {
    DECLARE_CLASS(IndexPathValue, Object)
public:
    IndexPathValue() = default;
    explicit IndexPathValue(const IndexPath& indexPath) : indexPath_(indexPath) {}
    const IndexPath& indexPath() const { return indexPath_; }
    bool isEqual(const Object* other) const override;

private:
    IndexPath indexPath_;
};

// A value that is not a boxed index path reads as (0, 0).
template <>
struct ValueConversion<IndexPath> {
    static constexpr bool defined = true;
    static IndexPath from(const Value& v) {
        const IndexPathValue* boxed = v.ptr<IndexPathValue>();
        return boxed ? boxed->indexPath() : IndexPath{};
    }
    static Value to(const IndexPath& x) { return Value(make<IndexPathValue>(x)); }
    static std::string encoding() { return "@"; }
};

class UITableViewCell : public UIView {
    DECLARE_CLASS(UITableViewCell, UIView)
public:
    enum : long { StyleDefault = 0, StyleValue1 = 1, StyleValue2 = 2, StyleSubtitle = 3 };

    UITableViewCell();
    // initWithStyle:reuseIdentifier:
    UITableViewCell(long style, const String& reuseIdentifier);
    ~UITableViewCell() override;

    long style() const { return style_; }
    const String& reuseIdentifier() const { return reuseIdentifier_; }
    // Fills the cell; where the cell's content goes.
    UIView* contentView() const { return contentView_.get(); }
    // Made on first use, inside the content view.
    UILabel* textLabel();
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected) { selected_ = selected; }
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted) { highlighted_ = highlighted; }
    // Called as the table hands the cell out again.
    virtual void prepareForReuse() {}

    bool initWithCoder(NibDecoder& coder) override;

private:
    void setUp();
    long style_ = StyleDefault;
    String reuseIdentifier_;
    Ref<UIView> contentView_;
    Ref<UILabel> textLabel_;
    bool selected_ = false;
    bool highlighted_ = false;
};

// Mix-in for the data source object.
class UITableViewDataSource {
public:
    virtual long numberOfSectionsInTableView(UITableView& tableView) { return 1; }
    virtual long tableViewNumberOfRowsInSection(UITableView& tableView, long section) = 0;
    virtual Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) = 0;

protected:
    ~UITableViewDataSource() = default;
};

// Mix-in for the delegate object; every call is optional.
class UITableViewDelegate : public UIScrollViewDelegate {
public:
    // The table's rowHeight unless answered.
    virtual double tableViewHeightForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath);
    virtual void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) {}
    // A section's header stands above its rows when its height is above 0.
    virtual Ref<UIView> tableViewViewForHeaderInSection(UITableView& tableView, long section) { return nullptr; }
    virtual double tableViewHeightForHeaderInSection(UITableView& tableView, long section) { return 0; }
    enum : long { EditingStyleNone = 0, EditingStyleDelete = 1, EditingStyleInsert = 2 };
    virtual long tableViewEditingStyleForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) {
        return EditingStyleDelete;
    }

protected:
    ~UITableViewDelegate() = default;
};

class UITableView : public UIScrollView {
    DECLARE_CLASS(UITableView, UIScrollView)
public:
    enum : long { StylePlain = 0, StyleGrouped = 1 };

    UITableView();
    UITableView(const Rect& frame, long style);  // initWithFrame:style:
    ~UITableView() override;

    long style() const { return style_; }
    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double height);
    // Held weakly; answers UITableViewDataSource.
    Ref<Object> dataSource() const { return dataSource_.lock(); }
    void setDataSource(Object* dataSource);

    // Asks the data source and delegate for the rows again and lays them out anew at the
    // next layout; the cells in view go to the reuse pools.
    void reloadData();
    // A cell from the pool of that identifier (prepared for reuse), or nil.
    Ref<UITableViewCell> dequeueReusableCellWithIdentifier(const String& identifier);

    long numberOfSections() const;
    long numberOfRowsInSection(long section) const;
    Rect rectForRowAtIndexPath(const IndexPath& indexPath) const;
    // The row under the point (in the table's coordinates); false when there is none.
    bool indexPathForRowAtPoint(const Point& point, IndexPath& out) const;
    std::vector<Ref<UITableViewCell>> visibleCells() const;
    // The header view shown above the section, or nil.
    Ref<UIView> headerViewForSection(long section) const;
    // The rows' data source sees the state when it makes or reloads them.
    bool isEditing() const { return editing_; }
    void setEditing(bool editing, bool animated);
    bool indexPathForSelectedRow(IndexPath& out) const;

    void layoutSubviews() override;
    void touchesEnded(const TouchSet& touches, UIEvent* event) override;
    bool initWithCoder(NibDecoder& coder) override;

private:
    struct Row {
        IndexPath indexPath;
        double top;
        double height;
    };
    void loadRows();
    void enqueue(const Ref<UITableViewCell>& cell);
    void selectRow(const IndexPath& indexPath);

    long style_ = StylePlain;
    double rowHeight_ = 44;
    WeakRef<Object> dataSource_;
    struct Header {
        long section;
        double top;
        double height;
        Ref<UIView> view;
    };
    std::vector<Row> rows_;
    std::vector<Header> headers_;
    bool editing_ = false;
    std::vector<long> sectionRowCounts_;
    bool loaded_ = false;
    unsigned generation_ = 0;  // counts reloads, so layout notices one made by a callback
    std::vector<std::pair<size_t, Ref<UITableViewCell>>> visible_;  // row position, cell
    std::map<String, std::vector<Ref<UITableViewCell>>> pools_;
    bool hasSelection_ = false;
    IndexPath selected_;
};

inline double UITableViewDelegate::tableViewHeightForRowAtIndexPath(UITableView& tableView, const IndexPath&) {
    return tableView.rowHeight();
}
