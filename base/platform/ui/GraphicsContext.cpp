#include "base/platform/ui/GraphicsContext.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/platform/device/ScreenProfile.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/ui/GraphicsContextImpl.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIImage.h"

SurfaceRef adoptSurface(cairo_surface_t* surface) { return SurfaceRef(surface, cairo_surface_destroy); }

GraphicsContext::Impl::Colour colourOf(const UIColor* color) {
    if (!color) return {};
    GraphicsContext::Impl::Colour c{color->red(), color->green(), color->blue(), color->alpha()};
    if (const UIImage* pattern = color->patternImage().get(); pattern && pattern->bitmap() && pattern->scale() > 0) {
        c.pattern = pattern->bitmap();
        c.patternScale = pattern->scale();
    }
    return c;
}

void GraphicsContext::Impl::setSource(const Colour& c) const {
    if (!c.pattern) {
        cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
        return;
    }
    cairo_pattern_t* tiles = cairo_pattern_create_for_surface(c.pattern->surface.get());
    cairo_pattern_set_extend(tiles, CAIRO_EXTEND_REPEAT);
    cairo_matrix_t pointsToPixels;
    cairo_matrix_init_scale(&pointsToPixels, c.patternScale, c.patternScale);
    cairo_pattern_set_matrix(tiles, &pointsToPixels);
    cairo_set_source(cr, tiles);
    cairo_pattern_destroy(tiles);
}

namespace {
bool usable(double v) { return std::isfinite(v); }


// Three box blurs in a row approximate a Gaussian of sigma = blur / 2 (in pixels).
void blurAlpha(cairo_surface_t* a8, double sigma) {
    if (sigma <= 0) return;
    const int radius = std::max(1, static_cast<int>(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2)));
    cairo_surface_flush(a8);
    const int w = cairo_image_surface_get_width(a8), h = cairo_image_surface_get_height(a8);
    const int stride = cairo_image_surface_get_stride(a8);
    uint8_t* data = cairo_image_surface_get_data(a8);
    std::vector<uint8_t> line(std::max(w, h));
    const int window = 2 * radius + 1;
    auto pass = [&](uint8_t* start, int count, int step) {
        for (int i = 0; i < count; ++i) line[i] = start[i * step];
        int sum = 0;
        for (int i = -radius; i <= radius; ++i) sum += (i >= 0 && i < count) ? line[i] : 0;
        for (int i = 0; i < count; ++i) {
            start[i * step] = static_cast<uint8_t>((sum + window / 2) / window);
            const int out = i - radius, in = i + radius + 1;
            sum += (in < count ? line[in] : 0) - (out >= 0 ? line[out] : 0);
        }
    };
    for (int round = 0; round < 3; ++round) {
        for (int y = 0; y < h; ++y) pass(data + y * stride, w, 1);
        for (int x = 0; x < w; ++x) pass(data + x, h, stride);
    }
    cairo_surface_mark_dirty(a8);
}

// Multiplies a device-sized A8 surface by another, pixel by pixel.
void multiplyAlpha(cairo_surface_t* target, cairo_surface_t* by) {
    cairo_t* t = cairo_create(target);
    cairo_set_operator(t, CAIRO_OPERATOR_DEST_IN);
    cairo_set_source_surface(t, by, 0, 0);
    cairo_paint(t);
    cairo_destroy(t);
}

std::vector<GraphicsContext*>& contextStack() {
    static std::vector<GraphicsContext*> stack;
    return stack;
}
// Image contexts begun and not yet ended, owned here.
std::vector<Ref<GraphicsContext>>& imageContexts() {
    static std::vector<Ref<GraphicsContext>> stack;
    return stack;
}
}  // namespace

GraphicsContext::Impl::~Impl() {
    if (cr) cairo_destroy(cr);
}

void GraphicsContext::Impl::draw(const std::function<void(cairo_t*)>& op) {
    if (!st.shadow && st.alpha >= 1 && !st.mask) {
        op(cr);
        return;
    }
    cairo_push_group(cr);
    op(cr);
    cairo_pattern_t* content = cairo_pop_group(cr);
    composite(content, st);
    cairo_pattern_destroy(content);
}

