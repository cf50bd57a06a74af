#include "vannic/framework/Scene/ParticleSchemeManager.h"

#include <cctype>
#include <string_view>

#include "base/CoreRender/CoreRender/CRMessageFile.h"
#include "base/CoreRender/CoreRender/CRParticle2Scheme.h"
#include "base/CoreRender/CoreRender/CRRenderProperty.h"
#include "base/CoreRender/CoreRender/CoreRenderApi.h"
#include "base/CoreRender/FileFormats/Particle/proto/CRParticle2Scheme.pb.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Content/ContentContext.h"
#include "vannic/framework/Content/DownloadManager.h"
#include "vannic/framework/Scene/EffectManager.h"
#include "vannic/framework/Scene/ParticleScheme.h"
#include "vannic/framework/Scene/TextureManager.h"
#include "vannic/framework/Shell/GameContextBase.h"

DEFINE_CLASS(ParticleSchemeManager)
DEFINE_CLASS(ParticleSchemeLoader)

namespace {

bool hasExtension(const String& fileName, std::string_view extension) {
    const std::string_view name = fileName.view();
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return false;
    const std::string_view found = name.substr(dot + 1);
    if (found.size() != extension.size()) return false;
    for (size_t i = 0; i < found.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(found[i])) != extension[i]) return false;
    return true;
}

String constantText(std::string_view name) {
    const String text = ContentContext::appConstant(name).string();
    return text.isNil() ? String("") : text;
}

String contentVersion() {
    const String version = ContentContext::contentVersion();
    return version.isNil() ? String("") : version;
}

String contentAddress(const String& fileName, const String& package, std::string_view folder, const char* packageKind) {
    GameContextBase* context = ContentContext::game();
    if (fileName.isNil() || !context || !context->appConstants()) return fileName;
    // The downloader resolves bare names through the manifest.
    if (!constantText("manifestUrl").isEmpty()) return fileName;
    if (!package.isEmpty()) {
        const String base = constantText("packagePath");
        if (!base.isEmpty() && fileName.hasPrefix(base.view())) return fileName;
        return format("%@%@/%@/%@?v=%@", base, package, packageKind, fileName, contentVersion());
    }
    const String base = constantText(folder);
    if (!base.isEmpty() && fileName.hasPrefix(base.view())) return fileName;
    return format("%@%@?v=%@", base, fileName, contentVersion());
}

template <typename T>
CRSequence<T> constant(const T& value) {
    CRSequence<T> sequence;
    sequence.addKeyFrameAtTimeWithValue(0, value);
    return sequence;
}

CRColorF colorOf(int32_t r, int32_t g, int32_t b, int32_t a) {
    return {static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), static_cast<float>(a)};
}

