#pragma once
// A polyline on the ground turned into a flat textured ribbon: quads of a fixed width along
// the line, bent along a short curve at each inner corner, shown up to a fraction of the
// line's length (a path that draws itself). The texture repeats once per width along it.

#include <memory>
#include <vector>

#include "base/CoreRender/CoreRender/CRModel3D.h"
#include "base/PAL/VertexMath.h"

class LineModel3D {
public:
    // Builds no vertices yet; fewer than two points never build any.
    explicit LineModel3D(std::vector<Vertex> points);

    const CRModel3D& model3D() const { return *model_; }
    const std::vector<Vertex>& lineVertices() const { return lineVertices_; }

    // Each setter clamps, and refreshes only when the value changes.
    void setLengthPercentage(float fraction);
    float lengthPercentage() const { return lengthPercentage_; }
    void setWidth(float width);
    float width() const { return width_; }
    void setControlPointOffset(float offset);
    // Twice the width while none is set.
    float controlPointOffset() const { return controlPointOffset_ == 0 ? width_ * 2 : controlPointOffset_; }
    // Takes effect at the next refresh.
    void setPosition(const Vertex& position) { position_ = position; }
    const Vertex& position() const { return position_; }

    void refreshVertices();

private:
    std::vector<Vertex> pathPoints() const;

    std::unique_ptr<CRModel3D> model_;
    std::vector<Vertex> lineVertices_;
    Vertex position_;
    float width_ = 0.1f;
    float lengthPercentage_ = 1.0f;
    float controlPointOffset_ = 0;
};
