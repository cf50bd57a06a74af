#pragma once
// The game's answers to what the screenshots ask of the scene engine: the current scene's
// layers without its interface layers, and textures registered under their file names.

#include "vannic/framework/Images/ScreenCaptureServices.h"

class LumoraScreenCaptureServices : public ScreenCaptureServices {
    DECLARE_CLASS(LumoraScreenCaptureServices, ScreenCaptureServices)
public:
    LumoraScreenCaptureServices() = default;

    void drawSceneLayersWithoutInterface() override;
    // Loaded into the render-core texture of the name's key (made when the key has none), so
    // primitives drawing that name show it.
    void createTextureForQ7i(const Ref<Q7i>& image, const String& texturePath) override;
};
