#pragma once
// The Cairo side of GraphicsContext and images, for the drawing code of this library
// only (text, images, layers). Not to be included by headers others include.

#include <cairo.h>

#include <functional>
#include <memory>

#include "base/platform/ui/GraphicsContext.h"

using SurfaceRef = std::shared_ptr<cairo_surface_t>;
SurfaceRef adoptSurface(cairo_surface_t* surface);

// Decoded pixels of an image: a Cairo ARGB32 surface (premultiplied, native byte order).
struct ImageBitmap {
    SurfaceRef surface;
    int width = 0;
    int height = 0;
};

struct GraphicsContext::Impl {
    struct Colour {
        double r = 0, g = 0, b = 0, a = 0;
        // A tiled picture instead of the components, with its pixels per point.
        std::shared_ptr<const ImageBitmap> pattern;
        double patternScale = 1;
    };
    struct State {
        Colour fill{0, 0, 0, 1};
        Colour stroke{0, 0, 0, 1};
        double alpha = 1;
        bool shadow = false;
        Size shadowOffset;
        double shadowBlur = 0;
        Colour shadowColour;
        SurfaceRef mask;  // A8, device sized; nil: no mask clip
        TextDrawingMode textMode = TextDrawingMode::Fill;
    };

    SurfaceRef surface;
    cairo_t* cr = nullptr;
    // A measuring context records instead of drawing; where its groups (with their shadows)
    // fall is kept here (device pixels).
    bool measuring = false;
    Rect groupInk;
    double scale = 1;
    int width = 0;
    int height = 0;
    State st;
    std::vector<State> saved;
    std::vector<size_t> layers;  // depth of `saved` at each open transparency layer

    ~Impl();
    // Runs a drawing operation so that the alpha, shadow and mask clip in force apply to
    // what it draws; directly when none is.
    void draw(const std::function<void(cairo_t*)>& op);
    // Runs a drawing that samples a scaled picture in `box` (user space) in a surface whose
    // first pixel is the one the box begins in, then lays that on: the sampling's fixed-point
    // steps count from there, so the picture comes out alike wherever whole pixels place it
    // (a layer's own picture and the whole window drawn at once).
    void sampleAlike(cairo_t* cr, const Rect& box, const std::function<void(cairo_t*)>& op);
    // Composites a group pattern (from cairo_pop_group) with the given state.
    void composite(cairo_pattern_t* content, const State& with);
    void setSource(const Colour& c) const;
    // Adds where a group and its shadow fall to groupInk.
    void addGroupInk(cairo_pattern_t* content, const State& with);
};

GraphicsContext::Impl::Colour colourOf(const UIColor* color);
