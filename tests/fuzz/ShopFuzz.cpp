// Arbitrary bytes as game data from the server, then the shop's readers of it: the category
// and subcategory columns from the slots, and the listing of every slot's category and of
// the featured category, each in its display order with its banner and table rows. The order
// must be the same however the listed items came in (a stable sort of a strict weak order);
// nothing may crash, hang, leak or read out of bounds.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UI.h"
#include "tests/test_support/GameDataSetUp.h"
#include "vannic/framework/Market/CategorySlot.h"
#include "vannic/lumora/Board/Board.h"
#include "vannic/lumora/Shell/GameContext.h"
#include "vannic/lumora/Store/ShopCards.h"
#include "vannic/lumora/Store/ShopListing.h"
#include "vannic/lumora/Store/ShopViewController.h"

namespace {
void makeGame() {
    registerUIClasses();
    setUpGameData();
    Bundle::setMainBundlePath(SHOP_RESOURCES);
}

// The listed items read back to front must sort into the same line.
void checkStableOrder(const std::vector<Value>& listed, bool banner) {
    std::vector<Ref<ItemBase>> forward, backward;
    for (size_t i = banner ? 1 : 0; i < listed.size(); ++i)
        if (Ref<ItemBase> item = listed[i].as<ItemBase>()) forward.push_back(item);
    backward.assign(forward.rbegin(), forward.rend());
    Ref<Board> board = cast<Board>(GameContext::instance().board());
    const Dictionary* kept = board ? board->boardItemCounts().get() : nullptr;
    shop_listing::sortForDisplay(forward, kept);
    shop_listing::sortForDisplay(backward, kept);
    const shop_listing::OrderRules rules = shop_listing::OrderRules::current();
    for (size_t i = 0; i < forward.size(); ++i) {
        // Items the order holds equal may stand either way round; no other pair may.
        if (forward[i] != backward[i] &&
            shop_listing::compare(shop_listing::factsFor(*forward[i], rules, kept), shop_listing::factsFor(*backward[i], rules, kept), rules) != 0)
            std::abort();
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool ready = (makeGame(), true);
    (void)ready;
    applyGameDataBytes(bytes, size);
    GameContext& context = GameContext::instance();
    Ref<ShopViewController> shop = make<ShopViewController>();
    shop->setSampleCategoryButton(make<UIButton>(Rect{0, 0, 90, 60}));
    shop->setSampleSubcategoryButton(make<UIButton>(Rect{0, 0, 90, 60}));
    shop->setCategoryScrollView(make<UIScrollView>(Rect{0, 0, 90, 400}));
    shop->setSubcategoryScrollView(make<UIScrollView>(Rect{0, 0, 90, 400}));
    Ref<UITableView> table = make<UITableView>(Rect{0, 0, 700, 600}, UITableView::StylePlain);
    shop->setItemTableView(table);
    table->setDataSource(shop.get());
    shop->reloadCategories();
    std::vector<int32_t> categories{shop_listing::kFeatured, shop_listing::kCreatures};
    for (const Ref<CategorySlot>& slot : CategorySlot::slotsInKeyOrder(context.categorySlots().get())) categories.push_back(slot->id());
    for (int32_t category : categories) {
        shop->setCurrentCategory(category);
        shop->reloadSubcategories();
        checkStableOrder(shop->currentItems(), shop->bannerViewIsPresent());
        const long sections = shop->numberOfSectionsInTableView(*table);
        for (long section = 0; section < sections; ++section)
            for (long row = 0; row < shop->tableViewNumberOfRowsInSection(*table, section) && row < 20; ++row)
                shop->tableViewCellForRowAtIndexPath(*table, IndexPath{section, row});
    }
    table->setDataSource(nullptr);
    RunLoop::main().cancelAll();
    return 0;
}
