#include "vannic/framework/Scene/PointLight.h"

#include "base/CoreRender/CoreRender/CoreRenderApi.h"
#include "vannic/framework/Scene/DriveModel.h"

DEFINE_CLASS(PointLight)

PointLight::PointLight(DriveStar* owner) : Light(owner) {
    setCrLightKey(static_cast<int32_t>(CoreRenderApi::generateLight(0)));
    pointLightProperty_.dirty = true;
}

void PointLight::setColor(const Color& color) {
    color_ = color;
    pointLightProperty_.setColor(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f);
}

void PointLight::update() {
    Vertex at = localPosition_;
    if (DriveStar* star = owner()) {
        const Vertex& p = star->position();
        at = {p.x + at.x, p.y + at.y, p.z + at.z};
    }
    pointLightProperty_.setPosition(at.x, at.y, at.z);
}

void PointLight::draw() {
    if (pointLightProperty_.dirty) CoreRenderApi::setLightProperties(static_cast<uint32_t>(crLightKey()), &pointLightProperty_);
    Light::draw();
}
