#include "base/platform/ui/UIImage.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <set>

#include "base/platform/device/ScreenProfile.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/ui/GraphicsContextImpl.h"
#include "base/platform/ui/ImageDecoding.h"

DEFINE_CLASS(UIImage)

namespace {
// Image files are read whole; nothing legitimate comes near this.
constexpr size_t kMaxImageFileLength = size_t{256} << 20;

std::map<std::string, Ref<UIImage>>& namedImages() {
    static std::map<std::string, Ref<UIImage>> cache;
    return cache;
}

String withSuffix(std::string_view file, std::string_view suffix) {
    const size_t dot = file.rfind('.');
    if (dot == std::string_view::npos) return String(std::string(file) + std::string(suffix));
    return String(std::string(file.substr(0, dot)) + std::string(suffix) + std::string(file.substr(dot)));
}

// The pixels per point a file's name declares: "icon@2x.png" and "icon@2x~ipad.png" are 2,
// "icon@3x.png" 3, whatever screen asked for them; a name without it is 1.
double scaleInFileName(std::string_view path) {
    std::string_view base = path.substr(path.rfind('/') + 1);
    base = base.substr(0, base.rfind('.'));
    for (std::string_view device : {"~ipad", "~iphone"}) {
        if (base.ends_with(device)) base.remove_suffix(device.size());
    }
    const size_t at = base.rfind('@');
    if (at == std::string_view::npos || !base.ends_with('x')) return 1;
    int scale = 0;
    const char* end = base.data() + base.size() - 1;
    const auto [ptr, ec] = std::from_chars(base.data() + at + 1, end, scale);
    return ec == std::errc() && ptr == end && scale >= 1 && scale <= 4 ? scale : 1;
}
}  // namespace

Ref<UIImage> UIImage::imageWithBitmap(std::shared_ptr<const ImageBitmap> bitmap, double scale) {
    if (!bitmap) return nullptr;
    if (!(scale > 0)) scale = 1;
    auto image = make<UIImage>();
    image->size_ = {bitmap->width / scale, bitmap->height / scale};
    image->scale_ = scale;
    image->bitmap_ = std::move(bitmap);
    return image;
}

Ref<UIImage> UIImage::imageWithBytes(const uint8_t* bytes, size_t length, double scale) {
    std::string error;
    auto bitmap = decodeImage(bytes, length, error);
    if (!bitmap) {
        LOG_DIAG("UIImage: cannot decode %lu bytes: %s", static_cast<unsigned long>(length), error.c_str());
        return nullptr;
    }
    return imageWithBitmap(std::move(bitmap), scale);
}

Ref<UIImage> UIImage::imageWithData(const Data* data, double scale) {
    if (!data) return nullptr;
    return imageWithBytes(data->bytes(), data->length(), scale);
}

Ref<UIImage> UIImage::imageWithContentsOfFile(const String& path, double scale) {
    Ref<Data> data = Files::readFile(path.view(), kMaxImageFileLength);
    if (!data) return nullptr;
    Ref<UIImage> image = imageWithData(data.get(), scale);
    if (!image) {
        LOG_DIAG("UIImage: %@ is no readable image", path);
        return nullptr;
    }
    image->path_ = path;
    return image;
}

Ref<UIImage> UIImage::imageWithRGBA(int w, int h, const uint8_t* rgba, double scale) {
    if (!rgba || w <= 0 || h <= 0 || w > GraphicsContext::kMaxSide || h > GraphicsContext::kMaxSide ||
        static_cast<long long>(w) * h > GraphicsContext::kMaxPixels) {
        return nullptr;
    }
    SurfaceRef s = adoptSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    cairo_surface_flush(s.get());
    uint8_t* data = cairo_image_surface_get_data(s.get());
    const int stride = cairo_image_surface_get_stride(s.get());
    for (int y = 0; y < h; ++y) {
        auto* out = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = rgba + (static_cast<size_t>(y) * w + x) * 4;
            const uint32_t a = p[3];
            auto pm = [a](uint32_t c) { return (c * a + 127) / 255; };
            out[x] = (a << 24) | (pm(p[0]) << 16) | (pm(p[1]) << 8) | pm(p[2]);
        }
    }
    cairo_surface_mark_dirty(s.get());
    return imageWithBitmap(std::make_shared<const ImageBitmap>(ImageBitmap{s, w, h}), scale);
}

