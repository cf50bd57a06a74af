// What a parse of downloaded bytes gives: required fields, enum numbers outside their
// enums, unknown fields, empty and malformed files, defaults and clear.

#include <gtest/gtest.h>
#include <google/protobuf/stubs/logging.h>
#include <google/protobuf/unknown_field_set.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SchemaTestSupport.h"
#include "base/CoreRender/FileFormats/Effect/proto/CREffectFile.pb.h"
#include "base/CoreRender/FileFormats/MotionLib/proto/CRCachedComposition.pb.h"
#include "base/CoreRender/FileFormats/POD/proto/PodUserData.pb.h"
#include "base/CoreRender/FileFormats/Particle/proto/CRParticle2Scheme.pb.h"
#include "base/CoreRender/FileFormats/Texture/proto/CRImageContainer.pb.h"

using google::protobuf::Message;
using google::protobuf::UnknownField;
using namespace schema_test;

namespace {

// The library's own log lines (missing required fields, say), collected while it lives.
class ProtobufLogCapture {
public:
    ProtobufLogCapture() { previous_ = google::protobuf::SetLogHandler(&ProtobufLogCapture::record); }
    ~ProtobufLogCapture() {
        google::protobuf::SetLogHandler(previous_);
        lines().clear();
    }
    static std::vector<std::string>& lines() {
        static std::vector<std::string> collected;
        return collected;
    }

private:
    static void record(google::protobuf::LogLevel, const char*, int, const std::string& message) {
        lines().push_back(message);
    }
    google::protobuf::LogHandler* previous_;
};

const std::string kHeaderWithoutPremultiplied = "08 08 10 E1 1B 18 81 52 20 81 52";
const std::string kHeader = kHeaderWithoutPremultiplied + " 48 00";

struct ParseCase {
    const char* what;
    const Message* prototype;
    std::string bytes;
    bool parses;         // the full parse, with the required-field check
    bool partialParses;  // the wire format alone
};

const ParseCase kParseCases[] = {
    {"an empty effect file", &EffectPB::default_instance(), "", true, true},
    {"an empty pass file", &RenderPassPB::default_instance(), "", false, true},
    {"an empty particle scheme file", &Particle2SchemeGroupPB::default_instance(), "", true, true},
    {"empty POD user data", &CRPodUserData::SceneData::default_instance(), "", true, true},
    {"an empty composition", &CRCachedComposition::default_instance(), "", false, true},
    {"an empty effect layer state", &CREffectInfo::default_instance(), "", false, true},
    {"an empty sequence", &FloatSequencePB::default_instance(), "", false, true},
    {"a sequence without key frames", &FloatSequencePB::default_instance(), "08 00 10 00", true, true},
    {"a sequence without repeat", &FloatSequencePB::default_instance(), "08 01 1A 0A 0D 00 00 00 00 15 00 00 80 3F",
     false, true},
    {"a header without isPreMultipliedAlpha", &TextureHeaderPB::default_instance(), kHeaderWithoutPremultiplied, false,
     true},
    {"a complete header", &TextureHeaderPB::default_instance(), kHeader, true, true},
    {"blending off without blendDst", &BlendModePB::default_instance(), "08 FF FF FF FF FF FF FF FF FF 01", false,
     true},
    {"a state group whose cull mode is 7", &StateGroupPB::default_instance(),
     "0A 06 08 82 06 10 83 06 18 01 20 01 10 07", false, true},
    {"a sequence whose lerpFunction is 3", &FloatSequencePB::default_instance(), "10 00 08 03", false, true},
    {"a material property whose type is 9", &MaterialOwnedPropertyPB::default_instance(),
     "0A 01 61 1A 02 08 00 10 09", false, true},
    {"a header whose optional wrap along r is 5", &TextureHeaderPB::default_instance(), kHeader + " 28 05", true, true},
    {"an effect layer whose type is 9", &CREffectInfo::default_instance(), "0D 00 00 80 3F 15 00 00 00 40 30 09",
     true, true},
    {"repeat sent as a fixed 32-bit field", &FloatSequencePB::default_instance(), "08 01 15 00 00 00 00", false, true},
    {"unknown fields of every wire type", &EffectPB::default_instance(),
     "A8 06 2A A2 06 02 68 69 A5 06 01 02 03 04 A1 06 01 02 03 04 05 06 07 08 AB 06 B0 06 01 AC 06", true, true},
    {"a field number 0", &EffectPB::default_instance(), "00 01", false, false},
    {"an invalid wire type", &EffectPB::default_instance(), "0F", false, false},
    {"a length running past the end", &EffectPB::default_instance(), "0A 05 0A 01", false, false},
    {"a length running past its enclosing message", &RenderPassPB::default_instance(), "0A 02 0A 05 61 62 63 64 65",
     false, false},
    {"a varint of eleven bytes", &CREffectInfo::default_instance(), "30 FF FF FF FF FF FF FF FF FF FF 01", false,
     false},
    {"an end-group tag without a start", &EffectPB::default_instance(), "0C", false, false},
};

TEST(AssetSchemaParse, ParseTable) {
    ProtobufLogCapture quiet;
    for (const ParseCase& c : kParseCases) {
        SCOPED_TRACE(c.what);
        std::string bytes = fromHex(c.bytes);
        std::unique_ptr<Message> message(c.prototype->New());
        EXPECT_EQ(message->ParseFromString(bytes), c.parses);
        std::unique_ptr<Message> partial(c.prototype->New());
        ASSERT_EQ(partial->ParsePartialFromString(bytes), c.partialParses);
        // Whatever the wire format carries is kept: unknown fields and enum numbers outside
        // their enum are written out again (these cases put them last, where they go out).
        if (c.partialParses) {
            EXPECT_EQ(hex(partial->SerializePartialAsString()), hex(bytes));
        }
    }
}

TEST(AssetSchemaParse, EnumNumbersOutsideTheirEnumAreKeptAsUnknownVarints) {
    struct Case {
        const Message* prototype;
        std::string bytes;
        const char* field;
        uint64_t number;
    } cases[] = {
        {&StateGroupPB::default_instance(), "10 07", "cullMode", 7},
        {&FloatSequencePB::default_instance(), "08 03", "lerpFunction", 3},
        {&IntSequencePB::default_instance(), "08 FF FF FF FF FF FF FF FF FF 01", "lerpFunction", uint64_t(-1)},
        {&MaterialOwnedPropertyPB::default_instance(), "10 09", "propertyType", 9},
        {&TextureHeaderPB::default_instance(), "08 03", "textureFormatFlag", 3},
        {&TextureHeaderPB::default_instance(), "10 00", "textureType", 0},
        {&TextureHeaderPB::default_instance(), "28 05", "texParamWrapR", 5},
        {&MipMapSettingPB::default_instance(), "08 82 4C", "texParamMinFilter", 9730},
        {&ColorBufferPB::default_instance(), "28 94 8A 02", "target", 34068},
        {&CREffectInfo::default_instance(), "30 03", "layerEffectType", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        std::unique_ptr<Message> message(c.prototype->New());
        ASSERT_TRUE(message->ParsePartialFromString(fromHex(c.bytes)));
        const auto* field = message->GetDescriptor()->FindFieldByName(c.field);
        ASSERT_NE(field, nullptr);
        EXPECT_FALSE(message->GetReflection()->HasField(*message, field));
        const auto& unknown = message->GetReflection()->GetUnknownFields(*message);
        ASSERT_EQ(unknown.field_count(), 1);
        EXPECT_EQ(unknown.field(0).number(), field->number());
        ASSERT_EQ(unknown.field(0).type(), UnknownField::TYPE_VARINT);
        EXPECT_EQ(unknown.field(0).varint(), c.number);
    }
}

TEST(AssetSchemaParse, MissingRequiredFieldsAreLoggedByName) {
    ImageContainerPB container;
    *container.mutable_header() = [] {
        TextureHeaderPB h;
        h.ParsePartialFromString(fromHex(kHeaderWithoutPremultiplied));
        return h;
    }();
    container.add_colorbuffers()->set_width(2);
    ProtobufLogCapture log;
    EXPECT_FALSE(ImageContainerPB().ParseFromString(container.SerializePartialAsString()));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("ImageContainerPB"), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("header.isPreMultipliedAlpha"), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("colorBuffers[0].rawData"), std::string::npos) << log.lines()[0];
}

// A complete file with one thing taken out or changed: does the whole file still parse?
struct Change {
    const char* what;
    std::function<void(Particle2SchemeGroupPB&)> apply;
    bool parses;
};

const Change kSchemeChanges[] = {
    {"no change", [](auto&) {}, true},
    {"no rotationFollowsPath", [](auto& g) { g.mutable_schemes(1)->clear_rotationfollowspath(); }, true},
    {"no generator models or frame cells",
     [](auto& g) {
         g.mutable_schemes(1)->clear_generatormodelnamearray();
         g.mutable_schemes(1)->clear_frameanimationquaduvs();
     },
     true},
    {"no warmUp", [](auto& g) { g.mutable_schemes(0)->clear_warmup(); }, false},
    {"no speedScale", [](auto& g) { g.mutable_schemes(1)->clear_speedscale(); }, false},
    {"a sequence without repeat", [](auto& g) { g.mutable_schemes(1)->mutable_sizesequence()->clear_repeat(); },
     false},
    {"a key frame without its value",
     [](auto& g) { g.mutable_schemes(0)->mutable_colorsequence()->mutable_keyframes(1)->mutable_value()->clear_a(); },
     false},
    {"a state group without zWrite", [](auto& g) { g.mutable_schemes(1)->mutable_stategroup()->clear_zwrite(); },
     false},
    {"a frame cell without v1", [](auto& g) { g.mutable_schemes(1)->mutable_frameanimationquaduvs(0)->clear_v1(); },
     false},
    {"no texture name", [](auto& g) { g.mutable_schemes(0)->clear_texturebasename(); }, false},
};

TEST(AssetSchemaParse, AParticleFileFailsWholeWhenAnySchemeLacksARequiredField) {
    Particle2SchemeGroupPB complete;
    ASSERT_TRUE(complete.ParseFromString(encodedFixture("Particle2SchemeGroupPB-two_schemes")));
    ProtobufLogCapture quiet;
    for (const Change& change : kSchemeChanges) {
        SCOPED_TRACE(change.what);
        Particle2SchemeGroupPB changed = complete;
        change.apply(changed);
        Particle2SchemeGroupPB parsed;
        EXPECT_EQ(parsed.ParseFromString(changed.SerializePartialAsString()), change.parses);
    }
}

TEST(AssetSchemaParse, ACompositionFailsWhenARequiredFieldIsMissing) {
    CRCachedComposition complete;
    ASSERT_TRUE(complete.ParseFromString(encodedFixture("CRCachedComposition-two_frames")));
    const std::pair<const char*, std::function<void(CRCachedComposition&)>> changes[] = {
        {"a vertex without z", [](auto& c) { c.mutable_cachedframes(1)->mutable_vertices(2)->clear_z(); }},
        {"a frame without count", [](auto& c) { c.mutable_cachedframes(1)->clear_count(); }},
        {"bounds whose centre lacks x",
         [](auto& c) { c.mutable_cachedframes(0)->mutable_metainfo()->mutable_center()->clear_x(); }},
        {"a discard run without size", [](auto& c) { c.mutable_cachedframes(0)->mutable_discardpile(0)->clear_size(); }},
        {"a layer state without posY", [](auto& c) { c.mutable_cachedframes(1)->mutable_effectinfo(0)->clear_posy(); }},
        {"a replacement without nextFrameId", [](auto& c) { c.mutable_replacements(1)->clear_nextframeid(); }},
        {"no numLayers", [](auto& c) { c.clear_numlayers(); }},
    };
    ProtobufLogCapture quiet;
    for (const auto& [what, apply] : changes) {
        SCOPED_TRACE(what);
        CRCachedComposition changed = complete;
        apply(changed);
        EXPECT_FALSE(CRCachedComposition().ParseFromString(changed.SerializePartialAsString()));
    }
}

TEST(AssetSchemaParse, AFieldSentTwiceKeepsTheLastValueAndMessagesMerge) {
    // speedScale (53) twice; the state group (10) twice, the second one only with zTest.
    Particle2SchemePB scheme;
    ASSERT_TRUE(scheme.ParsePartialFromString(fromHex("AD 03 00 00 80 3F AD 03 00 00 40 40 "
                                                      "52 06 0A 04 08 01 10 01 52 02 18 01")));
    EXPECT_EQ(scheme.speedscale(), 3.0f);
    EXPECT_EQ(scheme.stategroup().blendmode().blendsrc(), 1);
    EXPECT_TRUE(scheme.stategroup().ztest());
}

TEST(AssetSchemaParse, AbsentFieldsReadTheirDefaults) {
    CRInterleavedVertexPB vertex;
    ASSERT_TRUE(vertex.ParseFromString(encodedFixture("CRInterleavedVertexPB-position_only")));
    EXPECT_EQ(vertex.u(), 0);
    EXPECT_EQ(vertex.v(), 0);
    for (int channel : {vertex.r(), vertex.g(), vertex.b(), vertex.a()}) EXPECT_EQ(channel, 255);

    CREffectInfo layer;
    ASSERT_TRUE(layer.ParseFromString(fromHex("0D 00 00 80 3F 15 00 00 00 40")));
    EXPECT_EQ(layer.alphamultiplier(), 1);
    EXPECT_EQ(layer.posz(), 0);
    EXPECT_EQ(layer.rotation(), 0);
    EXPECT_EQ(layer.layereffecttype(), CREffectInfo_CRLayerEffectType_kInvalidEffectLayer);

    CRCachedComposition composition;
    ASSERT_TRUE(composition.ParseFromString(fromHex("08 00 10 00")));
    EXPECT_EQ(composition.framerate(), 24);

    TextureHeaderPB header;
    ASSERT_TRUE(header.ParseFromString(fromHex(kHeader)));
    EXPECT_EQ(header.texparamwrapr(), REPEAT);
    EXPECT_EQ(header.weakgarbagecollectiontime(), 15);
    EXPECT_EQ(header.stronggarbagecollectiontime(), 1);
    EXPECT_FALSE(header.has_mipmapsetting());
    const MipMapSettingPB& filtering = header.mipmapsetting();  // the default instance while absent
    EXPECT_EQ(filtering.texparamminfilter(), LINEAR);
    EXPECT_EQ(filtering.texparammagfilter(), LINEAR);
    EXPECT_EQ(filtering.mipmapmaxlevel(), 1000);
    EXPECT_FALSE(filtering.autogenmipmap());
}

TEST(AssetSchemaParse, ClearRestoresTheDeclaredDefaults) {
    Particle2SchemeGroupPB group;
    ASSERT_TRUE(group.ParseFromString(encodedFixture("Particle2SchemeGroupPB-two_schemes")));
    Particle2SchemePB scheme = group.schemes(0);
    ASSERT_EQ(scheme.speedscale(), 2);
    scheme.Clear();
    EXPECT_EQ(scheme.speedscale(), 1);
    EXPECT_EQ(scheme.warmup(), 0);
    EXPECT_FALSE(scheme.has_speedscale());
    EXPECT_FALSE(scheme.has_lifespansequence());
    EXPECT_FALSE(scheme.IsInitialized());

    CRCachedComposition composition;
    ASSERT_TRUE(composition.ParseFromString(encodedFixture("CRCachedComposition-two_frames")));
    CREffectInfo layer = composition.cachedframes(0).effectinfo(0);
    composition.Clear();
    layer.Clear();
    EXPECT_EQ(composition.framerate(), 24);
    EXPECT_EQ(composition.cachedframes_size(), 0);
    EXPECT_EQ(layer.alphamultiplier(), 1);

    ImageContainerPB container;
    ASSERT_TRUE(container.ParseFromString(encodedFixture("ImageContainerPB-cube_map")));
    TextureHeaderPB header = container.header();
    MipMapSettingPB filtering = header.mipmapsetting();
    header.Clear();
    filtering.Clear();
    EXPECT_EQ(header.texparamwrapr(), REPEAT);
    EXPECT_EQ(header.weakgarbagecollectiontime(), 15);
    EXPECT_EQ(header.stronggarbagecollectiontime(), 1);
    EXPECT_FALSE(header.ispremultipliedalpha());
    EXPECT_EQ(filtering.texparamminfilter(), LINEAR);
    EXPECT_EQ(filtering.mipmapmaxlevel(), 1000);
}

TEST(AssetSchemaParse, StringsThatAreNotUtf8AreKeptUnchanged) {
    RenderPassPB pass;
    pass.set_vertexshader(std::string("void main() {} // \xFF\xFE", 20));
    pass.set_fragmentshader("void main() {}");
    ProtobufLogCapture quiet;
    RenderPassPB parsed;
    ASSERT_TRUE(parsed.ParseFromString(pass.SerializeAsString()));
    EXPECT_EQ(parsed.vertexshader(), pass.vertexshader());
}

}  // namespace
