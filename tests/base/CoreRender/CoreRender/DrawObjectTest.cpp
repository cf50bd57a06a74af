// Draw objects, their property blocks, buffers, effects, cameras and lights on the recording
// GL table: which GL calls a frame makes, and what each listener takes from a proxy.
#include <algorithm>
#include <cstring>
#include <fstream>
#include <optional>

#include "base/CoreRender/CoreRender/CRIndexBuffer.h"
#include "base/CoreRender/FileFormats/Effect/proto/CRRenderPassFile.pb.h"
#include "tests/base/CoreRender/CoreRender/CoreRenderTestSupport.h"
#include "tests/test_support/TempDirectory.h"

namespace {

constexpr uint8_t kGrey[4] = {128, 128, 128, 255};

class DrawObjectTest : public RenderCoreTest {
protected:
    void SetUp() override {
        RenderCoreTest::SetUp();
        effect_ = loadCoreEffect("default.efxbin");
        camera_ = CoreRenderApi::generateCamera();
        CRCameraProperties camera;
        camera.projection.setIdentity();
        camera.modelView.setIdentity();
        CoreRenderApi::setCameraProperties(camera_, &camera);
        gl_.clear();
    }

    // A draw object of `quads` quads with the default effect, handed its proxy once.
    uint32_t makeObject(int quads) {
        const uint32_t key = CoreRenderApi::generateDrawObject();
        setQuads(key, quads);
        proxy_.setEffectKey(static_cast<int32_t>(effect_));
        handOver(key);
        return key;
    }
    void setQuads(uint32_t key, int quads) {
        CRVertexBuffer buffer(6);
        for (int i = 0; i < quads; ++i) addQuad(buffer, 0, 0, 1, 1, 0, kGrey);
        CoreRenderApi::setDrawObjectVertices(key, &buffer, GL_TRIANGLES);
    }
    void handOver(uint32_t key) {
        if (!proxy_.dirty) return;
        CoreRenderApi::setDrawObjectProperties(key, &proxy_);
        proxy_.markClean();
    }
    void frame(std::initializer_list<uint32_t> objects) {
        CoreRenderApi::clearRenderList();
        CoreRenderApi::addCameraToRenderList(camera_);
        for (uint32_t object : objects) CoreRenderApi::addDrawObjectToRenderList(object);
        CoreRenderApi::render();
    }
    CRDrawObject& object(uint32_t key) { return *CRDrawObjectManager::instance().lookup(key); }
    // The value of the last uniform1f sent to the binding of the key in the effect's pass.
    std::optional<double> lastUniform1f(CRPropertyKey key) {
        const CRRenderPass& pass = *CREffectManager::instance().lookup(effect_)->currentTechnique()->passes()[0];
        int location = -1;
        for (size_t i = 0; i < pass.bindingKeys().size(); ++i)
            if (pass.bindingKeys()[i] == key) location = pass.bindingLocations()[i];
        std::optional<double> value;
        for (const RecordedGLCall& call : gl_.calls())
            if (std::strcmp(call.name, "uniform1f") == 0 && call.args[0] == location) value = call.args[1];
        return value;
    }

