#include "vannic/framework/Scene/ParticleSchemeManager.h"

#include <cctype>
#include <string_view>

#include "base/CoreRender/CoreRender/CRMessageFile.h"
#include "base/CoreRender/CoreRender/CRParticle2Scheme.h"
#include "base/CoreRender/CoreRender/CRRenderProperty.h"
#include "base/CoreRender/CoreRender/CoreRenderApi.h"
#include "base/CoreRender/FileFormats/Particle/proto/CRParticle2Scheme.pb.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Content/ContentContext.h"
#include "vannic/framework/Content/DownloadManager.h"
#include "vannic/framework/Scene/EffectManager.h"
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

}  // namespace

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
    const uint32_t texture =
        TextureManager::crTexKeyForTexKey(TextureManager::texKeyForTexFile(String(schemePB_->texturebasename())));
    const int32_t effect = EffectManager::instance().effectKeyForEffectFile("default.efxbin");
    auto scheme = std::make_unique<CRParticle2Scheme>(*schemePB_, texture, effect,
                                                      useAbsolutePath ? nullptr : &modelNameToFilePath_);
    int loaded = 0;
    CoreRenderApi::addScheme(std::move(scheme), schemeIndex_, totalSchemeCount_, groupFileName_.str(), &loaded);
    if (loaded == totalSchemeCount_ && delegate_) delegate_->loadingDidSucceedForFile(groupFileName_);
}
