// Arbitrary bytes as game data from the server, then the market's readers of it: the
// category page laid out from the category slots, and the market listing, paging and
// subcategory buttons of every slot's category and of the featured and offer categories.
// Nothing may crash, hang, leak or read out of bounds.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/PAL/AppConstants.h"
#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UI.h"
#include "base/platform/ui/UIImage.h"
#include "tests/test_support/GameDataSetUp.h"
#include "vannic/framework/Market/CategorySlot.h"
#include "vannic/framework/Market/CategoryViewController.h"
#include "vannic/lumora/Market/MarketViewController.h"
#include "vannic/lumora/Shell/GameContext.h"

namespace {
void makeGame() {
    registerUIClasses();
    setUpGameData();
    Bundle::setMainBundlePath(MARKET_RESOURCES);
    GameContext::instance().setAppConstants(make<AppConstants>());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool ready = (makeGame(), true);
    (void)ready;
    applyGameDataBytes(bytes, size);
    GameContext& context = GameContext::instance();
    Ref<CategoryViewController> page = make<CategoryViewController>();
    page->setScrollView(make<UIScrollView>(Rect{0, 0, 480, 270}));
    page->refreshCategories();
    Ref<MarketViewController> market = make<MarketViewController>();
    market->setItemScrollView(make<UIScrollView>(Rect{0, 0, 440, 210}));
    Ref<Array> buttons = Array::mutableArray();
    for (int i = 0; i < 5; ++i) buttons->addObject(Value(Q7Button::buttonWithFrame(Rect{0, 0, 40, 20})));
    market->setSubcategoryButtons(buttons);
    std::vector<int64_t> categories{97, 98, 0};
    for (const Ref<CategorySlot>& slot : CategorySlot::slotsInKeyOrder(context.categorySlots().get())) categories.push_back(slot->id());
    for (int64_t category : categories) {
        market->refreshForCategory(category, 0);
        for (int64_t page = 0; page <= market->maxVirtualPage() && page < 40; ++page) market->scrollToVirtualPage(page, false);
    }
    RunLoop::main().cancelAll();
    return 0;
}
