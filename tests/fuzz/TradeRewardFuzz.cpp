// Arbitrary JSON as a trade's reward from the server ("itemIds" and "lootIds" of any shape)
// and as the items a collected trade brought: the trading post's dialogs fill their four
// reward slots from it. At most four slots show, each shown slot has its picture and count,
// and the row's spacing is never negative. Nothing may crash, leak or read out of bounds.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "base/PAL/AppConstants.h"
#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Log.h"
#include "vannic/lumora/Citizens/TradeDialogs.h"
#include "vannic/lumora/Items/Item.h"
#include "vannic/lumora/Lumora.h"
#include "vannic/lumora/Shell/AppInit.h"
#include "vannic/lumora/Shell/GameContext.h"

namespace {
void check(bool condition) {
    if (!condition) std::abort();
}

// Parts 1 to 3, the third held at most 5 times and 5 stored.
void makeGame() {
    registerGameModelClasses();
    AppInit::setUpClassFactory();
    Log::setSink([](std::string_view) {});
    GameContext& context = GameContext::instance();
    context.setAppConstants(make<AppConstants>());
    Ref<Dictionary> items = Dictionary::mutableDictionary();
    for (int32_t id = 1; id <= 3; ++id) {
        Ref<Item> item = make<Item>();
        item->setId(id);
        item->setCategory(22);
        item->setImagePath(String("part.png"));
        if (id == 3) item->setMaxAllowed(5);
        items->setObject(Value(item), Value(std::to_string(id)));
    }
    context.setItems(items);
    context.update(JsonParser::parseWithString(R"({"storedItems": {"3": {"type": "UserItem", "itemId": 3, "count": 5}}})").as<Dictionary>());
}

// A dialog whose outlets are plain views: four slots of 70 in a row of 310.
Ref<CreatureConfirmTradeDialogView> dialogWithSlots() {
    Ref<CreatureConfirmTradeDialogView> dialog = make<CreatureConfirmTradeDialogView>();
    Ref<UIView> row = make<UIView>(Rect{{0, 0}, {310, 100}});
    dialog->setFourRewardsView(row);
    Ref<UIView> views[4];
    for (Ref<UIView>& view : views) {
        view = make<UIView>(Rect{{0, 0}, {70, 100}});
        row->addSubview(view.get());
    }
    dialog->setReward1View(views[0]), dialog->setReward2View(views[1]), dialog->setReward3View(views[2]), dialog->setReward4View(views[3]);
    dialog->setReward1Image(make<Q7ImageView>()), dialog->setReward2Image(make<Q7ImageView>()), dialog->setReward3Image(make<Q7ImageView>()),
        dialog->setReward4Image(make<Q7ImageView>());
    dialog->setReward1Count(make<UILabel>()), dialog->setReward2Count(make<UILabel>()), dialog->setReward3Count(make<UILabel>()),
        dialog->setReward4Count(make<UILabel>());
    return dialog;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool ready = (makeGame(), true);
    (void)ready;
    if (size >= 16) {
        double row = 0, slot = 0;
        std::memcpy(&row, bytes, sizeof row);
        std::memcpy(&slot, bytes + 8, sizeof slot);
        check(CreatureConfirmTradeDialogView::rewardSpacing(row, slot) >= 0);
    }
    const Ref<Dictionary> reward = JsonParser::parseWithString(std::string(reinterpret_cast<const char*>(bytes), size)).as<Dictionary>();
    if (!reward) return 0;
    const auto* items = reward->objectForKey("itemIds").ptr<Dictionary>();
    const auto* loot = reward->objectForKey("lootIds").ptr<Dictionary>();
    Ref<CreatureConfirmTradeDialogView> dialog = dialogWithSlots();
    dialog->setupRewardViews(items, loot ? static_cast<long>(loot->count()) : 0);
    bool hiddenSeen = false;
    for (const UIView* view : {dialog->reward1View().get(), dialog->reward2View().get(), dialog->reward3View().get(), dialog->reward4View().get()}) {
        // Shown slots come first, then the hidden ones.
        check(!(hiddenSeen && !view->isHidden()));
        hiddenSeen = hiddenSeen || view->isHidden();
    }
    // What a collected trade brought: the whole dictionary as items.
    dialogWithSlots()->setupRewardViews(reward.get(), 0);
    return 0;
}
