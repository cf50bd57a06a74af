#pragma once
// Geometry of views: rectangle helpers, edge insets, affine transforms, and a boxed form
// of points, sizes, rectangles and insets so they can travel as a Value (key-value
// setting, interface-file attributes, operations called by name).

#include <string>

#include "base/platform/device/Geometry.h"
#include "base/platform/device/RectOperations.h"
#include "base/platform/foundation/ClassInfo.h"

struct EdgeInsets {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;
    bool operator==(const EdgeInsets&) const = default;
};

// [a b 0; c d 0; tx ty 1] acting on row vectors: x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    bool operator==(const AffineTransform&) const = default;

    static AffineTransform identity() { return {}; }
    static AffineTransform makeScale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static AffineTransform makeTranslation(double tx, double ty) { return {1, 0, 0, 1, tx, ty}; }
    static AffineTransform makeRotation(double radians);
    bool isIdentity() const { return *this == AffineTransform{}; }
    // This transform followed by the other one.
    AffineTransform concat(const AffineTransform& other) const;
    // The identity when the transform cannot be inverted.
    AffineTransform inverted() const;
    Point apply(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
};

inline double rectMidX(const Rect& r) { return r.origin.x + r.size.width / 2; }
inline double rectMidY(const Rect& r) { return r.origin.y + r.size.height / 2; }
// The smallest rectangle holding both; an empty rectangle adds nothing.
Rect rectUnion(const Rect& r1, const Rect& r2);
Rect rectInset(const Rect& r, const EdgeInsets& insets);
// The bounding box of the transformed rectangle.
Rect rectApplyTransform(const Rect& r, const AffineTransform& t);

std::string stringFromPoint(const Point& p);   // "{x, y}"
std::string stringFromSize(const Size& s);     // "{w, h}"
std::string stringFromRect(const Rect& r);     // "{{x, y}, {w, h}}"

// A point, size, rectangle, insets or affine transform boxed as an object.
class GeometryValue : public Object {
    DECLARE_CLASS(GeometryValue, Object)
public:
    enum class Kind { Point, Size, Rect, Insets, Transform };
    GeometryValue() = default;
    explicit GeometryValue(const Point& p) : kind_(Kind::Point), rect_{p, {}} {}
    explicit GeometryValue(const Size& s) : kind_(Kind::Size), rect_{{}, s} {}
    explicit GeometryValue(const Rect& r) : kind_(Kind::Rect), rect_(r) {}
    explicit GeometryValue(const EdgeInsets& i) : kind_(Kind::Insets), insets_(i) {}
    explicit GeometryValue(const AffineTransform& t) : kind_(Kind::Transform), transform_(t) {}

    Kind kind() const { return kind_; }
    Point pointValue() const { return rect_.origin; }
    Size sizeValue() const { return rect_.size; }
    Rect rectValue() const { return rect_; }
    EdgeInsets insetsValue() const { return insets_; }
    AffineTransform transformValue() const { return transform_; }

    bool isEqual(const Object* other) const override;
    String description() const override;

private:
    Kind kind_ = Kind::Rect;
    Rect rect_;
    EdgeInsets insets_;
    AffineTransform transform_;
};

// A value that is not a boxed geometry reads as zero.
Point pointFromValue(const Value& v);
Size sizeFromValue(const Value& v);
Rect rectFromValue(const Value& v);
EdgeInsets insetsFromValue(const Value& v);
AffineTransform transformFromValue(const Value& v);  // the identity for anything else

#define UI_GEOMETRY_CONVERSION(T, READ, ENC)                                          \
    template <>                                                                      \
    struct ValueConversion<T> {                                                      \
        static constexpr bool defined = true;                                         \
        static T from(const Value& v) { return READ(v); }                            \
        static Value to(const T& x) { return Value(make<GeometryValue>(x)); }        \
        static std::string encoding() { return ENC; }                                 \
    };
UI_GEOMETRY_CONVERSION(Point, pointFromValue, "{CGPoint=dd}")
UI_GEOMETRY_CONVERSION(Size, sizeFromValue, "{CGSize=dd}")
UI_GEOMETRY_CONVERSION(Rect, rectFromValue, "{CGRect={CGPoint=dd}{CGSize=dd}}")
UI_GEOMETRY_CONVERSION(EdgeInsets, insetsFromValue, "{UIEdgeInsets=dddd}")
UI_GEOMETRY_CONVERSION(AffineTransform, transformFromValue, "{CGAffineTransform=dddddd}")
#undef UI_GEOMETRY_CONVERSION