    uint32_t effect_ = 0;
    uint32_t camera_ = 0;
    CRDrawPropertyProxy proxy_;
};

TEST_F(DrawObjectTest, VerticesMoveIntoAStaticBufferAfterFiveUnchangedFramesWhenThereAreEnough) {
    struct Case { int quads; int uploadFrame; };
    for (const Case c : {Case{5, 5}, Case{4, 0}}) {  // 30 vertices, then 24
        proxy_.setEffectKey(0);  // the next object's first hand-over builds its block
        const uint32_t key = makeObject(c.quads);
        for (int f = 1; f <= 7; ++f) {
            gl_.clear();
            frame({key});
            const bool uploaded = c.uploadFrame && f >= c.uploadFrame;
            EXPECT_EQ(object(key).currentVertexBuffer()->uploaded, uploaded) << c.quads << " quads, frame " << f;
            EXPECT_EQ(gl_.count("bufferData"), c.uploadFrame == f ? 1u : 0u) << "frame " << f;
            EXPECT_EQ(gl_.count("drawArrays"), 1u);
            // The count stops at five, so it never wraps while few vertices stay in client memory.
            EXPECT_EQ(object(key).framesUnchanged(), std::min(f, 5)) << "frame " << f;
        }
        // New vertices go back to client memory and count again from 0.
        setQuads(key, c.quads);
        EXPECT_FALSE(object(key).currentVertexBuffer()->uploaded);
        EXPECT_EQ(object(key).framesUnchanged(), 0);
        for (int f = 1; f <= 4; ++f) frame({key});
        EXPECT_FALSE(object(key).currentVertexBuffer()->uploaded);
        frame({key});
        EXPECT_EQ(object(key).currentVertexBuffer()->uploaded, c.uploadFrame != 0);
        CoreRenderApi::removeDrawObject(key);
    }
}

TEST_F(DrawObjectTest, AStreamedVaoBufferHoldsTwoGlBuffersAndADynamicOneOne) {
    for (const auto& [usage, count] : {std::pair{GL_STREAM_DRAW, 2}, std::pair{GL_DYNAMIC_DRAW, 1}}) {
        CRVAOVertexBuffer buffer(6);
        addQuad(buffer, 0, 0, 1, 1, 0, kGrey);
        buffer.usage = usage;
        buffer.prepare();
        EXPECT_TRUE(buffer.uploaded);
        EXPECT_EQ(buffer.bufferCount(), count);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(buffer.vbos()[i] != 0, i < count);
            EXPECT_EQ(buffer.vaos()[i] != 0, i < count);
        }
        // Updates alternate between the two: a frame draws what the previous one wrote.
        buffer.prepare();
        buffer.bind();
        buffer.unbind();
        EXPECT_EQ(buffer.current(), count == 2 ? 1 : 0);
        buffer.releaseGpuBuffers();
        EXPECT_FALSE(buffer.uploaded);
    }
}

TEST_F(DrawObjectTest, AnUpdateAfterTheVertexCountGrewMakesANewBufferInsteadOfWritingPastIt) {
    for (bool vao : {false, true}) {
        std::unique_ptr<CRVertexBuffer> buffer = vao ? std::make_unique<CRVAOVertexBuffer>(6) : std::make_unique<CRVertexBuffer>(6);
        addQuad(*buffer, 0, 0, 1, 1, 0, kGrey);
        buffer->usage = GL_DYNAMIC_DRAW;
        buffer->prepare();
        addQuad(*buffer, 0, 0, 1, 1, 0, kGrey);
        gl_.clear();
        buffer->prepare();
        ASSERT_EQ(gl_.count("bufferData"), 1u) << vao;
        for (const RecordedGLCall& call : gl_.calls())
            if (std::strcmp(call.name, "bufferData") == 0) { EXPECT_EQ(call.args[1], 12 * 24); }
        EXPECT_EQ(gl_.count("bufferSubData") + gl_.count("mapBufferRangeEXT"), 3u);
    }
}

TEST_F(DrawObjectTest, ChangingOnlyTheDepthTestUpdatesOnlyTheStateGroup) {
    const float model[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};
    proxy_.setFloatArray(CRKey::modelMatrix, model, 16);
    const uint32_t key = makeObject(1);
    const CRDrawObjectPropertyBlock& block = object(key).block();
    auto* color = static_cast<CRUniformFloat4*>(block.material->properties.at(CRKey::uniformColor).get());
    const float nine[4] = {9, 9, 9, 9};
    color->setValue(nine);  // a material update would put the proxy's (absent) default back: it must not run
    block.renderMatrix->changed = false;
    block.renderMatrix->columns[3] = {0, 0, 0};

    proxy_.setBool(CRKey::zTestState, true);
    handOver(key);
    EXPECT_TRUE(block.stateGroup->zTest().enabled);
    EXPECT_EQ(heldValues(color->data), (std::vector<float>{9, 9, 9, 9}));
    EXPECT_FALSE(block.renderMatrix->changed);

    // The matrix is taken again only when it changes, and then only the matrix.
    proxy_.setFloatArray(CRKey::modelMatrix, model, 16);
    EXPECT_FALSE(proxy_.dirty);
    const float moved[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 8, 1};
    proxy_.setFloatArray(CRKey::modelMatrix, moved, 16);
    handOver(key);
    EXPECT_TRUE(block.renderMatrix->changed);
    EXPECT_EQ(block.renderMatrix->uniform.data[11], 8);
}

