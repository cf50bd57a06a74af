// Arbitrary bytes as a link followed inside a mandatory notice's web page: the address is
// split, its query parsed and decoded, and a store page opened for a plain app id only.
// Nothing may crash, hang or leak, and a refused id opens nothing.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/platform/app/Application.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Notices/NoticeDialogs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool ready = (Log::setSink([](std::string_view) {}), true);
    (void)ready;
    const String text(std::string_view(reinterpret_cast<const char*>(bytes), size));
    Ref<Dictionary> query = MandatoryDialogView::parseQuery(text);
    for (const Dictionary::Entry& entry : *query) (void)entry.value.string();
    const String storeUrl = MandatoryDialogView::appStoreUrlForAppId(text);
    if (!storeUrl.isNil() && storeUrl.view().find(' ') != std::string_view::npos) std::abort();

    SingletonSlot<Application>::reset();
    Ref<MandatoryDialogView> dialog = make<MandatoryDialogView>();
    Ref<UIWebView> web = make<UIWebView>();
    const bool loads = dialog->webViewShouldStartLoadWithRequest(*web, String("https://notice.example/delegate?").stringByAppendingString(text.view()), 0);
    if (loads) std::abort();  // a "/delegate" link never navigates
    if (Application::sharedApplication().openedURLs().size() > 1) std::abort();
    return 0;
}
