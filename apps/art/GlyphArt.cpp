#include "apps/art/GlyphArt.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

namespace art {

namespace {

void unrefLayout(PangoLayout* layout) { g_object_unref(layout); }
using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;
using Layout = std::unique_ptr<PangoLayout, decltype(&unrefLayout)>;
using FontDescription = std::unique_ptr<PangoFontDescription, decltype(&pango_font_description_free)>;

// Whether the layout's first glyph is drawn from the font asked for, not from a fallback.
bool drawsFrom(PangoLayout* layout, const char* family) {
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
    bool found = false;
    if (run && run->item && run->item->analysis.font) {
        FontDescription used(pango_font_describe(run->item->analysis.font), pango_font_description_free);
        const char* usedFamily = pango_font_description_get_family(used.get());
        found = usedFamily && std::string(usedFamily) == family;
    }
    pango_layout_iter_free(iter);
    return found;
}

std::string packageOf(const char* family) {
    if (std::string(family) == kColourFont) return "fonts-noto-color-emoji";
    if (std::string(family) == kSymbolFont) return "fonts-font-awesome";
    return "fonts-dejavu-core";
}

// A layout of the text in the font at an em of `size` pixels; nullptr, with the reason, when
// the font is missing.
Layout layoutOf(cairo_t* cr, const std::string& text, const char* family, bool bold, double size, std::string& error) {
    Layout layout(pango_cairo_create_layout(cr), unrefLayout);
    FontDescription font(pango_font_description_from_string(family), pango_font_description_free);
    pango_font_description_set_absolute_size(font.get(), size * PANGO_SCALE);
    if (bold) pango_font_description_set_weight(font.get(), PANGO_WEIGHT_BOLD);
    pango_layout_set_font_description(layout.get(), font.get());
    pango_layout_set_text(layout.get(), text.c_str(), -1);
    if (!drawsFrom(layout.get(), family)) {
        error = std::string("the font \"") + family + "\" is missing (scripts/setup installs " + packageOf(family) + ")";
        return Layout(nullptr, unrefLayout);
    }
    return layout;
}

// The glyph's drawn part centred where the picture says, its longer side `share` of the
// picture's shorter side.
bool drawGlyph(cairo_t* cr, const Picture& picture, double width, double height, std::string& error) {
    const double side = std::min(width, height);
    Layout layout = layoutOf(cr, picture.glyph, picture.font, picture.bold, side, error);
    if (!layout) return false;
    PangoRectangle ink;
    pango_layout_get_pixel_extents(layout.get(), &ink, nullptr);
    if (ink.width <= 0 || ink.height <= 0) {
        error = std::string("the font \"") + picture.font + "\" draws nothing for " + picture.fileName;
        return false;
    }
    const double scale = picture.glyphShare * side / std::max(ink.width, ink.height);
    cairo_save(cr);
    cairo_translate(cr, width * picture.glyphX, height * picture.glyphY);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -(ink.x + ink.width / 2.0), -(ink.y + ink.height / 2.0));
    const Rgb colour = picture.glyphColour.value_or(palette::kDark);
    cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
    pango_cairo_show_layout(cr, layout.get());
    cairo_restore(cr);
    return true;
}

}  // namespace

void corneredRectangle(cairo_t* cr, double x, double y, double width, double height, double topLeft, double topRight,
                       double bottomRight, double bottomLeft) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + width - topRight, y + topRight, topRight, -G_PI / 2, 0);
    cairo_arc(cr, x + width - bottomRight, y + height - bottomRight, bottomRight, 0, G_PI / 2);
    cairo_arc(cr, x + bottomLeft, y + height - bottomLeft, bottomLeft, G_PI / 2, G_PI);
    cairo_arc(cr, x + topLeft, y + topLeft, topLeft, G_PI, 3 * G_PI / 2);
    cairo_close_path(cr);
}

void roundedRectangle(cairo_t* cr, double x, double y, double width, double height, double radius) {
    radius = std::min({radius, width / 2, height / 2});
    corneredRectangle(cr, x, y, width, height, radius, radius, radius, radius);
}

Face roundedFace(Rgb fill, Rgb rim, double rimWidth) {
    return [=](cairo_t* cr, double width, double height) {
        const double side = std::min(width, height), line = rimWidth > 0 ? rimWidth : side / 20.0;
        roundedRectangle(cr, line / 2, line / 2, width - line, height - line, side / 5.0);
        cairo_set_source_rgb(cr, fill.r, fill.g, fill.b);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, rim.r, rim.g, rim.b);
        cairo_set_line_width(cr, line);
        cairo_stroke(cr);
    };
}

Face plate() { return roundedFace(palette::kPlate, palette::kPlateEdge); }
Face readyPlate() { return roundedFace(palette::kReadyPlate, palette::kReadyPlateEdge); }

Face boardFace(Face body) {
    return [body](cairo_t* cr, double width, double height) {
        // Near black, so that it stays dark over a light ground seen through a button's alpha.
        constexpr Rgb kRim{0.11, 0.08, 0.06};
        const double ring = height / 14, radius = height * 0.3;
        roundedRectangle(cr, 0, 0, width, height, radius);
        cairo_set_source_rgb(cr, kRim.r, kRim.g, kRim.b);
        cairo_fill(cr);
        roundedRectangle(cr, ring, ring, width - 2 * ring, height - 2 * ring, radius - ring);
        cairo_set_source_rgb(cr, palette::kLight.r, palette::kLight.g, palette::kLight.b);
        cairo_fill(cr);
        cairo_save(cr);
        cairo_translate(cr, 2 * ring, 2 * ring);
        body(cr, width - 4 * ring, height - 4 * ring);
        cairo_restore(cr);
    };
}

