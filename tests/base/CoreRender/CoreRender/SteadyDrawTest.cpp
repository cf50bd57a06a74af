// Repeated draws: a draw object drawn again while nothing it reads changed makes exactly the
// GL calls its full draw would. The same frames with the same changes between them are drawn
// from a fresh core, letting draws repeat, making every draw a full one, and calling each
// object's update and draw apart rather than through the render list, and the calls compared.
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "base/CoreRender/CoreRender/CRIndexBuffer.h"
#include "base/CoreRender/FileFormats/Effect/proto/CRRenderPassFile.pb.h"
#include "tests/base/CoreRender/CoreRender/CoreRenderTestSupport.h"
#include "tests/base/CoreRender/CoreRender/TextureContainers.h"
#include "tests/test_support/TempDirectory.h"

namespace {

constexpr uint8_t kWhite[4] = {255, 255, 255, 255};
constexpr int kObjects = 3;

// Keeps the array pointers, which the transcript leaves out.
class PointerRecordingGL : public RecordingGLFunctions {
public:
    void vertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                             const void* pointer) override {
        pointers.push_back(pointer);
        RecordingGLFunctions::vertexAttribPointer(index, size, type, normalized, stride, pointer);
    }
    std::vector<const void*> pointers;
};

class SteadyDrawTest : public RenderCoreTest {
protected:
    struct Scene {
        uint32_t effect = 0, otherEffect = 0, twoTextureEffect = 0, texture = 0, otherTexture = 0, camera = 0;
        std::vector<uint32_t> objects;
        std::vector<CRDrawPropertyProxy> proxies = std::vector<CRDrawPropertyProxy>(kObjects);
        CRVertexBuffer direct{6};
    };
    struct Change {
        const char* name;
        std::function<void(Scene&)> apply;
    };

    enum class Mode { repeat, full, apart };

    // A fresh core and GL table, the scene built, then for each change: the change, then
    // two frames. Every frame's calls, each change's name before them.
    std::string run(const std::vector<Change>& changes, Mode mode) {
        PointerRecordingGL gl;
        GLFunctions::setCurrent(&gl);
        resetRenderCore();
        std::string calls;
        {
            Scene scene;
            build(scene);
            for (const Change& change : changes) {
                change.apply(scene);
                handOver(scene);
                calls += std::string("-- ") + change.name + "\n";
                for (int i = 0; i < 2; ++i) {
                    if (mode == Mode::full) forgetLastDraws(scene);
                    gl.clear();
                    gl.pointers.clear();
                    frame(scene, mode == Mode::apart);
                    calls += gl.transcript() + "--\n";
                    EXPECT_EQ(gl.pointers, currentArrays(scene)) << change.name;
                }
            }
            repeatingDraws_ = 0;
            for (uint32_t key : scene.objects) {
                const CRDrawObject* object = CRDrawObjectManager::instance().lookup(key);
                if (object && object->resolvedBindings.steadyAt == CRGLStateCache::instance().bindingChanges()) ++repeatingDraws_;
            }
            resetRenderCore();
        }
        GLFunctions::setCurrent(&gl_);
        return calls;
    }

