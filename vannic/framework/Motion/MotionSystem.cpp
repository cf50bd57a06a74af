#include "vannic/framework/Motion/MotionSystem.h"

#include <cstdio>

#include "base/CoreRender/CoreRender/CRCachedCompInfo.h"
#include "base/CoreRender/FileFormats/MotionLib/proto/CRCachedComposition.pb.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/RunLoop.h"
#include "vannic/base/MotionLib/proto/cachedComposition.pb.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Content/ContentContext.h"
#include "vannic/framework/Content/PathText.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Motion/MotionBillboardPrimitive.h"
#include "vannic/framework/Scene/TextureServices.h"
#include "vannic/framework/Shell/AppDelegateBase.h"
#include "vannic/framework/Shell/GameContextBase.h"

DEFINE_CLASS(MotionSystem)

namespace {

// A name without the extension of its last component.
std::string_view withoutExtension(std::string_view name) {
    const size_t slash = name.rfind('/');
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return name;
    return name.substr(0, dot);
}

bool loadImmediately(const Ref<Array>& settingsList) {
    if (!settingsList || settingsList->count() == 0) return false;
    const Dictionary* last = settingsList->objectAtIndex(settingsList->count() - 1).ptr<Dictionary>();
    return last && last->boolForKey("motionFile_loadImmediate");
}

}  // namespace

MotionSystem::MotionSystem() : motionDelegateUpdateFrequency_(AppDelegateBase::isHighEndDevice() ? 30.0f : 15.0f) {}

MotionSystem::~MotionSystem() = default;

void MotionSystem::registerSchemas() {
    CRCachedComposition::descriptor();
    CachedComposition::descriptor();
}

String MotionSystem::motionFileNameFromFile(const String& file) {
    std::string_view name = file.view();
    // The query is no part of the name.
    if (name.starts_with("http://") || name.starts_with("https://")) name = name.substr(0, name.find('?'));
    return String(std::string(withoutExtension(name)) + ".pbin");
}

// ---------------------------------------------------------------- requests

CRCachedCompInfo* MotionSystem::compInfoFromFile(const String& file, const String& texAtlas, const String& imageBase,
                                                 Object* delegate, const Ref<Dictionary>& settings, const String& package) {
    if (file.isNil() || texAtlas.isNil() || imageBase.isNil()) return nullptr;
    const std::string key = file.hasPrefix("http:") ? PathText::lastPathComponent(file.view()).str() : file.str();
    auto memo = cachedFiles_.find(key);
    if (memo == cachedFiles_.end()) memo = cachedFiles_.emplace(key, motionFileNameFromFile(key)).first;
    const String name = memo->second;
    if (CRCachedCompInfo* loaded = cachedCompInfoForFile(name)) return loaded;
    if (delegate) {
        auto* waiter = dynamic_cast<MotionLoadDelegate*>(delegate);
        if (!waiter || waiter->isValidDelegate()) addDelegateToWaitOnSet(delegate, name);
    }
    // Converting, or failed to convert: nothing to fetch again.
    if (raiseQueuedConversion(name)) return nullptr;
    auto url = cachedUrls_.find(name.str());
    if (url == cachedUrls_.end()) {
        const String made = file.contains("http:") ? format("%@?v=%@", file, ContentContext::contentVersion())
                                                   : ImageUtil::animationUrlWithFileName(name, package);
        url = cachedUrls_.emplace(name.str(), made).first;
    }
    TextureServices& content = TextureServices::instance();
    if (!content.isDownloadStarted(url->second)) content.loadFile(url->second, this, settings ? Value(settings) : Value(), package);
    return nullptr;
}

CRCachedCompInfo* MotionSystem::compInfoFromFile(const String& file, const String& package) {
    const String base = PathText::lastComponentWithoutExtension(file.view());
    return compInfoFromFile(file, base, base, nullptr, {}, package);
}

CRCachedCompInfo* MotionSystem::compInfoFromFile(const Dictionary& request) {
    const String atlas = request.stringForKey("texAtlasBaseName");
    return compInfoFromFile(request.stringForKey("file"), atlas, atlas, request.objectForKey("delegate").object(),
                            request.objectForKey("fileSettings").as<Dictionary>(), request.stringForKey("packageName"));
}

