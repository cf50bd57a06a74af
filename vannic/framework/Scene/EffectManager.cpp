#include "vannic/framework/Scene/EffectManager.h"

#include "base/CoreRender/CoreRender/CRMessageFile.h"
#include "base/CoreRender/CoreRender/CRRenderProperty.h"
#include "base/CoreRender/CoreRender/CoreRenderApi.h"
#include "base/CoreRender/FileFormats/Effect/proto/CREffectFile.pb.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Content/DownloadManager.h"

DEFINE_CLASS(EffectManager)
DEFINE_CLASS(EffectLoader)

int32_t EffectManager::effectKeyForEffectFile(const String& fileName) {
    const uint64_t hash = fileName.hash();
    if (auto it = effectFileToEffectKey_.find(hash); it != effectFileToEffectKey_.end() && it->second != 0) return it->second;
    const auto key = static_cast<int32_t>(CoreRenderApi::generateEffect());
    effectFileToEffectKey_[hash] = key;
    DownloadManager::instance().loadFile(fileName, this);
    return key;
}

void EffectManager::downloadComplete(Download* download) {
    if (!download || !download->filename().hasSuffix("efxbin")) return;
    const auto it = effectFileToEffectKey_.find(download->filename().hash());
    Ref<EffectLoader> loader = make<EffectLoader>();
    loader->initWithKey(it == effectFileToEffectKey_.end() ? 0 : it->second, download->targetFile());
    Ref<Set> passes = loader->passesNeeded();
    if (!passes) return;
    // The downloader holds the loader while it has requests for it.
    for (const Set::Entry& pass : *passes) DownloadManager::instance().loadFile(pass.key.string(), loader.get());
}

EffectLoader::EffectLoader() = default;
EffectLoader::~EffectLoader() = default;

void EffectLoader::initWithKey(int32_t effectKey, const String& filePath) {
    effectId_ = effectKey;
    load(filePath);
}

void EffectLoader::load(const String& path) {
    auto message = std::make_unique<EffectPB>();
    if (!crReadMessageFromFile(path.view(), *message)) {
        LOG_DIAG("EffectLoader: the effect file %@ cannot be read; its effect stays empty", path);
        return;
    }
    effectPB_ = std::move(message);
}

Ref<Set> EffectLoader::passesNeeded() {
    if (!effectPB_) return nullptr;
    Ref<Set> names = Set::mutableSet();
    for (const auto& technique : effectPB_->techniques())
        for (const auto& binder : technique.passbinders()) names->addObject(Value(String(binder.passfilename())));
    passesWaiting_ = static_cast<int64_t>(names->count());
    return names;
}

void EffectLoader::downloadComplete(Download* download) { processPassDownload(download); }

void EffectLoader::processPassDownload(Download* download) {
    if (!download || !download->filename().hasSuffix("pasbin")) return;
    std::string name = download->filename().str();
    const uint64_t hash = crHashStringLowercase(name);
    if (passNameToFilePath_.contains(hash)) return;
    passNameToFilePath_[hash] = download->targetFile().str();
    if (passesWaiting_-- <= 1) CoreRenderApi::loadEffect(static_cast<uint32_t>(effectId_), effectPB_.get(), &passNameToFilePath_);
}
