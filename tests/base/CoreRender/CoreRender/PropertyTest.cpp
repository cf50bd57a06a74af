// Render property keys, property tables, the draw property proxy, render states and uniforms.
#include <cstring>

#include "base/CoreRender/CoreRender/CRVertexBuffer.h"
#include "base/CoreRender/FileFormats/Effect/proto/CRStateGroup.pb.h"
#include "tests/base/CoreRender/CoreRender/CoreRenderTestSupport.h"

namespace {

TEST(PropertyKeys, CoreNamesTakeZeroToThirtyThreeAndNewNamesFollowInOrder) {
    for (CRPropertyKey key = 0; key < CRKey::count; ++key)
        EXPECT_EQ(crPropertyKeyForName(kCRCoreRenderPropertyNames[key]), key) << kCRCoreRenderPropertyNames[key];
    EXPECT_EQ(crPropertyKeyForName("model_matrix"), 7u);
    // No other test of this program names anything beyond the core's names.
    const CRPropertyKey first = crPropertyKeyForName("a name of the keys test");
    EXPECT_EQ(first, 34u);
    EXPECT_EQ(crPropertyKeyForName("another name of the keys test"), first + 1);
    EXPECT_EQ(crPropertyKeyForName("a name of the keys test"), first);
}

TEST(PropertyKeys, PassNamesHashTheSameWhateverTheirCase) {
    std::string upper = "Default.PASBIN", lower = "default.pasbin";
    EXPECT_EQ(crHashStringLowercase(upper), crHashStringLowercase(lower));
    EXPECT_EQ(upper, "default.pasbin");
}

TEST(PropertyTable, GrowsToTheKeyOrSixteenMoreSlots) {
    CROptimizedHashMap<int> table;
    EXPECT_EQ(table.capacity(), 16u);
    EXPECT_FALSE(table.contains(3));
    table.put(40, 1);
    EXPECT_EQ(table.capacity(), 41u);
    table.put(45, 2);
    EXPECT_EQ(table.capacity(), 57u);
    table.put(45, 3);
    EXPECT_EQ(table.validSize(), 2u);
    EXPECT_EQ(table.get(45), 3);
    table.clear();
    EXPECT_FALSE(table.contains(40));
    EXPECT_EQ(table.capacity(), 57u);
    // The environment table grows the same way.
    CROptimizedHashMap<CRRenderProperty*> environment;
    environment.put(20, nullptr);
    EXPECT_EQ(environment.capacity(), 32u);
}

TEST(PropertyTable, IsStampedAnewOnlyWhenASlotChanges) {
    CROptimizedHashMap<int> table, other;
    EXPECT_NE(table.changes(), other.changes());  // no two tables share a stamp
    struct Step { void (*change)(CROptimizedHashMap<int>&); bool stamped; };
    const Step steps[] = {
        {[](CROptimizedHashMap<int>& t) { t.put(3, 0); }, true},    // a new slot, even of the default value
        {[](CROptimizedHashMap<int>& t) { t.put(3, 0); }, false},   // the same value again
        {[](CROptimizedHashMap<int>& t) { t.put(3, 7); }, true},
        {[](CROptimizedHashMap<int>& t) { t.erase(5); }, false},    // absent
        {[](CROptimizedHashMap<int>& t) { t.erase(3); }, true},
        {[](CROptimizedHashMap<int>& t) { t.put(3, 7); }, true},    // back with its old value
        {[](CROptimizedHashMap<int>& t) { t.put(60, 1); }, true},   // grown
        {[](CROptimizedHashMap<int>& t) { t.clear(); }, true},
    };
    for (const Step& step : steps) {
        const uint64_t before = table.changes();
        step.change(table);
        EXPECT_EQ(table.changes() != before, step.stamped);
        EXPECT_NE(table.changes(), other.changes());
    }
}

TEST(DrawPropertyProxy, AFreshProxyIsDirtyUsesItsTextureAndHoldsNothing) {
    CRDrawPropertyProxy proxy;
    EXPECT_TRUE(proxy.dirty);
    EXPECT_TRUE(proxy.useTexture);
    EXPECT_FALSE(proxy.meshEffectDirty);
    EXPECT_EQ(proxy.properties.validSize(), 0u);
}

TEST(DrawPropertyProxy, SettersMarkDirtyOnlyWhatChanged) {
    struct Case {
        const char* what;
        std::function<void(CRDrawPropertyProxy&)> first, again;
        bool dirties;
    };
    const float four[4] = {1, 2, 3, 4};
    const float three[3] = {1, 2, 3};
    const Case cases[] = {
        {"same bool", [](auto& p) { p.setBool(CRKey::zTestState, true); }, [](auto& p) { p.setBool(CRKey::zTestState, true); }, false},
        {"other bool", [](auto& p) { p.setBool(CRKey::zTestState, true); }, [](auto& p) { p.setBool(CRKey::zTestState, false); }, true},
        {"same int", [](auto& p) { p.setInt(CRKey::stencilState, 2); }, [](auto& p) { p.setInt(CRKey::stencilState, 2); }, false},
        {"same float", [](auto& p) { p.setFloat(CRKey::lerp, 0.5f); }, [](auto& p) { p.setFloat(CRKey::lerp, 0.5f); }, false},
        {"other float", [](auto& p) { p.setFloat(CRKey::lerp, 0.5f); }, [](auto& p) { p.setFloat(CRKey::lerp, 0.25f); }, true},
        {"same array", [&](auto& p) { p.setFloatArray(CRKey::uniformColor, four, 4); },
         [&](auto& p) { p.setFloatArray(CRKey::uniformColor, four, 4); }, false},
        {"shorter array of equal elements", [&](auto& p) { p.setFloatArray(CRKey::uniformColor, four, 4); },
         [&](auto& p) { p.setFloatArray(CRKey::uniformColor, three, 3); }, true},
        {"same effect", [](auto& p) { p.setEffectKey(3); }, [](auto& p) { p.setEffectKey(3); }, false},
    };
    for (const Case& c : cases) {
        CRDrawPropertyProxy proxy;
        c.first(proxy);
        proxy.markClean();
        c.again(proxy);
        EXPECT_EQ(proxy.dirty, c.dirties) << c.what;
        EXPECT_FALSE(proxy.meshEffectDirty) << c.what;
        for (uint64_t key = 0; key < proxy.properties.capacity(); ++key)
            if (proxy.has(key)) { EXPECT_EQ(proxy.entry(key)->dirty, c.dirties) << c.what; }
    }
    CRDrawPropertyProxy proxy;
    proxy.setFloatArray(CRKey::uniformColor, four, 4);
    proxy.setFloatArray(CRKey::uniformColor, three, 3);
    EXPECT_EQ(static_cast<const CRDrawPropertyProxyFloatArrEntry*>(proxy.entry(CRKey::uniformColor))->count(), 3u);
    proxy.markClean();
    proxy.setMeshKey(4);
    EXPECT_TRUE(proxy.meshEffectDirty && proxy.dirty);
}

TEST(DrawPropertyProxy, AValueOfAnotherKindReplacesTheEntry) {
    CRDrawPropertyProxy proxy;
    proxy.setInt(CRKey::lerp, 3);
    proxy.markClean();
    proxy.setFloat(CRKey::lerp, 0.5f);
    ASSERT_EQ(proxy.entry(CRKey::lerp)->type, CRDrawPropertyProxyEntry::Float);
    EXPECT_EQ(static_cast<const CRDrawPropertyProxyFloatEntry*>(proxy.entry(CRKey::lerp))->value, 0.5f);
    EXPECT_TRUE(proxy.dirty && proxy.entry(CRKey::lerp)->dirty);
    const float pair[2] = {1, 2};
    proxy.setFloatArray(CRKey::lerp, pair, 2);
    EXPECT_EQ(proxy.entry(CRKey::lerp)->type, CRDrawPropertyProxyEntry::FloatArr);
    EXPECT_EQ(proxy.properties.validSize(), 1u);
}

TEST(DrawPropertyProxy, BlendModesSetTheFactorPairAndPremultipliedFlag) {
    struct Case { int mode; int32_t source, destination; bool premultiplied; };
    for (const Case c : {Case{0, -1, -1, false}, Case{1, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, false}, Case{2, GL_ONE, GL_ONE, false},
                         Case{3, GL_SRC_ALPHA, GL_ONE, false}, Case{4, GL_ONE, GL_ONE_MINUS_SRC_ALPHA, true}}) {
        CRDrawPropertyProxy proxy;
        proxy.setBlendMode(c.mode);
        const auto* pair = static_cast<const CRDrawPropertyProxyIntArrEntry*>(proxy.entry(CRKey::blendState));
        EXPECT_EQ(pair->data, (std::vector<int32_t>{c.source, c.destination})) << c.mode;
        EXPECT_EQ(static_cast<const CRDrawPropertyProxyBoolEntry*>(proxy.entry(CRKey::usePremultipliedAlpha))->value, c.premultiplied);
    }
}

TEST(DrawPropertyProxy, CopyFromClonesEveryEntryDirtyAndKeepsMeshEffectDirtyForEqualKeys) {
    CRDrawPropertyProxy source, copy;
    source.setEffectKey(2);
    source.setInt(CRKey::primaryTexture, 7);
    source.renderGroup = 5;
    copy.setEffectKey(2);
    copy.setBool(CRKey::zTestState, true);
    copy.markClean();
    copy.useTexture = false;
    copy.copyFrom(source);
    EXPECT_TRUE(copy.dirty);
    EXPECT_FALSE(copy.meshEffectDirty);
    EXPECT_FALSE(copy.has(CRKey::zTestState));
    ASSERT_TRUE(copy.has(CRKey::primaryTexture));
    EXPECT_TRUE(copy.entry(CRKey::primaryTexture)->dirty);
    EXPECT_NE(copy.entry(CRKey::primaryTexture), source.entry(CRKey::primaryTexture));
    EXPECT_EQ(copy.renderGroup, 5);
    EXPECT_FALSE(copy.useTexture);
    source.setEffectKey(3);
    copy.markClean();
    copy.copyFrom(source);
    EXPECT_TRUE(copy.meshEffectDirty);
}

class StateGroupTest : public RenderCoreTest {};

TEST_F(StateGroupTest, ANewGroupDrawsWithoutDepthBlendingOrCullingAndWritesColour) {
    CRStateGroup group;
    CRGLStateCache::instance().setDepthTest(true);
    CRGLStateCache::instance().setCullMode(1);
    gl_.clear();
    group.apply();
    EXPECT_EQ(gl_.transcript(), "disable(3042)\ndisable(2884)\ndisable(2929)\n");
}

TEST_F(StateGroupTest, PolygonOffsetIsOnUnlessBothValuesAreZero) {
    struct Case { float factor, units; bool enabled; };
    for (const Case c : {Case{0, 2, true}, Case{0, 0, false}, Case{1, 0, true}}) {
        CRStatePolygonOffset offset(5, 5);
        const float pair[2] = {c.factor, c.units};
        CRDrawPropertyProxyFloatArrEntry entry(pair, 2);
        offset.updateFromEntry(entry);
        EXPECT_EQ(offset.enabled, c.enabled) << c.factor << ", " << c.units;
    }
}

TEST_F(StateGroupTest, BlendSourceMinusOneTurnsBlendingOffWhateverTheDestination) {
    CRStateBlend blend(-1, GL_ONE);
    gl_.clear();
    blend.apply();
    EXPECT_EQ(gl_.transcript(), "disable(3042)\n");
    const int32_t shortPair[1] = {GL_ONE};
    blend.updateFromEntry(CRDrawPropertyProxyIntArrEntry(shortPair, 1));  // too short: kept
    EXPECT_EQ(blend.source, -1);
}

TEST_F(StateGroupTest, PassFileGroupsTakeBlendCullAndDepthAndKeepTheRest) {
    StateGroupPB message;
    message.mutable_blendmode()->set_blendsrc(GL_ONE);
    message.mutable_blendmode()->set_blenddst(GL_ONE);
    message.set_cullmode(CullModeBackPB);
    message.set_ztest(true);
    message.set_zwrite(false);
    CRStateGroup group;
    group.setStencil(2);
    group.loadFromMessage(message);
    EXPECT_EQ(group.blend().source, GL_ONE);
    EXPECT_EQ(group.faceCulling().mode, 1);
    EXPECT_TRUE(group.zTest().enabled);
    EXPECT_TRUE(group.colorWrite().enabled);
    EXPECT_EQ(group.stencil().mode, 2);
}

TEST_F(StateGroupTest, StencilModeOneThenTwoWritesThenMasks) {
    CRStateStencil write(1), masked(2), beyond(7);
    write.apply();
    EXPECT_EQ(gl_.transcript(), "enable(2960)\nstencilFunc(519, 1, 255)\nstencilOp(7680, 7680, 7681)\n");
    gl_.clear();
    masked.apply();
    EXPECT_EQ(gl_.transcript(), "stencilFunc(514, 1, 255)\nstencilOp(7680, 7680, 7680)\nstencilMask(0)\n");
    gl_.clear();
    beyond.apply();
    EXPECT_EQ(gl_.transcript(), "");
}

class UniformTest : public RenderCoreTest {};

// A pass binds these kinds by casting to the class their kind names: each must name its own.
TEST_F(UniformTest, EachKindBoundWithoutAVirtualCallNamesItsOwnClass) {
    CRAttribute attribute;
    CRUniformFloat1 f1;
    CRUniformFloat2 f2;
    CRUniformFloat3 f3;
    CRUniformFloat4 f4;
    CRUniformBoolean boolean;
    CRUniformMatrix4 matrix;
    CRUniformTexture texture;
    CRBufferedAttribute buffered;
    CRUniformInt1 ints;
    const struct {
        const CRRenderProperty& property;
        CRBindKind kind;
        bool unbinds;
    } cases[] = {{attribute, CRBindKind::attribute, true}, {f1, CRBindKind::floats1, false},
                 {f2, CRBindKind::floats2, false},         {f3, CRBindKind::floats3, false},
                 {f4, CRBindKind::floats4, false},         {boolean, CRBindKind::boolean, false},
                 {matrix, CRBindKind::matrix4, false},     {texture, CRBindKind::texture, true},
                 {buffered, CRBindKind::other, true},      {ints, CRBindKind::other, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.property.bindKind, c.kind) << static_cast<int>(c.kind);
        EXPECT_EQ(c.property.unbindsAfterDraw, c.unbinds) << static_cast<int>(c.kind);
    }
}

TEST_F(UniformTest, FloatUniformsTakeSingleValuesOrWholeArrays) {
    CRUniformFloat1 single;
    single.updateFromEntry(CRDrawPropertyProxyFloatEntry(0.5f));
    EXPECT_EQ(single.dataCount(), 1);
    const float three[3] = {1, 2, 3};
    single.updateFromEntry(CRDrawPropertyProxyFloatArrEntry(three, 3));
    EXPECT_EQ(single.dataCount(), 3);
    single.updateFromEntry(CRDrawPropertyProxyIntEntry(4));  // another kind: ignored
    EXPECT_EQ(single.dataCount(), 3);
    CRUniformFloat3 triple;
    const float six[6] = {1, 2, 3, 4, 5, 6};
    triple.updateFromEntry(CRDrawPropertyProxyFloatArrEntry(six, 6));
    EXPECT_EQ(triple.dataCount(), 2);
}

// Arrays longer than the values kept in place upload whole, and a short one after them only
// its own elements.
TEST_F(UniformTest, LongArraysUploadEveryElement) {
    CRUniformFloat3 triples;
    std::vector<float> values(60);
    for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<float>(i);
    triples.updateFromEntry(CRDrawPropertyProxyFloatArrEntry(values.data(), values.size()));
    EXPECT_EQ(triples.dataCount(), 20);
    EXPECT_EQ(heldValues(triples.data), values);
    CRUniformInt1 ints;
    std::vector<int32_t> many(40, 7);
    ints.updateFromEntry(CRDrawPropertyProxyIntArrEntry(many.data(), many.size()));
    gl_.clear();
    triples.bind(3);
    ints.bind(4);
    triples.setValue(values.data() + 3);
    triples.bind(3);
    const std::vector<RecordedGLCall>& calls = gl_.calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].name, std::string("uniform3fv"));
    EXPECT_EQ(calls[0].args, (std::vector<double>{3, 20}));
    EXPECT_EQ(calls[1].name, std::string("uniform1iv"));
    EXPECT_EQ(calls[1].args, (std::vector<double>{4, 40}));
    EXPECT_EQ(calls[2].args, (std::vector<double>{3, 1}));
    EXPECT_EQ(heldValues(triples.data), (std::vector<float>{3, 4, 5}));
}

