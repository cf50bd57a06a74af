#include "vannic/lumora/GameScreen/CreatureBottomContextMenuView.h"

#include "base/PAL/AppConstants.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/lumora/Board/Board.h"

BEGIN_METHODS(CreatureBottomContextMenuView)
METHOD("onQ7ScalingViewLayoutComplete", &CreatureBottomContextMenuView::onQ7ScalingViewLayoutComplete)
END_METHODS

namespace {

String withBoardPrefix(const char* name) {
    Ref<BoardBase> board = BoardBase::currentBoard();
    return board ? board->stringWithBoardPrefix(name) : String(name);
}

// The player's energy as the badge text, once battles are open to the player; nil otherwise.
String energyBadge() {
    GameContextBase& context = GameContextBase::instance();
    Ref<UserInfoBase> player = context.userInfo();
    if (!player) return {};
    Ref<CellBase> arena = BoardManagerBase::instance().firstFinishedCellForItemSelector("isArena");
    Ref<ItemBase> arenaItem = arena ? arena->item() : Ref<ItemBase>();
    const int64_t minLevel = arenaItem ? arenaItem->minLevel() : 0;
    const auto* board = dynamic_cast<const Board*>(context.board().get());
    if (player->level() <= minLevel || (board && board->didUserFinishAllBattles()) || player->displayEnergy() < 1) return {};
    return format("%ld", static_cast<long>(player->displayEnergy()));
}

}  // namespace

void CreatureBottomContextMenuView::init() {
    BottomContextMenuView::init();
    if (scalingView_) scalingView_->setDelegate(this);
}

void CreatureBottomContextMenuView::displayMenuItems(const Ref<Array>& items) {
    if (scalingView_ && !scalingView_->hasQ7ScalingViewLayoutComplete()) {
        tempItemViews_ = items;
        waitingCalls_.clear();
        return;
    }
    const auto* constants = dynamic_cast<const AppConstants*>(GameContextBase::instance().appConstants().get());
    const Ref<Array> alternates = constants ? constants->bottomContextMenuAlternateViews() : Ref<Array>();
    Ref<BoardBase> board = BoardBase::currentBoard();
    if (items) {
        for (const Value& value : *items) {
            Dictionary* item = value.ptr<Dictionary>();
            if (!item || !item->isMutable()) continue;
            if (alternates && board && alternates->containsObject(item->objectForKey("id")))
                item->setObject(Value(board->stringWithBoardPrefix(item->objectForKey("image").stringValue())), "image");
            if (item->boolForKey("showEnergyNotifier")) {
                const String badge = energyBadge();
                if (!badge.isNil()) item->setObject(Value(badge), "notifier");
            }
        }
    }
    BottomContextMenuView::displayMenuItems(items);
    if (rightBarView_) rightBarView_->setImage(UIImage::imageNamed(withBoardPrefix("hud_buttonframe_right.png")));
    if (leftBarView_) leftBarView_->setImage(UIImage::imageNamed(withBoardPrefix("hud_buttonframe_left.png")));
}

void CreatureBottomContextMenuView::onQ7ScalingViewLayoutComplete() {
    if (Ref<Array> kept = tempItemViews_) {
        tempItemViews_ = nullptr;
        std::vector<std::function<void()>> calls = std::move(waitingCalls_);
        waitingCalls_.clear();
        displayMenuItems(kept);
        for (const auto& call : calls) call();
    }
}

void CreatureBottomContextMenuView::whenShown(std::function<void()> call) {
    if (tempItemViews_) waitingCalls_.push_back(std::move(call));
    else call();
}

void CreatureBottomContextMenuView::hideMenuItem(const Ref<Dictionary>& item) {
    whenShown([this, item] { BottomContextMenuView::hideMenuItem(item); });
}

void CreatureBottomContextMenuView::showMenuItem(const Ref<Dictionary>& item) {
    whenShown([this, item] { BottomContextMenuView::showMenuItem(item); });
}

void CreatureBottomContextMenuView::disableMenuItem(const Ref<Dictionary>& item) {
    whenShown([this, item] { BottomContextMenuView::disableMenuItem(item); });
}

void CreatureBottomContextMenuView::enableMenuItem(const Ref<Dictionary>& item) {
    whenShown([this, item] { BottomContextMenuView::enableMenuItem(item); });
}

void CreatureBottomContextMenuView::disableAllMenuItems() {
    whenShown([this] { BottomContextMenuView::disableAllMenuItems(); });
}

void CreatureBottomContextMenuView::setAttribute(const String& attribute, const Value& value, const String& itemId) {
    whenShown([this, attribute, value, itemId] { BottomContextMenuView::setAttribute(attribute, value, itemId); });
}
