#pragma once
// The offer to revive every withered crop: the amount, and a button that has the market
// screen fertilize them all. Main thread only.

#include <cstdint>

#include "base/platform/ui/UILabel.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

#define REVIVE_CROPS_DIALOG_VIEW_FIELDS(F) F(Ref<UILabel>, amountLabel, setAmountLabel)

class ReviveCropsDialogView : public XibDialogView {
    DECLARE_MODEL(ReviveCropsDialogView, XibDialogView, REVIVE_CROPS_DIALOG_VIEW_FIELDS)
public:
    ReviveCropsDialogView() = default;
    static Ref<ReviveCropsDialogView> dialogWithAmount(int64_t amount);
    void initWithAmount(int64_t amount);
    void reviveButtonPressed();
};