    static void build(Scene& scene) {
        scene.effect = loadCoreEffect("default.efxbin");
        scene.otherEffect = loadCoreEffect("color.efxbin");
        scene.twoTextureEffect = loadTwoTextureEffect();
        scene.texture = makeTexture();
        scene.otherTexture = makeTexture();
        scene.camera = CoreRenderApi::generateCamera();
        setCamera(scene, 1024);
        addQuad(scene.direct, 0, 0, 4, 4, 0, kWhite);
        for (int i = 0; i < kObjects; ++i) {
            const uint32_t key = CoreRenderApi::generateDrawObject();
            setQuads(key, 1 + i);
            CRDrawPropertyProxy& proxy = scene.proxies[static_cast<size_t>(i)];
            proxy.setEffectKey(static_cast<int32_t>(scene.effect));
            proxy.setInt(CRKey::primaryTexture, static_cast<int32_t>(scene.texture));
            setModel(proxy, static_cast<float>(16 * i));
            proxy.setBlendMode(1);
            scene.objects.push_back(key);
        }
    }
    // The default effect's arrays and model matrix with a second texture, both textures the
    // material's.
    static uint32_t loadTwoTextureEffect() {
        TempDirectory dir;
        RenderPassPB pass;
        pass.set_vertexshader("attribute vec3 a_position; attribute vec2 a_texcoord; attribute vec4 a_color;"
                              " uniform vec3 u_model[4]; void main() {}");
        pass.set_fragmentshader("uniform sampler2D u_texture; uniform sampler2D u_second; void main() {}");
        std::string bytes;
        pass.SerializeToString(&bytes);
        { std::ofstream(dir / "two.pasbin", std::ios::binary) << bytes; }
        EffectPB effect;
        RenderTechniquePB& technique = *effect.add_techniques();
        RenderPassBinderPB& binder = *technique.add_passbinders();
        binder.set_passfilename("two.pasbin");
        struct Alias { const char* property; const char* inShader; bool attribute; };
        for (const Alias a : {Alias{"model_matrix", "u_model", false}, Alias{"primary_texture", "u_texture", false},
                              Alias{"secondary_texture", "u_second", false}, Alias{"vertex_position", "a_position", true},
                              Alias{"vertex_texcoord", "a_texcoord", true}, Alias{"vertex_color", "a_color", true}}) {
            technique.add_objrenderproperties(a.property);
            PropertyAliasPairPB& alias = a.attribute ? *binder.add_attributealias() : *binder.add_uniformalias();
            alias.set_nameintechnique(a.property);
            alias.set_nameinshader(a.inShader);
        }
        for (const char* texture : {"primary_texture", "secondary_texture"}) {
            MaterialOwnedPropertyPB& owned = *technique.add_materialownedproperties();
            owned.set_propertyname(texture);
            owned.set_propertytype(UniformTextureTypePB);
            owned.mutable_defaultvalue()->set_value(0);
        }
        CRPassFileMap files;
        std::string name = "two.pasbin";
        files[crHashStringLowercase(name)] = dir / "two.pasbin";
        const uint32_t key = CoreRenderApi::generateEffect();
        CoreRenderApi::loadEffect(key, &effect, &files);
        EXPECT_TRUE(CREffectManager::instance().lookup(key)->loaded());
        return key;
    }
    static uint32_t makeTexture() {
        const uint32_t key = CoreRenderApi::generateTexture();
        CRTextureManager::instance().lookup(key)->uploadImageContainer(rgbaContainer(1, 1, std::string(4, '\xff')));
        return key;
    }
    static void setCamera(Scene& scene, float width) {
        CRCameraProperties camera;
        camera.projection.setIdentity();
        camera.projection.ortho(0, width, 0, 768, -1, 1);
        camera.modelView.setIdentity();
        CoreRenderApi::setCameraProperties(scene.camera, &camera);
    }
    static void setQuads(uint32_t key, int quads) {
        CRVertexBuffer buffer(6);
        for (int i = 0; i < quads; ++i) addQuad(buffer, 0, 0, 16, 16, 0, kWhite);
        CoreRenderApi::setDrawObjectVertices(key, &buffer, GL_TRIANGLES);
    }
    static void setModel(CRDrawPropertyProxy& proxy, float x) {
        CRMatrix4 model;
        model.setIdentity();
        model.translate(x, 0, 0);
        proxy.setFloatArray(CRKey::modelMatrix, model.data, 16);
    }
    static void handOver(Scene& scene) {
        for (int i = 0; i < kObjects; ++i) {
            CRDrawPropertyProxy& proxy = scene.proxies[static_cast<size_t>(i)];
            if (!proxy.dirty) continue;
            CoreRenderApi::setDrawObjectProperties(scene.objects[static_cast<size_t>(i)], &proxy);
            proxy.markClean();
        }
    }
    // The arrays of each drawn object's vertices, in the order they are drawn.
    static std::vector<const void*> currentArrays(Scene& scene) {
        std::vector<const void*> arrays;
        for (uint32_t key : scene.objects) {
            CRDrawObject* object = CRDrawObjectManager::instance().lookup(key);
            if (!object || object->block().invisible) continue;
            const auto* buffer = dynamic_cast<const CRVertexBuffer*>(object->currentVertexBuffer());
            arrays.insert(arrays.end(), {buffer->floats(CRVertexBuffer::Position), buffer->floats(CRVertexBuffer::Texcoord),
                                         buffer->colors()});
        }
        return arrays;
    }
    static void forgetLastDraws(Scene& scene) {
        for (uint32_t key : scene.objects)
            if (CRDrawObject* object = CRDrawObjectManager::instance().lookup(key)) object->resolvedBindings.steadyAt = 0;
    }
    // Apart: the render list's walk made here, each drawable updated and then drawn by its own
    // calls.
    static void frame(Scene& scene, bool apart = false) {
        CoreRenderApi::clearRenderList();
        CoreRenderApi::addCameraToRenderList(scene.camera);
        for (uint32_t key : scene.objects) CoreRenderApi::addDrawObjectToRenderList(key);
        if (!apart) {
            CoreRenderApi::render();
            return;
        }
        for (const CRRenderQueueProcessor& queue : CRRenderList::instance().queues()) {
            queue.camera->apply();
            for (CRDrawable* drawable : queue.drawables) {
                drawable->update();
                drawable->draw();
            }
        }
    }

