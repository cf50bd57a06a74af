#include "vannic/framework/Scene/DrawPropertyBuilder.h"

#include "base/CoreRender/CoreRender/CRDrawPropertyProxy.h"
#include "vannic/framework/Scene/EffectManager.h"

namespace {

struct Preset {
    const char* effectFile;
    int32_t renderGroup;
    bool zTest;
    bool zWrite;
    int blendMode;
    int32_t faceCulling;
    bool clearsTexture;
};

// Render groups: 0 opaque, 1 cut-out, 2 transparent. Type 9 culls nothing, unlike 0 and 1.
constexpr Preset kPresets[10] = {
    {"default.efxbin", 0, true, true, 0, 1, false},
    {"defaultNoVertexColor.efxbin", 0, true, true, 0, 1, false},
    {"defaultCutout.efxbin", 1, true, true, 1, 1, false},
    {"defaultCutoutNoVertexColor.efxbin", 1, true, true, 1, 1, false},
    {"default.efxbin", 2, true, false, 1, 0, false},
    {"defaultNoVertexColor.efxbin", 2, true, false, 1, 0, false},
    {"default.efxbin", 2, false, false, 1, 0, false},
    {"defaultNoVertexColor.efxbin", 2, false, false, 1, 0, false},
    {"defaultNoTexture.efxbin", 2, false, false, 1, 0, true},
    {"defaultNoTexture.efxbin", 0, true, true, 0, 0, true},
};

void apply(CRDrawPropertyProxy& proxy, const Preset& preset) {
    proxy.renderGroup = preset.renderGroup;
    // The key is valid before the effect has loaded; the primitive draws with it once it has.
    proxy.setEffectKey(EffectManager::instance().effectKeyForEffectFile(preset.effectFile));
    proxy.setBool(CRKey::zTestState, preset.zTest);
    proxy.setBool(CRKey::zWriteState, preset.zWrite);
    proxy.setBlendMode(preset.blendMode);
    proxy.setInt(CRKey::faceCullingState, preset.faceCulling);
    if (preset.clearsTexture && proxy.useTexture) {
        proxy.useTexture = false;
        proxy.dirty = true;
    }
}

}  // namespace

void DrawPropertyBuilder::setUpDrawProperties(CRDrawPropertyProxy& proxy, int32_t buildType) {
    if (buildType < 0 || buildType > 9) return;
    apply(proxy, kPresets[buildType]);
}

void DrawPropertyBuilder::setUpOpaqueNoLighting(CRDrawPropertyProxy& proxy) { apply(proxy, kPresets[0]); }
void DrawPropertyBuilder::setUpOpaqueNoLightingNoVertexColor(CRDrawPropertyProxy& proxy) { apply(proxy, kPresets[1]); }
void DrawPropertyBuilder::setUpCutoutNoLighting(CRDrawPropertyProxy& proxy) { apply(proxy, kPresets[2]); }
void DrawPropertyBuilder::setUpCutoutNoLightingNoVeretxColor(CRDrawPropertyProxy& proxy) { apply(proxy, kPresets[3]); }
void DrawPropertyBuilder::setUpBlendedNoLighting(CRDrawPropertyProxy& proxy) { apply(proxy, kPresets[4]); }
void DrawPropertyBuilder::setUpBlendedNoLightingNoVertexColor(CRDrawPropertyProxy& proxy) { apply(proxy, kPresets[5]); }
void DrawPropertyBuilder::setUpOverlayNoLighting(CRDrawPropertyProxy& proxy) { apply(proxy, kPresets[6]); }
void DrawPropertyBuilder::setUpOverlayNoLightingNoVertexColor(CRDrawPropertyProxy& proxy) { apply(proxy, kPresets[7]); }
void DrawPropertyBuilder::setUpOverlayNoLightingNoTexture(CRDrawPropertyProxy& proxy) { apply(proxy, kPresets[8]); }
void DrawPropertyBuilder::setUpOpaqueNoLightingNoTexture(CRDrawPropertyProxy& proxy) { apply(proxy, kPresets[9]); }
