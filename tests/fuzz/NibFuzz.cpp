// Arbitrary bytes as an interface file, instantiated with a view controller as owner:
// nothing may crash, leak or read out of bounds, and what loads must lay out, hit-test
// and dump.

#include <cstddef>
#include <cstdint>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Foundation.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/ui/UI.h"
#include "base/platform/ui/UINib.h"
#include "base/platform/ui/UIView.h"
#include "base/platform/ui/UIViewController.h"
#include "base/platform/ui/ViewDump.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool ready = [] {
        registerFoundationClasses();
        registerUIClasses();
        Log::setSink([](std::string_view) {});
        return true;
    }();
    (void)ready;
    Ref<UINib> nib = UINib::nibWithData(Data::withBytes(bytes, size).get());
    if (!nib) return 0;
    auto owner = make<UIViewController>();
    Ref<Array> objects = nib->instantiateWithOwner(owner.get(), nullptr);
    if (!objects) return 0;
    for (const Value& object : *objects) {
        auto* view = object.ptr<UIView>();
        if (!view) continue;
        view->layoutIfNeeded();
        view->hitTest({1, 1}, nullptr);
        dumpViewTree(view);
    }
    return 0;
}
