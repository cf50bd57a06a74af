#include "base/platform/ui/ViewDump.h"

#include <string>

#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIView.h"

namespace {
void dump(const UIView& view, int depth, std::string& out) {
    out.append(static_cast<size_t>(depth) * 2, ' ');
    const Rect f = view.frame();
    out += format("%s (%g, %g, %g, %g)", view.className(), f.origin.x, f.origin.y, f.size.width, f.size.height).str();
    if (view.isHidden()) out += " hidden";
    if (view.alpha() != 1) out += format(" alpha=%g", view.alpha()).str();
    if (view.tag() != 0) out += format(" tag=%ld", view.tag()).str();
    if (view.clipsToBounds()) out += " clips";
    if (!view.isUserInteractionEnabled()) out += " noTouch";
    view.describeForDump(out);
    out += '\n';
    for (const Ref<UIView>& child : view.subviews()) dump(*child, depth + 1, out);
}
}  // namespace

String dumpViewTree(const UIView* root) {
    std::string out;
    if (root) dump(*root, 0, out);
    return String(out);
}
