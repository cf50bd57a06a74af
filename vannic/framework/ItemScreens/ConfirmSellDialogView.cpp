#include "vannic/framework/ItemScreens/ConfirmSellDialogView.h"

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/BoardDialogs/ExpansionDialogSupport.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Items/ItemsSupport.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"

BEGIN_METHODS(ConfirmSellDialogView)
CLASS_METHOD("dialogWithCell:", &ConfirmSellDialogView::dialogWithCell)
METHOD("confirmYesButtonTapped", &ConfirmSellDialogView::confirmYesButtonTapped)
METHOD("confirmNoButtonTapped", &ConfirmSellDialogView::confirmNoButtonTapped)
END_METHODS

namespace {
String sellText(int64_t amount) {
    return format(items_detail::localized("S_BASE_CONFIRM_SELL").c_str(), StringFormats::stringWithAmount(amount),
                  items_detail::localized("S_CASH"));
}
}  // namespace

Ref<ConfirmSellDialogView> ConfirmSellDialogView::dialogWithCell(CellBase* cell) {
    Ref<ConfirmSellDialogView> dialog = make<ConfirmSellDialogView>();
    dialog->initWithCell(cell);
    return dialog;
}

void ConfirmSellDialogView::initWithCell(CellBase* cell) {
    init();
    if (!cell) return;
    startTime_ = cell->startTime();
    phantom_ = cell->phantom();
    x_ = cell->x();
    z_ = cell->z();
    itemId_ = cell->itemId();
    const ItemBase* cellItem = cell->itemPointer();
    const int64_t amount = cellItem ? cellItem->sellingPrice() : 0;
    if (descriptionLabel_) descriptionLabel_->setText(sellText(amount));
    if (Ref<ItemBase> item = ItemBase::loadById(cellItem ? cellItem->unrotatedItemId() : 0)) {
        if (itemImageView_) itemImageView_->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(item->imagePath()));
        if (itemNameLabel_) itemNameLabel_->setText(item->name());
        if (sellAmountLabel_) sellAmountLabel_->setText(StringFormats::stringWithAmount(item->sellingPrice()));
    }
    dress();
}

Ref<ConfirmSellDialogView> ConfirmSellDialogView::dialogWithItemName(const String& name, int64_t amount,
                                                                     const String& imagePath, Object* target,
                                                                     const String& action, Object* object) {
    Ref<ConfirmSellDialogView> dialog = make<ConfirmSellDialogView>();
    dialog->initWithItemName(name, amount, imagePath, target, action, object);
    return dialog;
}

void ConfirmSellDialogView::initWithItemName(const String& name, int64_t amount, const String& imagePath, Object* target,
                                             const String& action, Object* object) {
    init();
    target_ = Ref<Object>(target);
    action_ = action;
    object_ = Ref<Object>(object);
    if (descriptionLabel_) descriptionLabel_->setText(sellText(amount));
    if (itemImageView_) itemImageView_->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(imagePath));
    if (itemNameLabel_) itemNameLabel_->setText(format(items_detail::localized("S_BASE_SELL_FOR").c_str(), name));
    if (sellAmountLabel_) sellAmountLabel_->setText(StringFormats::stringWithAmount(amount));
    dress();
}

void ConfirmSellDialogView::dress() {
    if (costView_) ViewArrangement::horizontallyCenterSubviewsWithSpacing(*costView_, 5);
    ExpansionDialogs::dressDialog(*this, seasonalOverlays_.get());
}

void ConfirmSellDialogView::confirmYesButtonTapped() {
    // One sale per dialog: a second tap while it fades out would sell a second cell.
    if (confirmed_) return;
    confirmed_ = true;
    Ref<ConfirmSellDialogView> keep(this);
    dismissDialogView();
    if (target_) {
        if (object_) performSelector(target_.get(), action_.view(), {Value(object_)});
        else performSelector(target_.get(), action_.view());
        return;
    }
    Ref<BoardBase> board = BoardBase::currentBoard();
    Ref<CellBase> cell = board ? board->exactCellAtServerPoint(x_, z_, itemId_) : Ref<CellBase>();
    if (!cell && phantom_) {
        cell = CellBase::cellWithX(x_, z_, itemId_, startTime_);
        cell->setPhantom(true);
    }
    performSelector(CallCenter::getInstanceOfViewController("GameViewController").get(), "confirmedSellCell:", {Value(cell)});
}

void ConfirmSellDialogView::confirmNoButtonTapped() { dismissDialogView(); }
