#pragma once
// A coloured point light at an offset from its owner drive star (or at a fixed place without
// one), feeding its position and colour to the render core every frame.

#include "base/CoreRender/CoreRender/CRCamera.h"
#include "vannic/framework/Scene/Light.h"
#include "vannic/framework/Scene/SceneGeometry.h"

class PointLight : public Light {
    DECLARE_CLASS(PointLight, Light)
public:
    // Joins "main" with a render-core point light.
    explicit PointLight(DriveStar* owner = nullptr);

    // Alpha plays no part.
    void setColor(const Color& color);
    const Color& color() const { return color_; }
    void setPosition(const Vertex& position) { localPosition_ = position; }
    const Vertex& position() const { return localPosition_; }
    // The owner's position plus the offset, or the offset itself without an owner.
    void update() override;
    // Hands changed properties to the render core, then joins the frame.
    void draw() override;
    CRPointLightProperties& pointLightProperty() { return pointLightProperty_; }

private:
    CRPointLightProperties pointLightProperty_;
    Vertex localPosition_;
    Color color_;
};
