// The ten draw-property presets and switches between them.
#include "vannic/framework/Scene/DrawPropertyBuilder.h"

#include <filesystem>

#include "tests/test_support/TempDirectory.h"
#include "tests/vannic/framework/Scene/EffectRequests.h"

namespace {

class DrawPropertyBuilderTest : public EffectRequestTest {
protected:
    static int32_t effectKey(const char* file) { return EffectManager::instance().effectKeyForEffectFile(file); }
    static bool boolOf(const CRDrawPropertyProxy& proxy, CRPropertyKey key) {
        return static_cast<const CRDrawPropertyProxyBoolEntry*>(proxy.entry(key))->value;
    }
    static int32_t intOf(const CRDrawPropertyProxy& proxy, CRPropertyKey key) {
        return static_cast<const CRDrawPropertyProxyIntEntry*>(proxy.entry(key))->value;
    }
    static std::vector<int32_t> blendOf(const CRDrawPropertyProxy& proxy) {
        const auto* entry = static_cast<const CRDrawPropertyProxyIntArrEntry*>(proxy.entry(CRKey::blendState));
        return entry->data;
    }
    // The entries a preset writes that are dirty.
    static std::vector<CRPropertyKey> dirtyEntries(const CRDrawPropertyProxy& proxy) {
        std::vector<CRPropertyKey> keys;
        for (CRPropertyKey key : {CRKey::zTestState, CRKey::zWriteState, CRKey::blendState, CRKey::usePremultipliedAlpha, CRKey::faceCullingState})
            if (proxy.has(key) && proxy.entry(key)->dirty) keys.push_back(key);
        return keys;
    }

};

TEST_F(DrawPropertyBuilderTest, EachBuildTypeWritesItsRow) {
    struct Row {
        int32_t type;
        const char* effect;
        int32_t group;
        bool zTest, zWrite, blended;
        int32_t culling;
        bool keepsTexture;
    };
    const Row rows[] = {
        {0, "default.efxbin", 0, true, true, false, 1, true},
        {1, "defaultNoVertexColor.efxbin", 0, true, true, false, 1, true},
        {2, "defaultCutout.efxbin", 1, true, true, true, 1, true},
        {3, "defaultCutoutNoVertexColor.efxbin", 1, true, true, true, 1, true},
        {4, "default.efxbin", 2, true, false, true, 0, true},
        {5, "defaultNoVertexColor.efxbin", 2, true, false, true, 0, true},
        {6, "default.efxbin", 2, false, false, true, 0, true},
        {7, "defaultNoVertexColor.efxbin", 2, false, false, true, 0, true},
        {8, "defaultNoTexture.efxbin", 2, false, false, true, 0, false},
        {9, "defaultNoTexture.efxbin", 0, true, true, false, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        CRDrawPropertyProxy proxy;
        proxy.renderPriority = 7;
        proxy.setMeshKey(3);
        DrawPropertyBuilder::setUpDrawProperties(proxy, row.type);
        EXPECT_EQ(proxy.effectKey, effectKey(row.effect));
        EXPECT_EQ(proxy.renderGroup, row.group);
        EXPECT_EQ(boolOf(proxy, CRKey::zTestState), row.zTest);
        EXPECT_EQ(boolOf(proxy, CRKey::zWriteState), row.zWrite);
        EXPECT_EQ(blendOf(proxy), row.blended ? (std::vector<int32_t>{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}) : (std::vector<int32_t>{-1, -1}));
        EXPECT_FALSE(boolOf(proxy, CRKey::usePremultipliedAlpha));
        EXPECT_EQ(intOf(proxy, CRKey::faceCullingState), row.culling);
        EXPECT_EQ(proxy.useTexture, row.keepsTexture);
        EXPECT_EQ(proxy.meshKey, 3) << "nothing else is touched";
        EXPECT_EQ(proxy.renderPriority, 7);
    }
}

TEST_F(DrawPropertyBuilderTest, SwitchesChangeOnlyWhatDiffers) {
    CRDrawPropertyProxy proxy;
    for (int32_t outside : {-1, 10}) {
        DrawPropertyBuilder::setUpDrawProperties(proxy, outside);
        EXPECT_EQ(proxy.effectKey, 0);
        EXPECT_FALSE(proxy.has(CRKey::zTestState));
    }

    DrawPropertyBuilder::setUpOpaqueNoLighting(proxy);
    loadCoreEffects();
    proxy.markClean();
    DrawPropertyBuilder::setUpOpaqueNoLighting(proxy);
    EXPECT_FALSE(proxy.dirty) << "the same preset again changes nothing";

    DrawPropertyBuilder::setUpOpaqueNoLightingNoVertexColor(proxy);
    EXPECT_TRUE(proxy.meshEffectDirty);
    EXPECT_TRUE(proxy.dirty);
    EXPECT_TRUE(dirtyEntries(proxy).empty()) << "0 -> 1 changes the effect only";

    DrawPropertyBuilder::setUpBlendedNoLighting(proxy);
    proxy.markClean();
    DrawPropertyBuilder::setUpOverlayNoLighting(proxy);
    EXPECT_EQ(dirtyEntries(proxy), std::vector<CRPropertyKey>{CRKey::zTestState}) << "4 -> 6 turns the depth test off only";
    EXPECT_FALSE(proxy.meshEffectDirty);

    proxy.markClean();
    DrawPropertyBuilder::setUpOpaqueNoLightingNoTexture(proxy);
    EXPECT_FALSE(proxy.useTexture);
    DrawPropertyBuilder::setUpOpaqueNoLighting(proxy);
    EXPECT_FALSE(proxy.useTexture) << "textured presets never set it again";
}

TEST_F(DrawPropertyBuilderTest, TheEffectKeyIsThereBeforeItsFileIsAndEachFileIsAskedForOnce) {
    CRDrawPropertyProxy a, b;
    DrawPropertyBuilder::setUpDrawProperties(a, 4);
    DrawPropertyBuilder::setUpDrawProperties(b, 0);
    EXPECT_EQ(a.effectKey, b.effectKey);
    EXPECT_NE(a.effectKey, 0);
    EXPECT_EQ(requests().size(), 1u);
}

}  // namespace