TEST_F(DrawObjectTest, BooleansReachShadersAsOneOrMinusOne) {
    const uint32_t key = makeObject(1);
    frame({key});
    EXPECT_EQ(lastUniform1f(CRKey::usePremultipliedAlpha), -1.0);  // false, not 0.0
    proxy_.setBlendMode(4);
    handOver(key);
    gl_.clear();
    frame({key});
    EXPECT_EQ(lastUniform1f(CRKey::usePremultipliedAlpha), 1.0);
    const CRStateBlend& blend = object(key).block().stateGroup->blend();
    EXPECT_EQ(blend.source, GL_ONE);
    EXPECT_EQ(blend.destination, GL_ONE_MINUS_SRC_ALPHA);
}

TEST_F(DrawObjectTest, APassRereadsTheTablesAfterTheyChange) {
    const uint32_t key = makeObject(1);
    const uint32_t other = CoreRenderApi::generateCamera();
    CRCameraProperties camera;
    camera.projection.setIdentity();
    camera.projection.ortho(0, 64, 0, 64, -1, 1);
    camera.modelView.setIdentity();
    CoreRenderApi::setCameraProperties(other, &camera);
    frame({key});
    // Each camera's projection reaches the program in turn, none read from the other.
    for (uint32_t next : {other, camera_, other}) {
        gl_.clear();
        CoreRenderApi::clearRenderList();
        CoreRenderApi::addCameraToRenderList(next);
        CoreRenderApi::addDrawObjectToRenderList(key);
        CoreRenderApi::render();
        EXPECT_EQ(gl_.count("uniformMatrix4fv"), 1u);
    }
    // A direct buffer whose arrays moved as it grew: drawn from where they are now.
    CRVertexBuffer direct(6);
    addQuad(direct, 0, 0, 1, 1, 0, kGrey);
    CoreRenderApi::setDrawObjectDirectVertexBuffer(key, &direct);
    frame({key});
    for (int i = 0; i < 20; ++i) addQuad(direct, 0, 0, 1, 1, 0, kGrey);
    frame({key});
    for (auto [attribute, array] : {std::pair{CRKey::vertexPosition, static_cast<const void*>(direct.floats(CRVertexBuffer::Position))},
                                    std::pair{CRKey::vertexColor, static_cast<const void*>(direct.colors())}})
        EXPECT_EQ(static_cast<const CRAttribute*>(object(key).property(static_cast<int>(attribute)))->data, array);
    CoreRenderApi::setDrawObjectDirectVertexBuffer(key, nullptr);
    // New vertices, then another effect and so another program.
    setQuads(key, 2);
    gl_.clear();
    frame({key});
    EXPECT_EQ(gl_.calls().back().args, (std::vector<double>{GL_TRIANGLES, 0, 12}));
    EXPECT_EQ(gl_.count("vertexAttribPointer"), 3u);
    proxy_.setEffectKey(static_cast<int32_t>(loadCoreEffect("color.efxbin")));
    handOver(key);
    gl_.clear();
    frame({key});
    EXPECT_EQ(gl_.count("useProgram"), 1u);
    EXPECT_EQ(gl_.count("drawArrays"), 1u);
}

TEST_F(DrawObjectTest, InvisibleOrPropertylessObjectsDrawNothing) {
    const uint32_t bare = CoreRenderApi::generateDrawObject();
    setQuads(bare, 1);
    const uint32_t hidden = makeObject(1);
    proxy_.invisible = true;
    proxy_.dirty = true;
    handOver(hidden);
    gl_.clear();
    frame({bare, hidden});
    EXPECT_EQ(gl_.count("drawArrays"), 0u);
    EXPECT_EQ(object(hidden).framesUnchanged(), 1);  // still updated
}

