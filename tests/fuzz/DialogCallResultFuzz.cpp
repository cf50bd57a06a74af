// Arbitrary JSON as a server call result for the dialog manager: its "appResources" (when
// the input carries them) become the game's dialog resources, then the result is shown as
// a call result, the name dialog reads it as its answer, and its "cashNeeded" asks for the
// coin offer. The game's dialog manager builds its real dialogs, so the built path runs
// too. Nothing may crash, hang or read out of bounds.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/PAL/AppConstants.h"
#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Social/ChangeUserNameDialogView.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/lumora/Lumora.h"
#include "vannic/lumora/Shell/AppInit.h"
#include "vannic/lumora/Shell/GameContext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool ready = [] {
        registerGameModelClasses();
        AppInit::setUpClassFactory();
        Log::setSink([](std::string_view) {});
        Ref<AppConstants> constants = make<AppConstants>();
        constants->setMaxFpSuggestion(50);
        GameContext::instance().setAppConstants(constants);
        GameContext::instance().setItems(Dictionary::mutableDictionary());
        return true;
    }();
    (void)ready;
    Ref<Dictionary> result = JsonParser::parseWithString(String(std::string_view(reinterpret_cast<const char*>(bytes), size))).as<Dictionary>();
    GameContext& context = GameContext::instance();
    Ref<Dictionary> resources = result ? result->objectForKey("appResources").as<Dictionary>() : nullptr;
    context.setAppResources(resources ? resources->mutableCopy() : nullptr);
    DialogManagerBase& manager = DialogManagerBase::instance();
    manager.showDialogIfNeededWithCallResult(result);
    ChangeUserNameDialogView::viewWithDelegate(nullptr)->receiveSetUserNameResponse(result);
    if (result) manager.redeemDialogDictionaryForCashNeeded(result->longLongForKey("cashNeeded"));
    ViewUtilOverlays::resetInstance();
    return 0;
}
