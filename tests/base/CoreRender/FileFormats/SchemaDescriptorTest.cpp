// The registered schema files and their enums, as the files' producers know them.

#include <gtest/gtest.h>
#include <google/protobuf/descriptor.pb.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/CoreRender/FileFormats/Effect/proto/CREffectFile.pb.h"
#include "base/CoreRender/FileFormats/MotionLib/proto/CRCachedComposition.pb.h"
#include "base/CoreRender/FileFormats/POD/proto/PodUserData.pb.h"
#include "base/CoreRender/FileFormats/Particle/proto/CRParticle2Scheme.pb.h"
#include "base/CoreRender/FileFormats/Texture/proto/CRImageContainer.pb.h"

using google::protobuf::EnumDescriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptor;
using google::protobuf::FileDescriptorProto;

namespace {

size_t serialisedSize(const FileDescriptor* file) {
    FileDescriptorProto proto;
    file->CopyTo(&proto);
    return proto.ByteSizeLong();
}

std::vector<std::string> imports(const FileDescriptor* file) {
    std::vector<std::string> names;
    for (int i = 0; i < file->dependency_count(); ++i) names.push_back(file->dependency(i)->name());
    return names;
}

TEST(AssetSchemaDescriptors, FilesNamesImportsAndSizes) {
    struct Case {
        const FileDescriptor* file;
        const char* name;
        const char* package;
        std::vector<std::string> imports;
        size_t size;  // 0: not pinned
    } cases[] = {
        {ImageContainerPB::descriptor()->file(), "CRImageContainer.proto", "", {}, 0},
        {StateGroupPB::descriptor()->file(), "CRStateGroup.proto", "", {}, 285},
        {RenderPassPB::descriptor()->file(), "CRRenderPassFile.proto", "", {"CRStateGroup.proto"}, 276},
        {RenderTechniquePB::descriptor()->file(), "CRRenderTechniqueFile.proto", "", {"CRRenderPassFile.proto"}, 989},
        {EffectPB::descriptor()->file(), "CREffectFile.proto", "", {"CRRenderTechniqueFile.proto"}, 105},
        {FloatSequencePB::descriptor()->file(), "CRSequence.proto", "", {}, 0},
        {Particle2SchemePB::descriptor()->file(), "CRParticle2Scheme.proto", "",
         {"CRSequence.proto", "CRStateGroup.proto"}, 2240},
        {CRPodUserData::SceneData::descriptor()->file(), "PodUserData.proto", "CRPodUserData", {}, 0},
        {CRInterleavedVertexPB::descriptor()->file(), "CRInterleavedVertex.proto", "", {}, 0},
        {CRCachedMotionFrame::descriptor()->file(), "CRCachedMotionFrame.proto", "", {"CRInterleavedVertex.proto"}, 0},
        {CRCachedComposition::descriptor()->file(), "CRCachedComposition.proto", "", {"CRCachedMotionFrame.proto"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.file->name(), c.name);
        EXPECT_EQ(c.file->package(), c.package);
        EXPECT_EQ(imports(c.file), c.imports);
        EXPECT_EQ(c.file->syntax(), FileDescriptor::SYNTAX_PROTO2);
        if (c.size) {
            EXPECT_EQ(serialisedSize(c.file), c.size);
        }
        // Registered with the generated pool under that name.
        EXPECT_EQ(google::protobuf::DescriptorPool::generated_pool()->FindFileByName(c.name), c.file);
    }
}

TEST(AssetSchemaDescriptors, EveryParticleSchemeFieldIsRequiredButTheListsAndRotationFollowsPath) {
    const auto* scheme = Particle2SchemePB::descriptor();
    ASSERT_EQ(scheme->field_count(), 54);
    for (int number = 1; number <= 54; ++number) {
        const FieldDescriptor* field = scheme->FindFieldByNumber(number);
        ASSERT_NE(field, nullptr) << number;
        FieldDescriptor::Label label = number == 37 || number == 44 ? FieldDescriptor::LABEL_REPEATED
                                       : number == 54               ? FieldDescriptor::LABEL_OPTIONAL
                                                                    : FieldDescriptor::LABEL_REQUIRED;
        EXPECT_EQ(field->label(), label) << field->name();
    }
    // The producer's spellings.
    EXPECT_EQ(scheme->FindFieldByNumber(3)->name(), "totoalParticles");
    EXPECT_EQ(scheme->FindFieldByNumber(9)->name(), "magnetismSeqeunce");
    EXPECT_EQ(scheme->FindFieldByNumber(15)->name(), "startVelocitySeqence");
}

struct EnumCase {
    const EnumDescriptor* descriptor;
    bool (*isValid)(int);
    std::vector<std::pair<const char*, int>> values;
};

TEST(AssetSchemaDescriptors, EnumsHoldExactlyTheirValues) {
    const EnumCase cases[] = {
        {TextureFormatFlagPB_descriptor(), TextureFormatFlagPB_IsValid,
         {{"RGB565", 1}, {"RGBA4444", 2}, {"RGB888", 4}, {"RGBA8888", 8}, {"PVRTC_2BPP_RGB", 16},
          {"PVRTC_2BPP_RGBA", 32}, {"PVRTC_4BPP_RGB", 64}, {"PVRTC_4BPP_RGBA", 128}, {"PVRTC2_2BPP", 256},
          {"PVRTC2_4BPP", 512}, {"ETC", 1024}, {"ETC2_RGB", 2048}, {"ETC2_RGBA", 4096}, {"ETC2_RGB_A1", 8192}}},
        {TextureTypePB_descriptor(), TextureTypePB_IsValid,
         {{"TEX_2D", 0x0DE1}, {"TEX_CUBE_MAP", 0x8513}, {"TEX_3D", 0x806F}, {"TEX_2D_ARR", 0x8C1A}}},
        {TextureWrapModePB_descriptor(), TextureWrapModePB_IsValid,
         {{"REPEAT", 10497}, {"CLAMP", 33071}, {"MIRRORED", 33648}}},
        {TextureFilterPB_descriptor(), TextureFilterPB_IsValid,
         {{"NEAREST", 9728}, {"LINEAR", 9729}, {"NEAREST_MIPMAP_NEAREST", 9984}, {"LINEAR_MIPMAP_NEAREST", 9985},
          {"NEAREST_MIPMAP_LINEAR", 9986}, {"LINEAR_MIPMAP_LINEAR", 9987}}},
        {BufferTargetPB_descriptor(), BufferTargetPB_IsValid,
         {{"TEXTURE_2D", 3553}, {"TEXTURE_CUBE_POS_X", 34069}, {"TEXTURE_CUBE_NEG_X", 34070},
          {"TEXTURE_CUBE_POS_Y", 34071}, {"TEXTURE_CUBE_NEG_Y", 34072}, {"TEXTURE_CUBE_POS_Z", 34073},
          {"TEXTURE_CUBE_NEG_Z", 34074}, {"TEXTURE_3D", 32879}, {"TEXTURE_2D_ARRAY", 35866}}},
        {CullModePB_descriptor(), CullModePB_IsValid,
         {{"CullModeNonePB", 0}, {"CullModeBackPB", 1}, {"CullModeFrontPB", 2}, {"CullFrontAndBackPB", 3}}},
        {RenderPropertyTypePB_descriptor(), RenderPropertyTypePB_IsValid,
         {{"AttributeTypePB", 0}, {"UniformBooleanTypePB", 1}, {"UniformFloat1TypePB", 2}, {"UniformFloat2TypePB", 3},
          {"UniformFloat3TypePB", 4}, {"UniformFloat4TypePB", 5}, {"UniformInt1TypePB", 6},
          {"UniformMatrix4TypePB", 7}, {"UniformTextureTypePB", 8}}},
        {LerpFunctionPB_descriptor(), LerpFunctionPB_IsValid,
         {{"LerpNearestPB", 0}, {"LerpLinearPB", 1}, {"LerpCubicPB", 2}}},
        {CREffectInfo_CRLayerEffectType_descriptor(), CREffectInfo_CRLayerEffectType_IsValid,
         {{"kInvalidEffectLayer", 0}, {"kParticleEffectLayer", 1}, {"kSoundEffectLayer", 2}}},
    };
    for (const EnumCase& c : cases) {
        SCOPED_TRACE(c.descriptor->full_name());
        ASSERT_EQ(c.descriptor->value_count(), static_cast<int>(c.values.size()));
        std::vector<int> numbers = {-1, 0, INT32_MAX, INT32_MIN};
        for (size_t i = 0; i < c.values.size(); ++i) {
            auto [name, number] = c.values[i];
            EXPECT_EQ(c.descriptor->value(i)->name(), name);
            EXPECT_EQ(c.descriptor->value(i)->number(), number) << name;
            numbers.insert(numbers.end(), {number - 1, number, number + 1});
        }
        // Valid exactly for the listed numbers: the check a loader makes before a setter.
        for (int n : numbers) {
            bool listed = std::any_of(c.values.begin(), c.values.end(), [n](auto& v) { return v.second == n; });
            EXPECT_EQ(c.isValid(n), listed) << n;
        }
    }
}

}  // namespace
