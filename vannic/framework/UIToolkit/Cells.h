#pragma once
// List building blocks: a table cell holding one or several interface-file views side by
// side, and the message row of an empty list with its label kept centred. Main thread only.

#include <vector>

#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UITableView.h"
#include "vannic/framework/UIToolkit/XibView.h"

class UIColor;

class XibViewTableCell : public UITableViewCell {
    DECLARE_CLASS(XibViewTableCell, UITableViewCell)
public:
    XibViewTableCell() = default;
    // No views yet.
    XibViewTableCell(int columns, const String& reuseIdentifier);
    // One column holding the view; the cell takes its size.
    XibViewTableCell(UIView* view, const String& reuseIdentifier);
    // The columns made of the class (a XibView kind), each right of the one before.
    XibViewTableCell(int columns, const ClassInfo& xibViewClass, const String& reuseIdentifier);

    int numColumns() const { return numColumns_; }
    // nil outside the columns held.
    UIView* xibViewAtIndex(size_t index) const;
    UIView* xibView() const { return xibViewAtIndex(0); }
    size_t xibViewCount() const { return xibViews_.size(); }

private:
    void hold(const std::vector<Ref<UIView>>& views);
    int numColumns_ = 0;
    std::vector<Ref<UIView>> xibViews_;
};

#define EMPTY_ROW_VIEW_FIELDS(F) F(Ref<UILabel>, label, setLabel)

class EmptyRowView : public XibView {
    DECLARE_MODEL(EmptyRowView, XibView, EMPTY_ROW_VIEW_FIELDS)
public:
    EmptyRowView() = default;
    // The label's frame is scaled; the view keeps the file's size.
    void init() override;
    bool allowIPadScaling() const override { return false; }
    void setFrame(const Rect& frame) override;
    void centerLabel();
    String message() const;
    void setMessage(const String& message);
    void setMessage(const String& message, const Ref<UIColor>& color);
};
