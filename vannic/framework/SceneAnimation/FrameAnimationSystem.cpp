#include "vannic/framework/SceneAnimation/FrameAnimationSystem.h"

#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Random.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/foundation/OperationQueue.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Scene/TextureServices.h"
#include "vannic/framework/SceneAnimation/CasualBillboardAnimation.h"
#include "vannic/framework/SceneAnimation/FrameAnimatedBillboardPrimitive.h"
#include "vannic/framework/Shell/AppDelegateBase.h"

DEFINE_CLASS(FrameAnimationSystem)

namespace {

std::function<uint32_t()>& randomSource() {
    static std::function<uint32_t()> source = gameRandomUInt32;
    return source;
}

}  // namespace

FrameAnimationSystem::FrameAnimationSystem()
    : animationDelegateUpdateFrequency_(AppDelegateBase::isHighEndDevice() ? 30.0f : 15.0f) {}

FrameAnimationSystem::~FrameAnimationSystem() = default;

void FrameAnimationSystem::setRandomSource(std::function<uint32_t()> source) {
    randomSource() = source ? std::move(source) : std::function<uint32_t()>(gameRandomUInt32);
}

uint32_t FrameAnimationSystem::random() { return randomSource()(); }

FrameAnimationComp* FrameAnimationSystem::compositionFromFile(const String& file, const String& package) {
    if (file.isNil()) return nullptr;
    if (FrameAnimationComp* cached = cachedAnimationCompForFile(file)) return cached;
    if (raiseQueuedParse(file)) return nullptr;
    const String url = ImageUtil::frameAnimationUrlWithFileName(file, package);
    TextureServices& content = TextureServices::instance();
    if (!content.isDownloadStarted(url)) content.loadFile(url, this, Value(), package);
    return nullptr;
}

void FrameAnimationSystem::preloadCompositionFromFile(const String& file, const String& package) {
    Ref<Dictionary> request = Dictionary::mutableDictionary();
    if (!file.isNil()) request->setObject(file, "fileName");
    if (!package.isNil()) request->setObject(package, "packageName");
    RunLoop::main().perform(this, [this, request] { compositionFromDic(*request); });
}

FrameAnimationComp* FrameAnimationSystem::compositionFromDic(const Dictionary& request) {
    return compositionFromFile(request.stringForKey("fileName"), request.stringForKey("packageName"));
}

FrameAnimationComp* FrameAnimationSystem::cachedAnimationCompForFile(const String& file) const {
    if (file.isNil()) return nullptr;
    const auto found = compositions_.find(file.str());
    return found != compositions_.end() ? found->second.get() : nullptr;
}

void FrameAnimationSystem::downloadComplete(Download* download) {
    if (!download) return;
    const String file = download->filename();
    if (file.isNil() || raiseQueuedParse(file)) return;
    const String path = download->targetFile();
    Ref<FrameAnimationSystem> self(this);
    queuedFilesForProcess_[file.str()] = OperationQueue::globalQueue().addOperation([self, file, path] { self->processDownload(file, path); });
}

bool FrameAnimationSystem::raiseQueuedParse(const String& file) {
    const auto queued = queuedFilesForProcess_.find(file.str());
    if (queued == queuedFilesForProcess_.end()) return false;
    if (queued->second) queued->second->setQueuePriority(Operation::VeryHigh);
    return true;
}

const Operation* FrameAnimationSystem::queuedOperationForFile(const String& file) const {
    const auto queued = queuedFilesForProcess_.find(file.str());
    return queued != queuedFilesForProcess_.end() ? queued->second.get() : nullptr;
}

void FrameAnimationSystem::processDownload(const String& file, const String& fullPathName) {
    const Ref<FrameAnimationCompJSON> record = JsonParser::parseFromFile(fullPathName).as<FrameAnimationCompJSON>();
    Ref<FrameAnimationSystem> self(this);
    RunLoop::main().perform([self, record, file] { self->addComposition(record, file); });
}

void FrameAnimationSystem::addComposition(const Ref<FrameAnimationCompJSON>& record, const String& file) {
    if (!record) return;
    auto composition = std::make_unique<FrameAnimationComp>();
    if (composition->constructFromJSONClass(record.get())) compositions_[file.str()] = std::move(composition);
    queuedFilesForProcess_.erase(file.str());
}

void FrameAnimationSystem::registerFrameAnimationBillboard(FrameAnimatedBillboardPrimitive* billboard) {
    frameAnimationBillboards_.push_back(billboard);
}

void FrameAnimationSystem::unregisterFrameAnimationBillboard(FrameAnimatedBillboardPrimitive* billboard) {
    for (FrameAnimatedBillboardPrimitive*& slot : frameAnimationBillboards_)
        if (slot == billboard) {
            slot = nullptr;
            return;
        }
}

void FrameAnimationSystem::updateFrameAnimationBillboardDelegates() {
    const double now = AppDelegateBase::absoluteTimeGetCurrent();
    if ((now - lastDelegateUpdateTime_) * animationDelegateUpdateFrequency_ < 1) return;
    lastDelegateUpdateTime_ = now;
    // A delegate may register or unregister billboards: only the slots present now are told.
    const size_t live = frameAnimationBillboards_.size();
    for (size_t i = 0; i < live && i < frameAnimationBillboards_.size(); ++i)
        if (FrameAnimatedBillboardPrimitive* billboard = frameAnimationBillboards_[i]) billboard->updateDelegate();
    for (size_t i = 0; i < frameAnimationBillboards_.size();) {
        if (frameAnimationBillboards_[i]) {
            ++i;
            continue;
        }
        frameAnimationBillboards_[i] = frameAnimationBillboards_.back();
        frameAnimationBillboards_.pop_back();
    }
}

void registerSceneAnimationClasses() {
    ModelObjectManager::instance().registerClass<FrameAnimationCompJSON>();
    registerClass<FrameAnimationSystem>();
    registerClass<FrameAnimatedBillboardPrimitive>();
    registerClass<CasualBillboardAnimation>();
}
