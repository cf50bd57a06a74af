// Cached compositions: motion files (from protoc or raw bytes) into frame and bound
// sequences, effect layers and a motion mesh; files past the format's limits are refused.
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "base/CoreRender/CoreRender/CRCachedCompInfo.h"
#include "base/CoreRender/CoreRender/CRMotionMesh.h"
#include "base/CoreRender/FileFormats/MotionLib/proto/CRCachedComposition.pb.h"
#include "tests/base/CoreRender/CoreRender/CoreRenderTestSupport.h"

namespace {

std::array<float, 3> xyzOf(const CRVertex& v) { return {v.x, v.y, v.z}; }

const std::string kCachedCompDir = LUMORA_BINARY_DIR "/tests/base/CoreRender/CoreRender/motion/";

CRCachedComposition parsedComposition(const std::string& name) {
    CRCachedComposition composition;
    std::ifstream file(kCachedCompDir + name, std::ios::binary);
    EXPECT_TRUE(composition.ParseFromIstream(&file)) << name;
    return composition;
}

class CachedCompInfoTest : public RenderCoreTest {
protected:
    // The bytes as a file in the test's temporary folder.
    std::string writeBytes(const std::vector<uint8_t>& bytes) {
        const std::string path = ::testing::TempDir() + "cached_comp_bytes.pbin";
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
        return path;
    }
};

// Each row was checked with protoc --decode=CRCachedComposition.
TEST_F(CachedCompInfoTest, RawFilesLoadOnlyWithAStoredFrameAndEveryRequiredField) {
    const struct {
        std::vector<uint8_t> bytes;
        bool loaded;
        bool reloadable;
    } rows[] = {
        {{0x08, 0x01, 0x10, 0x01}, false, true},                    // parses, no frame
        {{0x08, 0x01, 0x10, 0x01, 0x1A, 0x02, 0x08, 0x00}, true, true},  // one frame of count 0
        {{0x08, 0x01, 0x10, 0x01, 0x1A, 0x00}, false, false},       // the frame lacks count
        {{}, false, false},
    };
    for (const auto& row : rows) {
        CRCachedCompInfo info(writeBytes(row.bytes));
        EXPECT_EQ(info.isLoaded, row.loaded) << row.bytes.size();
        EXPECT_EQ(info.isReloadable, row.reloadable) << row.bytes.size();
        if (row.loaded) EXPECT_FLOAT_EQ(info.frameRate, 24);
    }
}

TEST_F(CachedCompInfoTest, PackedAndUnpackedTweenListsReadAlike) {
    // numFrames 1, one frame: count 0, vtTweened 1 and 0, unpacked (18 01 18 00) and packed
    // (1A 02 01 00 in the frame).
    const std::vector<uint8_t> unpacked{0x08, 0x01, 0x10, 0x01, 0x1A, 0x06, 0x08, 0x00, 0x18, 0x01, 0x18, 0x00};
    const std::vector<uint8_t> packed{0x08, 0x01, 0x10, 0x01, 0x1A, 0x06, 0x08, 0x00, 0x1A, 0x02, 0x01, 0x00};
    for (const auto& bytes : {unpacked, packed}) {
        CRCachedComposition composition;
        ASSERT_TRUE(composition.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
        ASSERT_EQ(composition.cachedframes(0).vttweened_size(), 2);
        EXPECT_EQ(composition.cachedframes(0).vttweened(0), 1);
        EXPECT_EQ(composition.cachedframes(0).vttweened(1), 0);
    }
}

TEST_F(CachedCompInfoTest, FramePairsFollowTheKeysAndLoopBackToFrameZero) {
    CRCachedCompInfo info(kCachedCompDir + "four-frames.pbin");
    ASSERT_TRUE(info.isLoaded);
    EXPECT_NE(info.meshKey, 0);
    const struct {
        float time;
        bool loop;
        int a, b;
        float lerp;
    } rows[] = {
        {1.25f, false, 1, 2, 0.25f}, {3.5f, false, 2, 3, 1}, {3.5f, true, 3, 0, 0.5f}, {0, false, 0, 1, 0}, {-1, true, 0, 1, 0},
    };
    for (const auto& row : rows) {
        int a = -1, b = -1;
        EXPECT_FLOAT_EQ(info.getFramesAndLerpAtTime(row.time, row.loop, a, b), row.lerp) << row.time;
        EXPECT_EQ(a, row.a) << row.time;
        EXPECT_EQ(b, row.b) << row.time;
    }
    int a = 0, b = 0;
    CRCachedCompInfo replaced(kCachedCompDir + "replacements.pbin");
    ASSERT_TRUE(replaced.isLoaded);
    EXPECT_TRUE(replaced.hasReplacements);
    EXPECT_FLOAT_EQ(replaced.getFramesAndLerpAtTime(3.5f, false, a, b), 0.5f);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 5);
}

TEST_F(CachedCompInfoTest, BoundsColoursAndEffectLayersComeFromTheFrames) {
    const CRCachedComposition composition = parsedComposition("four-frames.pbin");
    CRCachedCompInfo info(&composition);
    ASSERT_TRUE(info.isLoaded);
    EXPECT_FALSE(info.isReloadable);
    EXPECT_TRUE(info.interpolateColors);  // frame 1's first vertex carries only alpha
    EXPECT_FALSE(info.interpolateUVs);
    const CRVertex center = info.centerSequence.keyFrame(0).value;
    EXPECT_EQ(xyzOf(center), (std::array<float, 3>{1, 3, 0}));
    EXPECT_EQ(xyzOf(info.boundMinSequence.keyFrame(0).value), (std::array<float, 3>{-2, 0, 0}));
    EXPECT_EQ(xyzOf(info.boundMaxSequence.keyFrame(0).value), (std::array<float, 3>{4, 6, 0}));
    EXPECT_FLOAT_EQ(info.radiusSequence.keyFrame(0).value, std::sqrt(18.0f));
    EXPECT_EQ(info.radiusSequence.count(), 4u);
    // ".ptkbin", ".sch", ".PTKBIN", "a.b.sch", "noext": layers from entries 0, 1 and 3.
    ASSERT_EQ(info.numEffectLayers, 3);
    EXPECT_EQ(info.effectFileNames, (std::vector<std::string>{"spark.ptkbin", "smoke.sch", "a.b.sch"}));
    const float entries[] = {0, 1, 3};
    for (int layer = 0; layer < 3; ++layer)
        for (size_t frame = 0; frame < 4; ++frame)
            EXPECT_FLOAT_EQ(info.effectPositionSequences[static_cast<size_t>(layer)].keyFrame(frame).value.x,
                            10.0f * static_cast<float>(frame) + entries[layer]);
    EXPECT_FLOAT_EQ(info.effectAlphaSequences[2].keyFrame(1).value, 0.5f);
    // The mesh took every stored frame.
    const auto* mesh = static_cast<CRMotionMesh*>(CRMeshManager::instance().lookup(static_cast<uint32_t>(info.meshKey)));
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->frames().size(), 4u);
}