    int repeatingDraws_ = 0;
};

TEST_F(SteadyDrawTest, RepeatedDrawsMakeTheCallsOfFullOnesWhateverChanged) {
    // Each change is made to the second object (or to every one), between frames.
    auto second = [](auto change) { return [change](Scene& s) { change(s, 1); }; };
    auto every = [](auto change) {
        return [change](Scene& s) {
            for (size_t i = 0; i < kObjects; ++i) change(s, i);
        };
    };
    const std::vector<Change> changes = {
        {"nothing", [](Scene&) {}},
        {"nothing again", [](Scene&) {}},
        {"a new colour", second([](Scene& s, size_t i) {
             const float red[4] = {1, 0, 0, 1};
             s.proxies[i].setFloatArray(CRKey::uniformColor, red, 4);
         })},
        {"a moved object", second([](Scene& s, size_t i) { setModel(s.proxies[i], 500); })},
        {"depth test on", second([](Scene& s, size_t i) { s.proxies[i].setBool(CRKey::zTestState, true); })},
        {"blending off", second([](Scene& s, size_t i) { s.proxies[i].setBlendMode(0); })},
        {"premultiplied alpha", second([](Scene& s, size_t i) { s.proxies[i].setBool(CRKey::usePremultipliedAlpha, true); })},
        {"another texture", second([](Scene& s, size_t i) {
             s.proxies[i].setInt(CRKey::primaryTexture, static_cast<int32_t>(s.otherTexture));
         })},
        {"a texture key naming nothing", second([](Scene& s, size_t i) { s.proxies[i].setInt(CRKey::primaryTexture, 999); })},
        {"the texture back", second([](Scene& s, size_t i) {
             s.proxies[i].setInt(CRKey::primaryTexture, static_cast<int32_t>(s.texture));
         })},
        {"another effect", second([](Scene& s, size_t i) { s.proxies[i].setEffectKey(static_cast<int32_t>(s.otherEffect)); })},
        {"two textures everywhere", every([](Scene& s, size_t i) {
             s.proxies[i].setEffectKey(static_cast<int32_t>(s.twoTextureEffect));
             s.proxies[i].setInt(CRKey::primaryTexture, static_cast<int32_t>(s.texture));
             s.proxies[i].setInt(CRKey::secondaryTexture, static_cast<int32_t>(s.otherTexture));
         })},
        {"the second texture the first", second([](Scene& s, size_t i) {
             s.proxies[i].setInt(CRKey::secondaryTexture, static_cast<int32_t>(s.texture));
         })},
        {"one texture everywhere", every([](Scene& s, size_t i) { s.proxies[i].setEffectKey(static_cast<int32_t>(s.effect)); })},
        {"the effect back", second([](Scene& s, size_t i) { s.proxies[i].setEffectKey(static_cast<int32_t>(s.effect)); })},
        {"hidden", second([](Scene& s, size_t i) {
             s.proxies[i].invisible = true;
             s.proxies[i].dirty = true;
         })},
        {"shown", second([](Scene& s, size_t i) {
             s.proxies[i].invisible = false;
             s.proxies[i].dirty = true;
         })},
        {"new vertices", second([](Scene& s, size_t i) { setQuads(s.objects[i], 5); })},
        {"a direct buffer", second([](Scene& s, size_t i) { CoreRenderApi::setDrawObjectDirectVertexBuffer(s.objects[i], &s.direct); })},
        {"a grown direct buffer", [](Scene& s) {
             for (int i = 0; i < 8; ++i) addQuad(s.direct, 0, 0, 8, 8, 0, kWhite);
         }},
        {"the own buffer again", second([](Scene& s, size_t i) { CoreRenderApi::setDrawObjectDirectVertexBuffer(s.objects[i], nullptr); })},
        {"indexed vertices", second([](Scene& s, size_t i) {
             CRVertexBuffer buffer(4);
             addQuad(buffer, 0, 0, 16, 16, 0, kWhite);
             buffer.indexBuffer = std::make_unique<CRIndexBuffer16>();
             for (uint32_t index : {0, 1, 2, 3, 4, 5}) buffer.indexBuffer->append(index);
             CoreRenderApi::setDrawObjectVertices(s.objects[i], &buffer, GL_TRIANGLES);
         })},
        {"plain vertices again", second([](Scene& s, size_t i) { setQuads(s.objects[i], 2); })},
        {"a new projection", [](Scene& s) { setCamera(s, 512); }},
        {"a texture bound elsewhere", [](Scene&) { CRGLStateCache::instance().bindTexture(GL_TEXTURE_2D, 77); }},
        {"another texture unit", [](Scene&) { CRGLStateCache::instance().setActiveTextureUnit(1); }},
        {"arrays enabled elsewhere", [](Scene&) {
             CRGLStateCache& cache = CRGLStateCache::instance();
             cache.useProgram(0);
         }},
        {"a removed object", second([](Scene& s, size_t i) { CoreRenderApi::removeDrawObject(s.objects[i]); })},
    };
    const std::string repeated = run(changes, Mode::repeat);
    EXPECT_EQ(repeatingDraws_, kObjects - 1);  // all but the removed one
    EXPECT_EQ(repeated, run(changes, Mode::full));
    EXPECT_EQ(repeated, run(changes, Mode::apart));
}

TEST_F(SteadyDrawTest, SteadyFramesSendOnlyTheModelColumnsTheArraysAndTheDraw) {
    const std::string calls = run({{"first", [](Scene&) {}}, {"steady", [](Scene&) {}}}, Mode::repeat);
    EXPECT_EQ(repeatingDraws_, kObjects);
    const std::string steady = calls.substr(calls.find("-- steady\n"));
    std::string expected = "-- steady\n";
    for (int frame = 0; frame < 2; ++frame) {
        for (int i = 0; i < kObjects; ++i)
            expected += "uniform3fv(1, 4)\nvertexAttribPointer(5, 3, 5126, 0, 0)\nvertexAttribPointer(6, 2, 5126, 0, 0)\n"
                        "vertexAttribPointer(7, 4, 5121, 1, 0)\ndrawArrays(4, 0, " + std::to_string(6 * (i + 1)) + ")\n";
        expected += "--\n";
    }
    EXPECT_EQ(steady, expected);
}

}  // namespace