namespace {
// Device pixels x0, y0, x1, y1.
struct PixelArea {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    PixelArea cut(const PixelArea& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
};

// Where a group's pixels lie: an image group is made the size of the clip it was opened in.
PixelArea groupArea(cairo_pattern_t* content, int width, int height) {
    cairo_surface_t* s = nullptr;
    if (cairo_pattern_get_surface(content, &s) != CAIRO_STATUS_SUCCESS || cairo_surface_get_type(s) != CAIRO_SURFACE_TYPE_IMAGE)
        return {0, 0, width, height};
    double dx = 0, dy = 0;
    cairo_surface_get_device_offset(s, &dx, &dy);
    const int x = static_cast<int>(-dx), y = static_cast<int>(-dy);
    return {x, y, x + cairo_image_surface_get_width(s), y + cairo_image_surface_get_height(s)};
}

// How far three box blurs of the sigma spread a pixel.
int blurSpread(double sigma) {
    if (sigma <= 0) return 0;
    return 3 * std::max(1, static_cast<int>(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2))) + 1;
}

// Fills the rectangle with the bitmap scaled to it; its edges stay sharp where the image meets
// the rectangle's border.
void fillScaled(cairo_t* c, const Rect& r, const ImageBitmap& b) {
    cairo_translate(c, r.origin.x, r.origin.y);
    cairo_scale(c, r.size.width / b.width, r.size.height / b.height);
    cairo_set_source_surface(c, b.surface.get(), 0, 0);
    cairo_pattern_set_extend(cairo_get_source(c), CAIRO_EXTEND_PAD);
    cairo_rectangle(c, 0, 0, b.width, b.height);
    cairo_fill(c);
}

// A surface covering the area, addressed in the canvas's device pixels.
SurfaceRef surfaceOver(cairo_format_t format, const PixelArea& a) {
    SurfaceRef s = adoptSurface(cairo_image_surface_create(format, std::max(1, a.x1 - a.x0), std::max(1, a.y1 - a.y0)));
    cairo_surface_set_device_offset(s.get(), -a.x0, -a.y0);
    return s;
}
}  // namespace

void GraphicsContext::Impl::addGroupInk(cairo_pattern_t* content, const State& with) {
    cairo_surface_t* s = nullptr;
    if (cairo_pattern_get_surface(content, &s) != CAIRO_STATUS_SUCCESS) return;
    double x, y, w, h;
    cairo_recording_surface_ink_extents(s, &x, &y, &w, &h);
    if (w <= 0 || h <= 0) return;
    groupInk = rectUnion(groupInk, makeRect(x, y, w, h));
    if (!with.shadow) return;
    const double spread = blurSpread(with.shadowBlur * scale / 2);
    groupInk = rectUnion(groupInk, makeRect(x + with.shadowOffset.width * scale - spread, y + with.shadowOffset.height * scale - spread,
                                            w + 2 * spread, h + 2 * spread));
}

