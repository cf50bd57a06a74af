// Particle scheme files: names accepted, content addresses, files split into schemes that are
// registered with the render core at once or after the model files they name.

#include <filesystem>
#include <fstream>
#include <array>
#include <cstdlib>
#include <set>
#include <vector>

#include "base/CoreRender/CoreRender/CRParticle2Scheme.h"
#include "base/CoreRender/CoreRender/CoreRenderApi.h"
#include "tests/base/CoreRender/CoreRender/ParticleSupport.h"
#include "tests/test_support/GLTestContext.h"
#include "tests/test_support/TempDirectory.h"
#include "tests/vannic/framework/Scene/RecordingTextureServices.h"
#include "tests/vannic/framework/Scene/SceneTestSupport.h"
#include "vannic/framework/Scene/ParticleScheme.h"
#include "vannic/framework/Scene/ParticleSchemeManager.h"
#include "vannic/framework/Scene/TextureManager.h"

namespace {

namespace fs = std::filesystem;

const std::string kThreeSchemes = LUMORA_BINARY_DIR "/tests/vannic/framework/Scene/schemes/three.ptkbin";

class ParticleSchemeManagerTest : public EffectRequestTest {
protected:
    void SetUp() override {
        EffectRequestTest::SetUp();
        SingletonSlot<ParticleSchemeManager>::reset();
    }
    void TearDown() override {
        SingletonSlot<ParticleSchemeManager>::reset();
        EffectRequestTest::TearDown();
    }
    static Ref<Download> arrived(const std::string& name, const std::string& path) {
        Ref<Download> download = make<Download>();
        download->setFilename(String(name));
        download->setTargetFile(String(path));
        return download;
    }
    std::string writeModel(const std::string& name) {
        const std::string path = (fs::path(files_.path()) / name).string();
        std::ofstream(path) << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
        return path;
    }
    static size_t registered(const std::string& file) { return CoreRenderApi::getSchemeGroup(file).size(); }

