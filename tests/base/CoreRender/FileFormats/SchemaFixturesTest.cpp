// The asset schemas against fixtures that protoc encoded from text: the examples built here
// write protoc's bytes (and the bytes worked out by hand), protoc reads back what they
// write, and whole files round-trip byte for byte.

#include <gtest/gtest.h>
#include <google/protobuf/util/message_differencer.h>

#include <functional>
#include <memory>

#include "SchemaTestSupport.h"
#include "base/CoreRender/FileFormats/Effect/proto/CREffectFile.pb.h"
#include "base/CoreRender/FileFormats/MotionLib/proto/CRCachedComposition.pb.h"
#include "base/CoreRender/FileFormats/POD/proto/PodUserData.pb.h"
#include "base/CoreRender/FileFormats/Particle/proto/CRParticle2Scheme.pb.h"
#include "base/CoreRender/FileFormats/Texture/proto/CRImageContainer.pb.h"

using google::protobuf::Message;
using google::protobuf::util::MessageDifferencer;
using namespace schema_test;

namespace {

template <class M>
std::function<std::unique_ptr<Message>()> build(std::function<void(M&)> fill) {
    return [fill] {
        auto m = std::make_unique<M>();
        fill(*m);
        return std::unique_ptr<Message>(std::move(m));
    };
}

void setBlend(BlendModePB& blend, int src, int dst) {
    blend.set_blendsrc(src);
    blend.set_blenddst(dst);
}

struct Example {
    const char* fixture;
    std::function<std::unique_ptr<Message>()> make;
    const char* bytes;  // worked out by hand from the wire format
};

const Example kExamples[] = {
    {"MipMapSettingPB-defaults", build<MipMapSettingPB>([](auto& m) {
         m.set_texparamminfilter(LINEAR);
         m.set_texparammagfilter(LINEAR);
         m.set_mipmapmaxlevel(1000);
         m.set_autogenmipmap(false);
     }),
     "08 81 4C 10 81 4C 18 E8 07 20 00"},
    {"ImageContainerPB-rgba_2x2", build<ImageContainerPB>([](auto& m) {
         TextureHeaderPB* h = m.mutable_header();
         h->set_textureformatflag(RGBA8888);
         h->set_texturetype(TEX_2D);
         h->set_texparamwraps(REPEAT);
         h->set_texparamwrapt(REPEAT);
         h->set_ispremultipliedalpha(false);
         ColorBufferPB* c = m.add_colorbuffers();
         c->set_width(2);
         c->set_height(2);
         c->set_depth(0);
         c->set_level(0);
         c->set_target(TEXTURE_2D);
         c->set_internalformat(0x1908);  // GL_RGBA
         c->set_datatype(0x1401);        // GL_UNSIGNED_BYTE
         c->set_buffersize(16);
         c->set_rawdata(fromHex("FF 00 00 FF 00 FF 00 FF 00 00 FF FF FF FF FF FF"));
     }),
     "0A 0D 08 08 10 E1 1B 18 81 52 20 81 52 48 00 "
     "12 25 08 02 10 02 18 00 20 00 28 E1 1B 30 88 32 38 81 28 40 10 4A 10 "
     "FF 00 00 FF 00 FF 00 FF 00 00 FF FF FF FF FF FF"},
    {"BlendModePB-off", build<BlendModePB>([](auto& m) { setBlend(m, -1, -1); }),
     "08 FF FF FF FF FF FF FF FF FF 01 10 FF FF FF FF FF FF FF FF FF 01"},
    {"BlendModePB-alpha", build<BlendModePB>([](auto& m) { setBlend(m, 0x0302, 0x0303); }), "08 82 06 10 83 06"},
    {"StateGroupPB-alpha_back_depth", build<StateGroupPB>([](auto& m) {
         setBlend(*m.mutable_blendmode(), 0x0302, 0x0303);
         m.set_cullmode(CullModeBackPB);
         m.set_ztest(true);
         m.set_zwrite(true);
     }),
     "0A 06 08 82 06 10 83 06 10 01 18 01 20 01"},
    {"FloatKeyFramePB-one_at_zero", build<FloatKeyFramePB>([](auto& m) {
         m.set_time(0);
         m.set_value(1);
     }),
     "0D 00 00 00 00 15 00 00 80 3F"},
    {"FloatSequencePB-linear", build<FloatSequencePB>([](auto& m) {
         m.set_lerpfunction(LerpLinearPB);
         m.set_repeat(false);
         for (auto [time, value] : {std::pair{0.f, 1.f}, {1.f, 3.f}}) {
             FloatKeyFramePB* k = m.add_keyframes();
             k->set_time(time);
             k->set_value(value);
         }
     }),
     "08 01 10 00 1A 0A 0D 00 00 00 00 15 00 00 80 3F 1A 0A 0D 00 00 80 3F 15 00 00 40 40"},
    {"IntKeyFramePB-minus_one", build<IntKeyFramePB>([](auto& m) {
         m.set_time(0.5f);
         m.set_value(-1);
     }),
     "0D 00 00 00 3F 10 FF FF FF FF FF FF FF FF FF 01"},
    {"CRPodUserData.Vector3-components", build<CRPodUserData::Vector3>([](auto& m) {
         m.set_x(1);
         m.set_y(-2);
         m.set_z(0.25f);
     }),
     "0D 00 00 80 3F 15 00 00 00 C0 1D 00 00 80 3E"},
    {"CRPodUserData.SceneData-one_frame", build<CRPodUserData::SceneData>([](auto& m) {
         CRPodUserData::BoundingBoxFrame* f = m.add_boundingboxframes();
         f->set_frame(0);
         for (auto [corner, v] : {std::pair{f->mutable_boundingbox()->mutable_min(), 0.f},
                                  {f->mutable_boundingbox()->mutable_max(), 1.f}}) {
             corner->set_x(v);
             corner->set_y(v);
             corner->set_z(v);
         }
     }),
     "0A 29 0D 00 00 00 00 12 22 0A 0F 0D 00 00 00 00 15 00 00 00 00 1D 00 00 00 00 "
     "12 0F 0D 00 00 80 3F 15 00 00 80 3F 1D 00 00 80 3F"},
    {"CRInterleavedVertexPB-position_only", build<CRInterleavedVertexPB>([](auto& m) {
         m.set_x(1.5f);
         m.set_y(-2);
         m.set_z(0);
     }),
     "0D 00 00 C0 3F 15 00 00 00 C0 1D 00 00 00 00"},
};

TEST(AssetSchemaFixtures, ExamplesWriteProtocsBytesAndProtocReadsThem) {
    for (const Example& example : kExamples) {
        SCOPED_TRACE(example.fixture);
        std::unique_ptr<Message> ours = example.make();
        ASSERT_TRUE(ours->IsInitialized());
        std::string bytes = ours->SerializeAsString();
        std::string protocs = encodedFixture(example.fixture);
        ASSERT_FALSE(protocs.empty());
        EXPECT_EQ(hex(bytes), hex(protocs));
        EXPECT_EQ(hex(bytes), hex(fromHex(example.bytes)));
        EXPECT_EQ(protocDecode(*ours), fixtureText(example.fixture));

        std::unique_ptr<Message> parsed(ours->New());
        ASSERT_TRUE(parsed->ParseFromString(protocs));
        EXPECT_TRUE(MessageDifferencer::Equals(*parsed, *ours));
    }
}

TEST(AssetSchemaFixtures, ExampleSizes) {
    const std::pair<const char*, size_t> sizes[] = {
        {"MipMapSettingPB-defaults", 11}, {"ImageContainerPB-rgba_2x2", 54}, {"BlendModePB-off", 22},
        {"BlendModePB-alpha", 6},         {"StateGroupPB-alpha_back_depth", 14},
        {"FloatKeyFramePB-one_at_zero", 10}, {"FloatSequencePB-linear", 28}, {"IntKeyFramePB-minus_one", 16},
        {"CRPodUserData.Vector3-components", 15}, {"CRPodUserData.SceneData-one_frame", 43},
        {"CRInterleavedVertexPB-position_only", 15},
    };
    for (auto [fixture, size] : sizes) EXPECT_EQ(encodedFixture(fixture).size(), size) << fixture;
}

// Whole files as a producer would write them.
struct FileFixture {
    const char* fixture;
    const Message* prototype;
};

const FileFixture kFiles[] = {
    {"ImageContainerPB-cube_map", &ImageContainerPB::default_instance()},
    {"RenderPassPB-full", &RenderPassPB::default_instance()},
    {"RenderPassPB-shaders_only", &RenderPassPB::default_instance()},
    {"EffectPB-two_techniques", &EffectPB::default_instance()},
    {"Particle2SchemeGroupPB-two_schemes", &Particle2SchemeGroupPB::default_instance()},
    {"CRCachedComposition-two_frames", &CRCachedComposition::default_instance()},
};

TEST(AssetSchemaFixtures, FilesParseAndRoundTripByteForByte) {
    for (const FileFixture& file : kFiles) {
        SCOPED_TRACE(file.fixture);
        std::string bytes = encodedFixture(file.fixture);
        ASSERT_FALSE(bytes.empty());
        std::unique_ptr<Message> message(file.prototype->New());
        ASSERT_TRUE(message->ParseFromString(bytes));
        EXPECT_EQ(hex(message->SerializeAsString()), hex(bytes));
        EXPECT_EQ(protocDecode(*message), fixtureText(file.fixture));
    }
}

TEST(AssetSchemaFixtures, ParticleFileIsTheSchemesOneAfterTheOther) {
    std::string bytes = encodedFixture("Particle2SchemeGroupPB-two_schemes");
    Particle2SchemeGroupPB group;
    ASSERT_TRUE(group.ParseFromString(bytes));
    ASSERT_EQ(group.schemes_size(), 2);

    // 0A, the first scheme's length as a varint, its bytes, then the same for the second.
    std::string first = group.schemes(0).SerializeAsString();
    std::string second = group.schemes(1).SerializeAsString();
    auto framed = [](const std::string& scheme) {
        std::string out = "\x0A";
        for (size_t n = scheme.size(); ; n >>= 7) {
            out += static_cast<char>((n & 0x7F) | (n > 0x7F ? 0x80 : 0));
            if (n <= 0x7F) break;
        }
        return out + scheme;
    };
    EXPECT_EQ(bytes, framed(first) + framed(second));

    const Particle2SchemePB& sparkle = group.schemes(0);
    EXPECT_EQ(sparkle.schemename(), "sparkle");
    EXPECT_EQ(sparkle.totoalparticles(), 40);
    EXPECT_EQ(sparkle.startvelocityseqence().keyframes(0).value().y(), 2);
    EXPECT_FALSE(sparkle.has_rotationfollowspath());
    EXPECT_FALSE(sparkle.rotationfollowspath());
    EXPECT_EQ(sparkle.speedscale(), 2);
    const Particle2SchemePB& smoke = group.schemes(1);
    EXPECT_EQ(smoke.magnetismseqeunce().keyframes(0).value(), -2);
    EXPECT_EQ(smoke.generatormodelnamearray_size(), 2);
    EXPECT_EQ(smoke.frameanimationquaduvs(1).u0(), 0.5f);
    EXPECT_EQ(smoke.stategroup().cullmode(), CullFrontAndBackPB);
    EXPECT_TRUE(smoke.rotationfollowspath());
}

TEST(AssetSchemaFixtures, CubeMapCarriesTheSixFacesInFileOrder) {
    ImageContainerPB container;
    ASSERT_TRUE(container.ParseFromString(encodedFixture("ImageContainerPB-cube_map")));
    EXPECT_EQ(container.header().texturetype(), TEX_CUBE_MAP);
    const BufferTargetPB faces[] = {TEXTURE_CUBE_POS_X, TEXTURE_CUBE_NEG_X, TEXTURE_CUBE_POS_Y,
                                    TEXTURE_CUBE_NEG_Y, TEXTURE_CUBE_POS_Z, TEXTURE_CUBE_NEG_Z};
    ASSERT_EQ(container.colorbuffers_size(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(container.colorbuffers(i).target(), faces[i]);
    EXPECT_EQ(container.maskbuffer().rawdata().size(), 4u);
    EXPECT_EQ(container.attachmentbuffers_size(), 1);
    EXPECT_EQ(container.header().weakgarbagecollectiontime(), 30);
}

TEST(AssetSchemaFixtures, CompositionKeepsWhichVertexAttributesAFrameCarries) {
    CRCachedComposition composition;
    ASSERT_TRUE(composition.ParseFromString(encodedFixture("CRCachedComposition-two_frames")));
    EXPECT_EQ(composition.framerate(), 30);
    const CRInterleavedVertexPB& first = composition.cachedframes(0).vertices(1);
    EXPECT_TRUE(first.has_u());
    EXPECT_TRUE(first.has_a());
    EXPECT_EQ(first.a(), 128);
    // The second frame carries positions only: readers take the rest from the first frame.
    const CRInterleavedVertexPB& second = composition.cachedframes(1).vertices(1);
    EXPECT_FALSE(second.has_u());
    EXPECT_FALSE(second.has_r());
    EXPECT_FALSE(second.has_a());
    EXPECT_EQ(second.r(), 255);
    EXPECT_EQ(composition.cachedframes(0).effectinfo(0).layereffecttype(),
              CREffectInfo_CRLayerEffectType_kParticleEffectLayer);
    EXPECT_EQ(composition.replacements(0).prevframeid(), -1);
}

}  // namespace
