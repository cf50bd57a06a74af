#include "base/CoreRender/CoreRender/CRCamera.h"

#include <cmath>
#include <cstring>

CRCamera::~CRCamera() { crForgetEnvironmentProperty(&projectionViewUniform); }

void CRCamera::setProperties(const CRCameraProperties& properties) {
    const bool viewChanged = std::memcmp(properties.modelView.data, cameraProperties.modelView.data, sizeof(CRMatrix4)) != 0;
    const bool projectionChanged =
        std::memcmp(properties.projection.data, cameraProperties.projection.data, sizeof(CRMatrix4)) != 0;
    if (viewBasisDirty) {
        projectionViewDirty = true;
    } else {
        viewBasisDirty = viewChanged;
        projectionViewDirty = viewChanged || projectionViewDirty || projectionChanged;
    }
    cameraProperties = properties;
}

void CRCamera::apply() {
    if (projectionViewDirty) {
        projectionView = cameraProperties.projection.product(cameraProperties.modelView);
        projectionViewUniform.set(projectionView.data);
        projectionViewDirty = false;
        viewBasisDirty = true;
    }
    crEnvironmentProperties().put(CRKey::projectionViewMatrix, &projectionViewUniform);
}

const CRCamera::ViewBasis& CRCamera::viewBasis() {
    if (!viewBasisDirty) return viewBasis_;
    const float* m = cameraProperties.modelView.data;
    for (int i = 0; i < 3; ++i) {
        CRVertex& axis = viewBasis_.axes[static_cast<size_t>(i)];
        axis.x = m[i];
        axis.y = m[4 + i];
        axis.z = m[8 + i];
        axis.normalize();
    }
    CRMatrix4& b = viewBasis_.billboardMatrix;
    b.setZero();
    for (int c = 0; c < 3; ++c) {
        const CRVertex& axis = viewBasis_.axes[static_cast<size_t>(c)];
        b.data[4 * c] = axis.x;
        b.data[4 * c + 1] = axis.y;
        b.data[4 * c + 2] = axis.z;
    }
    b.data[15] = 1;
    viewBasisDirty = false;
    return viewBasis_;
}

CRMatrix4 CRCamera::rotationAboutViewAxis(float degrees) {
    const CRVertex& axis = viewBasis().axes[2];
    const float half = degrees * (1.0f / 180.0f) * static_cast<float>(M_PI) / 2;
    float x = axis.x * std::sin(half), y = axis.y * std::sin(half), z = axis.z * std::sin(half), w = std::cos(half);
    const float length = std::sqrt(x * x + y * y + z * z + w * w);
    if (length != 0) x /= length, y /= length, z /= length, w /= length;
    CRMatrix4 m;
    m.setZero();
    m.data[0] = 1 - 2 * (y * y + z * z);
    m.data[1] = 2 * (x * y - w * z);
    m.data[2] = 2 * (x * z + w * y);
    m.data[4] = 2 * (x * y + w * z);
    m.data[5] = 1 - 2 * (x * x + z * z);
    m.data[6] = 2 * (y * z - w * x);
    m.data[8] = 2 * (x * z - w * y);
    m.data[9] = 2 * (y * z + w * x);
    m.data[10] = 1 - 2 * (x * x + y * y);
    m.data[15] = 1;
    return m;
}

CRPointLightProperties::CRPointLightProperties() {
    lightPos.data.assign(3, 0.0f);
    lightColor.data.assign(3, 0.0f);
}

void CRPointLightProperties::setPosition(float x, float y, float z) {
    const float v[3] = {x, y, z};
    lightPos.setValue(v);
    dirty = true;
}

void CRPointLightProperties::setColor(float r, float g, float b) {
    const float v[3] = {r, g, b};
    lightColor.setValue(v);
    dirty = true;
}

void CRPointLightProperties::apply() {
    crEnvironmentProperties().put(CRKey::light0Position, &lightPos);
    crEnvironmentProperties().put(CRKey::light0Color, &lightColor);
}

void CRPointLightProperties::copyFrom(const CRLightProperties& abstractOther) {
    const auto* other = dynamic_cast<const CRPointLightProperties*>(&abstractOther);
    if (!other) return;
    if (lightPos.data != other->lightPos.data) {
        lightPos.data = other->lightPos.data;
        dirty = true;
    }
    if (lightColor.data != other->lightColor.data) {
        lightColor.data = other->lightColor.data;
        dirty = true;
    }
}

std::unique_ptr<CRLightProperties> CRPointLightProperties::clone() const {
    auto copy = std::make_unique<CRPointLightProperties>();
    copy->lightPos.data = lightPos.data;
    copy->lightColor.data = lightColor.data;
    return copy;
}

void CRPointLightProperties::forget() {
    crForgetEnvironmentProperty(&lightPos);
    crForgetEnvironmentProperty(&lightColor);
}

CRLight::CRLight(int kind) {
    if (kind == 0) properties = std::make_unique<CRPointLightProperties>();
}

CRLight::~CRLight() {
    if (properties) properties->forget();
}

void CRLight::apply() {
    if (properties) properties->apply();
}
