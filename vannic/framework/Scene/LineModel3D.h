#pragma once
// A polyline on the ground turned into a flat textured ribbon: quads of a fixed width along
// the line, bent along a short curve at each inner corner, shown up to a fraction of the
// line's length (a path that draws itself). The texture repeats once per width along it.
// Any primitive that draws a Model3D can draw it.

#include <vector>

#include "base/PAL/VertexMath.h"
#include "vannic/framework/Scene/Model3D.h"

class LineModel3D : public Model3D {
    DECLARE_CLASS(LineModel3D, Model3D)
public:
    // Builds no vertices yet; fewer than two points never build any.
    explicit LineModel3D(std::vector<Vertex> points);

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

    std::vector<Vertex> lineVertices_;
    Vertex position_;
    float width_ = 0.1f;
    float lengthPercentage_ = 1.0f;
    float controlPointOffset_ = 0;
};
