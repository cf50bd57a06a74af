// Arbitrary bytes as a feature's tutorial data, then as game data whose items carry their
// first-tap tutorials: the dialogs' set-up and every page turn up to their confirmation, and
// the item form with its redirect to another item. Nothing may crash, hang, leak or read
// out of bounds.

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
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/lumora/Lumora.h"
#include "vannic/lumora/Shell/AppInit.h"
#include "vannic/lumora/Shell/GameContext.h"
#include "vannic/lumora/Tutorial/MiniTutorialManager.h"

namespace {
void makeGame() {
    registerUIClasses();
    setUpGameData();
    Bundle::setMainBundlePath(GAME_TUTORIAL_RESOURCES);
    GameContext::instance().setAppConstants(make<AppConstants>());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool ready = (makeGame(), true);
    (void)ready;
    Ref<Dictionary> data = JsonParser::parseWithString(String(std::string_view(reinterpret_cast<const char*>(bytes), size))).as<Dictionary>();
    if (!data) return 0;
    MiniTutorialManager& tutorials = MiniTutorialManager::instance();
    if (Ref<MiniTutorialDialogViewBase> dialog = tutorials.getMiniTutorialDialog(data)) {
        for (int32_t page = 0; page <= dialog->pageCount() && !dialog->alreadyDismissed(); ++page) dialog->repairButtonPressed(nullptr);
    }
    Ref<BattleMiniTutorialDialogView> battle = make<BattleMiniTutorialDialogView>();
    if (battle->initWithDictionary(data))
        for (int32_t page = 0; page <= battle->pageCount() && !battle->alreadyDismissed(); ++page) battle->repairButtonPressed(nullptr);
    GameContext::instance().update(data);
    if (Ref<Dictionary> items = data->dictionaryForKey("items"))
        for (const Dictionary::Entry& entry : *items)
            if (const ItemBase* item = entry.value.ptr<ItemBase>()) tutorials.showMiniTutorialForItem(*item, "firstTapTutorial");
    RunLoop::main().cancelAll();
    return 0;
}
