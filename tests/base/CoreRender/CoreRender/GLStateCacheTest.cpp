// Call counts on the recording GL table: the cache makes a GL call only when GL's state changes.
#include <functional>

#include "base/CoreRender/FileFormats/Effect/proto/CRStateGroup.pb.h"
#include "tests/base/CoreRender/CoreRender/CoreRenderTestSupport.h"

namespace {

class GLStateCacheTest : public RenderCoreTest {
protected:
    CRGLStateCache& cache = CRGLStateCache::instance();
};

}  // namespace

TEST_F(GLStateCacheTest, SetUpMakesEveryCallOnceAndASecondSetUpNone) {
    cache.reset();
    gl_.clear();
    cache.setUpDefaults();
    EXPECT_EQ(gl_.transcript(),
              "clearColor(0, 0, 0, 1)\nbindBuffer(34962, 0)\nbindBuffer(34963, 0)\ndisable(2929)\ndepthMask(0)\n"
              "disable(2884)\ncullFace(1029)\nenable(3042)\nblendFunc(770, 771)\ndisable(32823)\npolygonOffset(0, 0)\n"
              "activeTexture(33984)\npixelStorei(3333, 1)\npixelStorei(3317, 1)\nlineWidth(1)\ncolorMask(1, 1, 1, 1)\n"
              "disable(2960)\nstencilFunc(519, 0, 255)\nstencilOp(7680, 7680, 7680)\nstencilMask(255)\n");
    gl_.clear();
    cache.setUpDefaults();
    EXPECT_TRUE(gl_.calls().empty());
}

TEST_F(GLStateCacheTest, SwitchesMakeACallOnlyOnChange) {
    cache.setDepthTest(false);
    EXPECT_EQ(gl_.count("disable"), 0u);
    cache.setDepthTest(true);
    cache.setDepthTest(true);
    EXPECT_EQ(gl_.count("enable"), 1u);
    cache.setClearColor(0, 0, 0, 1);
    cache.setClearColor(1, 0, 0, 1);
    cache.setClearColor(1, 0, 0, 1);
    EXPECT_EQ(gl_.count("clearColor"), 1u);
    cache.setBlendFunction(770, 771);
    cache.setBlendFunction(1, 0);
    EXPECT_EQ(gl_.count("blendFunc"), 1u);
    cache.setColorWrite(true);
    cache.setColorWrite(false);
    EXPECT_EQ(gl_.count("colorMask"), 1u);
    cache.setPolygonOffset(0, 0);
    cache.setPolygonOffset(1, 2);
    EXPECT_EQ(gl_.count("polygonOffset"), 1u);
}

TEST_F(GLStateCacheTest, TextureBindingsAndUnits) {
    cache.bindTexture(GL_TEXTURE_2D, 5);
    cache.bindTexture(GL_TEXTURE_2D, 5);
    EXPECT_EQ(gl_.count("bindTexture"), 1u);
    cache.setActiveTextureUnit(1);
    cache.bindTexture(GL_TEXTURE_2D, 5);
    EXPECT_EQ(gl_.count("bindTexture"), 2u);
    cache.bindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(gl_.count("bindTexture"), 2u);
    cache.unbindTexture(GL_TEXTURE_2D);
    cache.unbindTexture(GL_TEXTURE_2D);
    EXPECT_EQ(gl_.count("bindTexture"), 4u);
    cache.setActiveTextureUnit(1);
    EXPECT_EQ(gl_.count("activeTexture"), 1u);
}

TEST_F(GLStateCacheTest, CullModes) {
    cache.setCullMode(2);
    EXPECT_EQ(gl_.transcript(), "enable(2884)\ncullFace(1028)\n");
    gl_.clear();
    cache.setCullMode(0);
    EXPECT_EQ(gl_.transcript(), "disable(2884)\n");
    gl_.clear();
    cache.setCullMode(1);
    EXPECT_EQ(gl_.transcript(), "enable(2884)\ncullFace(1029)\n");
}