void MotionSystem::preloadCompositionFromFile(const String& file, const String& texAtlasBaseName, Object* delegate,
                                              const Ref<Dictionary>& settings, const String& package) {
    Ref<Dictionary> request = Dictionary::mutableDictionary();
    if (!file.isNil()) request->setObject(file, "file");
    if (!texAtlasBaseName.isNil()) request->setObject(texAtlasBaseName, "texAtlasBaseName");
    if (delegate) request->setObject(delegate, "delegate");
    if (settings) request->setObject(settings, "fileSettings");
    if (!package.isNil()) request->setObject(package, "packageName");
    RunLoop::main().perform(this, [this, request] { compInfoFromFile(*request); });
}

bool MotionSystem::compositionLoaded(const String& file) {
    return !file.isNil() && cachedCompInfoForFile(motionFileNameFromFile(file)) != nullptr;
}

CRCachedCompInfo* MotionSystem::cachedCompInfoForFile(const String& normalisedName) const {
    if (normalisedName.isNil()) return nullptr;
    const auto found = compositions_.find(normalisedName.str());
    return found != compositions_.end() && found->second->isLoaded ? found->second.get() : nullptr;
}

// ---------------------------------------------------------------- registration and waiters

void MotionSystem::addComposition(std::unique_ptr<CRCachedCompInfo> compInfo, const String& file) {
    if (!compInfo || file.isNil()) return;
    std::unique_ptr<CRCachedCompInfo>& slot = compositions_[file.str()];
    if (!slot || !slot->isLoaded) slot = std::move(compInfo);
    queuedFilesForProcess_.erase(file.str());
    notifyWaitOnDelegates(file, String(), false);
}

void MotionSystem::addDelegateToWaitOnSet(Object* delegate, const String& file) {
    if (!delegate || file.isNil()) return;
    std::vector<Ref<Object>>& waiters = fileToDelegatesMap_[file.str()];
    for (const Ref<Object>& w : waiters)
        if (w.get() == delegate) return;
    waiters.emplace_back(delegate);
}

void MotionSystem::removeDelegateFromAllWaitSets(Object* delegate) {
    for (auto& [file, waiters] : fileToDelegatesMap_)
        std::erase_if(waiters, [delegate](const Ref<Object>& w) { return w.get() == delegate; });
}

void MotionSystem::notifyWaitOnDelegates(const String& file, const String& reason, bool failed) {
    const auto found = fileToDelegatesMap_.find(file.str());
    if (found == fileToDelegatesMap_.end()) return;
    std::vector<Ref<Object>> waiters = std::move(found->second);
    fileToDelegatesMap_.erase(found);
    Ref<Dictionary> info = Dictionary::mutableDictionary();
    info->setObject(file, "file");
    if (failed) info->setObject(reason, "reason");
    for (const Ref<Object>& owner : waiters) {
        if (!dynamic_cast<MotionLoadDelegate*>(owner.get())) continue;
        // Told after the call that caused it has returned; the owner stays alive until then.
        RunLoop::main().perform(owner.get(), [owner, info, failed] {
            auto* waiter = dynamic_cast<MotionLoadDelegate*>(owner.get());
            if (failed) waiter->motionFileLoadError(info);
            else waiter->motionFileLoadComplete(info);
        });
    }
}

// ---------------------------------------------------------------- downloads and conversion

void MotionSystem::downloadComplete(Download* download) {
    if (!download) return;
    const String name = download->filename();
    if (name.hasSuffix("json") || name.hasSuffix("plist") || !name.hasSuffix("pbin") || cachedCompInfoForFile(name)) return;
    if (raiseQueuedConversion(name)) return;
    Ref<Dictionary> record = Dictionary::mutableDictionary();
    record->setObject(name, "file");
    record->setObject(download->targetFile(), "fullPathName");
    record->setBOOL(true, "motionFile_isUnloadable");
    const Ref<Array> settingsList = download->dataArrayForDelegate(this);
    if (settingsList)
        for (const Value& settings : *settingsList)
            if (const Dictionary* entries = settings.ptr<Dictionary>()) {
                const Ref<Array> keys = entries->allKeys();
                for (const Value& key : *keys) record->setObject(entries->objectForKey(key), key);
            }
    if (loadImmediately(settingsList)) {
        processBinaryDownload(record);
        return;
    }
    Ref<MotionSystem> self(this);
    queuedFilesForProcess_[name.str()] =
        OperationQueue::globalQueue().addOperation([self, record] { self->processBinaryDownload(record); });
}

