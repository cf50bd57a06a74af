#pragma once
// A picker: columns (components) of rows on a white ground, each column showing its
// selected row in the middle band with its neighbours above and below. A tap on a row
// selects it, bringing it to the middle; a vertical drag scrolls the column and, when the
// finger lifts, selects the row left in the middle. Either tells the delegate once.
// Selecting in code (selectRow) tells nobody and moves at once.

#include <map>
#include <vector>

#include "base/platform/ui/UIView.h"

class UIPickerView;

// Mix-in for the data source object.
class UIPickerViewDataSource {
public:
    virtual long numberOfComponentsInPickerView(UIPickerView& pickerView) { return 1; }
    virtual long pickerViewNumberOfRowsInComponent(UIPickerView& pickerView, long component) = 0;

protected:
    ~UIPickerViewDataSource() = default;
};

// Mix-in for the delegate object; every call is optional.
class UIPickerViewDelegate {
public:
    // The row's view; reusingView is a view this picker had shown for another row, or nil.
    // By default a centred label with the row's title (the reused one when it is a label).
    virtual Ref<UIView> pickerViewViewForRow(UIPickerView& pickerView, long row, long component, UIView* reusingView);
    virtual String pickerViewTitleForRow(UIPickerView& pickerView, long row, long component) { return String(); }
    virtual void pickerViewDidSelectRow(UIPickerView& pickerView, long row, long component) {}

protected:
    ~UIPickerViewDelegate() = default;
};

class UIPickerView : public UIView {
    DECLARE_CLASS(UIPickerView, UIView)
public:
    static constexpr double kRowHeight = 32;

    UIPickerView();
    explicit UIPickerView(const Rect& frame);
    ~UIPickerView() override;

    // Held weakly; they answer UIPickerViewDataSource and UIPickerViewDelegate.
    Ref<Object> dataSource() const { return dataSource_.lock(); }
    void setDataSource(Object* dataSource);
    Ref<Object> delegate() const { return delegate_.lock(); }
    void setDelegate(Object* delegate);

    // Asks for the columns and rows again; each column keeps its selection, brought within
    // its rows, and its rows' views are asked for anew (the old ones offered for reuse).
    void reloadAllComponents();
    long numberOfComponents() const { return static_cast<long>(columns_.size()); }
    long numberOfRowsInComponent(long component) const;
    // -1 when the column has no rows (or there is no such column).
    long selectedRowInComponent(long component) const;
    // Brought within the column's rows; tells nobody. The picker moves at once, animated or not.
    void selectRow(long row, long component, bool animated);
    // A column's share of the width by one row's height.
    Size rowSizeForComponent(long component) const;
    // The view shown for the row, or nil while the row is out of sight.
    UIView* viewForRow(long row, long component) const;

    void layoutSubviews() override;
    void drawRect(const Rect& rect) override;
    // The picker takes the touches on its rows itself.
    UIView* hitTest(const Point& point, UIEvent* event) override;
    void touchesBegan(const TouchSet& touches, UIEvent* event) override;
    void touchesMoved(const TouchSet& touches, UIEvent* event) override;
    void touchesEnded(const TouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const TouchSet& touches, UIEvent* event) override;

    bool initWithCoder(NibDecoder& coder) override;

private:
    struct Column {
        long rows = 0;
        long selected = -1;
        std::map<long, Ref<UIView>> shown;  // row views in sight, by row
    };
    // The top of the column's selected row, the column scrolled as a finger holds it.
    double selectedTop(long component) const;
    Rect rowRect(long component, long row) const;
    // Shows the rows in sight, asking the delegate for those without a view, offered the
    // spare views and those of rows gone out of sight; views left over leave.
    void showRows(long component, std::vector<Ref<UIView>> spare);
    // The column under the point, or -1.
    long componentAt(Point point) const;
    // The row under the point in the column, or -1.
    long rowAt(long component, Point point) const;
    // Selects the row and tells the delegate.
    void choose(long component, long row);

    WeakRef<Object> dataSource_;
    WeakRef<Object> delegate_;
    std::vector<Column> columns_;
    bool loaded_ = false;
    // The finger following a column: where it went down and how far it dragged.
    Ref<UITouch> touch_;
    long touchedComponent_ = -1;
    Point touchStart_;
    double dragOffset_ = 0;
    bool dragging_ = false;
};
