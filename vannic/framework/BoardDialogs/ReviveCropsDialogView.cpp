#include "vannic/framework/BoardDialogs/ReviveCropsDialogView.h"

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Array.h"
#include "vannic/framework/Shell/CallCenter.h"

BEGIN_METHODS(ReviveCropsDialogView)
CLASS_METHOD("dialogWithAmount:", &ReviveCropsDialogView::dialogWithAmount)
METHOD("initWithAmount:", &ReviveCropsDialogView::initWithAmount)
METHOD("reviveButtonPressed", &ReviveCropsDialogView::reviveButtonPressed)
END_METHODS

Ref<ReviveCropsDialogView> ReviveCropsDialogView::dialogWithAmount(int64_t amount) {
    Ref<ReviveCropsDialogView> dialog = make<ReviveCropsDialogView>();
    dialog->initWithAmount(amount);
    return dialog;
}

void ReviveCropsDialogView::initWithAmount(int64_t amount) {
    init();
    if (amountLabel_) amountLabel_->setText(StringFormats::stringWithAmount(amount));
}

void ReviveCropsDialogView::reviveButtonPressed() {
    if (alreadyDismissed()) return;
    Ref<Object> market = CallCenter::getInstanceOfViewController("MarketViewController");
    if (performSelector(market.get(), "fertilizeAll").boolValue()) dismissed(this);
}
