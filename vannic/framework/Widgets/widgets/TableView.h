#pragma once
// A long list inside a scroll view that keeps only its visible rows as views: rows come from
// an adapter on demand and their views are recycled through per-class pools as they scroll
// out of sight.

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "vannic/framework/Widgets/widgets/ScrollView.h"

namespace Widgets {

// A pool record: the row view it holds, and the row it shows (outside the visible range
// means free).
struct TableViewCell {
    Core::attrib<Views::View> view;
    int index = -1;
};

class TableViewAdapter : public Core::Object {
public:
    virtual unsigned numberOfElements() { return countAction->invoke(nullptr); }
    virtual TableViewCell* cellForIndex(unsigned index) { return cellAction->invoke(index); }
    virtual int dimensionForIndex(unsigned index) { return dimensionAction->invoke(index); }

    Core::attrib<Core::Action<unsigned, void*>> countAction;
    Core::attrib<Core::Action<TableViewCell*, unsigned>> cellAction;
    Core::attrib<Core::Action<int, unsigned>> dimensionAction;
};

class TableView : public Views::View {
public:
    TableView(const Views::Margin& margin, const Views::Size& size);
    ~TableView() override;
    // Fits its content; tables need an explicit size to show rows.
    static TableView* create();

    void layoutSubviews() override;
    // Re-reads the rows; they appear again at the next layout.
    void reloadData();
    // A free record of the class's pool; its address stays valid while the table lives.
    TableViewCell* dequeueReusableCell(const std::string& className);
    // Records in the class's pool, free or not.
    size_t reusableCellCount(std::string_view className) const;
    // The scroll view moved the content.
    void scrolled(void*);

    int firstVisibleRow() const { return firstVisibleRow_; }
    int lastVisibleRow() const { return lastVisibleRow_; }
    unsigned rowCount() const { return rowCount_; }
    const std::vector<int>& rowOffsets() const { return rowOffsets_; }

    Core::attrib<ScrollView> scrollView;
    Core::attrib<TableViewAdapter> adapter;

private:
    bool isHorizontal() const;
    void refresh();
    void computeVisibleRange();
    void clearShownRows();
    void showRow(int index, bool atBack);
    void freeAllCells();

    // Deques: records keep their addresses as a pool grows.
    std::map<std::string, std::deque<TableViewCell>, std::less<>> reusableCells_;
    std::vector<int> rowOffsets_{0};
    // The views of the shown rows, front to back; a row whose cell had no view holds null.
    std::deque<Views::View*> shown_;
    int firstVisibleRow_ = 0;
    int lastVisibleRow_ = -1;
    unsigned rowCount_ = 0;
    bool needsRefresh_ = false;
};

}  // namespace Widgets