Ref<UIImage> UIImage::loadNamed(const String& name, bool reportIfMissing) {
    if (name.isEmpty()) return nullptr;
    Ref<Bundle> bundle = Bundle::mainBundle();
    if (!bundle) return nullptr;
    const bool bare = !name.contains(".");
    auto find = [&](const String& file) {
        String path = bundle->pathForResource(file.view(), "");
        if (path.isNil() && bare) path = bundle->pathForResource(file.view(), "png");
        return path;
    };
    String path;
    if (ScreenProfile::current().scale >= 2) path = find(withSuffix(name.view(), "@2x"));
    if (path.isNil()) path = find(name);
    if (path.isNil()) {
        if (reportIfMissing) reportMissing(name, "UIImage");
        return nullptr;
    }
    Ref<UIImage> image = imageWithContentsOfFile(path, scaleInFileName(path.view()));
    if (image) image->name_ = name;
    return image;
}

Ref<UIImage> UIImage::imageNamed(const String& name) {
    const std::string key(name.view());
    auto& cache = namedImages();
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    Ref<UIImage> image = loadNamed(name);
    if (image) cache.emplace(key, image);
    return image;
}

Ref<UIImage> UIImage::nonCachedImageNamed(const String& name) { return loadNamed(name); }

Ref<UIImage> UIImage::nonCachedImageNamedIfAny(const String& name) { return loadNamed(name, false); }

void UIImage::clearCache() { namedImages().clear(); }

namespace {
// An address is named by its file: its host, port and version change from run to run.
std::string_view pictureName(std::string_view name) {
    if (name.find("://") == std::string_view::npos) return name;
    name = name.substr(0, name.find_first_of("?#"));
    return name.substr(name.rfind('/') + 1);
}
}  // namespace

void UIImage::reportMissing(const String& asked, std::string_view asker) {
    const std::string_view name = pictureName(asked.view());
    if (name.empty()) return;
    // Downloads and decoding queues report too, so the names seen are shared under a lock.
    static std::mutex lock;
    static std::set<std::string, std::less<>> reported;
    {
        const std::lock_guard<std::mutex> held(lock);
        if (!reported.emplace(name).second) return;
    }
    LOG_DIAG("no picture %s (%s)", std::string(name).c_str(), std::string(asker).c_str());
}

int UIImage::pixelWidth() const { return bitmap_ ? bitmap_->width : 0; }
int UIImage::pixelHeight() const { return bitmap_ ? bitmap_->height : 0; }

Rgba8 UIImage::pixel(int x, int y) const {
    if (!bitmap_ || x < 0 || y < 0 || x >= bitmap_->width || y >= bitmap_->height) return {};
    cairo_surface_t* s = bitmap_->surface.get();
    uint32_t v;
    std::memcpy(&v, cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s) + 4 * x, 4);
    const uint32_t a = v >> 24;
    if (a == 0) return {};
    auto un = [a](uint32_t c) { return static_cast<uint8_t>((c * 255 + a / 2) / a); };
    return {un((v >> 16) & 255), un((v >> 8) & 255), un(v & 255), static_cast<uint8_t>(a)};
}

std::vector<uint8_t> UIImage::rgbaPixels() const {
    std::vector<uint8_t> out;
    if (!bitmap_) return out;
    out.reserve(static_cast<size_t>(bitmap_->width) * bitmap_->height * 4);
    for (int y = 0; y < bitmap_->height; ++y) {
        for (int x = 0; x < bitmap_->width; ++x) {
            const Rgba8 p = pixel(x, y);
            out.insert(out.end(), {p.r, p.g, p.b, p.a});
        }
    }
    return out;
}

Ref<Data> UIImage::pngData() const {
    if (!bitmap_) return nullptr;
    Ref<Data> data = Data::mutableData();
    auto sink = [](void* closure, const unsigned char* bytes, unsigned int length) {
        static_cast<Data*>(closure)->appendBytes(bytes, length);
        return CAIRO_STATUS_SUCCESS;
    };
    if (cairo_surface_write_to_png_stream(bitmap_->surface.get(), sink, data.get()) != CAIRO_STATUS_SUCCESS) {
        return nullptr;
    }
    return data;
}