TEST_F(DrawObjectTest, DirectBuffersAreDrawnInPlaceAndVerticesReadOnlyFromTheOwnBuffer) {
    const uint32_t key = CoreRenderApi::generateDrawObject();
    CRVertexBuffer direct(6);
    addQuad(direct, 2, 3, 4, 5, 0, kGrey);
    CoreRenderApi::setDrawObjectDirectVertexBuffer(key, &direct);
    EXPECT_EQ(object(key).currentVertexBuffer(), &direct);
    CRVertex vertex{9, 9, 9};
    CoreRenderApi::getDrawObjectVertex(key, 0, &vertex);
    EXPECT_EQ(vertex.x, 0);  // no own buffer yet
    CoreRenderApi::setDrawObjectDirectVertexBuffer(key, nullptr);
    setQuads(key, 1);
    CoreRenderApi::getDrawObjectVertex(key, 1, &vertex);
    EXPECT_EQ(vertex.x, 1);
    CoreRenderApi::getDrawObjectVertex(key, 6, &vertex);
    EXPECT_EQ(vertex.x, 0);
    vertex = {9, 9, 9};
    CoreRenderApi::getDrawObjectVertex(999, 0, &vertex);
    EXPECT_EQ(vertex.x, 0);
}

TEST_F(DrawObjectTest, RemovedDrawObjectsLeaveEveryQueueAndTheirKeyComesBack) {
    const uint32_t key = makeObject(1);
    CoreRenderApi::clearRenderList();
    CoreRenderApi::addCameraToRenderList(camera_);
    CoreRenderApi::addDrawObjectToRenderList(key);
    CoreRenderApi::addCameraToRenderList(camera_);
    CoreRenderApi::addDrawObjectToRenderList(key);
    CoreRenderApi::removeDrawObject(key);
    for (const CRRenderQueueProcessor& queue : CRRenderList::instance().queues()) EXPECT_TRUE(queue.drawables.empty());
    EXPECT_EQ(CoreRenderApi::generateDrawObject(), key);
}

TEST_F(DrawObjectTest, ARemovedCameraIsFreedAndItsQueuesGo) {
    const uint32_t other = CoreRenderApi::generateCamera();
    CoreRenderApi::clearRenderList();
    CoreRenderApi::addCameraToRenderList(other);
    CoreRenderApi::addCameraToRenderList(camera_);
    CoreRenderApi::removeCamera(other);
    ASSERT_EQ(CRRenderList::instance().queues().size(), 1u);
    EXPECT_EQ(CRRenderList::instance().queues()[0].camera, CRCameraManager::instance().lookup(camera_));
    EXPECT_EQ(CRCameraManager::instance().lookup(other), nullptr);
    EXPECT_EQ(CoreRenderApi::generateCamera(), other);
    // Its matrix left the environment too.
    CoreRenderApi::render();
    EXPECT_TRUE(crEnvironmentProperties().contains(CRKey::projectionViewMatrix));
    CoreRenderApi::removeCamera(camera_);
    EXPECT_FALSE(crEnvironmentProperties().contains(CRKey::projectionViewMatrix));
}

TEST_F(DrawObjectTest, ARemovedLightLeavesNoPropertyBehind) {
    const uint32_t light = CoreRenderApi::generateLight(0);
    const uint32_t kindless = CoreRenderApi::generateLight(1);
    CRPointLightProperties values;
    values.setPosition(1, 2, 3);
    values.setColor(1, 0.5f, 0);
    CoreRenderApi::setLightProperties(light, &values);
    CoreRenderApi::setLightProperties(kindless, &values);
    EXPECT_EQ(CRLightManager::instance().lookup(kindless)->properties, nullptr);
    CoreRenderApi::clearRenderList();
    CoreRenderApi::addCameraToRenderList(camera_);
    CoreRenderApi::addLightToRenderList(light);
    CoreRenderApi::render();
    ASSERT_TRUE(crEnvironmentProperties().contains(CRKey::light0Position));
    auto* position = static_cast<CRUniformFloat3*>(crEnvironmentProperties().get(CRKey::light0Position));
    EXPECT_EQ(heldValues(position->data), (std::vector<float>{1, 2, 3}));
    CoreRenderApi::removeLight(light);
    EXPECT_FALSE(crEnvironmentProperties().contains(CRKey::light0Position));
    EXPECT_FALSE(crEnvironmentProperties().contains(CRKey::light0Color));
    EXPECT_TRUE(CRRenderList::instance().queues()[0].lights.empty());
}

