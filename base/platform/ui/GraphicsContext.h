#pragma once
// A 2D drawing context over a bitmap: 8-bit premultiplied RGBA, y down, user units in
// points mapped to pixels by the context's scale. The graphics state (transform, clip,
// colours, line style, alpha, shadow, text mode) is saved and restored as a stack; the
// path is not part of it. Drawing code finds the current context through
// UIGraphicsGetCurrentContext. Main thread only, like the views that draw into it.

#include <cstdint>
#include <memory>
#include <vector>

#include "base/platform/ui/UIGeometry.h"

class UIColor;
class UIImage;

struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba8&) const = default;
};

enum class LineCap { Butt, Round, Square };
enum class LineJoin { Miter, Round, Bevel };
enum class TextDrawingMode { Fill, Stroke, FillStroke };

class GraphicsContext : public Object {
public:
    // Bitmaps larger than this are refused: a screen at scale 4 fits many times over.
    static constexpr int kMaxSide = 16384;
    static constexpr long long kMaxPixels = 64LL * 1024 * 1024;

    // A transparent (or, when opaque, black) bitmap of size x scale pixels, rounded up.
    // nil with a log line for a size or scale that is not positive and finite, or too large.
    static Ref<GraphicsContext> bitmap(const Size& size, double scale, bool opaque = false);
    // A transparent bitmap of exactly width x height pixels at the scale; nil as above.
    static Ref<GraphicsContext> pixelBitmap(int width, int height, double scale);
    // A context that draws nothing and keeps where its drawing would fall (inkExtents).
    static Ref<GraphicsContext> measuring(double scale);
    ~GraphicsContext() override;

    int pixelWidth() const;
    int pixelHeight() const;
    double scale() const;
    Size size() const;  // in points

    // ---- state ----
    void saveGState();
    // A restore without a matching save is ignored.
    void restoreGState();
    void translate(double tx, double ty);
    void scaleBy(double sx, double sy);
    void rotate(double radians);
    void concat(const AffineTransform& transform);
    // User space to pixels.
    AffineTransform ctm() const;
    void setFillColor(const UIColor* color);    // nil: transparent
    void setStrokeColor(const UIColor* color);
    void setLineWidth(double width);
    void setLineCap(LineCap cap);
    void setLineJoin(LineJoin join);
    // Multiplies everything drawn afterwards; kept between 0 and 1.
    void setAlpha(double alpha);
    // Everything drawn afterwards casts a shadow: offset in points (positive y goes down),
    // blur radius in points. A nil or clear colour switches shadows off.
    void setShadow(const Size& offset, double blur, const UIColor* color);
    void setTextDrawingMode(TextDrawingMode mode);
    TextDrawingMode textDrawingMode() const;
    Ref<UIColor> fillColor() const;
    Ref<UIColor> strokeColor() const;
    double lineWidth() const;

    // ---- paths ----
    void beginPath();
    void moveTo(const Point& p);
    void lineTo(const Point& p);
    void curveTo(const Point& c1, const Point& c2, const Point& p);
    // An arc around the center from startAngle to endAngle (radians, 0 along +x); clockwise
    // as seen on the screen (y down), so angles grow clockwise.
    void addArc(const Point& center, double radius, double startAngle, double endAngle, bool clockwise);
    void closePath();
    void addRect(const Rect& rect);
    void addEllipseInRect(const Rect& rect);
    // Corners of the given radius, clamped to half the shorter side.
    void addRoundedRect(const Rect& rect, double radius);
    bool isPathEmpty() const;

    // ---- painting ----
    // fill and stroke consume the path.
    void fillPath(bool evenOdd = false);
    void strokePath();
    void fillRect(const Rect& rect);
    void strokeRect(const Rect& rect);
    void fillEllipseInRect(const Rect& rect);
    // Makes the rectangle transparent, ignoring alpha and shadow.
    void clearRect(const Rect& rect);
    // Colours spread along start..end (locations from 0 to 1; empty spaces them evenly),
    // painted over the whole clip; beyond the ends only where extended.
    void drawLinearGradient(const std::vector<Ref<UIColor>>& colors, const std::vector<double>& locations,
                            const Point& start, const Point& end, bool extendBefore, bool extendAfter);
    // The image upright in the rectangle.
    void drawImage(const Rect& rect, const UIImage* image);

    // ---- clipping ----
    void clip(bool evenOdd = false);  // to the path, which it consumes
    void clipToRect(const Rect& rect);
    // Keeps drawing only where the mask image, stretched over the rectangle, has alpha.
    void clipToMask(const Rect& rect, const UIImage* mask);
    // The clip's bounding box in user space.
    Rect clipBoundingBox() const;

    // ---- transparency layers ----
    // Drawing until the end goes into a layer that is then composited as one with the
    // alpha, shadow and clip in force at the begin.
    void beginTransparencyLayer();
    void endTransparencyLayer();

    // ---- pixels ----
    // For a measuring context: the device pixels its drawing so far would cover, shadows
    // included; empty when nothing was drawn.
    Rect inkExtents() const;
    // Straight (not premultiplied) colour of a pixel; transparent outside the bitmap.
    Rgba8 pixel(int x, int y) const;
    // The bitmap as a new image at the context's scale.
    Ref<UIImage> makeImage() const;
    // The bitmap's rows, top first, stride bytes apart: premultiplied 32-bit words
    // 0xAARRGGBB in the machine's byte order (what a window's ARGB8888 texture takes).
    const uint8_t* data() const;
    int stride() const;

    struct Impl;
    Impl& impl() const { return *impl_; }

private:
    GraphicsContext();
    std::unique_ptr<Impl> impl_;
};

// The stack of current contexts.
GraphicsContext* UIGraphicsGetCurrentContext();
void UIGraphicsPushContext(GraphicsContext* context);
void UIGraphicsPopContext();
// An image context made current; scale 0 means the screen's scale. A size that cannot be
// made leaves no current context until the matching end.
void UIGraphicsBeginImageContext(const Size& size);
void UIGraphicsBeginImageContextWithOptions(const Size& size, bool opaque, double scale);
Ref<UIImage> UIGraphicsGetImageFromCurrentImageContext();
void UIGraphicsEndImageContext();
