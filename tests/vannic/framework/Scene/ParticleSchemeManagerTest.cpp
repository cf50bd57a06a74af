// Particle scheme files: names accepted, content addresses, files split into schemes that are
// registered with the render core at once or after the model files they name.

#include <filesystem>
#include <fstream>
#include <set>

#include "base/CoreRender/CoreRender/CRParticle2Scheme.h"
#include "base/CoreRender/CoreRender/CoreRenderApi.h"
#include "tests/test_support/TempDirectory.h"
#include "tests/vannic/framework/Scene/EffectRequests.h"
#include "vannic/framework/Scene/ParticleSchemeManager.h"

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

}  // namespace
