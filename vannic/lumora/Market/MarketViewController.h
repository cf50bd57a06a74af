#pragma once
// The game's market: which definitions it lists. Reached as "MarketViewController". Main
// thread only.

#include "vannic/framework/Market/MarketViewControllerBase.h"

class MarketViewController : public MarketViewControllerBase {
    DECLARE_CLASS(MarketViewController, MarketViewControllerBase)
public:
    MarketViewController() = default;
    using MarketViewControllerBase::MarketViewControllerBase;

    // An expansion item only while the board is smaller than what it gives; never a
    // reward-type-2 item nor a loot item; of a group only its head; of a board version only
    // on that board.
    bool isItemVisible(const ItemBase& item) const override;
    // The framework's plain tile, until the game has tiles of its own.
    String getDefaultItemViewClass() const override { return "MarketItemViewBase"; }
};
