// Arbitrary bytes as the action string of a server-defined button, through the game's
// dialog manager with the game's classes behind it: every entry's argument reader meets
// any text. Nothing may crash, hang or read out of bounds.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/PAL/AppConstants.h"
#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"
#include "vannic/lumora/Lumora.h"
#include "vannic/lumora/Shell/AppInit.h"
#include "vannic/lumora/Shell/GameContext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool ready = [] {
        registerGameModelClasses();
        AppInit::setUpClassFactory();
        Log::setSink([](std::string_view) {});
        GameContext::instance().setAppConstants(make<AppConstants>());
        GameContext::instance().setItems(Dictionary::mutableDictionary());
        return true;
    }();
    (void)ready;
    DialogManagerBase::instance().handleAction(String(std::string_view(reinterpret_cast<const char*>(bytes), size)));
    return 0;
}
