#include "vannic/framework/Scene/GraphicsUtils.h"

#include <algorithm>
#include <cmath>

#include "base/CoreRender/FileFormats/Texture/Q7i.h"
#include "base/platform/ui/Snapshot.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Scene/DrawPropertyBuilder.h"
#include "vannic/framework/Scene/MeshBillboards.h"
#include "vannic/framework/Scene/Model3D.h"
#include "vannic/framework/Scene/TextureManager.h"

namespace {

void setCorners(InterleavedQuad quad, float x1, float z1, float x2, float z2) {
    const float x[4] = {x1, x2, x2, x1}, z[4] = {z1, z1, z2, z2};
    const float u[4] = {0, 1, 1, 0}, v[4] = {1, 1, 0, 0};
    for (int i = 0; i < 4; ++i) {
        quad[i].x = x[i], quad[i].y = 0, quad[i].z = z[i];
        quad[i].u = u[i], quad[i].v = v[i];
    }
}

void showVisiblePart(InterleavedQuad quad, int imageWidth, int imageHeight, int visibleWidth, int visibleHeight) {
    const float g = static_cast<float>(visibleWidth) / static_cast<float>(imageWidth) * 0.5f;
    const float h = static_cast<float>(visibleHeight) / static_cast<float>(imageHeight) * 0.5f;
    const float u[4] = {0.5f - g, 0.5f + g, 0.5f + g, 0.5f - g}, v[4] = {0.5f + h, 0.5f + h, 0.5f - h, 0.5f - h};
    for (int i = 0; i < 4; ++i) quad[i].u = u[i], quad[i].v = v[i];
}

float proportionalHeight(float width, int visibleWidth, int visibleHeight) {
    return static_cast<float>(visibleHeight) * (width / static_cast<float>(visibleWidth));
}

}  // namespace

void GraphicsUtils::makeQuad(InterleavedQuad quad, float width, float height) { setCorners(quad, 0, 0, width, height); }

void GraphicsUtils::makeCenteredQuad(InterleavedQuad quad, float width, float height) {
    setCorners(quad, -width / 2, -height / 2, width / 2, height / 2);
}

void GraphicsUtils::verticallyFlipQuadTexture(InterleavedQuad quad) {
    for (int i = 0; i < 4; ++i) quad[i].v = quad[i].v == 0 ? 1 : 0;
}

void GraphicsUtils::makeVerticallyFlippedQuad(InterleavedQuad quad, float width, float height) {
    makeQuad(quad, width, height);
    verticallyFlipQuadTexture(quad);
}

void GraphicsUtils::makeVerticallyFlippedCenteredQuad(InterleavedQuad quad, float width, float height) {
    makeCenteredQuad(quad, width, height);
    verticallyFlipQuadTexture(quad);
}

void GraphicsUtils::addQuadTextureSeam(InterleavedQuad quad, float seam) {
    for (int i = 0; i < 4; ++i) {
        quad[i].u = std::max(seam, std::min(quad[i].u, 1 - seam));
        quad[i].v = std::max(seam, std::min(quad[i].v, 1 - seam));
    }
}

void GraphicsUtils::makeCenteredQuad(InterleavedQuad quad, const Vertex& position, float width, float height, uint8_t r,
                                     uint8_t g, uint8_t b, uint8_t a) {
    makeCenteredQuad(quad, width, height);
    for (int i = 0; i < 4; ++i) {
        quad[i].x += position.x, quad[i].y += position.y, quad[i].z += position.z;
        quad[i].r = r, quad[i].g = g, quad[i].b = b, quad[i].a = a;
    }
}

void GraphicsUtils::makeQuad(InterleavedQuad quad, float width, float height, int imageWidth, int imageHeight,
                             int visibleWidth, int visibleHeight) {
    makeQuad(quad, width, height);
    showVisiblePart(quad, imageWidth, imageHeight, visibleWidth, visibleHeight);
}

void GraphicsUtils::makeQuad(InterleavedQuad quad, float width, int imageWidth, int imageHeight, int visibleWidth,
                             int visibleHeight) {
    makeQuad(quad, width, proportionalHeight(width, visibleWidth, visibleHeight), imageWidth, imageHeight, visibleWidth,
             visibleHeight);
}

void GraphicsUtils::makeCenteredQuad(InterleavedQuad quad, float width, float height, int imageWidth, int imageHeight,
                                     int visibleWidth, int visibleHeight) {
    makeCenteredQuad(quad, width, height);
    showVisiblePart(quad, imageWidth, imageHeight, visibleWidth, visibleHeight);
}

void GraphicsUtils::makeCenteredQuad(InterleavedQuad quad, float width, int imageWidth, int imageHeight, int visibleWidth,
                                     int visibleHeight) {
    makeCenteredQuad(quad, width, proportionalHeight(width, visibleWidth, visibleHeight), imageWidth, imageHeight,
                     visibleWidth, visibleHeight);
}

Quad GraphicsUtils::quadFromVertices(const InterleavedQuad quad, const Vertex& offset) {
    Quad out;
    int alphaSum = 0;
    for (int i = 0; i < 4; ++i) {
        out.vertex[i] = {quad[i].x + offset.x, quad[i].y + offset.y, quad[i].z + offset.z};
        out.u[i] = quad[i].u, out.v[i] = quad[i].v;
        alphaSum += quad[i].a;
    }
    out.alpha = static_cast<float>(alphaSum) / 4;
    return out;
}

