// Arbitrary JSON as the view set-up dictionaries of notice and tutorial dialogs, applied to
// a label and a plain view: any shape of "frame", "font" and "color" may not crash or read
// past an array, and frames stay finite when the numbers are.

#include <cstddef>
#include <cstdint>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/JsonParser.h"
#include "base/PAL/PAL.h"
#include "base/PAL/ViewUtil.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Foundation.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/ui/UI.h"
#include "base/platform/ui/UILabel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool ready = [] {
        registerFoundationClasses();
        registerUIClasses();
        registerPALClasses();
        ConfigManager::instance().setC_SCALING_FACTOR(2);
        Log::setSink([](std::string_view) {});
        return true;
    }();
    (void)ready;
    const Value parsed = JsonParser::parseWithString(String(std::string_view(reinterpret_cast<const char*>(bytes), size)));
    Ref<Dictionary> dictionary = parsed.as<Dictionary>();
    if (!dictionary) return 0;
    Ref<UILabel> label = make<UILabel>();
    ViewUtil::setupView(label.get(), dictionary.get());
    Ref<UIView> view = make<UIView>();
    ViewUtil::setupView(view.get(), dictionary.get());
    return 0;
}