void GraphicsContext::Impl::composite(cairo_pattern_t* content, const State& with) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (measuring) {
        // Painted into the recording, a group would leave it unbounded and its extents lost:
        // where the group falls is kept aside instead.
        addGroupInk(content, with);
        return;
    }
    // The content laid out in device space, when a shadow or a mask needs its pixels: only
    // where the group lies, so a group opened in a small clip costs little.
    const PixelArea canvas{0, 0, width, height};
    const PixelArea area = groupArea(content, width, height).cut(canvas);
    SurfaceRef flat;
    if (with.shadow || with.mask) {
        flat = surfaceOver(CAIRO_FORMAT_ARGB32, area);
        cairo_t* t = cairo_create(flat.get());
        cairo_set_matrix(t, &m);
        cairo_set_source(t, content);
        cairo_paint(t);
        cairo_destroy(t);
    }
    cairo_save(cr);
    cairo_identity_matrix(cr);
    if (with.shadow && !area.empty()) {
        const int dx = static_cast<int>(std::floor(with.shadowOffset.width * scale)), dy = static_cast<int>(std::floor(with.shadowOffset.height * scale));
        const int spread = blurSpread(with.shadowBlur * scale / 2) + 1;
        const PixelArea falls =
            PixelArea{area.x0 + dx - spread, area.y0 + dy - spread, area.x1 + dx + spread + 1, area.y1 + dy + spread + 1}.cut(canvas);
        if (!falls.empty()) {
            SurfaceRef shade = surfaceOver(CAIRO_FORMAT_A8, falls);
            cairo_t* t = cairo_create(shade.get());
            cairo_set_source_surface(t, flat.get(), with.shadowOffset.width * scale, with.shadowOffset.height * scale);
            cairo_paint(t);
            cairo_destroy(t);
            blurAlpha(shade.get(), with.shadowBlur * scale / 2);
            if (with.mask) multiplyAlpha(shade.get(), with.mask.get());
            Colour c = with.shadowColour;
            c.a *= with.alpha;
            setSource(c);
            cairo_mask_surface(cr, shade.get(), 0, 0);
        }
    }
    if (with.mask) {
        cairo_rectangle(cr, area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0);
        cairo_clip(cr);
        cairo_push_group(cr);
        cairo_set_source_surface(cr, flat.get(), 0, 0);
        cairo_mask_surface(cr, with.mask.get(), 0, 0);
        cairo_pop_group_to_source(cr);
    } else {
        cairo_set_matrix(cr, &m);
        cairo_set_source(cr, content);
    }
    cairo_paint_with_alpha(cr, with.alpha);
    cairo_restore(cr);
}

GraphicsContext::GraphicsContext() : impl_(std::make_unique<Impl>()) {}
GraphicsContext::~GraphicsContext() = default;

Ref<GraphicsContext> GraphicsContext::bitmap(const Size& size, double scale, bool opaque) {
    const double w = std::ceil(size.width * scale), h = std::ceil(size.height * scale);
    if (!usable(w) || !usable(h) || !(scale > 0) || w < 1 || h < 1 || w > kMaxSide || h > kMaxSide ||
        w * h > static_cast<double>(kMaxPixels)) {
        LOG_DIAG("GraphicsContext: refused a bitmap of %gx%g points at scale %g", size.width, size.height, scale);
        return nullptr;
    }
    Ref<GraphicsContext> c = pixelBitmap(static_cast<int>(w), static_cast<int>(h), scale);
    if (c && opaque) {
        cairo_t* cr = c->impl_->cr;
        cairo_save(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    return c;
}

Ref<GraphicsContext> GraphicsContext::pixelBitmap(int width, int height, double scale) {
    if (!(scale > 0) || !usable(scale) || width < 1 || height < 1 || width > kMaxSide || height > kMaxSide ||
        static_cast<long long>(width) * height > kMaxPixels) {
        LOG_DIAG("GraphicsContext: refused a bitmap of %dx%d pixels at scale %g", width, height, scale);
        return nullptr;
    }
    Ref<GraphicsContext> c = Ref<GraphicsContext>::adopt(new GraphicsContext());
    Impl& d = *c->impl_;
    d.width = width;
    d.height = height;
    d.scale = scale;
    d.surface = adoptSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, d.width, d.height));
    if (cairo_surface_status(d.surface.get()) != CAIRO_STATUS_SUCCESS) {
        LOG_DIAG("GraphicsContext: no memory for a %dx%d bitmap", d.width, d.height);
        return nullptr;
    }
    d.cr = cairo_create(d.surface.get());
    cairo_scale(d.cr, scale, scale);
    cairo_set_line_width(d.cr, 1);
    return c;
}

Ref<GraphicsContext> GraphicsContext::measuring(double scale) {
    if (!(scale > 0) || !usable(scale)) return nullptr;
    Ref<GraphicsContext> c = Ref<GraphicsContext>::adopt(new GraphicsContext());
    Impl& d = *c->impl_;
    d.measuring = true;
    d.scale = scale;
    d.surface = adoptSurface(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr));
    d.cr = cairo_create(d.surface.get());
    cairo_scale(d.cr, scale, scale);
    cairo_set_line_width(d.cr, 1);
    return c;
}

