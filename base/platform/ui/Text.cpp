#include "base/platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "base/platform/ui/FontsImpl.h"
#include "base/platform/ui/GraphicsContextImpl.h"
#include "base/platform/ui/UIFont.h"
#include "base/platform/ui/UILabel.h"

namespace {
constexpr double kUnit = PANGO_SCALE;

struct Layout {
    PangoLayout* layout = nullptr;
    explicit Layout(const String& text, const UIFont* font, double pointSize = 0) {
        layout = pango_layout_new(Fonts::pangoContext());
        const String name = font ? font->fontName() : String(UIFont::kSystemFontName);
        const double size = pointSize > 0 ? pointSize : font ? font->pointSize() : 17;
        PangoFontDescription* d = Fonts::describe(name.view(), size);
        pango_layout_set_font_description(layout, d);
        pango_font_description_free(d);
        pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
    }
    ~Layout() { g_object_unref(layout); }
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;

    void oneLine() { pango_layout_set_single_paragraph_mode(layout, TRUE); }

    // Wraps or truncates within the width by the line-break mode.
    void fit(double width, long mode) {
        // A width beyond what Pango's units hold bounds nothing.
        if (!std::isfinite(width) || width <= 0 || width * kUnit >= std::numeric_limits<int>::max()) return;
        const int w = static_cast<int>(std::lround(width * kUnit));
        switch (mode) {
            case UILabel::LineBreakByWordWrapping:
                pango_layout_set_width(layout, w);
                pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
                break;
            case UILabel::LineBreakByCharWrapping:
                pango_layout_set_width(layout, w);
                pango_layout_set_wrap(layout, PANGO_WRAP_CHAR);
                break;
            case UILabel::LineBreakByTruncatingHead:
            case UILabel::LineBreakByTruncatingMiddle:
            case UILabel::LineBreakByTruncatingTail:
                pango_layout_set_width(layout, w);
                pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
                pango_layout_set_ellipsize(layout, mode == UILabel::LineBreakByTruncatingHead     ? PANGO_ELLIPSIZE_START
                                                   : mode == UILabel::LineBreakByTruncatingMiddle ? PANGO_ELLIPSIZE_MIDDLE
                                                                                                 : PANGO_ELLIPSIZE_END);
                // An ellipsizing layout keeps one line a paragraph unless given a height: the
                // text wraps, and only a limit on the lines (limitHeight) cuts it.
                pango_layout_set_height(layout, std::numeric_limits<int>::max());
                break;
            default:  // clipping: the line runs on and is cut when drawn
                break;
        }
    }

    // Limits the lines to those that fit the height; truncating modes mark the cut.
    void limitHeight(double height, long mode) {
        if (!std::isfinite(height)) return;
        const int lines = linesWithin(height);
        if (mode >= UILabel::LineBreakByTruncatingHead) {
            pango_layout_set_height(layout, -std::max(1, lines));
        }
        keptLines = std::max(1, lines);
    }

    int linesWithin(double height) const {
        PangoLayoutIter* it = pango_layout_get_iter(layout);
        int count = 0;
        do {
            PangoRectangle r;
            pango_layout_iter_get_line_extents(it, nullptr, &r);
            if ((r.y + r.height) / kUnit > height + 0.01) break;
            ++count;
        } while (pango_layout_iter_next_line(it));
        pango_layout_iter_free(it);
        return count;
    }

    // The logical size of the lines kept.
    Size size() const {
        PangoLayoutIter* it = pango_layout_get_iter(layout);
        double width = 0, bottom = 0;
        int count = 0;
        do {
            PangoRectangle r;
            pango_layout_iter_get_line_extents(it, nullptr, &r);
            width = std::max(width, r.width / kUnit);
            bottom = (r.y + r.height) / kUnit;
        } while (++count < keptLines && pango_layout_iter_next_line(it));
        pango_layout_iter_free(it);
        return {width, bottom};
    }

