#pragma once
// The entity-component engine: the root entities, the prefabs and the systems, once a
// frame advanced by the game loop (update). Scenes come as content packages of raw snappy
// files of UTF-8 JSON: systems ("ess"), prefabs ("esp") and entities ("ese"); a switched
// scene loads when its package is complete, and until then the old entities keep running.
// Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Set.h"
#include "base/platform/foundation/Singleton.h"
#include "vannic/framework/EntityComponent/ESEntity.h"

class ESSystem;

class ESEngine : public Object {
    DECLARE_CLASS(ESEngine, Object)
    DECLARE_SINGLETON(ESEngine)
public:
    // A raw snappy buffer announcing more than this loads nothing.
    static constexpr size_t kMaxSceneFileLength = size_t{64} << 20;
    // Entities, components and interpreters one scene may build (all prefab and entity files
    // of its package, or one file loaded alone); a scene over it loads nothing. Each is built
    // at once, a scripted component with an interpreter of its own (some 16 KB).
    static constexpr size_t kMaxSceneObjects = 1000;
    // Live objects (ESObjectCount) past which scripts make no more prefabs.
    static constexpr size_t kMaxLiveObjects = kMaxSceneObjects * 4;
    // What one scene package may hold in all its files, counted while they are read: the
    // bytes of their text and the JSON values in it (scalars and containers, those no
    // object takes too). A package over either loads nothing.
    static constexpr size_t kMaxPackageBytes = size_t{16} << 20;
    static constexpr size_t kMaxPackageValues = 200'000;

    // Joins the package manager's delegates.
    ESEngine();
    ~ESEngine() override;

    // The frame: systems told it begins, a switched scene, flagged entities removed, touches
    // routed, systems run, touch queue emptied, systems told it ends.
    void update();
    // Seconds since the previous call, capped (about 0 at the first call).
    double timeElapsed();
    // Within update: a system made now joins a frame already begun.
    bool inFrame() const { return inFrame_; }

    // ---- entities ----
    void addEntity(const Ref<ESEntity>& entity) { addEntity(entity, nullptr); }
    void addEntity(const Ref<ESEntity>& entity, ESEntity* parent);
    // Flagged, and unregistered at once: no further system hooks.
    void destroyEntity(ESEntity* entity);
    void destroyAllEntities();
    // At every depth, the deepest first.
    void destroyAllEntitiesWithName(const String& name);
    void destroyAllEntitiesWithName(const String& name, ESEntity* parent);
    void destroyFlaggedEntities();
    void destroyFlaggedEntity(ESEntity* entity);
    std::vector<Ref<ESEntity>> entitiesWithName(const String& name) const;
    void sendMessage(ESMessage& message);
    const std::vector<Ref<ESEntity>>& entities() const { return entities_; }
    const std::vector<Ref<ESEntity>>& entitiesFlaggedForRemoval() const { return entitiesFlaggedForRemoval_; }

    // ---- prefabs ----
    Ref<ESEntity> instantiatePrefabWithName(const String& name) { return instantiatePrefabWithName(name, nullptr); }
    Ref<ESEntity> instantiatePrefabWithName(const String& name, ESEntity* parent);
    // A fresh tree from the stored JSON at every call.
    Ref<ESEntity> constructFromPrefabWithName(const String& name);
    void destroyAllPrefabs() { prefabs_ = Dictionary::mutableDictionary(); }
    const Ref<Dictionary>& prefabs() const { return prefabs_; }

    // ---- loading ----
    // The uncompressed bytes of one raw snappy buffer; nothing for a damaged or oversized one.
    static std::optional<std::string> uncompressSnappy(std::string_view compressed);
    static std::optional<std::string> dataFromSnappyFile(const String& path);
    bool addFromJSONFile(const String& path, bool asPrefab);
    bool addFromJSON(const String& text, bool asPrefab);
    // The objects a parsed JSON tree would build: its objects whose "type" names an entity or
    // component class, wherever they sit, each counting as objectsPerInstance says; counting
    // stops past the limit.
    static size_t sceneObjectCount(const Value& json, size_t limit = kMaxSceneObjects);
    // An instance of the class (or of a subclass) counts as this many objects: a component
    // that makes an interpreter counts as two. One by default.
    static void setObjectsPerInstance(const ClassInfo& cls, size_t objects);
    // The objects the named prefab builds, counted as above; 0 when there is no such prefab.
    size_t prefabObjectCount(const String& name, size_t limit = kMaxLiveObjects) const;
    static Value constructFromJSONFile(const String& path);
    static Value constructFromJson(const String& text);
    bool loadSystemDataFromJSONFile(const String& path);

    // ---- systems ----
    void registerSystem(ESSystem* system);
    void unregisterSystem(ESSystem* system);
    void addPendingSystems();
    void dirtySystemSorting() { systemSortingDirty_ = true; }
    void updateSystems();
    const std::vector<ESSystem*>& systems() const { return systems_; }

    // ---- touches ----
    void respondToTouches();
    // A began touch the routing would serve to a component that consumes it.
    bool takesTouch(const ESTouch& touch) const;

    // ---- scenes ----
    // The bundle's scene list file becomes the game context's package of the scene.
    void addScene(const String& sceneName, const String& fileName);
    void preloadScene(const String& sceneName);
    void switchScene(const String& sceneName) { nextScene_ = sceneName; }
    void switchToNextScene(const String& sceneName);
    void packageComplete(const String& packageIdentifier);
    static String filePathFromFileUrl(const String& fileUrl);
    bool isDownloadingScene(const String& sceneName) const;
    bool sceneDownLoaded(const String& sceneName) const;
    float downloadPercentageForScene(const String& sceneName) const;

    const String& currentScene() const { return currentScene_; }
    const String& nextScene() const { return nextScene_; }
    void setNextScene(const String& scene) { nextScene_ = scene; }
    double maxTimeElapsedPerTick() const { return maxTimeElapsedPerTick_; }
    void setMaxTimeElapsedPerTick(double seconds) { maxTimeElapsedPerTick_ = seconds; }
    const Ref<Set>& downloadingScenes() const { return downloadingScenes_; }

private:
    class PackageListener;
    // Parses one scene file within what the package has left.
    static Value parseSceneFile(const String& path, size_t& bytesLeft, size_t& valuesLeft, bool& over);
    // The parsed files added: prefabs stored, entities built and added.
    bool addFromParsedJSON(const Value& json, bool asPrefab);
    // The settings of each built system object copied to its class's running system.
    static bool loadSystemData(const Value& built);

    std::vector<ESSystem*> systems_;
    std::vector<ESSystem*> pendingSystems_;
    bool systemSortingDirty_ = true;
    bool inFrame_ = false;
    std::vector<Ref<ESEntity>> entitiesFlaggedForRemoval_;
    double maxTimeElapsedPerTick_ = 0.1;
    std::optional<double> previousTime_;
    std::vector<Ref<ESEntity>> entities_;
    Ref<Dictionary> prefabs_ = Dictionary::mutableDictionary();
    String currentScene_;
    String nextScene_;
    Ref<Set> downloadingScenes_ = Set::mutableSet();
    Ref<Object> packageListener_;
};