Rect GraphicsContext::inkExtents() const {
    const Impl& d = *impl_;
    if (!d.measuring) return {};
    double x, y, w, h;
    cairo_recording_surface_ink_extents(d.surface.get(), &x, &y, &w, &h);
    Rect ink = w > 0 && h > 0 ? makeRect(x, y, w, h) : Rect{};
    return rectUnion(ink, d.groupInk);
}

int GraphicsContext::pixelWidth() const { return impl_->width; }
int GraphicsContext::pixelHeight() const { return impl_->height; }
double GraphicsContext::scale() const { return impl_->scale; }
Size GraphicsContext::size() const { return {impl_->width / impl_->scale, impl_->height / impl_->scale}; }

void GraphicsContext::saveGState() {
    cairo_save(impl_->cr);
    impl_->saved.push_back(impl_->st);
}

void GraphicsContext::restoreGState() {
    Impl& d = *impl_;
    const size_t floor = d.layers.empty() ? 0 : d.layers.back() + 1;
    if (d.saved.size() <= floor) return;
    cairo_restore(d.cr);
    d.st = std::move(d.saved.back());
    d.saved.pop_back();
}

void GraphicsContext::translate(double tx, double ty) {
    if (usable(tx) && usable(ty)) cairo_translate(impl_->cr, tx, ty);
}
void GraphicsContext::scaleBy(double sx, double sy) {
    if (usable(sx) && usable(sy) && sx != 0 && sy != 0) cairo_scale(impl_->cr, sx, sy);
}
void GraphicsContext::rotate(double radians) {
    if (usable(radians)) cairo_rotate(impl_->cr, radians);
}
void GraphicsContext::concat(const AffineTransform& t) {
    cairo_matrix_t m{t.a, t.b, t.c, t.d, t.tx, t.ty};
    if (!usable(t.a) || !usable(t.b) || !usable(t.c) || !usable(t.d) || !usable(t.tx) || !usable(t.ty)) return;
    if (t.a * t.d - t.b * t.c == 0) return;  // Cairo cannot draw through a singular transform
    cairo_transform(impl_->cr, &m);
}
AffineTransform GraphicsContext::ctm() const {
    cairo_matrix_t m;
    cairo_get_matrix(impl_->cr, &m);
    return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
}

void GraphicsContext::setFillColor(const UIColor* color) { impl_->st.fill = colourOf(color); }
void GraphicsContext::setStrokeColor(const UIColor* color) { impl_->st.stroke = colourOf(color); }
void GraphicsContext::setLineWidth(double width) {
    if (usable(width) && width >= 0) cairo_set_line_width(impl_->cr, width);
}
void GraphicsContext::setLineCap(LineCap cap) {
    cairo_set_line_cap(impl_->cr, cap == LineCap::Round    ? CAIRO_LINE_CAP_ROUND
                                  : cap == LineCap::Square ? CAIRO_LINE_CAP_SQUARE
                                                           : CAIRO_LINE_CAP_BUTT);
}
void GraphicsContext::setLineJoin(LineJoin join) {
    cairo_set_line_join(impl_->cr, join == LineJoin::Round   ? CAIRO_LINE_JOIN_ROUND
                                   : join == LineJoin::Bevel ? CAIRO_LINE_JOIN_BEVEL
                                                             : CAIRO_LINE_JOIN_MITER);
}
void GraphicsContext::setAlpha(double alpha) {
    if (usable(alpha)) impl_->st.alpha = std::clamp(alpha, 0.0, 1.0);
}
void GraphicsContext::setShadow(const Size& offset, double blur, const UIColor* color) {
    Impl::State& s = impl_->st;
    s.shadow = color && color->alpha() > 0 && usable(offset.width) && usable(offset.height) && usable(blur);
    s.shadowOffset = offset;
    s.shadowBlur = std::max(0.0, blur);
    s.shadowColour = colourOf(color);
}
void GraphicsContext::setTextDrawingMode(TextDrawingMode mode) { impl_->st.textMode = mode; }
TextDrawingMode GraphicsContext::textDrawingMode() const { return impl_->st.textMode; }
Ref<UIColor> GraphicsContext::fillColor() const {
    const Impl::Colour& c = impl_->st.fill;
    return UIColor::colorWithRed(c.r, c.g, c.b, c.a);
}
Ref<UIColor> GraphicsContext::strokeColor() const {
    const Impl::Colour& c = impl_->st.stroke;
    return UIColor::colorWithRed(c.r, c.g, c.b, c.a);
}
double GraphicsContext::lineWidth() const { return cairo_get_line_width(impl_->cr); }

