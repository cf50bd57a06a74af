#pragma once
// Fills a primitive's draw properties with one of ten presets (build types 0-9): the effect
// file, the render group, depth test and writes, blending and culling. Nothing else of the
// proxy is touched, so a primitive can be switched between presets at any time.

#include <cstdint>

class CRDrawPropertyProxy;

class DrawPropertyBuilder {
public:
    DrawPropertyBuilder() = delete;

    // A build type outside 0-9 changes nothing.
    static void setUpDrawProperties(CRDrawPropertyProxy& proxy, int32_t buildType);

    static void setUpOpaqueNoLighting(CRDrawPropertyProxy& proxy);                // 0
    static void setUpOpaqueNoLightingNoVertexColor(CRDrawPropertyProxy& proxy);   // 1
    static void setUpCutoutNoLighting(CRDrawPropertyProxy& proxy);                // 2
    static void setUpCutoutNoLightingNoVeretxColor(CRDrawPropertyProxy& proxy);   // 3
    static void setUpBlendedNoLighting(CRDrawPropertyProxy& proxy);               // 4
    static void setUpBlendedNoLightingNoVertexColor(CRDrawPropertyProxy& proxy);  // 5
    static void setUpOverlayNoLighting(CRDrawPropertyProxy& proxy);               // 6
    static void setUpOverlayNoLightingNoVertexColor(CRDrawPropertyProxy& proxy);  // 7
    static void setUpOverlayNoLightingNoTexture(CRDrawPropertyProxy& proxy);      // 8
    static void setUpOpaqueNoLightingNoTexture(CRDrawPropertyProxy& proxy);       // 9
};
