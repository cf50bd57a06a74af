#pragma once
// The process-wide registry of motion compositions: one shared CRCachedCompInfo per
// normalised motion file name ("<name>.pbin"), downloaded through the content layer,
// converted on the global operation queue (or at once for "motionFile_loadImmediate") and
// registered on the main thread, where the owners waiting on the file are told. A file that
// downloads but does not convert is reported once with an "ale" change event and not tried
// again in this process. It also sweeps the live motion billboards' progress callbacks at
// 30 (high-end devices) or 15 times a second. Compositions live as long as the process.
// Main thread only, except the conversion.

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/OperationQueue.h"
#include "base/platform/foundation/Singleton.h"
#include "vannic/framework/Content/Download.h"

class CRCachedCompInfo;
class CRCachedComposition;
class CRCachedMotionFrame;
class MotionBillboardPrimitive;

// An owner waiting on a motion file: told once when it is registered or its download fails.
class MotionLoadDelegate {
public:
    virtual ~MotionLoadDelegate() = default;
    // NO: not kept as a waiter.
    virtual bool isValidDelegate() { return true; }
    // {"file"}
    virtual void motionFileLoadComplete(const Ref<Dictionary>& info) {}
    // {"file", "reason"}
    virtual void motionFileLoadError(const Ref<Dictionary>& info) {}
};

class MotionSystem : public Object, public DownloadDelegate {
    DECLARE_CLASS(MotionSystem, Object)
    DECLARE_SINGLETON(MotionSystem)
public:
    MotionSystem();
    ~MotionSystem() override;

    // Links both generated copies of the motion schemas into the descriptor pool.
    static void registerSchemas();

    // The request with its extension replaced by "pbin" (added when it has none); the host
    // and path of an "http(s)://" request are kept.
    static String motionFileNameFromFile(const String& file);

    // The loaded composition of the file, or nil while it is not: the download is started
    // (or joined) and the owner, when given, waits on the normalised name.
    CRCachedCompInfo* compInfoFromFile(const String& file, const String& texAtlas, const String& imageBase,
                                       Object* delegate, const Ref<Dictionary>& settings, const String& package);
    CRCachedCompInfo* compInfoFromFile(const String& file, const String& package = String());
    // The request record: "file", "texAtlasBaseName", "delegate", "fileSettings", "packageName".
    CRCachedCompInfo* compInfoFromFile(const Dictionary& request);
    // Requests the file on the main loop's next pass, without waiting.
    void preloadCompositionFromFile(const String& file, const String& texAtlasBaseName, Object* delegate = nullptr,
                                    const Ref<Dictionary>& settings = {}, const String& package = String());
    bool compositionLoaded(const String& file);
    CRCachedCompInfo* cachedCompInfoForFile(const String& normalisedName) const;

    // Registers the composition (owned from here) under the file; a name already holding a
    // composition keeps it, as billboards hold it, and the new one is dropped.
    void addComposition(std::unique_ptr<CRCachedCompInfo> compInfo, const String& file);

    void addDelegateToWaitOnSet(Object* delegate, const String& file);
    void removeDelegateFromAllWaitSets(Object* delegate);

    void downloadComplete(Download* download) override;
    void downloadErrorNotification(Download* download, const String& reason) override;

    // Builds the composition of a downloaded file: "file", "fullPathName" and the settings.
    void processBinaryDownload(const Ref<Dictionary>& record);
    void sendAnimationLoadingErrorChangeEvent(const String& fileName);

    // Bounds of a frame from its first count vertices (no more than it holds), into its
    // metaInfo; every frame of a composition without one.
    static void computeBoundsForFrame(CRCachedMotionFrame& frame);
    static void computeBoundsForComposition(CRCachedComposition& composition);

    void registerMotionBillboard(MotionBillboardPrimitive* billboard);
    void unregisterMotionBillboard(MotionBillboardPrimitive* billboard);
    // Once per game-loop update: progress callbacks at most motionDelegateUpdateFrequency
    // times a second. Allocates nothing.
    void updateMotionBillboardDelegates();

    float motionDelegateUpdateFrequency() const { return motionDelegateUpdateFrequency_; }
    size_t motionBillboardSlots() const { return motionBillboards_.size(); }
    const std::unordered_set<std::string>& reportedLoadingFailedFiles() const { return reportedLoadingFailedFiles_; }
    // The background conversion of the name, until its composition is registered.
    const Operation* queuedOperationForFile(const String& name) const;

private:
    void notifyWaitOnDelegates(const String& file, const String& reason, bool failed);
    // Whether a conversion of the name is queued (or failed); one asked for again moves
    // ahead of other background work.
    bool raiseQueuedConversion(const String& name);

    std::unordered_map<std::string, Ref<Operation>> queuedFilesForProcess_;
    float motionDelegateUpdateFrequency_ = 15;
    double lastDelegateUpdateTime_ = 0;
    std::vector<MotionBillboardPrimitive*> motionBillboards_;
    std::unordered_map<std::string, std::unique_ptr<CRCachedCompInfo>> compositions_;
    std::unordered_map<std::string, std::vector<Ref<Object>>> fileToDelegatesMap_;
    std::unordered_map<std::string, String> cachedFiles_;
    std::unordered_map<std::string, String> cachedUrls_;
    std::unordered_set<std::string> reportedLoadingFailedFiles_;
};