TEST_F(GLStateCacheTest, StencilModes) {
    cache.setStencilMode(0);
    EXPECT_TRUE(gl_.calls().empty());
    cache.setStencilMode(1);
    EXPECT_EQ(gl_.transcript(), "enable(2960)\nstencilFunc(519, 1, 255)\nstencilOp(7680, 7680, 7681)\n");
    gl_.clear();
    cache.setStencilMode(2);
    EXPECT_EQ(gl_.transcript(), "stencilFunc(514, 1, 255)\nstencilOp(7680, 7680, 7680)\nstencilMask(0)\n");
    gl_.clear();
    cache.setStencilMode(0);
    EXPECT_EQ(gl_.transcript(), "disable(2960)\nstencilFunc(519, 0, 255)\nstencilMask(255)\n");
    gl_.clear();
    cache.setStencilMode(4);
    EXPECT_TRUE(gl_.calls().empty());
}

TEST_F(GLStateCacheTest, UniformsAreSentOnlyWhenTheirBytesChange) {
    const GLuint first = gl_.createProgram(), second = gl_.createProgram();
    cache.linkProgram(first);
    cache.linkProgram(second);
    const GLint a = cache.uniformLocation(first, "matrix");
    const GLint b = cache.uniformLocation(second, "matrix");
    float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    cache.useProgram(first);
    cache.setUniformMatrix4(a, matrix);
    cache.setUniformMatrix4(a, matrix);
    EXPECT_EQ(gl_.count("uniformMatrix4fv"), 1u);
    matrix[12] = 5;
    cache.setUniformMatrix4(a, matrix);
    EXPECT_EQ(gl_.count("uniformMatrix4fv"), 2u);
    cache.useProgram(second);
    cache.setUniformMatrix4(b, matrix);
    EXPECT_EQ(gl_.count("uniformMatrix4fv"), 3u);

    const float two[2] = {1, 2};
    cache.setUniformFloats(b, 2, 1, two);
    cache.setUniformFloats(b, 1, 1, two);  // another length: sent
    EXPECT_EQ(gl_.count("uniform2fv") + gl_.count("uniform1fv"), 2u);
    cache.setUniformBool(-1, true);
    EXPECT_EQ(gl_.count("uniform1f"), 0u);
    cache.setUniformBool(b, false);
    EXPECT_EQ(gl_.calls().back().args, (std::vector<double>{static_cast<double>(b), -1.0}));

    // Longer than a matrix: kept apart, compared the same way.
    float colors[20] = {};
    cache.setUniformFloats(b, 4, 5, colors);
    cache.setUniformFloats(b, 4, 5, colors);
    EXPECT_EQ(gl_.count("uniform4fv"), 1u);
    colors[19] = 1;
    cache.setUniformFloats(b, 4, 5, colors);
    cache.setUniformFloats(b, 4, 4, colors);  // a prefix: another length
    EXPECT_EQ(gl_.count("uniform4fv"), 3u);
}

// Every length a location keeps in place, each float of it changed in turn: a change anywhere
// is sent, the same bytes again are not.
TEST_F(GLStateCacheTest, AChangeAnywhereInAValueIsSent) {
    const GLuint program = gl_.createProgram();
    cache.linkProgram(program);
    const GLint location = cache.uniformLocation(program, "values");
    cache.useProgram(program);
    for (int count = 1; count <= 16; ++count) {
        float values[16] = {};
        cache.setUniformFloats(location, 1, count, values);
        for (int changed = 0; changed < count; ++changed) {
            values[changed] = static_cast<float>(changed + count);
            gl_.clear();
            cache.setUniformFloats(location, 1, count, values);
            cache.setUniformFloats(location, 1, count, values);
            EXPECT_EQ(gl_.count("uniform1fv"), 1u) << count << " floats, float " << changed << " changed";
        }
    }
}

TEST_F(GLStateCacheTest, AStateGroupAppliedAgainSendsOnlyWhatChangedSince) {
    CRStateGroup group;
    group.setBlend(GL_ONE, GL_ZERO);
    group.setFaceCulling(1);
    group.apply();
    EXPECT_EQ(gl_.transcript(), "blendFunc(1, 0)\nenable(2884)\n");
    gl_.clear();
    group.apply();
    CRStateGroup same = group;
    same.apply();
    EXPECT_TRUE(gl_.calls().empty());

    cache.setBlend(false);  // another draw, a clear: GL's settings moved behind the group
    gl_.clear();
    group.apply();
    EXPECT_EQ(gl_.transcript(), "enable(3042)\n");
    gl_.clear();
    group.setZTest(true);  // the group's own values changed
    group.apply();
    EXPECT_EQ(gl_.transcript(), "enable(2929)\n");
    gl_.clear();
    cache.reset();  // a new context
    cache.setUpDefaults();
    gl_.clear();
    group.apply();
    EXPECT_EQ(gl_.transcript(), "blendFunc(1, 0)\nenable(2884)\nenable(2929)\n");
}