    int keptLines = 1 << 30;
};

// Laid-out text is kept (per thread, as Pango's objects are), so a screen drawn again
// or measured and then drawn shapes each text once.
struct LayoutRequest {
    const String& text;
    const UIFont* font;
    double pointSize = 0;
    bool oneLine = false;
    double width = INFINITY;
    double height = INFINITY;
    long mode = UILabel::LineBreakByClipping;
    long alignment = -1;  // -1: not drawn

    std::string key() const {
        std::string k(text.view());
        k.push_back('\0');
        if (font) k.append(font->fontName().view());
        const double numbers[] = {pointSize > 0 ? pointSize : font ? font->pointSize() : 17, width, height};
        k.append(reinterpret_cast<const char*>(numbers), sizeof numbers);
        const long flags[] = {oneLine, mode, alignment};
        k.append(reinterpret_cast<const char*>(flags), sizeof flags);
        return k;
    }
};

std::shared_ptr<Layout> layoutFor(const LayoutRequest& r) {
    constexpr size_t kKept = 256;
    struct Cache {
        std::list<std::pair<std::string, std::shared_ptr<Layout>>> order;  // most recent first
        std::unordered_map<std::string, decltype(order)::iterator> index;
    };
    thread_local Cache cache;
    std::string key = r.key();
    auto it = cache.index.find(key);
    if (it != cache.index.end()) {
        cache.order.splice(cache.order.begin(), cache.order, it->second);
        return it->second->second;
    }
    auto l = std::make_shared<Layout>(r.text, r.font, r.pointSize);
    if (r.oneLine) l->oneLine();
    l->fit(r.width, r.mode);
    l->limitHeight(r.height, r.mode);
    if (r.alignment >= 0) {
        pango_layout_set_alignment(l->layout, r.alignment == UILabel::AlignmentCenter  ? PANGO_ALIGN_CENTER
                                              : r.alignment == UILabel::AlignmentRight ? PANGO_ALIGN_RIGHT
                                                                                       : PANGO_ALIGN_LEFT);
        pango_layout_set_justify(l->layout, r.alignment == UILabel::AlignmentJustified);
    }
    cache.order.emplace_front(std::move(key), l);
    cache.index[cache.order.front().first] = cache.order.begin();
    if (cache.order.size() > kKept) {
        cache.index.erase(cache.order.back().first);
        cache.order.pop_back();
    }
    return l;
}

double lineWidth(const String& text, const UIFont* font, double pointSize) {
    return layoutFor({text, font, pointSize, true})->size().width;
}
}  // namespace

Size textSize(const String& text, const UIFont* font) { return layoutFor({text, font, 0, true})->size(); }

double textBaseline(const String& text, const UIFont* font) {
    return pango_layout_get_baseline(layoutFor({text, font, 0, true})->layout) / static_cast<double>(PANGO_SCALE);
}

Size textSize(const String& text, const UIFont* font, const Size& constraint, long lineBreakMode) {
    return layoutFor({text, font, 0, false, constraint.width, constraint.height, lineBreakMode})->size();
}

Size textSizeShrinking(const String& text, const UIFont* font, double minFontSize, double* actualFontSize, double width,
                       long lineBreakMode) {
    const double start = font ? font->pointSize() : 17;
    const double floor = std::clamp(std::isfinite(minFontSize) ? minFontSize : 0, 1.0, start);
    double size = start;
    double w = lineWidth(text, font, size);
    if (w > width && std::isfinite(width) && width > 0) {
        // A first guess in proportion, then half-point steps down until it fits.
        size = std::clamp(std::floor(start * width / w * 2) / 2, floor, start);
        w = lineWidth(text, font, size);
        while (w > width && size > floor) {
            size = std::max(floor, size - 0.5);
            w = lineWidth(text, font, size);
        }
    }
    if (actualFontSize) *actualFontSize = size;
    const Size measured =
        layoutFor({text, font, size, true, w > width ? width : INFINITY, INFINITY, lineBreakMode})->size();
    return {std::min(measured.width, std::max(0.0, width)), measured.height};
}