bool UIImage::writePNG(const String& path) const {
    Ref<Data> data = pngData();
    return data && Files::writeFileAtomically(path.view(), data.get());
}

Ref<UIImage> UIImage::copyWithCaps(const EdgeInsets& insets) const {
    auto image = make<UIImage>(name_, size_, scale_);
    image->path_ = path_;
    image->bitmap_ = bitmap_;
    image->capInsets_ = insets;
    return image;
}

Ref<UIImage> UIImage::resizableImageWithCapInsets(const EdgeInsets& insets) const {
    EdgeInsets k = insets;
    for (double* v : {&k.top, &k.left, &k.bottom, &k.right}) *v = std::isfinite(*v) ? std::max(0.0, *v) : 0;
    return copyWithCaps(k);
}

Ref<UIImage> UIImage::stretchableImageWithLeftCapWidth(long left, long top) const {
    EdgeInsets k;
    if (left > 0) {
        k.left = left;
        k.right = std::max(0.0, size_.width - left - 1);
    }
    if (top > 0) {
        k.top = top;
        k.bottom = std::max(0.0, size_.height - top - 1);
    }
    return copyWithCaps(k);
}

namespace {
// Splits a length into cap, middle, cap, in source and destination units; caps that do
// not fit the destination shrink in proportion.
struct Span {
    double src[4];
    double dst[4];
};
Span spans(double srcLength, double capA, double capB, double dstStart, double dstLength, double scale) {
    capA = std::min(capA, srcLength);
    capB = std::min(capB, srcLength - capA);
    double a = capA, b = capB;
    if (a + b > dstLength && a + b > 0) {
        a = dstLength * capA / (capA + capB);
        b = dstLength - a;
    }
    return {{0, capA * scale, (srcLength - capB) * scale, srcLength * scale},
            {dstStart, dstStart + a, dstStart + dstLength - b, dstStart + dstLength}};
}
}  // namespace

void UIImage::draw(GraphicsContext& context, const Rect& rect) const {
    if (!bitmap_ || rect.size.width <= 0 || rect.size.height <= 0) return;
    const EdgeInsets& k = capInsets_;
    if (k == EdgeInsets{}) {
        context.drawImage(rect, this);
        return;
    }
    const Span h = spans(size_.width, k.left, k.right, rect.origin.x, rect.size.width, scale_);
    const Span v = spans(size_.height, k.top, k.bottom, rect.origin.y, rect.size.height, scale_);
    GraphicsContext::Impl& d = context.impl();
    d.draw([&](cairo_t* outer) { d.sampleAlike(outer, rect, [&](cairo_t* cr) {
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                const double sw = h.src[col + 1] - h.src[col], sh = v.src[row + 1] - v.src[row];
                const double dw = h.dst[col + 1] - h.dst[col], dh = v.dst[row + 1] - v.dst[row];
                if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) continue;
                // Each piece samples only its own source pixels.
                SurfaceRef piece = adoptSurface(
                    cairo_surface_create_for_rectangle(bitmap_->surface.get(), h.src[col], v.src[row], sw, sh));
                cairo_save(cr);
                cairo_rectangle(cr, h.dst[col], v.dst[row], dw, dh);
                cairo_clip(cr);
                cairo_translate(cr, h.dst[col], v.dst[row]);
                cairo_scale(cr, dw / sw, dh / sh);
                cairo_set_source_surface(cr, piece.get(), 0, 0);
                cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
                cairo_paint(cr);
                cairo_restore(cr);
            }
        }
    }); });
}

void UIImage::drawInRect(const Rect& rect) const {
    if (GraphicsContext* c = UIGraphicsGetCurrentContext()) draw(*c, rect);
}

void UIImage::drawInRect(const Rect& rect, double alpha) const {
    GraphicsContext* c = UIGraphicsGetCurrentContext();
    if (!c) return;
    c->saveGState();
    c->setAlpha(alpha);
    draw(*c, rect);
    c->restoreGState();
}

void UIImage::drawAtPoint(const Point& point) const { drawInRect({point, size_}); }

String UIImage::description() const { return format("UIImage %@ %gx%g", name_, size_.width, size_.height); }
