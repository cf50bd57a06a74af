#pragma once
// A light of the scene: registered with one scene layer by name ("main" to begin with) while
// it is shown; the layer updates it each frame and draws it, which puts its render-core light
// into the frame so the primitives drawn after it are lit. The render-core light itself is
// made by the kinds of light. Main thread only.

#include <cstdint>

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/String.h"

class DriveStar;
class SceneLayer;

class Light : public Object {
    DECLARE_CLASS(Light, Object)
public:
    // Registered with "main".
    Light();
    explicit Light(DriveStar* owner);
    // Leaves its layer and removes its render-core light.
    ~Light() override;

    // Moves the light to the layer of that name, made when missing; nil leaves every layer.
    // The layer it is on already changes nothing, not even the stored name.
    void setSceneLayerName(const String& name);
    // A hidden light stays out of its layer's list.
    void setHidden(bool hidden);
    virtual void update() {}
    // Adds the render-core light, when there is one, to the frame.
    virtual void draw();
    void ownerClear() { owner_ = nullptr; }

    int32_t crLightKey() const { return crLightKey_; }
    bool hidden() const { return hidden_; }
    DriveStar* owner() const { return owner_; }
    void setOwner(DriveStar* owner) { owner_ = owner; }
    SceneLayer* sceneLayerPtr() const { return sceneLayerPtr_; }
    void setSceneLayerPtr(SceneLayer* layer) { sceneLayerPtr_ = layer; }
    const String& sceneLayerName() const { return sceneLayerName_; }

protected:
    void setCrLightKey(int32_t key) { crLightKey_ = key; }

private:
    int32_t crLightKey_ = 0;
    bool hidden_ = false;
    DriveStar* owner_ = nullptr;
    SceneLayer* sceneLayerPtr_ = nullptr;
    String sceneLayerName_;
};