// ---- paths ----

void GraphicsContext::beginPath() { cairo_new_path(impl_->cr); }
void GraphicsContext::moveTo(const Point& p) { cairo_move_to(impl_->cr, p.x, p.y); }
void GraphicsContext::lineTo(const Point& p) { cairo_line_to(impl_->cr, p.x, p.y); }
void GraphicsContext::curveTo(const Point& c1, const Point& c2, const Point& p) {
    cairo_curve_to(impl_->cr, c1.x, c1.y, c2.x, c2.y, p.x, p.y);
}
void GraphicsContext::addArc(const Point& c, double radius, double start, double end, bool clockwise) {
    if (!(radius >= 0) || !usable(start) || !usable(end)) return;
    // With y down, growing angles turn clockwise on the screen.
    if (clockwise) {
        cairo_arc(impl_->cr, c.x, c.y, radius, start, end);
    } else {
        cairo_arc_negative(impl_->cr, c.x, c.y, radius, start, end);
    }
}
void GraphicsContext::closePath() { cairo_close_path(impl_->cr); }
void GraphicsContext::addRect(const Rect& r) {
    cairo_rectangle(impl_->cr, r.origin.x, r.origin.y, r.size.width, r.size.height);
}
void GraphicsContext::addEllipseInRect(const Rect& r) {
    if (r.size.width <= 0 || r.size.height <= 0) return;
    cairo_t* cr = impl_->cr;
    cairo_save(cr);
    cairo_translate(cr, r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2);
    cairo_scale(cr, r.size.width / 2, r.size.height / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}
void GraphicsContext::addRoundedRect(const Rect& r, double radius) {
    const double k = std::clamp(radius, 0.0, std::min(r.size.width, r.size.height) / 2);
    if (!(k > 0)) {
        addRect(r);
        return;
    }
    const double x0 = r.origin.x, y0 = r.origin.y, x1 = x0 + r.size.width, y1 = y0 + r.size.height;
    cairo_t* cr = impl_->cr;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x1 - k, y0 + k, k, -M_PI / 2, 0);
    cairo_arc(cr, x1 - k, y1 - k, k, 0, M_PI / 2);
    cairo_arc(cr, x0 + k, y1 - k, k, M_PI / 2, M_PI);
    cairo_arc(cr, x0 + k, y0 + k, k, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}
bool GraphicsContext::isPathEmpty() const {
    cairo_path_t* path = cairo_copy_path(impl_->cr);
    const bool empty = path->num_data == 0;
    cairo_path_destroy(path);
    return empty;
}

// ---- painting ----

void GraphicsContext::fillPath(bool evenOdd) {
    Impl& d = *impl_;
    d.draw([&](cairo_t* cr) {
        cairo_set_fill_rule(cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        d.setSource(d.st.fill);
        cairo_fill_preserve(cr);
    });
    cairo_new_path(d.cr);
}
void GraphicsContext::strokePath() {
    Impl& d = *impl_;
    d.draw([&](cairo_t* cr) {
        d.setSource(d.st.stroke);
        cairo_stroke_preserve(cr);
    });
    cairo_new_path(d.cr);
}
void GraphicsContext::fillRect(const Rect& r) {
    beginPath();
    addRect(r);
    fillPath();
}
void GraphicsContext::strokeRect(const Rect& r) {
    beginPath();
    addRect(r);
    strokePath();
}
void GraphicsContext::fillEllipseInRect(const Rect& r) {
    beginPath();
    addEllipseInRect(r);
    fillPath();
}
void GraphicsContext::clearRect(const Rect& r) {
    cairo_t* cr = impl_->cr;
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, r.origin.x, r.origin.y, r.size.width, r.size.height);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_restore(cr);
}

void GraphicsContext::drawLinearGradient(const std::vector<Ref<UIColor>>& colors, const std::vector<double>& locations,
                                         const Point& start, const Point& end, bool extendBefore, bool extendAfter) {
    if (colors.empty()) return;
    Impl& d = *impl_;
    cairo_pattern_t* p = cairo_pattern_create_linear(start.x, start.y, end.x, end.y);
    for (size_t i = 0; i < colors.size(); ++i) {
        const double at = i < locations.size() ? locations[i]
                          : colors.size() > 1  ? static_cast<double>(i) / (colors.size() - 1)
                                               : 0;
        const Impl::Colour c = colourOf(colors[i].get());
        cairo_pattern_add_color_stop_rgba(p, std::clamp(at, 0.0, 1.0), c.r, c.g, c.b, c.a);
    }
    cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
    cairo_t* cr = d.cr;
    cairo_save(cr);
    const double dx = end.x - start.x, dy = end.y - start.y;
    if ((!extendBefore || !extendAfter) && (dx != 0 || dy != 0)) {
        // Only the band between the ends, opened on the extended sides.
        constexpr double far = 1e6;
        const double len = std::hypot(dx, dy), nx = -dy / len * far, ny = dx / len * far;
        const double t0 = extendBefore ? -far / len : 0, t1 = extendAfter ? far / len : 1;
        const Point a{start.x + dx * t0, start.y + dy * t0}, b{start.x + dx * t1, start.y + dy * t1};
        cairo_new_path(cr);
        cairo_move_to(cr, a.x + nx, a.y + ny);
        cairo_line_to(cr, b.x + nx, b.y + ny);
        cairo_line_to(cr, b.x - nx, b.y - ny);
        cairo_line_to(cr, a.x - nx, a.y - ny);
        cairo_close_path(cr);
        cairo_clip(cr);
    }
    d.draw([&](cairo_t* c) {
        cairo_set_source(c, p);
        cairo_paint(c);
    });
    cairo_restore(cr);
    cairo_pattern_destroy(p);
}

// ---- clipping ----

void GraphicsContext::clip(bool evenOdd) {
    cairo_set_fill_rule(impl_->cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    cairo_clip(impl_->cr);
}
void GraphicsContext::clipToRect(const Rect& r) {
    cairo_new_path(impl_->cr);
    addRect(r);
    clip();
}
void GraphicsContext::clipToMask(const Rect& r, const UIImage* mask) {
    Impl& d = *impl_;
    // Nothing is kept outside the rectangle, so the mask covers only the pixels it touches,
    // and drawing is clipped to them.
    cairo_matrix_t m;
    cairo_get_matrix(d.cr, &m);
    cairo_new_path(d.cr);
    addRect(r);
    double x0, y0, x1, y1;
    cairo_identity_matrix(d.cr);
    cairo_path_extents(d.cr, &x0, &y0, &x1, &y1);
    cairo_new_path(d.cr);
    auto pixel = [](double v) { return static_cast<int>(std::clamp(v, -1e8, 1e8)); };
    PixelArea area{pixel(std::floor(x0)), pixel(std::floor(y0)), pixel(std::ceil(x1)), pixel(std::ceil(y1))};
    if (!d.measuring) area = area.cut({0, 0, d.width, d.height});
    cairo_rectangle(d.cr, area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0);
    cairo_set_matrix(d.cr, &m);
    cairo_clip(d.cr);
    if (d.measuring) return;
    SurfaceRef next = surfaceOver(CAIRO_FORMAT_A8, area);
    if (mask && mask->bitmap() && !area.empty()) {
        cairo_t* t = cairo_create(next.get());
        cairo_matrix_t m;
        cairo_get_matrix(d.cr, &m);
        cairo_set_matrix(t, &m);
        fillScaled(t, r, *mask->bitmap());
        cairo_destroy(t);
    }
    if (d.st.mask) multiplyAlpha(next.get(), d.st.mask.get());
    d.st.mask = next;
}
Rect GraphicsContext::clipBoundingBox() const {
    double x0, y0, x1, y1;
    cairo_clip_extents(impl_->cr, &x0, &y0, &x1, &y1);
    return makeRect(x0, y0, x1 - x0, y1 - y0);
}

// ---- transparency layers ----

void GraphicsContext::beginTransparencyLayer() {
    Impl& d = *impl_;
    d.saved.push_back(d.st);
    d.layers.push_back(d.saved.size() - 1);
    cairo_push_group(d.cr);
    // Inside the layer nothing of the outer alpha, shadow or mask applies: the layer gets them as a whole.
    d.st.alpha = 1;
    d.st.shadow = false;
    d.st.mask = nullptr;
}
void GraphicsContext::endTransparencyLayer() {
    Impl& d = *impl_;
    if (d.layers.empty()) return;
    // Saves left open inside the layer close with it.
    while (d.saved.size() > d.layers.back() + 1) restoreGState();
    d.layers.pop_back();
    cairo_pattern_t* content = cairo_pop_group(d.cr);
    d.st = std::move(d.saved.back());
    d.saved.pop_back();
    d.composite(content, d.st);
    cairo_pattern_destroy(content);
}

// ---- pixels ----

Rgba8 GraphicsContext::pixel(int x, int y) const {
    Impl& d = *impl_;
    if (d.measuring || x < 0 || y < 0 || x >= d.width || y >= d.height) return {};
    cairo_surface_flush(d.surface.get());
    const uint8_t* row = cairo_image_surface_get_data(d.surface.get()) + y * cairo_image_surface_get_stride(d.surface.get());
    uint32_t v;
    std::memcpy(&v, row + 4 * x, 4);
    const uint8_t a = v >> 24;
    if (a == 0) return {};
    auto un = [a](uint32_t c) { return static_cast<uint8_t>((c * 255 + a / 2) / a); };
    return {un((v >> 16) & 255), un((v >> 8) & 255), un(v & 255), a};
}

const uint8_t* GraphicsContext::data() const {
    cairo_surface_flush(impl_->surface.get());
    return cairo_image_surface_get_data(impl_->surface.get());
}
int GraphicsContext::stride() const { return cairo_image_surface_get_stride(impl_->surface.get()); }

Ref<UIImage> GraphicsContext::makeImage() const {
    Impl& d = *impl_;
    cairo_surface_flush(d.surface.get());
    auto copy = adoptSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, d.width, d.height));
    cairo_t* t = cairo_create(copy.get());
    cairo_set_source_surface(t, d.surface.get(), 0, 0);
    cairo_set_operator(t, CAIRO_OPERATOR_SOURCE);
    cairo_paint(t);
    cairo_destroy(t);
    return UIImage::imageWithBitmap(std::make_shared<ImageBitmap>(ImageBitmap{copy, d.width, d.height}), d.scale);
}