    TempDirectory files_;
};

TEST(ParticleSchemeFileName, OnlyTheFullExtensionInAnyCaseIsASchemeFile) {
    const std::pair<const char*, bool> cases[] = {
        {"a.ptkbin", true}, {"a.PTKBIN", true}, {"b.c.PtkBin", true}, {"a.ptk", false},
        {"ptkbin", false},  {"a.ptkbin2", false}, {"a.xptkbin", false}, {"", false},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(ParticleSchemeManager::isParticle2File(name), expected) << name;
}

TEST_F(ParticleSchemeManagerTest, OnlySchemeFilesNotYetTakenInAreAskedForByTheirBareNameUnderAManifest) {
    ParticleSchemeManager& schemes = ParticleSchemeManager::instance();
    schemes.loadScheme("a.ptk");
    schemes.loadScheme("a.PTKBIN");
    EXPECT_EQ(requests(), (std::vector<std::pair<std::string, Object*>>{{"a.PTKBIN", &schemes}}));

    schemes.downloadComplete(arrived("three.ptkbin", kThreeSchemes).get());
    const size_t before = requests().size();
    schemes.loadScheme("three.ptkbin");
    EXPECT_EQ(requests().size(), before) << "a file taken in is not asked for again";
}

TEST_F(ParticleSchemeManagerTest, ContentAddressesWithAndWithoutPackage) {
    Ref<GameContextBase> context = make<GameContextBase>();
    Ref<AppConstants> constants = make<AppConstants>();
    constants->setPackagePath("http://cdn/pkg/");
    constants->setParticlePath("http://cdn/particles/");
    constants->setParticleModelPath("http://cdn/models/");
    context->setAppConstants(constants);
    context->setContentCdnVersion("42");
    SingletonSlot<RootGameContext>::install(context);

    struct Case {
        const char* name;
        const char* package;
        const char* scheme;
        const char* model;
    };
    const Case cases[] = {
        {"a.ptkbin", "", "http://cdn/particles/a.ptkbin?v=42", "http://cdn/models/a.ptkbin?v=42"},
        {"a.ptkbin", "p1", "http://cdn/pkg/p1/particles/a.ptkbin?v=42", "http://cdn/pkg/p1/particleModels/a.ptkbin?v=42"},
        {"http://cdn/particles/b.ptkbin", "", "http://cdn/particles/b.ptkbin", "http://cdn/models/http://cdn/particles/b.ptkbin?v=42"},
        {"http://cdn/pkg/c.ptkbin", "p1", "http://cdn/pkg/c.ptkbin", "http://cdn/pkg/c.ptkbin"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParticleSchemeManager::particleUrlWithFileName(c.name, c.package).str(), c.scheme) << c.name << " " << c.package;
        EXPECT_EQ(ParticleSchemeManager::particleModelUrlWithFileName(c.name, c.package).str(), c.model) << c.name << " " << c.package;
    }

    context->setAppConstants(nullptr);
    EXPECT_EQ(ParticleSchemeManager::particleUrlWithFileName("a.ptkbin").str(), "a.ptkbin") << "no constants yet";
}

TEST_F(ParticleSchemeManagerTest, SchemesWithoutModelsRegisterAtOnceAndTheOtherAfterBothItsModels) {
    ParticleSchemeManager& schemes = ParticleSchemeManager::instance();
    schemes.downloadComplete(arrived("three.ptkbin", kThreeSchemes).get());
    EXPECT_TRUE(schemes.schemeLoaded("three.ptkbin"));
    EXPECT_EQ(registered("three.ptkbin"), 2u);

    // Registering asks the effect manager for the default effect; the rest are models.
    std::vector<std::pair<std::string, Object*>> asked;
    for (const auto& request : requests())
        if (request.first != "default.efxbin") asked.push_back(request);
    EXPECT_EQ(requests().size(), asked.size() + 1) << "the default effect is asked for once";
    ASSERT_EQ(asked.size(), 2u) << "the model named twice is asked for once";
    std::set<std::string> names;
    for (const auto& [name, delegate] : asked) names.insert(name);
    EXPECT_EQ(names, (std::set<std::string>{"rock.OBJ", "ring.obj"}));
    auto* loader = dynamic_cast<ParticleSchemeLoader*>(asked[0].second);
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(asked[1].second, loader);
    EXPECT_EQ(loader->delegate(), &schemes);
    EXPECT_EQ(loader->groupFileName().str(), "three.ptkbin");

    loader->downloadComplete(arrived("rock.OBJ", writeModel("rock.OBJ")).get());
    loader->downloadComplete(arrived("ring.png", writeModel("ring.png")).get());
    EXPECT_EQ(registered("three.ptkbin"), 2u) << "only obj files count as models";
    loader->downloadComplete(arrived("ring.obj", writeModel("ring.obj")).get());
    const auto group = CoreRenderApi::getSchemeGroup("three.ptkbin");
    ASSERT_EQ(group.size(), 3u);
    EXPECT_EQ(group[1]->schemeName, "modelled");
    const int32_t effect = EffectManager::instance().effectKeyForEffectFile("default.efxbin");
    for (const auto& scheme : group) EXPECT_EQ(scheme->effectKey, effect) << scheme->schemeName;
    // The picture has not arrived: the schemes hold the texture it will load into.
    const uint32_t spark = TextureManager::reservedCrTexKeyForTexKey(TextureManager::texKeyForTexFile("spark.png"));
    EXPECT_NE(spark, 0u);
    for (const auto& scheme : group) EXPECT_EQ(scheme->textureKey, spark) << scheme->schemeName;
}

TEST_F(ParticleSchemeManagerTest, AFileThatDoesNotParseIsForgottenAndAskedForAgain) {
    const std::string path = (fs::path(files_.path()) / "bad.ptkbin").string();
    std::ofstream(path, std::ios::binary) << "\x0a\x05not a scheme";
    ParticleSchemeManager& schemes = ParticleSchemeManager::instance();
    schemes.downloadComplete(arrived("bad.ptkbin", path).get());
    schemes.downloadComplete(arrived("gone.ptkbin", path + ".missing").get());
    EXPECT_FALSE(schemes.schemeLoaded("bad.ptkbin"));
    EXPECT_FALSE(CoreRenderApi::schemeExistsForFile("bad.ptkbin"));
    schemes.loadScheme("bad.ptkbin");
    schemes.loadScheme("gone.ptkbin");
    EXPECT_EQ(requests(), (std::vector<std::pair<std::string, Object*>>{{"bad.ptkbin", &schemes}, {"gone.ptkbin", &schemes}}));
}

// One resting white sprite 40 units wide at the middle of a 128 x 128 frame, drawn with the
// 2 x 2 test picture.
Ref<Array> restingSprites() {
    Ref<ParticleScheme> s = make<ParticleScheme>();
    s->setSchemeName("rest");
    s->setTotalParticles(1);
    s->setCreationRate(30);
    s->setLifeSpan(10);
    s->setStartWidth(40);
    s->setStartHeight(40);
    s->setEndWidth(40);
    s->setEndHeight(40);
    for (auto set : {&ParticleScheme::setStartColorR, &ParticleScheme::setStartColorG, &ParticleScheme::setStartColorB,
                     &ParticleScheme::setStartColorA, &ParticleScheme::setMiddleColorR, &ParticleScheme::setMiddleColorG,
                     &ParticleScheme::setMiddleColorB, &ParticleScheme::setMiddleColorA, &ParticleScheme::setEndColorR,
                     &ParticleScheme::setEndColorG, &ParticleScheme::setEndColorB, &ParticleScheme::setEndColorA})
        ((*s).*set)(255);
    s->setBlendSrc(GL_SRC_ALPHA);
    s->setBlendDst(GL_ONE_MINUS_SRC_ALPHA);
    s->setZTest(false);
    s->setTexturePath("texture_2x2.q7i");
    return Array::with({Value(s)});
}

TEST(ParticleSchemeColdCache, ASchemeRegisteredBeforeItsPictureDrawsItOnceItLands) {
    LUMORA_GL_CONTEXT_OR_SKIP(context);
    context.makeCurrent();
    GLFunctions::setCurrent(&context.functions());
    CoreRenderApi::init();
    Ref<ManualClock> clock = make<ManualClock>(100.0);
    Clock::setCurrent(clock);
    crUpdateCurrentTime();
    resetRenderCore();
    {
        ParkedDownloads downloads;
        Ref<RecordingTextureServices> pictures = make<RecordingTextureServices>();
        SingletonSlot<TextureServices>::install(pictures);
        SingletonSlot<ParticleSchemeManager>::reset();
        TextureManager::reset();
        context.functions().viewport(0, 0, 128, 128);
        loadEffectInto(static_cast<uint32_t>(EffectManager::instance().effectKeyForEffectFile("default.efxbin")),
                       "default.efxbin", "default.pasbin");

        ParticleSchemeManager::instance().addLagacySchemes(restingSprites().get(), "rest");
        ASSERT_EQ(pictures->requests.size(), 1u) << "the picture is on its way";
        const uint32_t camera = orthoCamera(128);
        const uint32_t group = makeGroup("rest", camera, -1, {64, 64, 0});
        auto frame = [&] {
            CoreRenderApi::clearRenderList();
            CoreRenderApi::setClearColor(0, 0, 0, 1);
            CoreRenderApi::addCameraToRenderList(camera);
            CoreRenderApi::addGLClearToRenderList(GL_COLOR_BUFFER_BIT);
            CoreRenderApi::addEmitterGroupToRenderList(group);
            clock->advance(1.0 / 30);
            CoreRenderApi::render();
            return context.readPixels();
        };
        for (int i = 0; i < 10; ++i) frame();
        const auto [x0, y0, x1, y1] = litBox(frame());
        EXPECT_LT(x1, x0) << "nothing is drawn without the picture";

        RecordingTextureServices::deliver(pictures->requests[0], kSceneData + "texture_2x2.q7i");
        const std::vector<uint8_t> drawn = frame();
        EXPECT_TRUE(showsTheFourTestTexels(drawn));
        TextureManager::reset();
        SingletonSlot<ParticleSchemeManager>::reset();
        SingletonSlot<TextureServices>::reset();
    }
    resetRenderCore();
    CRGLStateCache::instance().reset();
    CRGLStateCache::instance().setUpDefaults();
    Clock::setCurrent(nullptr);
    GLFunctions::setCurrent(nullptr);
}

}  // namespace
