#pragma once
// The scene engine's top: holds the current scene, runs its frames, captures it as an
// image and passes memory warnings on. Main thread only.

#include <cstdint>
#include <vector>

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Singleton.h"

class DriveScene;
class SceneLayer;
class String;

class DriveEngine : public Object {
    DECLARE_CLASS(DriveEngine, Object)
    DECLARE_SINGLETON(DriveEngine)
public:
    DriveEngine() = default;

    // nullptr until a scene is installed; the frame operations then do nothing.
    static DriveScene* currentScene();
    DriveScene* instanceScene() const { return instanceScene_.get(); }
    void setInstanceScene(DriveScene* scene);
    // The current scene's layer of that name (made when missing); nullptr for an empty name
    // or without a scene.
    static SceneLayer* layerFromName(const String& name);

    static void setupNextFrame(double elapsed);
    static void drawFrame(double elapsed);
    // Unloads idle textures, re-packs the model groups and tells the current scene, whose
    // layers empty the model cache.
    static void didReceiveMemoryWarning();

    // The current scene drawn at width × height: RGBA bytes, bottom row first.
    struct ScreenImage {
        int32_t width = 0;
        int32_t height = 0;
        std::vector<uint8_t> pixelData;
    };
    static ScreenImage q7iFromScreen(int32_t width, int32_t height);

private:
    Ref<DriveScene> instanceScene_;
};