// Every kind an effect may declare for its materials, with its default: the material makes
// the kind's class holding exactly that default (short defaults give what their bytes hold).
TEST_F(UniformTest, AMaterialMakesEachDeclaredKindWithItsDefault) {
    EffectPB message;
    ASSERT_TRUE(crReadMessageFromFile(LUMORA_RESOURCES_DIR "/effects/default.efxbin", message));
    RenderTechniquePB& technique = *message.mutable_techniques(0);
    technique.clear_materialownedproperties();
    auto declare = [&](const char* name, RenderPropertyTypePB type, int32_t value, const std::string& bytes) {
        MaterialOwnedPropertyPB& owned = *technique.add_materialownedproperties();
        owned.set_propertyname(name);
        owned.set_propertytype(type);
        owned.mutable_defaultvalue()->set_value(value);
        if (!bytes.empty()) owned.mutable_defaultvalue()->set_data(bytes);
    };
    auto bytesOf = [](const auto& values) {
        return std::string(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(values[0]));
    };
    std::vector<float> ramp(21);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) + 0.5f;
    const std::vector<float> first16(ramp.begin(), ramp.begin() + 16);
    // Core names only: the keys test counts the names after them.
    declare("vertex_position", AttributeTypePB, 0, "");
    declare("vertex_texcoord", UniformBooleanTypePB, 2, "");
    declare("vertex_color", UniformBooleanTypePB, 0, "");
    declare("vertex_normal", UniformFloat1TypePB, 3, bytesOf(std::vector<float>(ramp.begin(), ramp.begin() + 3)));
    declare("vertex_alt_texcoord", UniformFloat2TypePB, 1, bytesOf(std::vector<float>(ramp.begin(), ramp.begin() + 2)));
    declare("secondary_texture", UniformFloat3TypePB, 7, bytesOf(ramp));
    declare("pulsing_ratio", UniformFloat4TypePB, 2, bytesOf(std::vector<float>(ramp.begin(), ramp.begin() + 6)));
    declare("frame", UniformInt1TypePB, 2, bytesOf(std::vector<int32_t>{5, -6}));
    declare("frame_a", UniformMatrix4TypePB, 1, bytesOf(first16));
    declare("frame_b", UniformMatrix4TypePB, 1, "");
    declare("lerp", UniformTextureTypePB, 12, "");
    std::string pass = "default.pasbin";
    CRPassFileMap passes{{crHashStringLowercase(pass), LUMORA_RESOURCES_DIR "/effects/default.pasbin"}};
    const uint32_t effect = CoreRenderApi::generateEffect();
    CoreRenderApi::loadEffect(effect, &message, &passes);
    ASSERT_TRUE(CREffectManager::instance().lookup(effect)->loaded());

    const CRMaterial material(static_cast<int32_t>(effect));
    EXPECT_EQ(material.properties.size(), 10u);
    EXPECT_EQ(material.properties.count(crPropertyKeyForName("vertex_position")), 0u);
    auto property = [&](const char* name) { return material.properties.at(crPropertyKeyForName(name)).get(); };
    EXPECT_TRUE(dynamic_cast<const CRUniformBoolean&>(*property("vertex_texcoord")).value);
    EXPECT_FALSE(dynamic_cast<const CRUniformBoolean&>(*property("vertex_color")).value);
    EXPECT_EQ(heldValues(dynamic_cast<const CRUniformFloat1&>(*property("vertex_normal")).data),
              (std::vector<float>{0.5f, 1.5f, 2.5f}));
    EXPECT_EQ(heldValues(dynamic_cast<const CRUniformFloat2&>(*property("vertex_alt_texcoord")).data),
              (std::vector<float>{0.5f, 1.5f}));
    const auto& f3 = dynamic_cast<const CRUniformFloat3&>(*property("secondary_texture"));
    EXPECT_EQ(f3.dataCount(), 7);
    EXPECT_EQ(heldValues(f3.data), ramp);
    const auto& f4 = dynamic_cast<const CRUniformFloat4&>(*property("pulsing_ratio"));
    EXPECT_EQ(f4.dataCount(), 1) << "six floats hold one quadruple";
    EXPECT_EQ(heldValues(f4.data), (std::vector<float>{0.5f, 1.5f, 2.5f, 3.5f}));
    EXPECT_EQ(heldValues(dynamic_cast<const CRUniformInt1&>(*property("frame")).data), (std::vector<int32_t>{5, -6}));
    const auto& matrix = dynamic_cast<const CRUniformMatrix4&>(*property("frame_a"));
    EXPECT_TRUE(matrix.hasValue);
    EXPECT_EQ(std::vector<float>(matrix.values.begin(), matrix.values.end()), first16);
    EXPECT_FALSE(dynamic_cast<const CRUniformMatrix4&>(*property("frame_b")).hasValue);
    const auto& texture = dynamic_cast<const CRUniformTexture&>(*property("lerp"));
    EXPECT_EQ(texture.textureKey, 12u);
    EXPECT_EQ(texture.target, static_cast<uint32_t>(GL_TEXTURE_2D));
    EXPECT_EQ(texture.unitsUsed, 0);
}