void GraphicsUtils::correctVertices(InterleavedQuad quad) {
    auto exchange = [&](int a, int b) {
        std::swap(quad[a].x, quad[b].x);
        std::swap(quad[a].z, quad[b].z);
    };
    exchange(0, 3);
    exchange(1, 2);
}

void GraphicsUtils::addGroundQuadWithRect(const Rect& corners, Model3D* model, const Rect& uvs, float seam) {
    if (!model) return;
    const auto x1 = static_cast<float>(corners.origin.x), z1 = static_cast<float>(corners.origin.y);
    const auto x2 = static_cast<float>(corners.size.width), z2 = static_cast<float>(corners.size.height);
    double u1 = uvs.origin.x, v1 = uvs.origin.y, u2 = uvs.size.width, v2 = uvs.size.height;
    // Each texture end moves toward the other.
    auto inset = [seam](double& a, double& b) {
        if (a < b) {
            a += seam, b -= seam;
        } else {
            a -= seam, b += seam;
        }
    };
    inset(u1, u2);
    inset(v1, v2);
    auto corner = [](float x, float z, double u, double v) {
        return CRInterleavedVertex{x, 0, z, static_cast<float>(u), static_cast<float>(v), 1, 1, 1, 1};
    };
    const CRInterleavedVertex quad[4] = {corner(x1, z1, u1, v1), corner(x2, z1, u2, v1), corner(x2, z2, u2, v2),
                                         corner(x1, z2, u1, v2)};
    model->addQuadWithVertices(quad);
}

void GraphicsUtils::addNineSliceToModel3D(Model3D* model, float width, float height, float seam, float edgeThickness,
                                          bool emptyCenter) {
    const double w = width, h = height, t = edgeThickness;
    struct Piece {
        double x1, z1, x2, z2, u1, v1, u2, v2;
    };
    // Corners mirror the texture's corner quarter; the edges along x and along z and the
    // centre have quarters of their own.
    const Piece pieces[9] = {
        {0, 0, t, t, 0, 1, 0.5, 0.5},
        {t, 0, w - t, t, 0.5, 1, 1, 0.5},
        {w - t, 0, w, t, 0.5, 1, 0, 0.5},
        {0, t, t, h - t, 1, 0.5, 0.5, 0},
        {0, h - t, t, h, 0, 0.5, 0.5, 1},
        {t, h - t, w - t, h, 0.5, 0.5, 1, 1},
        {w - t, h - t, w, h, 0.5, 0.5, 0, 1},
        {w - t, t, w, h - t, 0.5, 0.5, 1, 0},
        {t, t, w - t, h - t, 0, 0, 0.5, 0.5},
    };
    for (int i = 0; i < (emptyCenter ? 8 : 9); ++i) {
        const Piece& p = pieces[i];
        addGroundQuadWithRect(makeRect(p.x1, p.z1, p.x2, p.z2), model, makeRect(p.u1, p.v1, p.u2, p.v2), seam);
    }
}

Ref<Billboard3DPrimitive> GraphicsUtils::createBillboard3DPrimitiveWithView(UIView* view, const String& texturePath,
                                                                          float width, float height, DriveStar* owner) {
    Ref<UIImage> snapshot = view ? snapshotView(view, 1) : nullptr;
    if (!snapshot || snapshot->pixelWidth() <= 0 || snapshot->pixelHeight() <= 0) return nullptr;
    DecodedPicture picture;
    picture.width = snapshot->pixelWidth();
    picture.height = snapshot->pixelHeight();
    picture.rgba = snapshot->rgbaPixels();
    // The image object takes colours premultiplied by alpha.
    for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4)
        for (size_t k = 0; k < 3; ++k) picture.rgba[i + k] = static_cast<uint8_t>(picture.rgba[i + k] * picture.rgba[i + 3] / 255);
    Ref<Q7i> image = Q7i::initWithImage(&picture);
    if (!image || image->errorLoading()) return nullptr;
    TextureManager::createTextureForQ7i(*image, texturePath);

    Ref<Billboard3DPrimitive> billboard = make<Billboard3DPrimitive>(owner);
    DrawPropertyBuilder::setUpDrawProperties(billboard->drawProperty(), 7);
    billboard->setTextureFile(texturePath);
    billboard->setWidth(width);
    billboard->setHeight(height);
    // The picture fills the texture (stretched to powers of two), its first row the bottom.
    Quad quad;
    quad.vertex[0] = {-width / 2, -height / 2, 0};
    quad.vertex[1] = {width / 2, -height / 2, 0};
    quad.vertex[2] = {width / 2, height / 2, 0};
    quad.vertex[3] = {-width / 2, height / 2, 0};
    Ref<Model3D> model = make<Model3D>(6);
    model->addQuad(&quad);
    billboard->addModel(model.get());
    billboard->setFacingCamera(true);
    return billboard;
}

float GraphicsUtils::easeInOut(float x, float xrange, float yrange) {
    return yrange / (std::exp(-(x * xrange - xrange / 2)) + yrange);
}

float GraphicsUtils::distanceFrom(const Point& from, const Point& to) {
    const auto dx = static_cast<float>(from.x - to.x), dy = static_cast<float>(from.y - to.y);
    return std::sqrt(dx * dx + dy * dy);
}
