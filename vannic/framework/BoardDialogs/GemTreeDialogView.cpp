#include "vannic/framework/BoardDialogs/GemTreeDialogView.h"

#include <algorithm>

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/BoardDialogs/CellDialogServices.h"
#include "vannic/framework/BoardDialogs/CellDialogSupport.h"
#include "vannic/framework/Items/ItemBase.h"

BEGIN_METHODS(GemTreeDialogView)
METHOD("initWithCell:", &GemTreeDialogView::initWithCell)
METHOD("updateProgress", &GemTreeDialogView::updateProgress)
METHOD("collectGems:", &GemTreeDialogView::collectGems)
END_METHODS

namespace {
constexpr int64_t kGemTreeDaySeconds = 86400;
}  // namespace

double GemTreeDialogView::ripeness(int32_t startTime, int32_t maturity, int32_t now) {
    if (maturity <= 0) return 1;
    return static_cast<double>(static_cast<int64_t>(now) - startTime) / maturity;
}

void GemTreeDialogView::initWithCell(const Ref<CellBase>& cell) {
    init();
    const ItemBase* item = cell ? cell->itemPointer() : nullptr;
    if (!item) return;
    cellX_ = cell->x();
    cellZ_ = cell->z();
    itemId_ = cell->itemId();
    if (message_) message_->setText(format(CellDialogs::localized("S_GEM_TREE_TITLE_MESSAGE").c_str(), item->name()));
    const int32_t start = CellDialogServices::instance().lifeStart(*cell);
    const int64_t days = (static_cast<int64_t>(start) + item->lifespan() - CellDialogs::now()) / kGemTreeDaySeconds;
    if (infoHeader_) infoHeader_->setText(format(CellDialogs::localized("S_GEM_TREE_INFO_HEADER").c_str(), days));
    const Value income = item->info() ? item->info()->objectForKey("favor_income") : Value();
    if (favorAmount_) favorAmount_->setText(format(CellDialogs::localized("S_GEM_TREE_REWARD_AMOUNT_TEXT").c_str(), income.isNilOrNull() ? Value("") : income));
    timer_.start(*this, [](XibDialogView& dialog) { static_cast<GemTreeDialogView&>(dialog).updateProgress(); });
    updateProgress();
}

void GemTreeDialogView::updateProgress() {
    if (alreadyDismissed()) return;
    Ref<CellBase> cell = CellDialogs::cellAtServerPoint(cellX_, cellZ_);
    const ItemBase* item = cell ? cell->itemPointer() : nullptr;
    // The tree was sold, moved or replaced: nothing left to count.
    if (!item) {
        dismissed(nullptr);
        return;
    }
    const int32_t now = CellDialogs::now();
    const int64_t remaining = std::max<int64_t>(0, static_cast<int64_t>(cell->startTime()) + item->maturity() - now);
    if (progressLabel_) progressLabel_->setText(StringFormats::stringWithTimeFormat(remaining));
    const double ratio = ripeness(cell->startTime(), item->maturity(), now);
    const bool ripe = ratio >= 1;
    if (collectButton_) collectButton_->setHidden(!ripe);
    if (closeButton_) closeButton_->setHidden(ripe);
    CellDialogs::setBarWidth(progressBar_.get(), std::min(ratio, 1.0));
}

void GemTreeDialogView::collectGems(Object*) {
    if (collected_ || alreadyDismissed()) return;
    collected_ = true;
    Ref<CellBase> cell = CellDialogs::cellAtServerPoint(cellX_, cellZ_);
    if (cell && cell->canHarvest()) BoardManagerBase::instance().harvestCell(cell.get());
    dismissed(this);
}

void GemTreeDialogView::dismissed(Object* sender) {
    const bool open = !alreadyDismissed();
    XibDialogView::dismissed(sender);
    if (open) CellDialogServices::instance().refreshContextualMenu();
    timer_.stop();
}
