#pragma once
// Building and adjusting textured quads for the scene: flat quads on the ground for whole
// images, flipped images, the centred visible part of an image and inset seams; nine-slice
// frames; conversion to the camera-facing Quad; an S-shaped easing curve. A quad here is four
// interleaved vertices in corner order; the model that receives it makes the triangles.

#include <cstdint>

#include "base/CoreRender/CoreRender/CRQuad.h"
#include "base/CoreRender/CoreRender/CRVertexBuffer.h"
#include "base/platform/device/Geometry.h"
#include "base/platform/foundation/Object.h"
#include "base/platform/foundation/String.h"

class Billboard3DPrimitive;
class DriveStar;
class Model3D;
class UIView;

using InterleavedQuad = CRInterleavedVertex[4];

class GraphicsUtils {
public:
    GraphicsUtils() = delete;

    // Ground quads (y = 0), corners (x1, z1), (x2, z1), (x2, z2), (x1, z2) with (u, v) =
    // (0, 1), (1, 1), (1, 0), (0, 0); colours are left as they are.
    static void makeQuad(InterleavedQuad quad, float width, float height);
    static void makeCenteredQuad(InterleavedQuad quad, float width, float height);
    // Every v of exactly 0 becomes 1, any other v 0.
    static void verticallyFlipQuadTexture(InterleavedQuad quad);
    static void makeVerticallyFlippedQuad(InterleavedQuad quad, float width, float height);
    static void makeVerticallyFlippedCenteredQuad(InterleavedQuad quad, float width, float height);
    // Every u and v clamped into [seam, 1 - seam].
    static void addQuadTextureSeam(InterleavedQuad quad, float seam);
    // The centred quad moved to the position, every corner of the colour.
    static void makeCenteredQuad(InterleavedQuad quad, const Vertex& position, float width, float height, uint8_t r,
                                 uint8_t g, uint8_t b, uint8_t a);
    // Texture coordinates showing only the centred visible part of the image.
    static void makeQuad(InterleavedQuad quad, float width, float height, int imageWidth, int imageHeight, int visibleWidth,
                         int visibleHeight);
    // The height keeps the visible part's proportions: visibleHeight x width / visibleWidth.
    static void makeQuad(InterleavedQuad quad, float width, int imageWidth, int imageHeight, int visibleWidth,
                         int visibleHeight);
    static void makeCenteredQuad(InterleavedQuad quad, float width, float height, int imageWidth, int imageHeight,
                                 int visibleWidth, int visibleHeight);
    static void makeCenteredQuad(InterleavedQuad quad, float width, int imageWidth, int imageHeight, int visibleWidth,
                                 int visibleHeight);

    // Corner positions moved by the offset, u and v copied, alpha the mean alpha byte (0-255).
    static Quad quadFromVertices(const InterleavedQuad quad, const Vertex& offset);
    // Exchanges x and z of corners 0 and 3 and of corners 1 and 2.
    static void correctVertices(InterleavedQuad quad);

    // One ground quad over the corners (x1, z1) = origin, (x2, z2) = size of the rectangle,
    // textured from (u1, v1) to (u2, v2) given the same way, each texture end moved inward by
    // the seam; colour bytes 1.
    static void addGroundQuadWithRect(const Rect& corners, Model3D* model, const Rect& uvs, float seam);
    // A frame of width x height on the ground with edges edgeThickness wide, read from the
    // quarters of the texture: corner, the edge along x, the edge along z, and the centre
    // (left out when emptyCenter).
    static void addNineSliceToModel3D(Model3D* model, float width, float height, float seam, float edgeThickness,
                                      bool emptyCenter = false);

    // A camera-facing overlay billboard of the owner textured with a picture of the view as it
    // shows now, registered as the texture of the path, on a quad of width x height centred
    // on the billboard; nil for a view that cannot be drawn.
    static Ref<Billboard3DPrimitive> createBillboard3DPrimitiveWithView(UIView* view, const String& texturePath,
                                                                      float width, float height, DriveStar* owner);

    // b / (e^-(x·a - a/2) + b): with b = 1 the logistic curve through 0.5 at x = 0.5.
    static float easeInOut(float x, float xrange = 12, float yrange = 1);
    static float distanceFrom(const Point& from, const Point& to);
};