bool MotionSystem::raiseQueuedConversion(const String& name) {
    const auto queued = queuedFilesForProcess_.find(name.str());
    if (queued == queuedFilesForProcess_.end()) return false;
    if (queued->second) queued->second->setQueuePriority(Operation::VeryHigh);
    return true;
}

const Operation* MotionSystem::queuedOperationForFile(const String& name) const {
    const auto queued = queuedFilesForProcess_.find(name.str());
    return queued != queuedFilesForProcess_.end() ? queued->second.get() : nullptr;
}

void MotionSystem::downloadErrorNotification(Download* download, const String& reason) {
    if (download && download->filename().hasSuffix("pbin")) notifyWaitOnDelegates(download->filename(), reason, true);
}

void MotionSystem::processBinaryDownload(const Ref<Dictionary>& record) {
    const String path = record->stringForKey("fullPathName");
    const String file = record->stringForKey("file");
    auto compInfo = std::make_unique<CRCachedCompInfo>(path.str());
    const bool onMain = RunLoop::isMainThread();
    Ref<MotionSystem> self(this);
    if (compInfo->isLoaded) {
        if (onMain) {
            addComposition(std::move(compInfo), file);
        } else {
            CRCachedCompInfo* built = compInfo.release();
            RunLoop::main().perform([self, built, file] { self->addComposition(std::unique_ptr<CRCachedCompInfo>(built), file); });
        }
        return;
    }
    std::fprintf(stderr, "Error in creating CachedCompInfo %s\n", path.c_str());
    const String name = PathText::lastPathComponent(path.view());
    RunLoop::main().perform([self, name, file] {
        // An immediate conversion left no operation behind: the file is not fetched again either.
        self->queuedFilesForProcess_.try_emplace(file.str());
        self->sendAnimationLoadingErrorChangeEvent(name);
    });
}

void MotionSystem::sendAnimationLoadingErrorChangeEvent(const String& fileName) {
    if (!reportedLoadingFailedFiles_.insert(fileName.str()).second) return;
    GameContextBase& context = GameContextBase::instance();
    Ref<AnimationLoadingErrorChangeEvent> event = make<AnimationLoadingErrorChangeEvent>();
    event->time = context.now();
    event->fileName = fileName;
    context.addChangeEvent(*event);
}

// ---------------------------------------------------------------- bounds

void MotionSystem::computeBoundsForFrame(CRCachedMotionFrame& frame) {
    CRVertex center, boundMin, boundMax;
    float radius = 0;
    CRCachedCompInfo::boundsOfFrame(frame, center, boundMin, boundMax, radius);
    CRMetaInfoPB& meta = *frame.mutable_metainfo();
    const auto put = [](CRVectorPB& out, const CRVertex& v) {
        out.set_x(v.x);
        out.set_y(v.y);
        out.set_z(v.z);
    };
    put(*meta.mutable_center(), center);
    put(*meta.mutable_boundmin(), boundMin);
    put(*meta.mutable_boundmax(), boundMax);
    meta.set_radius(radius);
}

void MotionSystem::computeBoundsForComposition(CRCachedComposition& composition) {
    for (CRCachedMotionFrame& frame : *composition.mutable_cachedframes())
        if (!frame.has_metainfo()) computeBoundsForFrame(frame);
}

// ---------------------------------------------------------------- billboards

void MotionSystem::registerMotionBillboard(MotionBillboardPrimitive* billboard) { motionBillboards_.push_back(billboard); }

void MotionSystem::unregisterMotionBillboard(MotionBillboardPrimitive* billboard) {
    for (MotionBillboardPrimitive*& slot : motionBillboards_)
        if (slot == billboard) {
            slot = nullptr;
            return;
        }
}

void MotionSystem::updateMotionBillboardDelegates() {
    const double now = AppDelegateBase::absoluteTimeGetCurrent();
    if ((now - lastDelegateUpdateTime_) * motionDelegateUpdateFrequency_ < 1) return;
    lastDelegateUpdateTime_ = now;
    const size_t live = motionBillboards_.size();
    for (size_t i = 0; i < live && i < motionBillboards_.size(); ++i)
        if (MotionBillboardPrimitive* billboard = motionBillboards_[i]) billboard->updateDelegate();
    for (size_t i = 0; i < motionBillboards_.size();) {
        if (motionBillboards_[i]) {
            ++i;
            continue;
        }
        motionBillboards_[i] = motionBillboards_.back();
        motionBillboards_.pop_back();
    }
}
