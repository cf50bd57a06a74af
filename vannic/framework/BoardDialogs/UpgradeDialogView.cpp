#include "vannic/framework/BoardDialogs/UpgradeDialogView.h"

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/BoardDialogs/CellDialogServices.h"
#include "vannic/framework/BoardDialogs/CellDialogSupport.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/UIToolkit/DialogServices.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"

DEFINE_CLASS(UpgradeDialogRowView)

BEGIN_METHODS(UpgradeDialogView)
CLASS_METHOD("dialogWithCell:", &UpgradeDialogView::dialogWithCell)
METHOD("initWithCell:", &UpgradeDialogView::initWithCell)
METHOD("confirmButtonPressed:", &UpgradeDialogView::confirmButtonPressed)
END_METHODS

namespace {
constexpr int kRowSpacing = 25;
constexpr int kPriceSpacing = 10;
}  // namespace

void UpgradeDialogRowView::initWithRowHeader(const String& header, const String& currentValue, const String& changedValue) {
    init();
    if (rowHeaderLabel_) rowHeaderLabel_->setText(header);
    if (currentValueLabel_) currentValueLabel_->setText(currentValue);
    if (changedValueLabel_) changedValueLabel_->setText(changedValue);
}

Ref<UpgradeDialogView> UpgradeDialogView::dialogWithCell(const Ref<CellBase>& cell) {
    Ref<UpgradeDialogView> dialog = make<UpgradeDialogView>();
    dialog->initWithCell(cell);
    return dialog;
}

void UpgradeDialogView::addRow(const char* headerKey, const String& current, const String& changed) {
    Ref<UpgradeDialogRowView> row = make<UpgradeDialogRowView>();
    row->initWithRowHeader(CellDialogs::localized(headerKey), current, changed);
    upgradeRowsViewHolder_->addSubview(row.get());
}

void UpgradeDialogView::initWithCell(const Ref<CellBase>& cell) {
    init();
    cellVertex_ = cell ? cell->position() : Vertex{};
    Ref<ItemBase> item = cell ? cell->item() : Ref<ItemBase>();
    Ref<ItemBase> next = item ? item->upgradedItem() : Ref<ItemBase>();
    if (!next) return;
    CellDialogServices& genre = CellDialogServices::instance();
    // Capacities compare only between two habitats.
    if (item->isHabitat() && next->isHabitat() && upgradeRowsViewHolder_) {
        addRow("S_POPULATION_CAPACITY", format("%d", item->population()), format("%d", next->population()));
        addRow("S_COIN_CAPACITY", StringFormats::stringWithAmount(genre.storageForItem(*item)),
               StringFormats::stringWithAmount(genre.storageForItem(*next)));
        ViewArrangement::verticallyCenterSubviewsWithSpacing(*upgradeRowsViewHolder_, kRowSpacing);
    }
    String price = StringFormats::stringWithAmount(genre.itemCoinCost(*next));
    String image = "coins_small.png";
    if (const int64_t favorCost = genre.itemFavorCost(*next); favorCost > 0) {
        price = StringFormats::stringWithAmount(favorCost);
        image = "gem_small.png";
    }
    if (costLabel_) costLabel_->setText(price);
    if (confirmButton_) confirmButton_->setImage(DialogSupport::resourceImage(image), UIControl::StateNormal);
    if (itemImageView_) itemImageView_->setImageUrl(next->imagePath());
    if (confirmButton_) ViewArrangement::centerAroundButtonImageWithLeftLabel(*confirmButton_, nullptr, costLabel_.get(), kPriceSpacing);
}

void UpgradeDialogView::confirmButtonPressed(Object*) {
    if (confirmed_ || alreadyDismissed()) return;
    confirmed_ = true;
    Ref<BoardBase> board = BoardBase::currentBoard();
    // A cell gone since the dialog opened has nothing to upgrade: the dialog only closes.
    if (Ref<CellBase> cell = board ? board->exactCellAtPoint(cellVertex_) : Ref<CellBase>())
        CellDialogs::sendToGameScreen("readyUpgradeAndMoveCell:", {Value(cell)});
    dismissed(this);
}
