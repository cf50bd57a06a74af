// Effect files by name: keys handed out at once, files and passes requested through the
// content downloader, and the effect handed to the render core when its last pass arrives.

#include <filesystem>
#include <fstream>

#include "base/CoreRender/FileFormats/Effect/proto/CREffectFile.pb.h"
#include "tests/test_support/TempDirectory.h"
#include "tests/vannic/framework/Scene/EffectRequests.h"

namespace {

namespace fs = std::filesystem;

class EffectManagerTest : public EffectRequestTest {
protected:
    static Ref<Download> arrived(const std::string& name, const std::string& path) {
        Ref<Download> download = make<Download>();
        download->setFilename(String(name));
        download->setTargetFile(String(path));
        return download;
    }
    // An effect file whose techniques bind these passes, in order.
    std::string writeEffect(const std::string& name, const std::vector<std::vector<std::string>>& techniques) {
        EffectPB effect;
        for (const auto& passes : techniques) {
            auto* technique = effect.add_techniques();
            for (const auto& pass : passes) technique->add_passbinders()->set_passfilename(pass);
        }
        const std::string path = (fs::path(files_.path()) / name).string();
        std::ofstream(path, std::ios::binary) << effect.SerializeAsString();
        return path;
    }
    static bool loaded(int32_t key) {
        CREffect* effect = CREffectManager::instance().lookup(static_cast<uint32_t>(key));
        return effect && effect->loaded();
    }

    TempDirectory files_;
    const std::string pass_ = LUMORA_RESOURCES_DIR "/effects/default.pasbin";
};

TEST_F(EffectManagerTest, ANameGetsOneKeyAtOnceAndItsFileIsAskedForOnce) {
    EffectManager& effects = EffectManager::instance();
    const int32_t key = effects.effectKeyForEffectFile("default.efxbin");
    EXPECT_NE(key, 0);
    EXPECT_EQ(effects.effectKeyForEffectFile("default.efxbin"), key);
    const int32_t other = effects.effectKeyForEffectFile("defaultCutout.efxbin");
    EXPECT_NE(other, key);
    EXPECT_EQ(requests(), (std::vector<std::pair<std::string, Object*>>{{"default.efxbin", &effects}, {"defaultCutout.efxbin", &effects}}));
    EXPECT_FALSE(loaded(key)) << "empty until its passes are there";
}

TEST_F(EffectManagerTest, APassSharedByThreeTechniquesIsAskedForOnceAndLoadsTheEffect) {
    EffectManager& effects = EffectManager::instance();
    const int32_t key = effects.effectKeyForEffectFile("shared.efxbin");
    effects.downloadComplete(arrived("shared.efxbin", writeEffect("shared.efxbin", {{"default.pasbin"}, {"default.pasbin"}, {"default.pasbin"}})).get());
    const auto asked = requests();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].first, "default.pasbin");
    auto* loader = dynamic_cast<EffectLoader*>(asked[1].second);
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->effectId(), key);
    EXPECT_EQ(loader->passesWaiting(), 1);

    loader->downloadComplete(arrived("default.pasbin", pass_).get());
    EXPECT_TRUE(loaded(key));
}

TEST_F(EffectManagerTest, APassToldTwiceCountsOnceAndTheEffectWaitsForTheOther) {
    EffectManager& effects = EffectManager::instance();
    const int32_t key = effects.effectKeyForEffectFile("two.efxbin");
    effects.downloadComplete(arrived("two.efxbin", writeEffect("two.efxbin", {{"a.pasbin"}, {"b.pasbin"}})).get());
    auto* loader = dynamic_cast<EffectLoader*>(requests().at(1).second);
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(requests().at(2).first, "b.pasbin");
    loader->downloadComplete(arrived("a.pasbin", pass_).get());
    loader->downloadComplete(arrived("A.pasbin", pass_).get());  // the same pass: names are compared lower-cased
    EXPECT_EQ(loader->passesWaiting(), 1);
    EXPECT_FALSE(loaded(key));
    loader->downloadComplete(arrived("b.pasbin", pass_).get());
    EXPECT_TRUE(loaded(key));
}

TEST_F(EffectManagerTest, OnlyTheExactSuffixesAreTakenAndAnUnreadableEffectAsksForNothing) {
    EffectManager& effects = EffectManager::instance();
    const int32_t key = effects.effectKeyForEffectFile("caps.EFXBIN");
    const std::string path = writeEffect("caps.EFXBIN", {{"default.pasbin"}});
    effects.downloadComplete(arrived("caps.EFXBIN", path).get());
    EXPECT_EQ(requests().size(), 1u) << "the request went out; the arrival is not taken for an effect";

    effects.effectKeyForEffectFile("missing.efxbin");
    effects.downloadComplete(arrived("missing.efxbin", files_.path() + "/nothing-here").get());
    std::ofstream(files_.path() + "/garbage.efxbin", std::ios::binary) << "\xff\xff\xff\xff not an effect";
    effects.downloadComplete(arrived("garbage.efxbin", files_.path() + "/garbage.efxbin").get());
    EXPECT_EQ(requests().size(), 2u);

    // A pass in capitals is not a pass; the effect keeps waiting.
    const int32_t lower = effects.effectKeyForEffectFile("lower.efxbin");
    effects.downloadComplete(arrived("lower.efxbin", path).get());
    auto* loader = dynamic_cast<EffectLoader*>(requests().back().second);
    ASSERT_NE(loader, nullptr);
    loader->downloadComplete(arrived("default.PASBIN", pass_).get());
    EXPECT_EQ(loader->passesWaiting(), 1);
    EXPECT_FALSE(loaded(lower));
    EXPECT_FALSE(loaded(key));
}

}  // namespace
