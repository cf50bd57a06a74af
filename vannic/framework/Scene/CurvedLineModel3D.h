#pragma once
// A flat ribbon on the ground that follows a Bézier curve: quads of the ribbon's width along
// the sampled curve, meeting on shared mitred edges. Only a leading fraction of the length
// may be built (a path that grows), and the texture either stretches over the whole length
// or repeats once per ribbon width.

#include <vector>

#include "vannic/framework/Scene/Model3D.h"

class CurvedLineModel3D : public Model3D {
    DECLARE_CLASS(CurvedLineModel3D, Model3D)
public:
    // The control points' x and z (2 to 4 of them) sampled at segments + 1 points on the
    // ground; other counts, or fewer than one segment, give a line that builds nothing.
    // No vertices are built yet.
    CurvedLineModel3D(const Vertex* controlPoints, int count, int segments);

    const std::vector<Vertex>& lineVertices() const { return lineVertices_; }

    // Clamped to 0..1; rebuilds on a change.
    void setLengthPercentage(float fraction);
    float lengthPercentage() const { return lengthPercentage_; }
    // Negative widths are 0; rebuilds on a change.
    void setWidth(float width);
    float width() const { return width_; }
    void setWidthAndTileTexture(float width, bool tileTexture);
    // These two take effect at the next rebuild.
    void setTileTexture(bool tile) { tileTexture_ = tile; }
    bool tileTexture() const { return tileTexture_; }
    void setPosition(const Vertex& position) { position_ = position; }
    const Vertex& position() const { return position_; }

    void refreshVertices();

private:
    std::vector<Vertex> lineVertices_;
    Vertex position_;
    float lengthPercentage_ = 1;
    float width_ = 0.1f;
    bool tileTexture_ = false;
};
