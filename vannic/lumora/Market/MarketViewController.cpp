#include "vannic/lumora/Market/MarketViewController.h"

#include "vannic/framework/Shell/GameContextBase.h"

#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Items/ItemsSupport.h"
#include "vannic/lumora/Items/CreatureItem.h"

DEFINE_CLASS(MarketViewController)

bool MarketViewController::isItemVisible(const ItemBase& item) const {
    if (item.group() != 0 && item.id() != item.group()) return false;
    const auto* genre = dynamic_cast<const CreatureItem*>(&item);
    if (genre && genre->boardVersion() >= 1 && genre->boardVersion() != items_detail::homeBoardVersion()) return false;
    switch (item.rewardType()) {
        case 1: {
            Ref<BoardBase> board = cast<BoardBase>(items_detail::context().board());
            if (!board) return false;
            return board->width() < item.rewardValue() ||
                   (board->width() == item.rewardValue() && board->height() < item.rewardValue2());
        }
        case 2: return false;
        default: return !item.isLoot();
    }
}
