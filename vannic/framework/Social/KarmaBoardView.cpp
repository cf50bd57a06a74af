#include "vannic/framework/Social/KarmaBoardView.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/PAL/StringFormats.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/Promotions/PromotionAds.h"
#include "vannic/framework/Promotions/PromotionViews.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/RootGameContext.h"
#include "vannic/framework/Social/KarmaHelper.h"
#include "vannic/framework/Social/SocialManagerBase.h"
#include "vannic/framework/UIToolkit/Cells.h"
#include "vannic/framework/UIToolkit/TableDelegate.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"

BEGIN_METHODS(KarmaBoardView)
METHOD("refresh", &KarmaBoardView::refresh)
METHOD("fetchKarmaList", &KarmaBoardView::fetchKarmaList)
METHOD("didReceiveKarmaList:", &KarmaBoardView::didReceiveKarmaList)
END_METHODS
BEGIN_METHODS(KarmaRowViewBase)
METHOD("setWithKarmaItem:", &KarmaRowViewBase::setWithKarmaItem)
METHOD("visit:", &KarmaRowViewBase::visit)
END_METHODS

namespace {
constexpr const char* kKarmaRowClass = "KarmaRowView";

int32_t boardVersion() {
    const Ref<BoardBase> board = BoardBase::currentBoard();
    return board ? board->boardVersion() : 0;
}

Ref<UITableViewCell> messageRow(const String& key, const Ref<UIColor>& color, bool withMessage) {
    Ref<EmptyRowView> row = make<EmptyRowView>();
    row->init();
    if (withMessage) row->setMessage(StringFormats::localizedString(key), color);
    return make<XibViewTableCell>(row.get(), String("EmptyRowView"));
}
// The boards waiting on the karma list call in flight; none while no call is.
std::vector<WeakRef<KarmaBoardView>>& boardsAwaitingKarmaList() {
    static std::vector<WeakRef<KarmaBoardView>> waiting;
    return waiting;
}
}  // namespace

void KarmaBoardView::init() {
    XibView::init();
    if (const ClassInfo* rowClass = ClassRegistry::classNamed(kKarmaRowClass)) {
        Ref<XibView> row = cast<XibView>(rowClass->createInstance());
        if (row) {
            row->init();
            normalCellSize_ = row->frame().size;
        }
    }
    if (Ref<UIImage> separator = UIImage::imageNamed("dialog_list_separator.png")) separatorCellSize_ = separator->size();
    if (karmaBoardTable_) setTableViewDelegate(*karmaBoardTable_, this);
}

void KarmaBoardView::refresh() {
    if (RootGameContext::instance().isKeyValid("karmaList", kKarmaListTimeout)) {
        fetchKarmaList();
    } else {
        // A board asking while the list is on its way (the page's own and its section's) is
        // answered by that call.
        std::vector<WeakRef<KarmaBoardView>>& waiting = boardsAwaitingKarmaList();
        std::erase_if(waiting, [](const WeakRef<KarmaBoardView>& board) { return board.expired(); });
        const bool asked = !waiting.empty();
        if (std::none_of(waiting.begin(), waiting.end(), [this](const WeakRef<KarmaBoardView>& board) { return board.refersTo(this); }))
            waiting.emplace_back(this);
        if (!asked) TavrelApi::instance().karmaListWithDelegate(TavrelApi::delegateWithTarget(Ref<Object>(this), "didReceiveKarmaList:"));
        karmaList_ = nullptr;
    }
    reloadTable();
}

void KarmaBoardView::fetchKarmaList() {
    const Ref<Array> held = GameContextBase::instance().karmaList();
    karmaList_ = held ? Ref<Array>(held) : Array::array();
}

void KarmaBoardView::didReceiveKarmaList(const Ref<Dictionary>&) {
    std::vector<WeakRef<KarmaBoardView>> waiting = std::exchange(boardsAwaitingKarmaList(), {});
    Ref<KarmaBoardView> self(this);
    for (const WeakRef<KarmaBoardView>& board : waiting)
        if (Ref<KarmaBoardView> other = board.lock(); other && other != self) other->showReceivedKarmaList();
    showReceivedKarmaList();
}