// Every limit the build reads within: the composition is refused, nothing read past it.
TEST_F(CachedCompInfoTest, CompositionsPastTheLimitsAreRefused) {
    using Edit = void (*)(CRCachedComposition&);
    const struct {
        const char* what;
        Edit edit;
    } rows[] = {
        {"count past vertices", [](CRCachedComposition& c) { c.mutable_cachedframes(2)->set_count(3); }},
        {"negative count", [](CRCachedComposition& c) { c.mutable_cachedframes(2)->set_count(-1); }},
        {"index past vertices", [](CRCachedComposition& c) { c.mutable_cachedframes(0)->add_indices(2); }},
        {"missing effect entry", [](CRCachedComposition& c) { c.mutable_cachedframes(3)->mutable_effectinfo()->RemoveLast(); }},
        {"empty frame 1", [](CRCachedComposition& c) {
             c.mutable_cachedframes(1)->clear_vertices();
             c.mutable_cachedframes(1)->set_count(0);
         }},
        {"more positions than frames", [](CRCachedComposition& c) { c.set_numframes(5); }},
        {"short replacements", [](CRCachedComposition& c) {
             for (int i = 0; i < 3; ++i) c.add_replacements()->set_prevframeid(i);
         }},
        {"replacement id out of range", [](CRCachedComposition& c) {
             // A stored frame, but past the three frame positions.
             for (int i = 0; i < 3; ++i) {
                 c.add_replacements()->set_prevframeid(i == 2 ? 3 : i);
                 c.mutable_replacements(i)->set_nextframeid(i);
             }
             c.set_numframes(3);
         }},
        {"no key at time 0", [](CRCachedComposition& c) {
             for (int i = 0; i < 4; ++i) {
                 c.add_replacements()->set_prevframeid(i);
                 c.mutable_replacements(i)->set_nextframeid(i);
                 c.mutable_replacements(i)->set_addedleftlen(-1);
                 c.mutable_replacements(i)->set_addedrightlen(1);
             }
         }},
        {"rate not finite", [](CRCachedComposition& c) { c.set_framerate(NAN); }},
    };
    for (const auto& row : rows) {
        CRCachedComposition composition = parsedComposition("four-frames.pbin");
        row.edit(composition);
        CRCachedCompInfo info(&composition);
        EXPECT_FALSE(info.isLoaded) << row.what;
    }
    // Untouched, it loads: the rows fail for their edit alone.
    const CRCachedComposition whole = parsedComposition("four-frames.pbin");
    EXPECT_TRUE(CRCachedCompInfo(&whole).isLoaded);
}

TEST_F(CachedCompInfoTest, ADroppedMeshReloadsFromTheFileAndKeepsTheSequences) {
    CRCachedCompInfo info(kCachedCompDir + "four-frames.pbin");
    ASSERT_TRUE(info.isLoaded);
    auto* mesh = static_cast<CRMotionMesh*>(CRMeshManager::instance().lookup(static_cast<uint32_t>(info.meshKey)));
    ASSERT_NE(mesh, nullptr);
    mesh->unload(1);
    EXPECT_TRUE(info.needsReload);
    EXPECT_TRUE(mesh->frames().empty());
    EXPECT_TRUE(info.reloadIfNeeded());
    EXPECT_FALSE(info.needsReload);
    EXPECT_EQ(mesh->frames().size(), 4u);
    EXPECT_EQ(info.frameSequence.count(), 4u);
    // From memory there is no file to read again.
    const CRCachedComposition composition = parsedComposition("four-frames.pbin");
    CRCachedCompInfo fromMemory(&composition);
    fromMemory.setNeedsReload();
    EXPECT_FALSE(fromMemory.reloadIfNeeded());
    // Without a mesh, destruction issues no removal.
    { CRCachedCompInfo nothing(kCachedCompDir + "missing.pbin"); EXPECT_EQ(nothing.meshKey, 0); }
}

}  // namespace
