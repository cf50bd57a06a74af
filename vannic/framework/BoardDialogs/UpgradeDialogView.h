#pragma once
// The confirmation of a habitat's upgrade: rows of its current and upgraded capacities, the
// next level's picture and price on the confirm button, and a confirm that has the game
// screen start moving the upgraded habitat. It keeps only the cell's position and finds the
// cell again when confirmed. Main thread only.

#include "base/PAL/Vertex.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"
#include "vannic/framework/UIToolkit/XibView.h"

#define UPGRADE_DIALOG_ROW_VIEW_FIELDS(F)                  \
    F(Ref<UILabel>, rowHeaderLabel, setRowHeaderLabel)     \
    F(Ref<UILabel>, currentValueLabel, setCurrentValueLabel) \
    F(Ref<UILabel>, changedValueLabel, setChangedValueLabel)

// One row: what changes, its value now and after the upgrade.
class UpgradeDialogRowView : public XibView {
    DECLARE_MODEL(UpgradeDialogRowView, XibView, UPGRADE_DIALOG_ROW_VIEW_FIELDS)
public:
    UpgradeDialogRowView() = default;
    void initWithRowHeader(const String& header, const String& currentValue, const String& changedValue);
};

#define UPGRADE_DIALOG_VIEW_FIELDS(F)                          \
    F(Ref<Q7ImageView>, itemImageView, setItemImageView)       \
    F(Ref<UILabel>, headerLabel, setHeaderLabel)               \
    F(Ref<UIView>, upgradeRowsViewHolder, setUpgradeRowsViewHolder) \
    F(Ref<UILabel>, costLabel, setCostLabel)                   \
    F(Ref<UIButton>, confirmButton, setConfirmButton)          \
    F(Vertex, cellVertex, setCellVertex)

class UpgradeDialogView : public XibDialogView {
    DECLARE_MODEL(UpgradeDialogView, XibDialogView, UPGRADE_DIALOG_VIEW_FIELDS)
public:
    UpgradeDialogView() = default;
    static Ref<UpgradeDialogView> dialogWithCell(const Ref<CellBase>& cell);
    void initWithCell(const Ref<CellBase>& cell);
    void confirmButtonPressed(Object* sender);

private:
    void addRow(const char* headerKey, const String& current, const String& changed);
    bool confirmed_ = false;
};
