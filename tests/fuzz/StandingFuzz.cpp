// Arbitrary bytes as the texts of a player's standing: as an avatar text read into its object
// form, its unpurchased items, undone, saved and drawn on an interactive display and as the
// keeper dialog's marked picture; as JSON, as game data (items, constants, the karma schedule)
// and, when an array, as a karma schedule walked at edge amounts and as karma-board rows.
// Nothing may crash, hang, leak or read out of bounds.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/PAL/JsonParser.h"
#include "tests/test_support/GameDataSetUp.h"
#include "vannic/framework/Social/KarmaHelper.h"
#include "vannic/framework/Social/ProfileAvatar.h"
#include "vannic/lumora/Social/ChangeZooKeeperDialogView.h"
#include "vannic/lumora/Social/KarmaRowView.h"

namespace {
bool makeGame() {
    setUpGameWithInterfaceFiles("standing-fuzz", {SOCIAL_RESOURCES, GAME_SOCIAL_RESOURCES});
    return true;
}

const int64_t kAmounts[] = {INT64_MIN, -1, 0, 1, 99, 100, INT32_MAX, INT64_MAX};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool ready = makeGame();
    (void)ready;
    const String text(std::string_view(reinterpret_cast<const char*>(bytes), size));

    const Value parsed = JsonParser::JSONValue(text.view());
    if (const Dictionary* data = parsed.ptr<Dictionary>()) GameContext::instance().update(Ref<Dictionary>(const_cast<Dictionary*>(data)));
    if (const Array* schedule = parsed.ptr<Array>()) {
        for (int64_t amount : kAmounts) {
            KarmaHelper::levelInSchedule(schedule, amount);
            KarmaHelper::percentToNextLevelInSchedule(schedule, amount);
            KarmaHelper::percentToMaxLevelInSchedule(schedule, amount);
            KarmaHelper::thresholdInSchedule(schedule, amount);
        }
        Ref<KarmaRowView> row = make<KarmaRowView>();
        row->init();
        for (const Value& entry : *schedule) row->setWithKarmaItem(entry.as<Dictionary>());
    }
    for (int64_t amount : kAmounts) {
        KarmaHelper::getKarmaPercentToNextLevel(amount);
        KarmaHelper::getKarmaPercentToMaxLevel(amount);
        KarmaHelper::karmaStripWidth(amount);
    }

    Ref<ProfileAvatar> avatar = ProfileAvatar::profileAvatarFromJson(text);
    avatar->unpurchasedItems();
    avatar->gender();
    for (const char* slot : {"body", "hair", "top", "index", "gender"}) avatar->itemForKey(slot);
    Ref<AvatarDisplayView> display = make<AvatarDisplayView>();
    display->init();
    display->setupWithAvatar(avatar, true);
    avatar->undoUnpurchasedItems();
    display->refresh();
    avatar->JSONFragment();
    Ref<ChangeZooKeeperDialogView> keeper = make<ChangeZooKeeperDialogView>();
    keeper->XibDialogView::init();
    keeper->setSelectedAvatar(text);
    return 0;
}