void GraphicsContext::Impl::sampleAlike(cairo_t* cr, const Rect& box, const std::function<void(cairo_t*)>& op) {
    // Device pixels the box covers, and those the clip lets through.
    double bx[4] = {box.origin.x, box.origin.x + box.size.width, box.origin.x, box.origin.x + box.size.width};
    double by[4] = {box.origin.y, box.origin.y, box.origin.y + box.size.height, box.origin.y + box.size.height};
    double cx0, cy0, cx1, cy1;
    cairo_clip_extents(cr, &cx0, &cy0, &cx1, &cy1);
    double kx[4] = {cx0, cx1, cx0, cx1}, ky[4] = {cy0, cy0, cy1, cy1};
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    double kx0 = INFINITY, ky0 = INFINITY, kx1 = -INFINITY, ky1 = -INFINITY;
    for (int i = 0; i < 4; ++i) {
        cairo_user_to_device(cr, &bx[i], &by[i]);
        cairo_user_to_device(cr, &kx[i], &ky[i]);
        x0 = std::min(x0, bx[i]), y0 = std::min(y0, by[i]), x1 = std::max(x1, bx[i]), y1 = std::max(y1, by[i]);
        kx0 = std::min(kx0, kx[i]), ky0 = std::min(ky0, ky[i]), kx1 = std::max(kx1, kx[i]), ky1 = std::max(ky1, ky[i]);
    }
    const double limit = 16384;
    const bool bounded = std::abs(x0) < limit && std::abs(y0) < limit && std::abs(x1) < limit && std::abs(y1) < limit;
    if (measuring || !bounded || cairo_get_operator(cr) != CAIRO_OPERATOR_OVER) {
        op(cr);
        return;
    }
    const int ix = static_cast<int>(std::floor(x0)), iy = static_cast<int>(std::floor(y0));
    // The far side is cut to the clip; the near side stays where the box begins, which the
    // sampling counts from (a box begun far before the clip is drawn in place instead).
    const int w = static_cast<int>(std::ceil(std::min(x1, kx1))) - ix, h = static_cast<int>(std::ceil(std::min(y1, ky1))) - iy;
    if (w <= 0 || h <= 0 || kx0 >= x1 || ky0 >= y1) return;  // nothing of it shows
    const double shown = (std::min(x1, kx1) - std::max(x0, kx0)) * (std::min(y1, ky1) - std::max(y0, ky0));
    if (shown <= 0) return;
    if (double(w) * h > 4 * shown + 4096) {
        op(cr);
        return;
    }
    SurfaceRef own = adoptSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    if (cairo_surface_status(own.get()) != CAIRO_STATUS_SUCCESS) return;
    cairo_t* t = cairo_create(own.get());
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    m.x0 -= ix;
    m.y0 -= iy;
    cairo_set_matrix(t, &m);
    cairo_set_antialias(t, cairo_get_antialias(cr));
    op(t);
    cairo_destroy(t);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, own.get(), ix, iy);
    cairo_paint(cr);
    cairo_restore(cr);
}