// The legacy units: velocities in hundredths per frame of 45 frames a second, gravity and
// magnetism in hundredths per frame squared.
std::unique_ptr<CRParticle2Scheme> legacyScheme(const ParticleScheme& s, int32_t seed, uint32_t texture, int32_t effect) {
    constexpr float kFrames = 45;
    auto scheme = std::make_unique<CRParticle2Scheme>();
    scheme->version = s.version();
    scheme->schemeName = s.schemeName().isNil() ? std::string() : s.schemeName().str();
    scheme->totoalParticles = s.totalParticles();
    scheme->delay = s.delay();
    scheme->warmUp = 0;
    scheme->speedScale = 1;
    scheme->lifeSpanSequence = constant(s.lifeSpan());
    scheme->lifeSpanVarianceSequence = constant(s.lifeSpanVariance());
    scheme->creationRateSequence = constant(s.creationRate());
    const float pull = 0.01f * kFrames * kFrames;
    scheme->gravitySequence = constant(CRVertex{s.gravityX() * pull, s.gravityY() * pull, s.gravityZ() * pull});
    scheme->magnetismSeqeunce = constant(s.magnetism() * pull);
    scheme->stateGroup.setBlend(s.blendSrc(), s.blendDst());
    scheme->stateGroup.setZTest(s.zTest());
    scheme->stateGroup.setZWrite(s.zWrite());
    scheme->useFrameAnimation = scheme->nonCameraFacing = scheme->drawTrail = scheme->expandParticlePathToLifeSpan = false;
    scheme->drawParticle = true;
    scheme->startPositionSequence = constant(CRVertex{s.startPositionX(), s.startPositionY(), s.startPositionZ()});
    scheme->startPositionVarianceSequence =
        constant(CRVertex{s.startPositionVarianceX(), s.startPositionVarianceY(), s.startPositionVarianceZ()});
    const float speed = 0.01f * kFrames;
    scheme->startVelocitySeqence = constant(CRVertex{s.velocityX() * speed, s.velocityY() * speed, s.velocityZ() * speed});
    const float spread = s.velocityVariance() * kFrames;
    scheme->startVelocityVarianceSequence = constant(CRVertex{spread, spread, spread});
    scheme->angleSequence = constant(s.angle());
    scheme->angleVarianceSequence = constant(s.angleVariance());
    scheme->angleVelocitySequence = constant(s.angleVelocity() * kFrames);
    scheme->angleVelocityVarianceSequence = constant(s.angleVelocityVariance() * kFrames);
    scheme->randSeed = seed;
    scheme->sizeSequence.addKeyFrameAtTimeWithValue(0, CRVertex{s.startWidth(), s.startHeight(), 0});
    scheme->sizeSequence.addKeyFrameAtTimeWithValue(1, CRVertex{s.endWidth(), s.endHeight(), 0});
    scheme->expandSizeSequenceToLifeSpan = true;
    scheme->colorSequence.addKeyFrameAtTimeWithValue(
        0, colorOf(s.startColorR(), s.startColorG(), s.startColorB(), s.startColorA()));
    scheme->colorSequence.addKeyFrameAtTimeWithValue(
        0.5f, colorOf(s.middleColorR(), s.middleColorG(), s.middleColorB(), s.middleColorA()));
    scheme->colorSequence.addKeyFrameAtTimeWithValue(1, colorOf(s.endColorR(), s.endColorG(), s.endColorB(), s.endColorA()));
    scheme->expandColorSequenceToLifeSpan = true;
    scheme->textureKey = texture;
    scheme->effectKey = effect;
    return scheme;
}

// The render core keeps a scheme's texture key for good: a file still on its way lends the
// key reserved for it, which the file loads into when it lands.
uint32_t schemeTextureKey(const String& fileName) {
    const uint64_t key = TextureManager::texKeyForTexFile(fileName);
    const uint32_t loaded = TextureManager::crTexKeyForTexKey(key);
    return loaded != 0 ? loaded : TextureManager::reservedCrTexKeyForTexKey(key);
}

}  // namespace

ParticleSchemeManager::ParticleSchemeManager() = default;

bool ParticleSchemeManager::isParticle2File(const String& fileName) { return hasExtension(fileName, "ptkbin"); }

String ParticleSchemeManager::particleUrlWithFileName(const String& fileName, const String& package) {
    return contentAddress(fileName, package, "particlePath", "particles");
}

String ParticleSchemeManager::particleModelUrlWithFileName(const String& fileName, const String& package) {
    return contentAddress(fileName, package, "particleModelPath", "particleModels");
}

void ParticleSchemeManager::loadScheme(const String& fileName) {
    if (schemeMap_.contains(fileName.hash()) || !isParticle2File(fileName)) return;
    DownloadManager::instance().loadFile(particleUrlWithFileName(fileName), this);
}

void ParticleSchemeManager::downloadComplete(Download* download) {
    if (!download) return;
    const String name = download->filename();
    Particle2SchemeGroupPB group;
    if (!crReadMessageFromFile(download->targetFile().view(), group)) {
        LOG_DIAG("ParticleSchemeManager: the scheme file %@ cannot be read; it may be asked for again", name);
        return;
    }
    const int32_t count = group.schemes_size();
    for (int32_t i = 0; i < count; ++i) {
        Ref<ParticleSchemeLoader> loader = make<ParticleSchemeLoader>();
        loader->initWithGroupFileName(name, group.schemes(i), i, count, this);
        if (!loader->needDownloadModel()) {
            loader->addToSystemUseAbsolutePath(true);
            continue;
        }
        // The downloader holds the loader while it has requests for it.
        for (const Set::Entry& model : *loader->modelsNeeded())
            DownloadManager::instance().loadFile(particleModelUrlWithFileName(model.key.string()), loader.get());
    }
    schemeMap_[name.hash()] = true;
    schemeLoaded_[name.hash()] = true;
}

