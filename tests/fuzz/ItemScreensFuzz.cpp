// Arbitrary bytes as game data from the server, then the item screens' list builders: the
// recipes of every item as a workshop under every `craftCategories` entry (recipe "parts"
// and "activeQuests" through the rows and their requirement views), and the crops of every
// item as a factory (the requirement links). Nothing may crash, hang, leak or read out of
// bounds.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tests/test_support/GameDataSetUp.h"
#include "base/PAL/AppConstants.h"
#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UI.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Items/ItemUpgradeHelper.h"
#include "vannic/framework/Quests/QuestManagerBase.h"
#include "vannic/lumora/Items/CraftViewController.h"
#include "vannic/lumora/Items/ProductionViewController.h"
#include "vannic/lumora/Lumora.h"
#include "vannic/lumora/Shell/AppInit.h"
#include "vannic/lumora/Shell/GameContext.h"

namespace {
void makeGame() {
    registerUIClasses();
    setUpGameData();
    Bundle::setMainBundlePath(GAME_ITEM_RESOURCES);
    GameContext::instance().setAppConstants(make<AppConstants>());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool ready = (makeGame(), true);
    (void)ready;
    applyGameDataBytes(bytes, size);
    GameContext& context = GameContext::instance();
    ItemUpgradeHelper::instance().buildUpgradeMap();
    QuestManagerBase& quests = QuestManagerBase::instance();
    quests.clear();
    quests.start();
    const AppConstants* constants = GameContext::gameConstants();
    Ref<Dictionary> categories = constants ? Ref<Dictionary>(constants->craftCategories()) : Ref<Dictionary>();
    Ref<Dictionary> items = context.items();
    if (!items) return 0;
    Ref<ProductionViewController> production = make<ProductionViewController>();
    for (const Dictionary::Entry& entry : *items) {
        Ref<ItemBase> item = entry.value.as<ItemBase>();
        if (!item) continue;
        std::vector<std::pair<int32_t, int32_t>> filters{{0, 0}};
        if (categories)
            for (const Dictionary::Entry& category : *categories) filters.push_back(crafting::categoryOfEntry(category.value.stringValue()));
        for (const auto& [category, subcategory] : filters) {
            for (const Ref<Craft>& craft : crafting::craftsForWorkshop(item->id(), category, subcategory)) {
                Ref<CraftRowView> row = make<CraftRowView>();
                row->init();
                row->setWithCraft(craft.get(), item->id());
            }
        }
        Ref<CellBase> factory = CellBase::cellWithX(0, 0, item->id(), 0);
        production->setFactoryCell(factory.get());
        production->refreshForCategoryHelper(12, 1);
    }
    RunLoop::main().cancelAll();
    return 0;
}
