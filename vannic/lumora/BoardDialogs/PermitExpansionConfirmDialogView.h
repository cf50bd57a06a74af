#pragma once
// The game's permit dialog: the board's seasonal decorations, and for a block whose
// requirement names its own permit item, that permit's picture and a way to the mine
// (where such permits are found) instead of asking neighbours. Main thread only.

#include "base/platform/foundation/Array.h"
#include "vannic/framework/BoardDialogs/PermitExpansionConfirmDialogViewBase.h"
#include "vannic/framework/UIToolkit/Q7Button.h"

#define PERMIT_EXPANSION_CONFIRM_DIALOG_VIEW_FIELDS(F)      \
    F(Ref<Array>, seasonalOverlays, setSeasonalOverlays)    \
    F(Ref<Q7Button>, goToMineButton, setGoToMineButton)     \
    F(Ref<UIImageView>, expansionIcon, setExpansionIcon)

class PermitExpansionConfirmDialogView : public PermitExpansionConfirmDialogViewBase {
    DECLARE_MODEL(PermitExpansionConfirmDialogView, PermitExpansionConfirmDialogViewBase,
                  PERMIT_EXPANSION_CONFIRM_DIALOG_VIEW_FIELDS)
public:
    PermitExpansionConfirmDialogView() = default;
    void refresh() override;
    void goToMine();
};