void ParticleSchemeManager::loadingDidSucceedForFile(const String& fileName) { schemeLoaded_[fileName.hash()] = true; }

bool ParticleSchemeManager::schemeLoaded(const String& fileName) const {
    const auto it = schemeLoaded_.find(fileName.hash());
    return it != schemeLoaded_.end() && it->second;
}

ParticleSchemeLoader::ParticleSchemeLoader() = default;
ParticleSchemeLoader::~ParticleSchemeLoader() = default;

void ParticleSchemeLoader::initWithGroupFileName(const String& fileName, const Particle2SchemePB& scheme, int32_t index,
                                                 int32_t schemeCount, ParticleSchemeManager* delegate) {
    schemePB_ = std::make_unique<Particle2SchemePB>(scheme);
    groupFileName_ = fileName;
    schemeIndex_ = index;
    totalSchemeCount_ = schemeCount;
    delegate_ = delegate;
    modelsNeeded_ = Set::mutableSet();
    if (!scheme.particlemodelname().empty()) modelsNeeded_->addObject(Value(String(scheme.particlemodelname())));
    for (const std::string& model : scheme.generatormodelnamearray()) modelsNeeded_->addObject(Value(String(model)));
    modelsWaiting_ = static_cast<int64_t>(modelsNeeded_->count());
}

void ParticleSchemeLoader::downloadComplete(Download* download) {
    if (!download || !hasExtension(download->filename(), "obj")) return;
    --modelsWaiting_;
    std::string name = download->filename().str();
    modelNameToFilePath_[crHashStringLowercase(name)] = download->targetFile().str();
    if (modelsWaiting_ < 1) addToSystemUseAbsolutePath(false);
}

void ParticleSchemeLoader::addToSystemUseAbsolutePath(bool useAbsolutePath) {
    const uint32_t texture = schemeTextureKey(String(schemePB_->texturebasename()));
    const int32_t effect = EffectManager::instance().effectKeyForEffectFile("default.efxbin");
    auto scheme = std::make_unique<CRParticle2Scheme>(*schemePB_, texture, effect,
                                                      useAbsolutePath ? nullptr : &modelNameToFilePath_);
    int loaded = 0;
    CoreRenderApi::addScheme(std::move(scheme), schemeIndex_, totalSchemeCount_, groupFileName_.str(), &loaded);
    if (loaded == totalSchemeCount_ && delegate_) delegate_->loadingDidSucceedForFile(groupFileName_);
}

void ParticleSchemeManager::addLagacySchemes(const Array* schemes, const String& name) {
    if (!schemes || name.isEmpty() || CoreRenderApi::schemeExistsForFile(name.str())) return;
    std::vector<Ref<ParticleScheme>> records;
    for (const Value& entry : *schemes)
        if (Ref<ParticleScheme> record = entry.as<ParticleScheme>()) records.push_back(record);
    if (records.empty()) return;
    const int32_t effect = EffectManager::instance().effectKeyForEffectFile("default.efxbin");
    const int count = static_cast<int>(records.size());
    for (int i = 0; i < count; ++i) {
        const ParticleScheme& record = *records[static_cast<size_t>(i)];
        const uint32_t texture = schemeTextureKey(record.texturePath());
        const int32_t seed = static_cast<int32_t>(legacySeeds_.nextInt());
        CoreRenderApi::addScheme(legacyScheme(record, seed, texture, effect), i, count, name.str(), nullptr);
    }
    schemeMap_[name.hash()] = true;
    schemeLoaded_[name.hash()] = true;
}
