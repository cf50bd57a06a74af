// Arbitrary JSON as the server's message dialog dictionaries, filled into the shipped
// message dialog and shown again from a second dictionary: values of any kind under the
// keys ("title", "description", "backgroundImage", "notice", "contentImage" and the rest)
// may not crash, and a dialog closes however it was filled.

#include <cstddef>
#include <cstdint>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/JsonParser.h"
#include "base/PAL/PAL.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Foundation.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UI.h"
#include "base/platform/ui/UIView.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Shell/RootGameContext.h"
#include "vannic/framework/Shell/Shell.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/framework/UIToolkit/UIToolkit.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static Ref<UIView> top;
    static Ref<ManualClock> clock;
    static const bool ready = [] {
        registerFoundationClasses();
        registerUIClasses();
        registerPALClasses();
        registerChangeEventClasses();
        registerShellClasses();
        registerUIToolkitClasses();
        ConfigManager::instance().setC_SCALING_FACTOR(1.8f);
        RootGameContext::setGameContext(make<RootGameContext>());
        clock = make<ManualClock>(1000);
        Clock::setCurrent(clock);
        RunLoop::setMainThread();
        Bundle::setMainBundlePath(UI_TOOLKIT_RESOURCES);
        top = make<UIView>(makeRect(0, 0, 480, 320));
        ViewUtilOverlays::setTopLevelView(top.get());
        Log::setSink([](std::string_view) {});
        return true;
    }();
    (void)ready;
    const Value parsed = JsonParser::parseWithString(String(std::string_view(reinterpret_cast<const char*>(bytes), size)));
    Ref<Dictionary> dictionary = parsed.as<Dictionary>();
    if (!dictionary) return 0;
    Ref<MessageDialogView> dialog = MessageDialogView::viewWithDictionary(dictionary.get());
    dialog->show();
    dialog->viewDidAppear();
    dialog->closeButtonClicked(nullptr);
    Ref<Dictionary> again = dictionary->objectForKey("again").as<Dictionary>();
    dialog->showForDictionary(again ? again.get() : dictionary.get(), nullptr);
    dialog->mainButtonClicked(nullptr);
    ViewUtilOverlays::dismissAllNonSliderDialogs();
    // Two seconds of a clock that jumps from timer to timer: the pop-in, the tap lock and
    // the fade-out run to their ends.
    RunLoop::main().runUntilDate(clock->now() + 2);
    return 0;
}
