// Arbitrary bytes as the server's game data, then every item as a pack: its contents read in
// either shape and the pack bought through the game's purchase manager with the balances the
// data gave. Nothing may crash, hang or leak, and one purchase records one change event at most
// (the pack bought, or the shortfall that refused it).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/platform/foundation/RunLoop.h"
#include "tests/test_support/GameDataSetUp.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/Items/PackContents.h"
#include "vannic/framework/Store/PurchaseManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool ready = (setUpGameData(), true);
    (void)ready;
    GameContext& context = GameContext::instance();
    context.setUserInfo(make<UserInfoBase>());
    applyGameDataBytes(bytes, size);
    Ref<Dictionary> items = context.items();
    if (!items) return 0;
    // Held here: buying may change the game data under the loop.
    const Ref<Array> ids = items->allKeys();
    int bought = 0;
    for (const Value& key : *ids) {
        Ref<ItemBase> item = ItemBase::loadById(key.longLongValue());
        Ref<Dictionary> info = item ? item->info() : Ref<Dictionary>();
        Ref<Dictionary> pack = info ? info->dictionaryForKey("pack") : Ref<Dictionary>();
        packContents(pack.get());
        const size_t before = context.changeEvents() ? context.changeEvents()->count() : 0;
        PurchaseManagerRoot::instance().buyPack(key.intValue());
        const size_t after = context.changeEvents() ? context.changeEvents()->count() : 0;
        if (after > before + 1) __builtin_trap();
        if (++bought == 64) break;
    }
    RunLoop::main().cancelAll();
    return 0;
}