TEST_F(DrawObjectTest, CameraRecomputesItsProductOnlyWhenItsMatricesChange) {
    CRCamera& camera = *CRCameraManager::instance().lookup(camera_);
    camera.apply();
    EXPECT_FALSE(camera.projectionViewDirty);
    CRCameraProperties same = camera.cameraProperties;
    CoreRenderApi::setCameraProperties(camera_, &same);
    EXPECT_TRUE(camera.projectionViewDirty);  // the basis was dirty: always recomputed
    camera.apply();
    camera.viewBasis();
    CoreRenderApi::setCameraProperties(camera_, &same);
    EXPECT_FALSE(camera.projectionViewDirty);
    EXPECT_FALSE(camera.viewBasisDirty);
    same.projection.scale(2, 2, 2);
    CoreRenderApi::setCameraProperties(camera_, &same);
    EXPECT_TRUE(camera.projectionViewDirty);
    EXPECT_FALSE(camera.viewBasisDirty);
    same.modelView.translate(1, 0, 0);
    camera.apply();
    camera.viewBasis();
    CoreRenderApi::setCameraProperties(camera_, &same);
    EXPECT_TRUE(camera.projectionViewDirty);
    EXPECT_TRUE(camera.viewBasisDirty);
}

TEST_F(DrawObjectTest, TheViewBasisAndTheRotationAboutTheViewAxis) {
    CRCamera& camera = *CRCameraManager::instance().lookup(camera_);
    CRCameraProperties view = camera.cameraProperties;
    view.modelView.setIdentity();
    view.modelView.scale(2, 2, 2);  // the basis is normalised
    CoreRenderApi::setCameraProperties(camera_, &view);
    const CRCamera::ViewBasis& basis = camera.viewBasis();
    EXPECT_FLOAT_EQ(basis.axes[0].x, 1);
    EXPECT_FLOAT_EQ(basis.axes[2].z, 1);
    EXPECT_FLOAT_EQ(basis.billboardMatrix.data[15], 1);
    // 90 degrees about +z, by hand: half angle 45 degrees, q = (0, 0, sin 45), w = cos 45.
    const CRMatrix4 m = camera.rotationAboutViewAxis(90);
    const float want[16] = {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(m.data[i], want[i], 1e-6f) << i;
}

// A GL whose shaders never compile.
class BrokenCompilerGL : public RecordingGLFunctions {
public:
    void getShaderiv(GLuint shader, GLenum pname, GLint* params) override {
        RecordingGLFunctions::getShaderiv(shader, pname, params);
        if (params && pname == GL_COMPILE_STATUS) *params = GL_FALSE;
    }
};

TEST_F(DrawObjectTest, AnEffectWhosePassDoesNotCompileStaysUnloadedAndDrawsNothing) {
    BrokenCompilerGL broken;
    GLFunctions::setCurrent(&broken);
    const uint32_t effect = loadCoreEffect("color.efxbin");
    EXPECT_FALSE(CREffectManager::instance().lookup(effect)->loaded());
    EXPECT_EQ(broken.count("createProgram"), 0u);
    EXPECT_GE(broken.count("getShaderInfoLog"), 1u);
    const uint32_t key = CoreRenderApi::generateDrawObject();
    setQuads(key, 1);
    proxy_.setEffectKey(static_cast<int32_t>(effect));
    handOver(key);
    EXPECT_TRUE(object(key).block().material->properties.empty());
    broken.clear();
    frame({key});
    EXPECT_EQ(broken.count("drawArrays"), 0u);
    GLFunctions::setCurrent(&gl_);
}

TEST_F(DrawObjectTest, PropertiesHandedOverBeforeTheEffectArrivesGetItsMaterialOnceItHasLoaded) {
    // The effect key is known at once; its file arrives frames later.
    const uint32_t effect = CoreRenderApi::generateEffect();
    const uint32_t key = CoreRenderApi::generateDrawObject();
    setQuads(key, 1);
    proxy_.setEffectKey(static_cast<int32_t>(effect));
    handOver(key);
    EXPECT_TRUE(object(key).block().material->properties.empty());
    EXPECT_TRUE(proxy_.dirty) << "handed over again while the effect is missing";
    handOver(key);

    EffectPB message;
    ASSERT_TRUE(crReadMessageFromFile(LUMORA_RESOURCES_DIR "/effects/default.efxbin", message));
    std::string pass = "default.pasbin";
    CRPassFileMap passes{{crHashStringLowercase(pass), LUMORA_RESOURCES_DIR "/effects/default.pasbin"}};
    CoreRenderApi::loadEffect(effect, &message, &passes);
    ASSERT_TRUE(CREffectManager::instance().lookup(effect)->loaded());
    handOver(key);
    EXPECT_FALSE(proxy_.dirty);
    // The colour the effect gives by default: white, not the zero of a missing uniform.
    const auto& properties = object(key).block().material->properties;
    const auto colour = properties.find(CRKey::uniformColor);
    ASSERT_NE(colour, properties.end());
    const auto* white = dynamic_cast<const CRUniformFloat4*>(colour->second.get());
    ASSERT_NE(white, nullptr);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(white->data[i], 1.0f) << i;
    gl_.clear();
    frame({key});
    EXPECT_EQ(gl_.count("drawArrays"), 1u);
}

TEST_F(DrawObjectTest, AMissingPassFileLeavesTheEffectUnloaded) {
    EffectPB message;
    ASSERT_TRUE(crReadMessageFromFile(LUMORA_RESOURCES_DIR "/effects/default.efxbin", message));
    CRPassFileMap none;
    const uint32_t effect = CoreRenderApi::generateEffect();
    CoreRenderApi::loadEffect(effect, &message, &none);
    EXPECT_FALSE(CREffectManager::instance().lookup(effect)->loaded());
    EXPECT_TRUE(CREffectManager::instance().lookup(effect)->materialProperties().empty());
    EXPECT_EQ(gl_.count("createShader"), 0u);
}

TEST_F(DrawObjectTest, IndexedVerticesDrawTheirIndicesFromClientMemoryOrTheirBuffer) {
    CRVertexBuffer buffer(4);
    const CRInterleavedVertex corners[4] = {{0, 0, 0, 0, 0, 1, 1, 1, 1}, {1, 0, 0, 1, 0, 1, 1, 1, 1},
                                            {0, 1, 0, 0, 1, 1, 1, 1, 1}, {1, 1, 0, 1, 1, 1, 1, 1, 1}};
    buffer.addVertices(corners, 4);
    buffer.indexBuffer = std::make_unique<CRIndexBuffer16>();
    for (uint32_t i : {0, 1, 3, 0, 3, 2}) buffer.indexBuffer->append(i);
    const uint32_t key = CoreRenderApi::generateDrawObject();
    CoreRenderApi::setDrawObjectVertices(key, &buffer, GL_TRIANGLES);
    proxy_.setEffectKey(static_cast<int32_t>(effect_));
    handOver(key);
    gl_.clear();
    frame({key});
    EXPECT_EQ(gl_.count("drawElements"), 1u);
    EXPECT_EQ(gl_.count("drawArrays"), 0u);
    // The copy took the indices; the caller's buffer keeps its own.
    ASSERT_NE(object(key).currentVertexBuffer()->indexBuffer, nullptr);
    EXPECT_EQ(object(key).currentVertexBuffer()->indexBuffer->indexCount(), 6u);
    EXPECT_EQ(buffer.indexBuffer->indexCount(), 6u);
}

// A one-pass effect whose pass file has a state group culling front faces, bound with or
// without ignorePassStateGroup, or a pass file without a group.
TEST_F(DrawObjectTest, PassesUseTheirOwnStateGroupUnlessToldOrWithoutOne) {
    TempDirectory dir;
    struct Case { bool passHasGroup; std::optional<bool> ignore; bool drawableGroup; };
    for (const Case c : {Case{true, std::nullopt, false}, Case{true, false, false}, Case{true, true, true},
                         Case{false, std::nullopt, true}}) {
        RenderPassPB pass;
        pass.set_vertexshader("void main() {}");
        pass.set_fragmentshader("void main() {}");
        if (c.passHasGroup) {
            StateGroupPB& group = *pass.mutable_stategroup();
            group.mutable_blendmode()->set_blendsrc(-1);
            group.mutable_blendmode()->set_blenddst(-1);
            group.set_cullmode(CullModeFrontPB);
            group.set_ztest(false);
            group.set_zwrite(false);
        }
        std::string bytes;
        pass.SerializeToString(&bytes);
        { std::ofstream(dir / "p.pasbin", std::ios::binary) << bytes; }
        EffectPB effect;
        RenderTechniquePB& technique = *effect.add_techniques();
        technique.add_objrenderproperties("uniform_color");
        technique.add_envrenderproperties("uniform_color");  // listed in both: the environment's
        RenderPassBinderPB& binder = *technique.add_passbinders();
        binder.set_passfilename("P.pasbin");
        if (c.ignore) binder.set_ignorepassstategroup(*c.ignore);
        CRPassFileMap files;
        std::string name = "p.pasbin";
        files[crHashStringLowercase(name)] = dir / "p.pasbin";
        const uint32_t key = CoreRenderApi::generateEffect();
        CoreRenderApi::loadEffect(key, &effect, &files);
        const CREffect& loaded = *CREffectManager::instance().lookup(key);
        ASSERT_TRUE(loaded.loaded());
        const CRRenderPass& first = *loaded.currentTechnique()->passes()[0];
        EXPECT_EQ(first.useDrawableStateGroup(), c.drawableGroup);
        EXPECT_EQ(first.stateGroup() != nullptr, !c.drawableGroup);
        if (first.stateGroup()) { EXPECT_EQ(first.stateGroup()->faceCulling().mode, 2); }
        EXPECT_FALSE(loaded.currentTechnique()->isObjectProperty(CRKey::uniformColor));
    }
}

}  // namespace