void GraphicsContext::drawImage(const Rect& rect, const UIImage* image) {
    if (!image || !image->bitmap() || rect.size.width <= 0 || rect.size.height <= 0) return;
    const ImageBitmap& b = *image->bitmap();
    Impl& d = *impl_;
    d.draw([&](cairo_t* cr) {
        d.sampleAlike(cr, rect, [&](cairo_t* c) {
            cairo_save(c);
            fillScaled(c, rect, b);
            cairo_restore(c);
        });
    });
}

// ---- the current context ----

GraphicsContext* UIGraphicsGetCurrentContext() {
    auto& s = contextStack();
    return s.empty() ? nullptr : s.back();
}
void UIGraphicsPushContext(GraphicsContext* context) { contextStack().push_back(context); }
void UIGraphicsPopContext() {
    if (!contextStack().empty()) contextStack().pop_back();
}
void UIGraphicsBeginImageContext(const Size& size) { UIGraphicsBeginImageContextWithOptions(size, false, 1); }
void UIGraphicsBeginImageContextWithOptions(const Size& size, bool opaque, double scale) {
    if (scale == 0) scale = ScreenProfile::current().scale;
    // A refused size still opens a (nil) context, so the matching end closes it.
    Ref<GraphicsContext> c = GraphicsContext::bitmap(size, scale, opaque);
    imageContexts().push_back(c);
    UIGraphicsPushContext(c.get());
}
Ref<UIImage> UIGraphicsGetImageFromCurrentImageContext() {
    auto& images = imageContexts();
    if (images.empty() || !images.back() || UIGraphicsGetCurrentContext() != images.back().get()) return nullptr;
    return images.back()->makeImage();
}
void UIGraphicsEndImageContext() {
    auto& images = imageContexts();
    if (images.empty() || UIGraphicsGetCurrentContext() != images.back().get()) return;
    UIGraphicsPopContext();
    images.pop_back();
}