TEST_F(UniformTest, AMatrixUniformKeepsItsValuesWhenTheEntryGoes) {
    CRUniformMatrix4 uniform;
    gl_.clear();
    uniform.bind(0);
    EXPECT_EQ(gl_.count("uniformMatrix4fv"), 0u);  // no value yet
    {
        float values[16];
        for (int i = 0; i < 16; ++i) values[i] = static_cast<float>(i);
        auto entry = std::make_unique<CRDrawPropertyProxyFloatArrEntry>(values, 16);
        uniform.updateFromEntry(*entry);
    }
    EXPECT_EQ(uniform.values[15], 15.0f);
    uniform.bind(0);
    EXPECT_EQ(gl_.count("uniformMatrix4fv"), 1u);
}

TEST_F(UniformTest, TexturesWithAnAttachmentTakeTwoUnits) {
    const uint32_t key = CoreRenderApi::generateTexture();
    CRUniformTexture missing(999), present(key);
    missing.bind(0);
    EXPECT_EQ(crNextTextureUnit(), 0);
    present.bind(1);  // an empty texture still binds (name 0 is skipped by the cache)
    EXPECT_EQ(crNextTextureUnit(), 1);
    present.unbind();
    EXPECT_EQ(crNextTextureUnit(), 0);
}

TEST_F(UniformTest, TheRenderMatrixChangesOnlyWhenItsColumnsDo) {
    CRRenderMatrix matrix;
    matrix.changed = false;
    CRDrawPropertyProxy proxy;
    float model[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    proxy.setFloatArray(CRKey::modelMatrix, model, 16);
    matrix.updateFromProxy(proxy);
    EXPECT_FALSE(matrix.changed);
    model[12] = 3;
    model[15] = 9;  // the fourth row is not used
    proxy.setFloatArray(CRKey::modelMatrix, model, 16);
    matrix.updateFromProxy(proxy);
    EXPECT_TRUE(matrix.changed);
    EXPECT_EQ(heldValues(matrix.uniform.data), (std::vector<float>{1, 0, 0, 0, 1, 0, 0, 0, 1, 3, 0, 0}));
}

}  // namespace