Face arrow(Pointing way) {
    return [way](cairo_t* cr, double width, double height) {
        // Laid out pointing right, `along` long and `across` high, then turned the way asked.
        const bool down = way == Pointing::Down;
        const double along = down ? height : width, across = down ? width : height;
        if (way == Pointing::Left) {
            cairo_translate(cr, width, 0);
            cairo_scale(cr, -1, 1);
        } else if (down) {
            cairo_translate(cr, width, 0);
            cairo_rotate(cr, G_PI / 2);
        }
        const double line = std::min(width, height) / 16, cy = across / 2;
        const double tail = line, neck = along * 0.52, tip = along - line;
        const double shaft = across * 0.17, head = across / 2 - line;
        cairo_move_to(cr, tail, cy - shaft);
        cairo_line_to(cr, neck, cy - shaft);
        cairo_line_to(cr, neck, cy - head);
        cairo_line_to(cr, tip, cy);
        cairo_line_to(cr, neck, cy + head);
        cairo_line_to(cr, neck, cy + shaft);
        cairo_line_to(cr, tail, cy + shaft);
        cairo_close_path(cr);
        // From the arrow's top down to its middle: across it when it lies, along it when it hangs.
        cairo_pattern_t* shade = down ? cairo_pattern_create_linear(tail, 0, tip, 0) : cairo_pattern_create_linear(0, cy - head, 0, cy + head);
        cairo_pattern_add_color_stop_rgb(shade, 0, palette::kPlate.r, palette::kPlate.g, palette::kPlate.b);
        cairo_pattern_add_color_stop_rgb(shade, 0.5, palette::kGold.r, palette::kGold.g, palette::kGold.b);
        cairo_set_source(cr, shade);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(shade);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, line);
        cairo_set_source_rgb(cr, palette::kGoldEdge.r, palette::kGoldEdge.g, palette::kGoldEdge.b);
        cairo_stroke(cr);
    };
}

std::string withScale(const std::string& fileName, int scale) {
    if (scale == 1) return fileName;
    const size_t dot = fileName.rfind('.');
    const std::string suffix = "@" + std::to_string(scale) + "x";
    return dot == std::string::npos ? fileName + suffix : fileName.substr(0, dot) + suffix + fileName.substr(dot);
}

cairo_surface_t* drawPicture(const Picture& picture, int scale, std::string& error) {
    const int width = picture.width * scale, height = picture.height * scale;
    if (width <= 0 || height <= 0) {
        error = picture.fileName + " has no size";
        return nullptr;
    }
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
    Context cr(cairo_create(surface.get()), cairo_destroy);
    if (picture.face) {
        cairo_save(cr.get());
        picture.face(cr.get(), width, height);
        cairo_restore(cr.get());
    }
    if (!picture.glyph.empty() && !drawGlyph(cr.get(), picture, width, height, error)) return nullptr;
    cairo_surface_flush(surface.get());
    return surface.release();
}

bool writePicture(const Picture& picture, const std::string& folder, std::string& error, const std::vector<int>& scales) {
    for (const int scale : scales) {
        Surface surface(drawPicture(picture, scale, error), cairo_surface_destroy);
        if (!surface) return false;
        const std::string path = folder + "/" + withScale(picture.fileName, scale);
        if (cairo_surface_write_to_png(surface.get(), path.c_str()) != CAIRO_STATUS_SUCCESS) {
            error = "cannot write " + path;
            return false;
        }
    }
    return true;
}

bool measureText(const std::string& text, const char* font, bool bold, double size, TextInk& ink, std::string& error) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1), cairo_surface_destroy);
    Context cr(cairo_create(surface.get()), cairo_destroy);
    Layout layout = layoutOf(cr.get(), text, font, bold, size, error);
    if (!layout) return false;
    PangoRectangle drawn;
    pango_layout_get_extents(layout.get(), &drawn, nullptr);
    if (drawn.width <= 0 || drawn.height <= 0) {
        error = std::string("the font \"") + font + "\" draws nothing for \"" + text + "\"";
        return false;
    }
    const double unit = PANGO_SCALE;
    ink = {drawn.x / unit, drawn.y / unit, drawn.width / unit, drawn.height / unit, pango_layout_get_baseline(layout.get()) / unit};
    return true;
}

bool drawOutlinedText(cairo_t* cr, const std::string& text, const char* font, bool bold, double size, double x, double y,
                      double outline, Rgb fill, Rgb rim, std::string& error) {
    Layout layout = layoutOf(cr, text, font, bold, size, error);
    if (!layout) return false;
    cairo_save(cr);
    cairo_move_to(cr, x, y);
    pango_cairo_layout_path(cr, layout.get());
    // The rim is stroked twice as wide as it shows: the fill covers its inner half.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 2 * outline);
    cairo_set_source_rgb(cr, rim.r, rim.g, rim.b);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, fill.r, fill.g, fill.b);
    cairo_fill(cr);
    cairo_restore(cr);
    return true;
}

std::vector<uint8_t> straightRgba(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Native-endian ARGB, premultiplied.
            uint32_t argb = 0;
            std::memcpy(&argb, data + y * stride + x * 4, 4);
            const uint32_t a = argb >> 24;
            uint8_t* out = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            for (int c = 0; c < 3; ++c) {
                const uint32_t premultiplied = argb >> (16 - 8 * c) & 0xFF;
                out[c] = static_cast<uint8_t>(a == 0 ? 0 : (premultiplied * 255 + a / 2) / a);
            }
            out[3] = static_cast<uint8_t>(a);
        }
    return rgba;
}

bool writePictures(const std::vector<Picture>& pictures, const std::string& folder, std::string& error, const std::vector<int>& scales) {
    for (const Picture& picture : pictures)
        if (!writePicture(picture, folder, error, scales)) return false;
    return true;
}

}  // namespace art
