#pragma once
// Effect files by name. A name gets its render-core effect key at once, so primitives can be
// set up before anything has loaded; the effect file and the pass files it names arrive
// through the content downloader, and the effect is handed to the render core when its last
// pass is there. A file that never arrives or does not parse leaves its key empty for the
// rest of the run. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Set.h"
#include "base/platform/foundation/Singleton.h"
#include "vannic/framework/Content/Download.h"

class EffectPB;

class EffectManager : public Object, public DownloadDelegate {
    DECLARE_CLASS(EffectManager, Object)
    DECLARE_SINGLETON(EffectManager)
public:
    EffectManager() = default;

    // The key already given to the name (names of equal hash share one), or a new one
    // whose file is requested now.
    int32_t effectKeyForEffectFile(const String& fileName);
    // An effect file ("...efxbin", exactly so) arrived: its passes are requested.
    void downloadComplete(Download* download) override;

private:
    std::unordered_map<uint64_t, int32_t> effectFileToEffectKey_;
};

// Reads one effect file and waits for its passes.
class EffectLoader : public Object, public DownloadDelegate {
    DECLARE_CLASS(EffectLoader, Object)
public:
    EffectLoader();
    ~EffectLoader() override;

    // Stores the key and reads the file.
    void initWithKey(int32_t effectKey, const String& filePath);
    // A file that cannot be read or does not parse leaves no message.
    void load(const String& path);
    // The distinct pass file names of every technique; nil without a message. Sets the
    // number of passes waited for.
    Ref<Set> passesNeeded();
    void downloadComplete(Download* download) override;
    // A pass file ("...pasbin", exactly so) arrived; a pass told twice counts once.
    void processPassDownload(Download* download);

    int32_t effectId() const { return effectId_; }
    int64_t passesWaiting() const { return passesWaiting_; }
    const EffectPB* effectPB() const { return effectPB_.get(); }

private:
    std::unique_ptr<EffectPB> effectPB_;
    std::unordered_map<uint64_t, std::string> passNameToFilePath_;
    int32_t effectId_ = 0;
    int64_t passesWaiting_ = 0;
};