// A draw object whose properties name a motion mesh of two frames: its vertices are the
// frame its proxy picks, refilled when the pick changes; a pick the mesh cannot fill drops
// the buffer until one it can.
TEST_F(DrawObjectTest, AMeshNamedInThePropertiesFillsTheVerticesAgainWhenItsRecordChanges) {
    const uint32_t mesh = CoreRenderApi::generateMesh(CRAbstractMesh::Motion);
    for (float x : {0.0f, 5.0f}) {
        CRVertexBuffer frameVertices(6);
        addQuad(frameVertices, x, 0, x + 1, 1, 0, kGrey);
        CoreRenderApi::addMesh(mesh, &frameVertices);
    }
    const uint32_t key = CoreRenderApi::generateDrawObject();
    proxy_.setEffectKey(static_cast<int32_t>(effect_));
    proxy_.setMeshKey(static_cast<int32_t>(mesh));
    handOver(key);
    auto firstX = [&] {
        CRVertex v;
        CoreRenderApi::getDrawObjectVertex(key, 0, &v);
        return v.x;
    };
    struct Pick {
        int frameA;
        bool drawn;
        float x;
    };
    auto verticesDrawn = [&] {
        double total = 0;
        for (const RecordedGLCall& call : gl_.calls())
            if (std::strcmp(call.name, "drawArrays") == 0) total += call.args[2];
        return total;
    };
    for (const Pick& pick : {Pick{0, true, 0}, Pick{1, true, 5}, Pick{7, false, 0}, Pick{0, true, 0}}) {
        proxy_.setInt(CRKey::frameA, pick.frameA);
        handOver(key);
        gl_.clear();
        frame({key});
        EXPECT_EQ(verticesDrawn(), pick.drawn ? 6 : 0) << "frame " << pick.frameA;
        if (pick.drawn) EXPECT_EQ(firstX(), pick.x) << "frame " << pick.frameA;
    }
    EXPECT_EQ(object(key).currentVertexBuffer()->vertexCount, 6u);

    // A mesh key that names nothing leaves the object without mesh data and draws nothing.
    proxy_.setMeshKey(999);
    handOver(key);
    EXPECT_EQ(object(key).block().meshData, nullptr);
    gl_.clear();
    frame({key});
    EXPECT_EQ(verticesDrawn(), 0);
    EXPECT_EQ(gl_.count("drawElements"), 0u);
}

