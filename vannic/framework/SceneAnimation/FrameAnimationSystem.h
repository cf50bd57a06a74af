#pragma once
// The shared service behind frame-animated billboards: compositions cached by file name,
// fetched from the content server, parsed on the global operation queue and built on the
// main thread; and the registry of the animated billboards whose delegates it tells of
// their progress, at most 30 (high-end devices) or 15 times a second. Compositions live as
// long as the process. Main thread only, except the parse.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/OperationQueue.h"
#include "base/platform/foundation/Singleton.h"
#include "vannic/framework/Content/Download.h"
#include "vannic/framework/SceneAnimation/FrameAnimationComp.h"

class FrameAnimatedBillboardPrimitive;

class FrameAnimationSystem : public Object, public DownloadDelegate {
    DECLARE_CLASS(FrameAnimationSystem, Object)
    DECLARE_SINGLETON(FrameAnimationSystem)
public:
    FrameAnimationSystem();
    ~FrameAnimationSystem() override;

    // The cached composition, or nil while it is not built: the download is started unless
    // one of the file is in progress, or the file is being processed.
    FrameAnimationComp* compositionFromFile(const String& file, const String& package = String());
    // Requests the file on the main loop's next pass, without waiting.
    void preloadCompositionFromFile(const String& file, const String& package = String());
    // "fileName" and "packageName".
    FrameAnimationComp* compositionFromDic(const Dictionary& request);
    FrameAnimationComp* cachedAnimationCompForFile(const String& file) const;

    void downloadComplete(Download* download) override;
    // Background: parses the file at "fullPathName" and hands the record to addComposition.
    void processDownload(const String& file, const String& fullPathName);
    // Main thread: builds and keeps the composition of the file; a record that does not
    // parse leaves the file queued, so it is not fetched again in this process; one that
    // does not build is dropped and fetched again on the next request.
    void addComposition(const Ref<FrameAnimationCompJSON>& record, const String& file);
    bool isQueuedForProcess(const String& file) const { return queuedFilesForProcess_.count(file.str()) != 0; }
    // The background parse of the file, until its composition is built.
    const Operation* queuedOperationForFile(const String& file) const;

    void registerFrameAnimationBillboard(FrameAnimatedBillboardPrimitive* billboard);
    void unregisterFrameAnimationBillboard(FrameAnimatedBillboardPrimitive* billboard);
    // Once per game-loop update; allocates nothing.
    void updateFrameAnimationBillboardDelegates();
    size_t frameAnimationBillboardSlots() const { return frameAnimationBillboards_.size(); }

    // Where random starting frames come from; the platform's source by default.
    static void setRandomSource(std::function<uint32_t()> source);
    static uint32_t random();

private:
    std::unordered_map<std::string, std::unique_ptr<FrameAnimationComp>> compositions_;
    // Whether the file is queued (or did not parse); one asked for again moves ahead of
    // other background work.
    bool raiseQueuedParse(const String& file);

    std::unordered_map<std::string, Ref<Operation>> queuedFilesForProcess_;
    std::vector<FrameAnimatedBillboardPrimitive*> frameAnimationBillboards_;
    float animationDelegateUpdateFrequency_ = 15;
    double lastDelegateUpdateTime_ = 0;
};

// The frame-animation records, the billboard and the system.
void registerSceneAnimationClasses();
