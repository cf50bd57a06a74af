#pragma once
// What the screenshots ask of the scene engine above this layer: drawing the current
// scene's layers without its interface layers, registering an image as the texture of a
// path, and the interface view over the game view. The game installs its own object at
// start-up; until then nothing is drawn, no texture is registered and there is no
// interface view.

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Singleton.h"

class Q7i;
class UIView;

class ScreenCaptureServices : public Object {
    DECLARE_CLASS(ScreenCaptureServices, Object)
    DECLARE_SINGLETON(ScreenCaptureServices)
public:
    ScreenCaptureServices() = default;

    // Into the render list, between the frame buffer's clear and the render.
    virtual void drawSceneLayersWithoutInterface() {}
    virtual void createTextureForQ7i(const Ref<Q7i>& image, const String& texturePath) {}
    virtual UIView* interfaceView() const { return nullptr; }
};
