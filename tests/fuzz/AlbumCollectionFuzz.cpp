// Arbitrary JSON as the game data the album and the collections read: creature kinds (their
// types, levels, creature records and descriptions), the album quest and the collection
// quests with their tasks and criteria, the `collectionQuests` list and the stored counts.
// The album's header and grid, the purchase dialog and the three collection dialogs are
// built from it. Nothing may crash, leak, hang or read out of bounds.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/PAL/AppConstants.h"
#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Quests/QuestBase.h"
#include "vannic/lumora/Board/Board.h"
#include "vannic/lumora/Citizens/BuyCreatureDialogView.h"
#include "vannic/lumora/Citizens/CatalogueViewController.h"
#include "vannic/lumora/Citizens/CreatureCollectionDialogs.h"
#include "vannic/lumora/Items/Item.h"
#include "vannic/lumora/Lumora.h"
#include "vannic/lumora/Shell/AppInit.h"
#include "vannic/lumora/Shell/GameContext.h"

namespace {
void makeGame() {
    registerGameModelClasses();
    AppInit::setUpClassFactory();
    Log::setSink([](std::string_view) {});
}

// The entries of the dictionary that parsed as records of the class, keyed as given.
template <class T>
Ref<Dictionary> recordsIn(const Value& value) {
    Ref<Dictionary> records = Dictionary::mutableDictionary();
    if (auto parsed = value.as<Dictionary>())
        for (const Dictionary::Entry& entry : *parsed)
            if (entry.value.as<T>()) records->setObject(entry.value, entry.key);
    return records;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool ready = (makeGame(), true);
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    Ref<Dictionary> data = JsonParser::parseWithString(text).as<Dictionary>();
    if (!data) return 0;
    GameContext& context = GameContext::instance();
    Ref<AppConstants> constants = make<AppConstants>();
    if (auto given = data->objectForKey("appConstants").as<Dictionary>())
        for (const Dictionary::Entry& entry : *given) setValueForKey(*constants, entry.value, entry.key.stringValue().view());
    context.setAppConstants(constants);
    context.setItems(recordsIn<Item>(data->objectForKey("items"))->mutableCopy());
    context.setQuests(recordsIn<QuestBase>(data->objectForKey("quests"))->mutableCopy());
    if (auto stored = data->objectForKey("storedItems").as<Dictionary>()) context.setStoredItems(stored->mutableCopy());

    const int32_t version = data->intForKey("boardVersion");
    const Dictionary* owned = nullptr;
    catalogue::catalogueItems(context.items().get(), version, owned);
    catalogue::totalKinds(context.items().get(), version, owned);
    for (const Dictionary::Entry& entry : *context.items()) {
        Ref<Item> item = entry.value.as<Item>();
        if (!item) continue;
        catalogue::filledStars(data->intForKey("level"), item->getFormChangeLevels().get());
        BuyCreatureDialogView::descriptionFor(*item, data->intForKey("stage"), data->stringForKey("name"));
        Ref<CatalogueItemView> tile = make<CatalogueItemView>();
        tile->setupWithObject(item);
        Ref<BuyCreatureDialogView> dialog = make<BuyCreatureDialogView>();
        dialog->initWithItem(item, Array::array());
        dialog->setBuyButtons(false);
    }
    Ref<QuestBase> first, last;
    for (const Dictionary::Entry& entry : *context.quests()) {
        Ref<QuestBase> quest = entry.value.as<QuestBase>();
        if (!quest) continue;
        catalogue::collectionTask(*quest);
        if (!first) first = quest;
        last = quest;
    }
    Ref<CreatureCollectionDialogView> progress = CreatureCollectionDialogView::dialogWithQuest1(first, last);
    progress->buyAll(nullptr);
    CreatureCollectionReminderDialogView::dialogWithQuest1(last, first);
    CreatureCollectionSummonDialogView::dialogWithQuest(last);
    return 0;
}
