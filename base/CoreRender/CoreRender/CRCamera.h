#pragma once
// A camera of the render list: each camera added to the list starts a render queue. The
// projection and view it publishes come with the scene's camera properties.

#include "base/CoreRender/CoreRender/CRAssetManager.h"

class CRCamera : public CRAsset {
public:
    // Readies the camera's matrices for the drawables of its queue.
    virtual void apply() {}
    uint64_t memorySize() const override { return sizeof(*this); }
};

// Cameras are never removed.
class CRCameraManager : public CRAssetManager<CRCamera>, public CRHighlander<CRCameraManager> {
public:
    void createAsset(int key, int kind) override { setAsset(key, std::make_unique<CRCamera>()); }
};