namespace {
bool boundedWidth(const Rect& rect) { return std::isfinite(rect.size.width) && rect.size.width > 0; }
// The layout drawText draws.
std::shared_ptr<Layout> drawnLayout(const String& text, const Rect& rect, const UIFont* font, long lineBreakMode, long alignment) {
    return layoutFor({text, font, 0, !boundedWidth(rect), rect.size.width, rect.size.height, lineBreakMode, std::max(0L, alignment)});
}
}  // namespace

bool textTruncated(const String& text, const Rect& rect, const UIFont* font, long lineBreakMode, long alignment) {
    if (text.isEmpty() || !boundedWidth(rect) || lineBreakMode < UILabel::LineBreakByTruncatingHead) return false;
    return pango_layout_is_ellipsized(drawnLayout(text, rect, font, lineBreakMode, alignment)->layout);
}

Size drawText(GraphicsContext& context, const String& text, const Rect& rect, const UIFont* font, long lineBreakMode,
              long alignment) {
    if (text.isEmpty()) return {};
    const bool bounded = boundedWidth(rect);
    const bool clipping = lineBreakMode == UILabel::LineBreakByClipping;
    const std::shared_ptr<Layout> kept = drawnLayout(text, rect, font, lineBreakMode, alignment);
    const Layout& l = *kept;
    const Size size = l.size();
    // An unwrapped line is aligned here; wrapped lines are aligned by the layout.
    double dx = 0;
    if (bounded && clipping) {
        if (alignment == UILabel::AlignmentCenter) dx = (rect.size.width - size.width) / 2;
        if (alignment == UILabel::AlignmentRight) dx = rect.size.width - size.width;
    }
    GraphicsContext::Impl& d = context.impl();
    const TextDrawingMode mode = d.st.textMode;
    d.draw([&](cairo_t* cr) {
        cairo_save(cr);
        if (bounded && clipping) {
            cairo_rectangle(cr, rect.origin.x, rect.origin.y, rect.size.width, size.height);
            cairo_clip(cr);
        }
        PangoLayoutIter* it = pango_layout_get_iter(l.layout);
        int count = 0;
        do {
            PangoRectangle r;
            pango_layout_iter_get_line_extents(it, nullptr, &r);
            PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it);
            cairo_new_path(cr);
            cairo_move_to(cr, rect.origin.x + dx + r.x / kUnit, rect.origin.y + pango_layout_iter_get_baseline(it) / kUnit);
            if (mode == TextDrawingMode::Fill) {
                d.setSource(d.st.fill);
                pango_cairo_show_layout_line(cr, line);
            } else {
                pango_cairo_layout_line_path(cr, line);
                if (mode == TextDrawingMode::FillStroke) {
                    d.setSource(d.st.fill);
                    cairo_fill_preserve(cr);
                }
                d.setSource(d.st.stroke);
                cairo_stroke(cr);
            }
        } while (++count < l.keptLines && pango_layout_iter_next_line(it));
        pango_layout_iter_free(it);
        cairo_restore(cr);
    });
    return {bounded ? std::min(size.width, rect.size.width) : size.width, size.height};
}

Size drawText(const String& text, const Rect& rect, const UIFont* font, long lineBreakMode, long alignment) {
    GraphicsContext* c = UIGraphicsGetCurrentContext();
    return c ? drawText(*c, text, rect, font, lineBreakMode, alignment) : Size{};
}

Size drawText(const String& text, const Point& point, const UIFont* font) {
    const double inf = std::numeric_limits<double>::infinity();
    return drawText(text, Rect{point, {inf, inf}}, font, UILabel::LineBreakByClipping, UILabel::AlignmentLeft);
}