// Every way a group's values are written, after the group was applied: the next apply sends the
// new value, an apply with nothing written sends nothing, a value written away and back sends
// nothing, and the old value written again is sent.
TEST_F(GLStateCacheTest, AValueWrittenAfterAnApplyIsSentByTheNextApply) {
    using Write = std::function<void(CRStateGroup&, bool)>;
    const auto throughProxy = [](const std::function<void(CRDrawPropertyProxy&, bool)>& set) {
        return [set](CRStateGroup& group, bool on) {
            CRDrawPropertyProxy proxy;
            set(proxy, on);
            group.updateFromProxy(proxy);
        };
    };
    const float offset[2] = {1, 2}, noOffset[2] = {0, 0};
    const struct {
        const char* name;
        Write write;  // true: the new value; false: a new group's value
        const char* on;
        const char* off;
    } rows[] = {
        {"setBlend", [](CRStateGroup& g, bool on) { on ? g.setBlend(GL_ONE, GL_ZERO) : g.setBlend(-1, -1); },
         "enable(3042)\nblendFunc(1, 0)\n", "disable(3042)\n"},
        {"setFaceCulling", [](CRStateGroup& g, bool on) { g.setFaceCulling(on ? 2 : 0); }, "enable(2884)\ncullFace(1028)\n",
         "disable(2884)\n"},
        {"setZTest", [](CRStateGroup& g, bool on) { g.setZTest(on); }, "enable(2929)\n", "disable(2929)\n"},
        {"setZWrite", [](CRStateGroup& g, bool on) { g.setZWrite(on); }, "depthMask(1)\n", "depthMask(0)\n"},
        {"setPolygonOffset", [](CRStateGroup& g, bool on) { on ? g.setPolygonOffset(1, 2) : g.setPolygonOffset(0, 0); },
         "enable(32823)\npolygonOffset(1, 2)\n", "disable(32823)\n"},
        {"setColorWrite", [](CRStateGroup& g, bool on) { g.setColorWrite(!on); }, "colorMask(0, 0, 0, 0)\n",
         "colorMask(1, 1, 1, 1)\n"},
        {"setStencil", [](CRStateGroup& g, bool on) { g.setStencil(on ? 2 : 0); },
         "enable(2960)\nstencilFunc(514, 1, 255)\nstencilMask(0)\n", "disable(2960)\nstencilFunc(519, 0, 255)\nstencilMask(255)\n"},
        {"blend_state", throughProxy([](CRDrawPropertyProxy& p, bool on) { p.setBlendMode(on ? 2 : 0); }),
         "enable(3042)\nblendFunc(1, 1)\n", "disable(3042)\n"},
        {"face_culling_state", throughProxy([](CRDrawPropertyProxy& p, bool on) { p.setInt(CRKey::faceCullingState, on ? 1 : 0); }),
         "enable(2884)\n", "disable(2884)\n"},
        {"z_test_state", throughProxy([](CRDrawPropertyProxy& p, bool on) { p.setBool(CRKey::zTestState, on); }),
         "enable(2929)\n", "disable(2929)\n"},
        {"z_write_state", throughProxy([](CRDrawPropertyProxy& p, bool on) { p.setBool(CRKey::zWriteState, on); }),
         "depthMask(1)\n", "depthMask(0)\n"},
        {"polygon_offset_state",
         throughProxy([&](CRDrawPropertyProxy& p, bool on) {
             p.setFloatArray(CRKey::polygonOffsetState, on ? offset : noOffset, 2);
         }),
         "enable(32823)\npolygonOffset(1, 2)\n", "disable(32823)\n"},
        {"color_write_state", throughProxy([](CRDrawPropertyProxy& p, bool on) { p.setBool(CRKey::colorWriteState, !on); }),
         "colorMask(0, 0, 0, 0)\n", "colorMask(1, 1, 1, 1)\n"},
        {"stencil_state", throughProxy([](CRDrawPropertyProxy& p, bool on) { p.setInt(CRKey::stencilState, on ? 1 : 0); }),
         "enable(2960)\nstencilFunc(519, 1, 255)\nstencilOp(7680, 7680, 7681)\n",
         "disable(2960)\nstencilFunc(519, 0, 255)\nstencilOp(7680, 7680, 7680)\n"},
        {"loadFromMessage",
         [](CRStateGroup& g, bool on) {
             StateGroupPB message;
             message.mutable_blendmode()->set_blendsrc(-1);
             message.mutable_blendmode()->set_blenddst(-1);
             message.set_cullmode(on ? CullModeFrontPB : CullModeNonePB);
             g.loadFromMessage(message);
         },
         "enable(2884)\ncullFace(1028)\n", "disable(2884)\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        cache.reset();
        cache.setUpDefaults();
        CRStateGroup group;
        group.apply();
        gl_.clear();
        row.write(group, true);
        group.apply();
        EXPECT_EQ(gl_.transcript(), row.on);
        gl_.clear();
        group.apply();
        row.write(group, false);
        row.write(group, true);
        group.apply();
        EXPECT_TRUE(gl_.calls().empty()) << gl_.transcript();
        row.write(group, false);
        group.apply();
        EXPECT_EQ(gl_.transcript(), row.off);
    }
}

TEST_F(GLStateCacheTest, LeavingAProgramDisablesItsArraysBeforeTheSwitch) {
    const GLuint first = gl_.createProgram(), second = gl_.createProgram();
    cache.linkProgram(first);
    cache.linkProgram(second);
    for (const char* name : {"position", "texcoord", "color"}) cache.attributeLocation(first, name);
    cache.useProgram(first);
    for (int location : {0, 1, 2}) cache.requestAttribute(location);
    cache.drawArrays(GL_TRIANGLES, 0, 3);
    cache.drawArrays(GL_TRIANGLES, 0, 3);
    EXPECT_EQ(gl_.count("enableVertexAttribArray"), 3u);
    gl_.clear();
    cache.useProgram(second);
    EXPECT_EQ(gl_.transcript(),
              "disableVertexAttribArray(0)\ndisableVertexAttribArray(1)\ndisableVertexAttribArray(2)\nuseProgram(2)\n");
}

TEST_F(GLStateCacheTest, ArraysAreLeftAloneWhileAVertexArrayHoldsThem) {
    const GLuint program = gl_.createProgram();
    cache.linkProgram(program);
    cache.attributeLocation(program, "position");
    cache.useProgram(program);
    cache.bindVertexArray(7);
    cache.requestAttribute(0);
    cache.drawArrays(GL_TRIANGLES, 0, 3);
    EXPECT_EQ(gl_.count("enableVertexAttribArray"), 0u);
    cache.unbindVertexArray();
    cache.drawArrays(GL_TRIANGLES, 0, 3);
    EXPECT_EQ(gl_.count("enableVertexAttribArray"), 1u);
}

TEST_F(GLStateCacheTest, DeletedBuffersAreForgotten) {
    cache.bindBuffer(GL_ARRAY_BUFFER, 3);
    cache.bindBuffer(GL_ARRAY_BUFFER, 3);
    EXPECT_EQ(gl_.count("bindBuffer"), 1u);
    const GLuint name = 3;
    cache.deleteBuffers(1, &name);
    cache.bindBuffer(GL_ARRAY_BUFFER, 3);
    EXPECT_EQ(gl_.count("bindBuffer"), 2u);
    cache.unbindBuffers();
    cache.unbindBuffers();
    EXPECT_EQ(gl_.count("bindBuffer"), 3u);
}

TEST_F(GLStateCacheTest, TextureParametersAtGLsDefaultsAreNotSent) {
    cache.setTextureWrapS(GL_REPEAT);
    cache.setTextureMinFilter(GL_NEAREST_MIPMAP_LINEAR);
    cache.setTextureMagFilter(GL_LINEAR);
    cache.setTextureMaxLevel(1000);
    EXPECT_TRUE(gl_.calls().empty());
    cache.setTextureWrapT(GL_CLAMP_TO_EDGE);
    cache.setTextureMaxLevel(3);
    EXPECT_EQ(gl_.transcript(), "texParameteri(3553, 10243, 33071)\ntexParameteri(3553, 33085, 3)\n");
}
