#pragma once
// Particle scheme files ("...ptkbin") by name. A file is downloaded once, split into its
// schemes, and each scheme is handed to the render core under the file's name as soon as the
// model files it names are there. Legacy schemes ("...sch") come with the game data as lists
// of records and are converted in one go. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "base/CoreRender/CoreRender/CRParticleRandom.h"
#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Set.h"
#include "base/platform/foundation/Singleton.h"
#include "vannic/framework/Content/Download.h"

class Array;
class Particle2SchemePB;

class ParticleSchemeManager : public Object, public DownloadDelegate {
    DECLARE_CLASS(ParticleSchemeManager, Object)
    DECLARE_SINGLETON(ParticleSchemeManager)
public:
    ParticleSchemeManager();

    // The extension is "ptkbin", in any case.
    static bool isParticle2File(const String& fileName);
    // Content addresses of scheme and model files; a content manifest resolves bare names.
    static String particleUrlWithFileName(const String& fileName, const String& package = String());
    static String particleModelUrlWithFileName(const String& fileName, const String& package = String());

    // Requests a scheme file not yet taken in.
    void loadScheme(const String& fileName);
    // A scheme file arrived: its schemes are registered or wait for their models. A file that
    // cannot be read or parsed is forgotten, so it may be asked for again.
    void downloadComplete(Download* download) override;
    // Every scheme of the file is in the render core.
    void loadingDidSucceedForFile(const String& fileName);
    bool schemeLoaded(const String& fileName) const;

    // Registers the records of a legacy scheme (ParticleScheme, in order) under its name,
    // unless the render core already holds schemes of that name. Entries that are not
    // records are left out.
    void addLagacySchemes(const Array* schemes, const String& name);
    // The generator of the legacy schemes' seeds starts over from this seed.
    void setLegacySeed(uint32_t seed) { legacySeeds_ = CRParticleRandom(seed); }

private:
    CRParticleRandom legacySeeds_;
    std::unordered_map<uint64_t, bool> schemeMap_;
    std::unordered_map<uint64_t, bool> schemeLoaded_;
};

// One scheme of a scheme file, waiting for the model files it names.
class ParticleSchemeLoader : public Object, public DownloadDelegate {
    DECLARE_CLASS(ParticleSchemeLoader, Object)
public:
    ParticleSchemeLoader();
    ~ParticleSchemeLoader() override;

    void initWithGroupFileName(const String& fileName, const Particle2SchemePB& scheme, int32_t index,
                               int32_t schemeCount, ParticleSchemeManager* delegate);
    bool needDownloadModel() const { return modelsNeeded_->count() > 0; }
    // A model file ("...obj", any case) arrived; the scheme is registered after the last.
    void downloadComplete(Download* download) override;
    // Without absolute paths the models are opened from where they were downloaded.
    void addToSystemUseAbsolutePath(bool useAbsolutePath);

    const String& groupFileName() const { return groupFileName_; }
    const Ref<Set>& modelsNeeded() const { return modelsNeeded_; }
    ParticleSchemeManager* delegate() const { return delegate_; }
    int64_t modelsWaiting() const { return modelsWaiting_; }

private:
    int64_t modelsWaiting_ = 0;
    int32_t schemeIndex_ = 0;
    int32_t totalSchemeCount_ = 0;
    std::unordered_map<uint64_t, std::string> modelNameToFilePath_;
    std::unique_ptr<Particle2SchemePB> schemePB_;
    String groupFileName_;
    Ref<Set> modelsNeeded_;
    ParticleSchemeManager* delegate_ = nullptr;
};