// A POD mesh's vertex buffers draw and pick with the mesh's one index list.
TEST_F(DrawObjectTest, APodMeshIsDrawnAndPickedThroughItsSharedIndices) {
    const uint32_t mesh = CoreRenderApi::generateMesh(CRAbstractMesh::Pod);
    ASSERT_TRUE(CoreRenderApi::loadPod(mesh, LUMORA_SOURCE_DIR "/tests/base/CoreRender/CoreRender/pod/quads.pod"));
    const uint32_t key = CoreRenderApi::generateDrawObject();
    proxy_.setEffectKey(static_cast<int32_t>(effect_));
    proxy_.setMeshKey(static_cast<int32_t>(mesh));
    CRMatrix4 model;
    model.setIdentity();
    proxy_.setFloatArray(CRKey::modelMatrix, model.data, 16);
    handOver(key);
    gl_.clear();
    frame({key});
    ASSERT_EQ(gl_.count("drawElements"), 1u);
    for (const RecordedGLCall& call : gl_.calls())
        if (std::strcmp(call.name, "drawElements") == 0) EXPECT_EQ(call.args[1], 102);
    EXPECT_EQ(object(key).currentVertexBuffer()->indexBuffer, nullptr);

    struct Probe {
        float x, y;
        bool hit;
    };
    // Inside the grid, inside the moved square, and in the gap between them.
    for (const Probe& probe : {Probe{20, 30, true}, Probe{100, 100, true}, Probe{78, 78, false}}) {
        CRCollisionResult result;
        CoreRenderApi::lineIntersectsWithDrawObject(key, CRLine{{probe.x, probe.y, 5}, {probe.x, probe.y, -5}}, false,
                                                    false, &result);
        EXPECT_EQ(result.hit, probe.hit) << probe.x << ", " << probe.y;
    }
}

