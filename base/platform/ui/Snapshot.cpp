#include "base/platform/ui/Snapshot.h"

#include <algorithm>
#include <cstdlib>

#include "base/platform/device/ScreenProfile.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/GraphicsContext.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UIView.h"

Ref<UIImage> snapshotView(UIView* view, double scale) {
    if (!view) return nullptr;
    if (scale == 0) scale = ScreenProfile::current().scale;
    view->layoutIfNeeded();
    const Rect b = view->bounds();
    Ref<GraphicsContext> c = GraphicsContext::bitmap(b.size, scale);
    if (!c) return nullptr;
    c->translate(-b.origin.x, -b.origin.y);
    view->layer()->renderInContext(*c);
    return c->makeImage();
}

ImageDifference compareImages(const UIImage* actual, const UIImage* expected, int tolerance, const String& diffPath) {
    ImageDifference d;
    if (!actual || !expected || actual->pixelWidth() != expected->pixelWidth() ||
        actual->pixelHeight() != expected->pixelHeight()) {
        return d;
    }
    d.sameSize = true;
    const int w = actual->pixelWidth(), h = actual->pixelHeight();
    const std::vector<uint8_t> a = actual->rgbaPixels(), e = expected->rgbaPixels();
    std::vector<uint8_t> diff(a.size());
    for (size_t i = 0; i < a.size(); i += 4) {
        int worst = 0;
        for (size_t k = 0; k < 4; ++k) worst = std::max(worst, std::abs(a[i + k] - e[i + k]));
        d.largestDelta = std::max(d.largestDelta, worst);
        const bool off = worst > tolerance;
        if (off) ++d.differingPixels;
        const uint8_t grey = static_cast<uint8_t>(((e[i] + e[i + 1] + e[i + 2]) / 3 * e[i + 3] / 255) / 4 + 191);
        const uint8_t px[4] = {off ? uint8_t(255) : grey, off ? uint8_t(0) : grey, off ? uint8_t(0) : grey, 255};
        std::copy(px, px + 4, diff.begin() + static_cast<long>(i));
    }
    if (d.differingPixels > 0 && !diffPath.isEmpty()) {
        if (Ref<UIImage> picture = UIImage::imageWithRGBA(w, h, diff.data())) picture->writePNG(diffPath);
    }
    return d;
}
