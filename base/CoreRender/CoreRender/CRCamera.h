#pragma once
// Cameras and lights of the render list: each camera added starts a render queue, each light
// joins the current one. Neither is drawn; applying them puts their uniforms into the
// environment properties the passes read.

#include <array>
#include <memory>

#include "base/CoreRender/CoreRender/CRAssetManager.h"
#include "base/CoreRender/CoreRender/CRMath.h"
#include "base/CoreRender/CoreRender/CRUniform.h"

struct CRCameraProperties {
    CRMatrix4 projection;
    CRMatrix4 modelView;
};

class CRCamera : public CRAsset {
public:
    ~CRCamera() override;
    // The projection-view product, recomputed only when the matrices changed, published
    // under "projection_view_matrix".
    virtual void apply();
    void setProperties(const CRCameraProperties& properties);
    // The rows of the view's rotation, then the matrix built from them.
    struct ViewBasis {
        std::array<CRVertex, 3> axes;
        CRMatrix4 billboardMatrix;
    };
    const ViewBasis& viewBasis();
    // A rotation by the angle (degrees) about the view direction (the basis' third vector).
    CRMatrix4 rotationAboutViewAxis(float degrees);
    uint64_t memorySize() const override { return sizeof(*this); }

    bool projectionViewDirty = true;
    bool viewBasisDirty = true;
    CRMatrix4 projectionView;
    CRCameraProperties cameraProperties;
    CRUniformMatrix4 projectionViewUniform;

private:
    ViewBasis viewBasis_;
};

class CRCameraManager : public CRAssetManager<CRCamera>, public CRHighlander<CRCameraManager> {
public:
    void createAsset(int key, int kind) override { setAsset(key, std::make_unique<CRCamera>()); }
};

class CRLightProperties {
public:
    virtual ~CRLightProperties() = default;
    virtual void apply() = 0;
    virtual void copyFrom(const CRLightProperties& other) = 0;
    virtual std::unique_ptr<CRLightProperties> clone() const = 0;
    // Takes its entries out of the environment properties.
    virtual void forget() = 0;
};

class CRPointLightProperties : public CRLightProperties {
public:
    CRPointLightProperties();
    void setPosition(float x, float y, float z);
    void setColor(float r, float g, float b);
    void apply() override;
    void copyFrom(const CRLightProperties& other) override;
    std::unique_ptr<CRLightProperties> clone() const override;
    void forget() override;

    bool dirty = true;
    CRUniformFloat3 lightPos;
    CRUniformFloat3 lightColor;
};

class CRLight : public CRAsset {
public:
    // Kind 0: a point light; other kinds have no properties.
    explicit CRLight(int kind);
    ~CRLight() override;
    void apply();
    uint64_t memorySize() const override { return sizeof(*this); }
    std::unique_ptr<CRLightProperties> properties;
};

class CRLightManager : public CRAssetManager<CRLight>, public CRHighlander<CRLightManager> {
public:
    void createAsset(int key, int kind) override { setAsset(key, std::make_unique<CRLight>(kind)); }
};
