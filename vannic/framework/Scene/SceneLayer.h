#pragma once
// One named layer of the scene: drawn in ascending scene priority, skipped while hidden,
// and left out of screenshots when it is an interface layer. The primitives, cameras and
// lights a layer draws are added by the kinds of layer that hold them; this base keeps the
// layer's place in the scene and its own frame count. Main thread only.

#include <cstdint>
#include <vector>

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/String.h"

class Light;

class SceneLayer : public Object {
    DECLARE_CLASS(SceneLayer, Object)
public:
    SceneLayer() = default;

    const String& layerName() const { return layerName_; }
    void setLayerName(const String& name) { layerName_ = name; }
    int64_t scenePriority() const { return scenePriority_; }
    // Marks the current scene's draw order for rebuilding.
    void setScenePriority(int64_t priority);
    bool hidden() const { return hidden_; }
    void setHidden(bool hidden) { hidden_ = hidden; }
    bool isUILayer() const { return isUILayer_; }
    void setIsUILayer(bool isUILayer) { isUILayer_ = isUILayer; }

    // Updates the layer's lights in order.
    virtual void setupNextFrame(double elapsed);
    // Nothing while hidden; otherwise counts the frame and stamps its start time.
    virtual void draw(double frameStartTime);
    virtual void didReceiveMemoryWarning() {}
    virtual void setOrientation(long long orientation, double duration) {}

    // Lights (not owned) register while shown; unregistering removes every occurrence.
    void registerLight(Light* light) { lightList_.push_back(light); }
    void unregisterLight(Light* light);
    const std::vector<Light*>& lightList() const { return lightList_; }

    int64_t frameCount() const { return frameCount_; }
    double currentFrameStartTime() const { return currentFrameStartTime_; }

private:
    String layerName_;
    int64_t scenePriority_ = 0;
    bool hidden_ = false;
    bool isUILayer_ = false;
    int64_t frameCount_ = 0;
    double currentFrameStartTime_ = 0;
    std::vector<Light*> lightList_;
};
