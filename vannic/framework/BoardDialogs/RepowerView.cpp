#include "vannic/framework/BoardDialogs/RepowerView.h"

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/BoardDialogs/CellDialogServices.h"
#include "vannic/framework/BoardDialogs/CellDialogSupport.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"

BEGIN_METHODS(RepowerView)
METHOD("initWithCell:", &RepowerView::initWithCell)
METHOD("setup", &RepowerView::setup)
METHOD("updateProgress", &RepowerView::updateProgress)
METHOD("repowerCell:", &RepowerView::repowerCell)
END_METHODS

namespace {
constexpr int32_t kRepowerDaySeconds = 86400;

void hide(UIView* view, bool hidden) {
    if (view) view->setHidden(hidden);
}
}  // namespace

int32_t RepowerView::powerSpan(const ItemBase& item) {
    const int32_t span = item.info() ? item.info()->intForKey("repowerSpan") : 0;
    return span != 0 ? span : item.lifespan();
}

void RepowerView::initWithCell(const Ref<CellBase>& cell) {
    init();
    cell_ = cell;
    CellDialogs::showThumbnail(itemImageView_.get(), cell_ ? cell_->itemPointer() : nullptr);
    setup();
}

void RepowerView::setup() {
    hide(cancelButton_.get(), true);
    hide(actionButton_.get(), true);
    hide(closeButton_.get(), true);
    hide(coinsView_.get(), true);
    timer_.stop();
    const ItemBase* item = cell_ ? cell_->itemPointer() : nullptr;
    if (!item) return;
    if (headerLabel_) headerLabel_->setText(item->name());
    CellDialogServices& genre = CellDialogServices::instance();
    if (genre.canBeRepowered(*cell_)) {
        const int32_t span = powerSpan(*item);
        // The server's text takes the whole days of the span; without one the file's text stays.
        if (descriptionLabel_ && item->info() && item->info()->containsKey("repowerDescription"))
            descriptionLabel_->setText(format(item->info()->stringForKey("repowerDescription").c_str(), span / kRepowerDaySeconds));
        if (repowerCostLabel_) repowerCostLabel_->setText(format("%d", genre.repowerFavorCost(*item)));
        hide(cancelButton_.get(), false);
        hide(actionButton_.get(), false);
        hide(coinsView_.get(), false);
        hide(repowerView_.get(), false);
        hide(progressBarView_.get(), true);
        return;
    }
    if (descriptionLabel_)
        descriptionLabel_->setText(format(CellDialogs::localized("S_DIAMOND_TEMPLE_WILL_EXPIRE_IN").c_str(), item->name()));
    hide(closeButton_.get(), false);
    hide(repowerView_.get(), true);
    hide(progressBarView_.get(), false);
    timer_.start(*this, [](XibDialogView& dialog) { static_cast<RepowerView&>(dialog).updateProgress(); });
    updateProgress();
}

void RepowerView::updateProgress() {
    const ItemBase* item = cell_ ? cell_->itemPointer() : nullptr;
    if (!item) return;
    const double remaining = CellDialogServices::instance().poweredTimeRemaining(*cell_);
    if (progressLabel_) progressLabel_->setText(StringFormats::stringWithTimeFormat(static_cast<long long>(remaining)));
    const int32_t span = powerSpan(*item);
    // A span of 0 has no share to show: the bar stays empty.
    CellDialogs::setBarWidth(progressBar_.get(), span > 0 ? remaining / span : 0.0);
}

void RepowerView::repowerCell(Object*) {
    if (repowered_ || alreadyDismissed() || !cell_) return;
    repowered_ = true;
    CellDialogServices::instance().repowerCell(*cell_);
    dismissed(this);
}

void RepowerView::dismissed(Object* sender) {
    if (!alreadyDismissed()) CellDialogServices::instance().refreshContextualMenu();
    timer_.stop();
    TutorialDialogView::dismissed(sender);
}
