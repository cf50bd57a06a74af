#pragma once
// What a layer shows: its animatable properties, read and written by key path. Used by
// layers and animations in this library.

#include <map>
#include <string>

#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIGeometry.h"

struct LayerState {
    Point position;
    Rect bounds;
    Point anchorPoint{0.5, 0.5};
    AffineTransform transform;
    double opacity = 1;
    bool hidden = false;
    Ref<UIColor> backgroundColor;
    Ref<UIColor> borderColor;
    double borderWidth = 0;
    double cornerRadius = 0;
    // Keys of layer kinds beyond these ("emitterPosition", "birthRate", ...).
    std::map<std::string, Value, std::less<>> extra;

    // nil for a key path the state does not know.
    Value get(std::string_view keyPath) const;
    // False for a key path it does not know or a value of the wrong kind.
    bool set(std::string_view keyPath, const Value& value);
};

// The parts of a transform with no skew: scale, then rotation, then translation.
struct TransformParts {
    double sx = 1, sy = 1, rotation = 0, tx = 0, ty = 0;
    static TransformParts of(const AffineTransform& t);
    AffineTransform compose() const;
};