// Appending a buffer that lacks an attribute of this one keeps every array as long as the
// vertex count; an uploaded index list leaves no element-array buffer bound.
TEST_F(DrawObjectTest, AppendedBuffersKeepEveryArrayFullAndIndexUploadsUnbind) {
    CRVertexBuffer positionsOnly(3, CRKey::vertexPosition, 0, static_cast<CRPropertyKey>(-1), 0,
                                 static_cast<CRPropertyKey>(-1), 0, static_cast<CRPropertyKey>(-1), 0,
                                 static_cast<CRPropertyKey>(-1), 3);
    const CRInterleavedVertex corners[3] = {{0, 0, 0, 0.5f, 0.5f, 9, 9, 9, 9}, {1, 0, 0}, {0, 1, 0}};
    positionsOnly.addVertices(corners, 3);
    CRVertexBuffer full(2);
    full.addVertices(corners, 1);
    full.appendVertexBuffer(&positionsOnly);
    ASSERT_EQ(full.vertexCount, 4u);
    EXPECT_EQ(full.floats(CRVertexBuffer::Texcoord)[2 * 3], 0.0f);
    EXPECT_EQ(full.colors()[4 * 3 + 3], 0);
    EXPECT_EQ(full.floats(CRVertexBuffer::Texcoord)[0], 0.5f);
    EXPECT_EQ(full.colors()[3], 9);

    CRIndexBuffer16 indices;
    for (uint32_t i : {0, 1, 2}) indices.append(i);
    gl_.clear();
    indices.upload();
    GLuint lastElementBinding = ~0u;
    for (const RecordedGLCall& call : gl_.calls())
        if (std::strcmp(call.name, "bindBuffer") == 0 && call.args[0] == GL_ELEMENT_ARRAY_BUFFER)
            lastElementBinding = static_cast<GLuint>(call.args[1]);
    EXPECT_EQ(lastElementBinding, 0u);
}