void KarmaBoardView::showReceivedKarmaList() {
    fetchKarmaList();
    reloadTable();
    LOG_DIAG("karma board: %ld entries", entryCount());
}

void KarmaBoardView::reloadTable() {
    if (karmaBoardTable_) karmaBoardTable_->reloadData();
}

long KarmaBoardView::tableViewNumberOfRowsInSection(UITableView&, long) {
    const long n = entryCount();
    return n > 0 ? n + 1 : 1;
}

double KarmaBoardView::tableViewHeightForRowAtIndexPath(UITableView&, const IndexPath& indexPath) {
    const double normal = normalCellSize_.height;
    return indexPath.row == entryCount() ? normal - separatorCellSize_.height : normal;
}

Ref<UITableViewCell> KarmaBoardView::tableViewCellForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) {
    const long n = entryCount();
    const Ref<UIColor> labelColor = emptyRowViewColorLabel_ ? emptyRowViewColorLabel_->textColor() : Ref<UIColor>();
    const int32_t version = boardVersion();
    if (n == 0) {
        if (karmaList_) return messageRow("S_BASE_ERROR_LIST_DOES_NOT_EXIST", labelColor, true);
        return messageRow("S_BASE_LOADING", version == 2 ? UIColor::whiteColor() : labelColor, version == 1 || version == 2);
    }
    if (indexPath.row <= 0) return messageRow("S_WATER_VISIT_OTHERS", version == 2 ? UIColor::whiteColor() : labelColor, true);
    // A list that shrank since the count was taken leaves the row empty.
    const size_t index = static_cast<size_t>(indexPath.row - 1);
    const Value entry = index < karmaList_->count() ? (*karmaList_)[index] : Value();
    if (Ref<PromotionAdSocialRow> promotion = entry.as<PromotionAdSocialRow>()) {
        Ref<XibViewTableCell> cell = cast<XibViewTableCell>(table.dequeueReusableCellWithIdentifier("PromotionAdSocialRowView"));
        if (!cell) cell = make<XibViewTableCell>(1, PromotionAdSocialRowView::staticClassInfo(), String("PromotionAdSocialRowView"));
        if (auto* row = dynamic_cast<PromotionAdSocialRowViewBase*>(cell->xibView())) row->setupWithObject(promotion);
        return cell;
    }
    Ref<XibViewTableCell> cell = cast<XibViewTableCell>(table.dequeueReusableCellWithIdentifier(kKarmaRowClass));
    const ClassInfo* rowClass = ClassRegistry::classNamed(kKarmaRowClass);
    if (!cell && rowClass) cell = make<XibViewTableCell>(1, *rowClass, String(kKarmaRowClass));
    if (!cell) return messageRow("S_BASE_LOADING", labelColor, false);
    if (auto* row = dynamic_cast<KarmaRowViewBase*>(cell->xibView())) row->setWithKarmaItem(entry.as<Dictionary>());
    return cell;
}

void KarmaRowViewBase::setWithKarmaItem(const Ref<Dictionary>& item) {
    const Ref<Dictionary> entry = item ? item : Dictionary::dictionary();
    profileId_ = entry->stringForKey("profileId");
    if (avatarImageView_) {
        GameControllerBase::instance().setupAvatarImage(avatarImageView_, entry->stringForKey("avatar"), entry->stringForKey("fbuid"), false);
        avatarImageView_->setContentMode(UIView::ContentModeScaleAspectFit);
    }
    if (nameLabel_) nameLabel_->setText(entry->nameForKey("name"));
    if (levelLabel_) levelLabel_->setText(format(StringFormats::localizedString("S_BASE_LEVEL").c_str(), entry->intForKey("level")));
    if (karmaStarsView_) {
        Rect strip = karmaStarsView_->frame();
        strip.size.width = KarmaHelper::karmaStripWidth(entry->longLongForKey("karma"));
        karmaStarsView_->setFrame(strip);
    }
}

void KarmaRowViewBase::visit(Object*) {
    if (!profileId_.isEmpty()) SocialManagerBase::instance().visit(profileId_);
}
