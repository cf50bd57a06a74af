// Arbitrary bytes as an interface file naming the toolkit's labels and text views: their
// set-up (font scaling, frames grown by outlines, keys) and their drawing into a small
// bitmap may not crash or read out of bounds, whatever sizes, offsets and texts it holds.

#include <cstddef>
#include <cstdint>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/PAL.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Foundation.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/ui/GraphicsContext.h"
#include "base/platform/ui/UI.h"
#include "base/platform/ui/UINib.h"
#include "base/platform/ui/UIView.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Shell/RootGameContext.h"
#include "vannic/framework/Shell/Shell.h"
#include "vannic/framework/UIToolkit/UIToolkit.h"

namespace {

// Each view's own drawing, as the layer tree would ask for it, into one bitmap.
void drawTree(UIView& view, GraphicsContext& context, int depth) {
    context.saveGState();
    view.drawRect(view.bounds());
    context.restoreGState();
    if (depth < 8)
        for (const Ref<UIView>& subview : view.subviews()) drawTree(*subview, context, depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool ready = [] {
        registerFoundationClasses();
        registerUIClasses();
        registerPALClasses();
        registerChangeEventClasses();
        registerShellClasses();
        registerUIToolkitClasses();
        ConfigManager::instance().setC_SCALING_FACTOR(1.5f);
        RootGameContext::setGameContext(make<RootGameContext>());
        Log::setSink([](std::string_view) {});
        return true;
    }();
    (void)ready;
    Ref<UINib> nib = UINib::nibWithData(Data::withBytes(bytes, size).get());
    if (!nib) return 0;
    Ref<Array> objects = nib->instantiateWithOwner(nullptr, nullptr);
    if (!objects) return 0;
    static Ref<GraphicsContext> context = GraphicsContext::bitmap({64, 64}, 1);
    UIGraphicsPushContext(context.get());
    for (const Value& object : *objects)
        if (auto* view = object.ptr<UIView>()) drawTree(*view, *context, 0);
    UIGraphicsPopContext();
    return 0;
}
