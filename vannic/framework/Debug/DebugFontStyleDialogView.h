#pragma once
// The label styles side by side: a dialog listing every label class of the game. Main
// thread only.

#include <vector>

#include "base/platform/ui/UITableView.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

#define DEBUG_FONT_STYLE_DIALOG_VIEW_FIELDS(F) F(Ref<UITableView>, tableView, setTableView)

// Every label class of the game, one row each, drawn by an instance of that class showing
// its own name, so the label styles can be compared at a glance.
class DebugFontStyleDialogView : public XibDialogView, public UITableViewDataSource, public UITableViewDelegate {
    DECLARE_MODEL(DebugFontStyleDialogView, XibDialogView, DEBUG_FONT_STYLE_DIALOG_VIEW_FIELDS)
public:
    // A new dialog, ready to show.
    static Ref<DebugFontStyleDialogView> dialog();
    void init() override;
    // Every class derived from Q7Label at any depth, Q7Label itself left out.
    static std::vector<String> listOfLabelClasses();
    const std::vector<String>& labelClasses() const { return labelClasses_; }

    long tableViewNumberOfRowsInSection(UITableView& table, long section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    long tableViewEditingStyleForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;

private:
    std::vector<String> labelClasses_;
};
