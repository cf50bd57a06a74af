// A text of the bitmap font drawn on Mesa through the scene equals its glyph quads drawn by
// raw GLES2 calls: the font's text model, turned to face the camera, textured from the glyph
// atlas, tinted and blended over the cleared frame.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <vector>

#include "base/platform/foundation/Bundle.h"
#include "tests/test_support/GLTestContext.h"
#include "tests/test_support/RawGLProgram.h"
#include "tests/vannic/framework/Scene/SceneTestSupport.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/Font.h"
#include "vannic/framework/Scene/MeshBillboards.h"
#include "vannic/framework/Scene/Model3D.h"
#include "vannic/framework/Scene/TextureManager.h"

namespace {

constexpr int kTextFrameSize = 128;
constexpr uint8_t kTextClear[3] = {26, 51, 77};
constexpr float kTint[4] = {1.0f, 0.6f, 0.3f, 1.0f};

// The vertices as the font lays them out, centred, placed by the model matrix and seen
// through the camera's matrices, with the atlas texture the core loaded.
std::vector<uint8_t> drawRawText(HeadlessGLContext& context, const Model3D& model, const float* modelMatrix,
                                 const CRCameraProperties& camera, GLuint texture) {
    GLFunctions& gl = context.functions();
    const char* vertex =
        "attribute vec3 p; attribute vec2 t; uniform mat4 projection; uniform mat4 view; uniform mat4 model;\n"
        "varying vec2 vt;\n"
        "void main() { vt = t; gl_Position = projection * view * model * vec4(p, 1.0); }\n";
    const char* fragment =
        "precision mediump float; uniform sampler2D atlas; uniform vec4 tint; varying vec2 vt;\n"
        "void main() { gl_FragColor = texture2D(atlas, vt) * tint; }\n";
    const GLuint program = linkRawProgram(gl, vertex, fragment, {"p", "t"});
    gl.useProgram(program);
    gl.uniformMatrix4fv(gl.getUniformLocation(program, "projection"), 1, GL_FALSE, camera.projection.data);
    gl.uniformMatrix4fv(gl.getUniformLocation(program, "view"), 1, GL_FALSE, camera.modelView.data);
    gl.uniformMatrix4fv(gl.getUniformLocation(program, "model"), 1, GL_FALSE, modelMatrix);
    gl.uniform4fv(gl.getUniformLocation(program, "tint"), 1, kTint);
    gl.uniform1i(gl.getUniformLocation(program, "atlas"), 0);
    gl.activeTexture(GL_TEXTURE0);
    gl.bindTexture(GL_TEXTURE_2D, texture);
    gl.bindBuffer(GL_ARRAY_BUFFER, 0);
    gl.disable(GL_DEPTH_TEST);
    gl.disable(GL_CULL_FACE);
    gl.disable(GL_STENCIL_TEST);
    gl.enable(GL_BLEND);
    gl.blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl.colorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.viewport(0, 0, kTextFrameSize, kTextFrameSize);
    gl.clearColor(kTextClear[0] / 255.0f, kTextClear[1] / 255.0f, kTextClear[2] / 255.0f, 1.0f);
    gl.clear(GL_COLOR_BUFFER_BIT);
    gl.enableVertexAttribArray(0);
    gl.enableVertexAttribArray(1);
    const CRInterleavedVertex* v = model.vertices();
    gl.vertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(CRInterleavedVertex), &v[0].x);
    gl.vertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(CRInterleavedVertex), &v[0].u);
    gl.drawArrays(GL_TRIANGLES, 0, model.vertexCount());
    std::vector<uint8_t> pixels = context.readPixels();
    gl.disableVertexAttribArray(0);
    gl.disableVertexAttribArray(1);
    gl.useProgram(0);
    gl.deleteProgram(program);
    return pixels;
}

TEST(TextFrameTest, ATextBillboardDrawsItsGlyphQuadsAsRawGlDoes) {
    LUMORA_GL_CONTEXT_OR_SKIP(context);
    GLFunctions::setCurrent(&context.functions());
    CoreRenderApi::init();
    resetRenderCore();
    {
        ParkedDownloads downloads;
        SceneInstalled installed;
        context.functions().viewport(0, 0, kTextFrameSize, kTextFrameSize);
        VannicCameraBase* camera = installed.scene->mainLayer()->camera();
        aimAtTexturedFrame(*camera);

        // The font measures its glyphs from the bundle's atlas; the core draws with the same file.
        Bundle::setMainBundlePath(kSceneData);
        Ref<Font> font = make<Font>("font_atlas.q7i");
        const uint32_t texture = CoreRenderApi::generateTexture();
        bool loaded = false;
        CoreRenderApi::loadTexture(texture, (kSceneData + "font_atlas.q7i").c_str(), &loaded);
        ASSERT_TRUE(loaded);
        TextureManager::setCrTexKeyForTexKey(font->texKey(), texture);

        const FontMetrics metrics(4);
        const String text = "Ab?\\n42";
        Ref<Billboard3DPrimitive> billboard = font->createBillboard3DPrimitiveWithString(text, metrics, nullptr, true);
        billboard->setColor({kTint[0], kTint[1], kTint[2], kTint[3]});
        installed.scene->setTopGradientColor(Color(kTextClear[0], kTextClear[1], kTextClear[2], 255));
        CoreRenderApi::clearRenderList();
        installed.scene->setupNextFrame(0);
        installed.scene->drawFrame(0);
        CoreRenderApi::render();
        ASSERT_EQ(timesQueued(billboard->drawObjectKey()), 1);
        const std::vector<uint8_t> core = context.readPixels();

        Ref<Model3D> model = font->modelForMultiLineString(text, metrics);
        model->centerVertices();
        // Facing the camera: the camera's own turn at the billboard's place (the origin).
        const Matrix4x4& facing = camera->axis().orthogonalMatrix;
        const CRTexture* atlas = CRTextureManager::instance().lookup(texture);
        ASSERT_NE(atlas, nullptr);
        const std::vector<uint8_t> raw = drawRawText(context, *model, facing.data, camera->cameraProperties(), atlas->glName());
        CRGLStateCache::instance().reset();
        CRGLStateCache::instance().setUpDefaults();

        auto at = [](const std::vector<uint8_t>& pixels, int x, int y, int k) {
            return static_cast<int>(pixels[(static_cast<size_t>(y) * kTextFrameSize + x) * 4 + k]);
        };
        int mismatches = 0, lit = 0;
        for (int y = 0; y < kTextFrameSize; ++y)
            for (int x = 0; x < kTextFrameSize; ++x) {
                lit += at(raw, x, y, 0) > 100;  // the clear's red is 26, a tinted glyph's 255
                for (int k = 0; k < 3; ++k)
                    if (std::abs(at(core, x, y, k) - at(raw, x, y, k)) > 1 && ++mismatches <= 5)
                        ADD_FAILURE() << "pixel (" << x << ", " << y << ") channel " << k << ": " << at(core, x, y, k)
                                      << ", raw " << at(raw, x, y, k);
            }
        EXPECT_EQ(mismatches, 0);
        EXPECT_GT(lit, 50) << "the glyphs are seen";
        TextureManager::setCrTexKeyForTexKey(font->texKey(), 0);
        Bundle::setMainBundlePath("");
    }
    resetRenderCore();
    GLFunctions::setCurrent(nullptr);
}

}  // namespace
