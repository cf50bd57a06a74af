#include "vannic/framework/EntityComponent/ESEngine.h"

#include <snappy.h>

#include <algorithm>
#include <unordered_map>

#include "base/PAL/JsonParser.h"
#include "base/PAL/ModelObject.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/Utf8.h"
#include "vannic/framework/Content/ContentContext.h"
#include "vannic/framework/Content/DownloadManager.h"
#include "vannic/framework/Content/PackageDownloadManager.h"
#include "vannic/framework/EntityComponent/ESSystem.h"
#include "vannic/framework/EntityComponent/ESTouch.h"
#include "vannic/framework/Shell/RootGameContext.h"

DEFINE_CLASS(ESEngine)

// Tells the engine of complete packages without the package manager holding it.
class ESEngine::PackageListener : public Object, public PackageDelegate {
public:
    explicit PackageListener(ESEngine* engine) : engine_(engine) {}
    void packageComplete(const String& packageIdentifier) override {
        if (Ref<ESEngine> engine = engine_.lock()) engine->packageComplete(packageIdentifier);
    }

private:
    WeakRef<ESEngine> engine_;
};

namespace {
String extensionOf(const String& file) {
    const std::string_view name = file.view().substr(0, file.view().find('?'));
    const size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? String("") : String(name.substr(dot + 1));
}

template <class T>
void eraseItem(std::vector<T>& list, const typename std::vector<T>::value_type& item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

void eraseEntity(std::vector<Ref<ESEntity>>& list, const ESEntity* entity) {
    auto it = std::find_if(list.begin(), list.end(), [entity](const Ref<ESEntity>& e) { return e.get() == entity; });
    if (it != list.end()) list.erase(it);
}
}  // namespace

ESEngine::ESEngine() : packageListener_(make<PackageListener>(this)) {
    PackageDownloadManager::instance().packageDelegates()->addObject(Value(packageListener_));
}

ESEngine::~ESEngine() {
    if (PackageDownloadManager* packages = SingletonSlot<PackageDownloadManager>::existing())
        packages->packageDelegates()->removeObject(Value(packageListener_));
}

void ESEngine::update() {
    inFrame_ = true;
    // Systems still waiting to join (made since the last frame) take part in this one.
    for (ESSystem* system : systems_) system->frameBegan();
    for (ESSystem* system : pendingSystems_) system->frameBegan();
    // A scene loads inside the frame: the starts of its scripts spend the frame's allowance.
    if (!nextScene_.isNil()) {
        // Cleared first, so that a switch asked for while loading waits for the next frame.
        const String scene = nextScene_;
        nextScene_ = String();
        switchToNextScene(scene);
    }
    destroyFlaggedEntities();
    respondToTouches();
    updateSystems();
    ESTouchHandler::instance().removeAllTouches();
    // Systems that joined during the frame end it too: ending one never begun is harmless.
    for (ESSystem* system : systems_) system->frameEnded();
    inFrame_ = false;
}

double ESEngine::timeElapsed() {
    const double now = Clock::current()->now();
    if (!previousTime_) previousTime_ = now;
    double elapsed = now - *previousTime_;
    previousTime_ = now;
    if (!(elapsed < maxTimeElapsedPerTick_)) elapsed = maxTimeElapsedPerTick_;
    // A clock set back runs no time backwards.
    return elapsed > 0 ? elapsed : 0;
}

// ---- entities ----

void ESEngine::addEntity(const Ref<ESEntity>& entity, ESEntity* parent) {
    if (!entity) return;
    if (parent) {
        parent->addChild(entity);
        return;
    }
    entity->setRegistered(true);
    entity->setActive(true);
    if (std::find(entities_.begin(), entities_.end(), entity) == entities_.end()) entities_.push_back(entity);
}

void ESEngine::destroyEntity(ESEntity* entity) {
    if (!entity) return;
    const Ref<ESEntity> held(entity);
    if (std::find(entitiesFlaggedForRemoval_.begin(), entitiesFlaggedForRemoval_.end(), held) == entitiesFlaggedForRemoval_.end())
        entitiesFlaggedForRemoval_.push_back(held);
    entity->setRegistered(false);
}

void ESEngine::destroyAllEntities() {
    for (const Ref<ESEntity>& entity : entities_)
        if (std::find(entitiesFlaggedForRemoval_.begin(), entitiesFlaggedForRemoval_.end(), entity) == entitiesFlaggedForRemoval_.end())
            entitiesFlaggedForRemoval_.push_back(entity);
}

void ESEngine::destroyAllEntitiesWithName(const String& name) {
    std::vector<Ref<ESEntity>> roots = entities_;
    for (const Ref<ESEntity>& root : roots) destroyAllEntitiesWithName(name, root.get());
}

void ESEngine::destroyAllEntitiesWithName(const String& name, ESEntity* parent) {
    if (!parent) return;
    const Ref<ESEntity> held(parent);
    std::vector<Ref<ESEntity>> children = parent->childList();
    for (const Ref<ESEntity>& child : children) destroyAllEntitiesWithName(name, child.get());
    if (!name.isNil() && parent->name() == name) parent->destroy();
}

void ESEngine::destroyFlaggedEntities() {
    while (!entitiesFlaggedForRemoval_.empty()) destroyFlaggedEntity(entitiesFlaggedForRemoval_.front().get());
    entitiesFlaggedForRemoval_.clear();
}

void ESEngine::destroyFlaggedEntity(ESEntity* entity) {
    if (!entity) return;
    // Released here, after every list has let go, when nothing else holds it.
    const Ref<ESEntity> held(entity);
    if (Ref<ESEntity> parent = entity->parent()) parent->removeChild(entity);
    eraseEntity(entities_, entity);
    eraseEntity(entitiesFlaggedForRemoval_, entity);
}

std::vector<Ref<ESEntity>> ESEngine::entitiesWithName(const String& name) const {
    std::vector<Ref<ESEntity>> found;
    for (const Ref<ESEntity>& entity : entities_)
        if (!name.isNil() && entity->name() == name) found.push_back(entity);
    return found;
}

void ESEngine::sendMessage(ESMessage& message) {
    std::vector<Ref<ESEntity>> roots = entities_;
    for (const Ref<ESEntity>& root : roots) root->sendMessage(message);
}

// ---- prefabs ----

Ref<ESEntity> ESEngine::constructFromPrefabWithName(const String& name) {
    if (name.isNil()) return {};
    const Value json = prefabs_->objectForKey(name);
    if (json.isNilOrNull()) return {};
    return parseTree(json).as<ESEntity>();
}

Ref<ESEntity> ESEngine::instantiatePrefabWithName(const String& name, ESEntity* parent) {
    Ref<ESEntity> entity = constructFromPrefabWithName(name);
    if (entity) addEntity(entity, parent);
    return entity;
}

// ---- loading ----

std::optional<std::string> ESEngine::uncompressSnappy(std::string_view compressed) {
    size_t length = 0;
    if (!snappy::GetUncompressedLength(compressed.data(), compressed.size(), &length)) return std::nullopt;
    if (length > kMaxSceneFileLength) {
        LOG_DIAG("ESEngine: a scene file announcing %llu bytes is over the limit", static_cast<unsigned long long>(length));
        return std::nullopt;
    }
    std::string out;
    if (!snappy::Uncompress(compressed.data(), compressed.size(), &out)) return std::nullopt;
    return out;
}

std::optional<std::string> ESEngine::dataFromSnappyFile(const String& path) {
    if (path.isEmpty()) return std::nullopt;
    Ref<Data> data = Files::readFile(path.view(), kMaxSceneFileLength);
    if (!data) return std::nullopt;
    return uncompressSnappy(data->view());
}

namespace {
// The objects an instance of a class counts as, where it is not one.
std::unordered_map<const ClassInfo*, size_t>& objectsPerInstance() {
    static std::unordered_map<const ClassInfo*, size_t> table;
    return table;
}

size_t objectsOf(const ClassInfo& cls) {
    for (const auto& [counted, objects] : objectsPerInstance())
        if (cls.isSubclassOf(*counted)) return objects;
    return 1;
}

// The file's bytes within what is left of bytesLeft, announced before they are made: nothing
// for a damaged file, or (over set) for one past what is left.
std::optional<std::string> sceneFileBytes(const String& path, size_t& bytesLeft, bool& over) {
    if (path.isEmpty()) return std::nullopt;
    Ref<Data> data = Files::readFile(path.view(), ESEngine::kMaxSceneFileLength);
    if (!data) return std::nullopt;
    size_t length = 0;
    if (!snappy::GetUncompressedLength(data->view().data(), data->view().size(), &length)) return std::nullopt;
    if (length > bytesLeft) {
        over = true;
        return std::nullopt;
    }
    std::optional<std::string> bytes = ESEngine::uncompressSnappy(data->view());
    if (bytes) bytesLeft -= bytes->size();
    return bytes;
}

void countSceneObjects(const Value& node, size_t limit, size_t& count) {
    if (count > limit) return;
    const Object* o = node.object();
    if (const auto* array = dynamic_cast<const Array*>(o)) {
        for (const Value& element : *array) countSceneObjects(element, limit, count);
        return;
    }
    const auto* dictionary = dynamic_cast<const Dictionary*>(o);
    if (!dictionary) return;
    if (String type = dictionary->objectForKey("type").string(); !type.isNil())
        if (const ClassInfo* cls = ModelObjectManager::instance().classForKey(type.view()))
            if (cls->isSubclassOf(ESEntity::staticClassInfo()) || cls->isSubclassOf(ESComponent::staticClassInfo())) count += objectsOf(*cls);
    for (const Dictionary::Entry& e : *dictionary) countSceneObjects(e.value, limit, count);
}

void logOverBound(const String& what, size_t count) {
    LOG_DIAG("ESEngine: %@ holds more than %llu entities, components and interpreters (%llu counted): it loads nothing", what,
             static_cast<unsigned long long>(ESEngine::kMaxSceneObjects), static_cast<unsigned long long>(count));
}

void logOverSize(const String& what) {
    LOG_DIAG("ESEngine: %@ holds more than %llu bytes or %llu JSON values: it loads nothing", what,
             static_cast<unsigned long long>(ESEngine::kMaxPackageBytes), static_cast<unsigned long long>(ESEngine::kMaxPackageValues));
}

// The text parsed within the values left; nil, with over set when the values ran out.
Value parseWithin(std::string_view text, size_t& valuesLeft, bool& over) {
    Value json = JsonParser::JSONValue(text, valuesLeft);
    if (json.isNil() && valuesLeft == 0) over = true;
    return json;
}

// One file alone, within the bounds of a whole package.
Value parseAlone(const String& text) {
    if (text.isNil()) return {};
    bool over = text.size() > ESEngine::kMaxPackageBytes;
    size_t values = ESEngine::kMaxPackageValues;
    Value json = over ? Value() : parseWithin(text.view(), values, over);
    if (over) logOverSize(String("a scene file"));
    else if (json.isNil()) LOG_DIAG("ESEngine: a scene file is no JSON object or array");
    return json;
}

String textOfSceneFile(const String& path) {
    std::optional<std::string> bytes = ESEngine::dataFromSnappyFile(path);
    if (!bytes || !utf8IsValid(*bytes)) return {};
    return String(*bytes);
}
}  // namespace

void ESEngine::setObjectsPerInstance(const ClassInfo& cls, size_t objects) { objectsPerInstance()[&cls] = objects; }

size_t ESEngine::prefabObjectCount(const String& name, size_t limit) const {
    if (name.isNil()) return 0;
    const Value json = prefabs_->objectForKey(name);
    return json.isNilOrNull() ? 0 : sceneObjectCount(json, limit);
}

Value ESEngine::parseSceneFile(const String& path, size_t& bytesLeft, size_t& valuesLeft, bool& over) {
    std::optional<std::string> bytes = sceneFileBytes(path, bytesLeft, over);
    if (!bytes || !utf8IsValid(*bytes)) return {};
    Value json = parseWithin(*bytes, valuesLeft, over);
    if (json.isNil() && !over) LOG_DIAG("ESEngine: the scene file %@ is no JSON object or array", path);
    return json;
}

Value ESEngine::constructFromJson(const String& text) {
    const Value json = parseAlone(text);
    if (json.isNilOrNull()) return {};
    if (const size_t count = sceneObjectCount(json); count > kMaxSceneObjects) {
        logOverBound(String("a scene file"), count);
        return {};
    }
    Value built = parseTree(json);
    if (Array* list = built.ptr<Array>(); list && list->count() == 0) return {};
    return built;
}

Value ESEngine::constructFromJSONFile(const String& path) { return constructFromJson(textOfSceneFile(path)); }

bool ESEngine::addFromJSONFile(const String& path, bool asPrefab) { return addFromJSON(textOfSceneFile(path), asPrefab); }

size_t ESEngine::sceneObjectCount(const Value& json, size_t limit) {
    size_t count = 0;
    countSceneObjects(json, limit, count);
    return count;
}

bool ESEngine::addFromJSON(const String& text, bool asPrefab) {
    const Value json = parseAlone(text);
    if (json.isNilOrNull()) return false;
    // Counted before anything is built.
    if (const size_t count = sceneObjectCount(json); count > kMaxSceneObjects) {
        logOverBound(String("a scene file"), count);
        return false;
    }
    return addFromParsedJSON(json, asPrefab);
}

bool ESEngine::addFromParsedJSON(const Value& json, bool asPrefab) {
    if (asPrefab) {
        auto store = [this](const Value& object) {
            Dictionary* prefab = object.ptr<Dictionary>();
            const Value name = prefab ? prefab->objectForKey("name") : Value();
            if (name.isString() && !name.string().isEmpty()) prefabs_->setObject(object, name);
        };
        if (Array* list = json.ptr<Array>()) {
            for (const Value& element : *list) store(element);
        } else {
            store(json);
        }
        return true;
    }
    const Value built = parseTree(json);
    std::vector<Ref<ESEntity>> added;
    if (Array* list = built.ptr<Array>()) {
        for (const Value& element : *list) {
            if (Ref<ESEntity> entity = element.as<ESEntity>()) added.push_back(entity);
            else LOG_DIAG("ESEngine: an entity file's element that is no entity is skipped");
        }
    } else if (Ref<ESEntity> entity = built.as<ESEntity>()) {
        added.push_back(entity);
    }
    if (added.empty()) return false;
    for (const Ref<ESEntity>& entity : added) addEntity(entity);
    return true;
}

bool ESEngine::loadSystemDataFromJSONFile(const String& path) { return loadSystemData(constructFromJSONFile(path)); }

bool ESEngine::loadSystemData(const Value& built) {
    Array* list = built.ptr<Array>();
    if (!list) return false;
    for (const Value& element : *list)
        if (ESSystem* system = element.ptr<ESSystem>()) system->classInstance().setPropertiesFromSystem(*system);
    return true;
}

// ---- systems ----

void ESEngine::registerSystem(ESSystem* system) {
    if (!system) return;
    pendingSystems_.push_back(system);
    systemSortingDirty_ = true;
}

void ESEngine::unregisterSystem(ESSystem* system) {
    auto it = std::find(systems_.begin(), systems_.end(), system);
    if (it != systems_.end()) systems_.erase(it);
    else eraseItem(pendingSystems_, system);
}

void ESEngine::addPendingSystems() {
    systems_.insert(systems_.end(), pendingSystems_.begin(), pendingSystems_.end());
    pendingSystems_.clear();
}

void ESEngine::updateSystems() {
    const double dt = timeElapsed();
    if (systemSortingDirty_) {
        addPendingSystems();
        std::stable_sort(systems_.begin(), systems_.end(),
                         [](const ESSystem* a, const ESSystem* b) { return a->updatePriority() < b->updatePriority(); });
        systemSortingDirty_ = false;
    }
    // Systems that join during the passes wait in the pending list for the next frame.
    const std::vector<ESSystem*> running = systems_;
    for (ESSystem* system : running) system->consolidateComponentList();
    for (ESSystem* system : running) system->fixedUpdateWithTimeElapsed(dt);
    for (ESSystem* system : running) system->updateWithTimeElapsed(dt);
    for (ESSystem* system : running) system->finalUpdate();
}

// ---- touches ----

bool ESEngine::takesTouch(const ESTouch& touch) const {
    const std::vector<Ref<ESEntity>> roots = entities_;
    for (const Ref<ESEntity>& root : roots)
        for (const Ref<ESTouchResponse>& response : root->touchResponses(touch))
            if (const Ref<ESComponent>& component = response->object(); component && component->consumesTouches()) return true;
    return false;
}

void ESEngine::respondToTouches() {
    ESTouchHandler& handler = ESTouchHandler::instance();
    const int64_t count = handler.touchCount();
    for (int64_t i = 0; i < count && i <= INT32_MAX; ++i) {
        const Ref<ESTouch> touch = handler.touchAtIndex(static_cast<int32_t>(i));
        if (!touch) continue;
        const std::vector<Ref<ESEntity>> roots = entities_;
        if (touch->phase() == ESTouch::Moved || touch->phase() == ESTouch::Ended) {
            for (const Ref<ESEntity>& root : roots) root->handleTouch(*touch);
            continue;
        }
        std::vector<Ref<ESTouchResponse>> responses;
        for (const Ref<ESEntity>& root : roots) {
            std::vector<Ref<ESTouchResponse>> more = root->touchResponses(*touch);
            responses.insert(responses.end(), more.begin(), more.end());
        }
        std::stable_sort(responses.begin(), responses.end(),
                         [](const Ref<ESTouchResponse>& a, const Ref<ESTouchResponse>& b) { return a->compare(*b) < 0; });
        std::vector<const ESEntity*> served;
        for (const Ref<ESTouchResponse>& response : responses) {
            const Ref<ESComponent>& component = response->object();
            Ref<ESEntity> entity = component ? component->parent() : nullptr;
            if (!entity || std::find(served.begin(), served.end(), entity.get()) != served.end()) continue;
            served.push_back(entity.get());
            const std::vector<Ref<ESComponent>> components = entity->componentList();
            for (const Ref<ESComponent>& c : components)
                if (c->active()) c->handleTouch(*touch);
            if (component->consumesTouches()) break;
        }
    }
}

// ---- scenes ----

void ESEngine::addScene(const String& sceneName, const String& fileName) {
    if (sceneName.isEmpty() || fileName.isEmpty()) return;
    const std::string_view file = fileName.view();
    const size_t dot = file.rfind('.');
    const std::string_view base = dot == std::string_view::npos ? file : file.substr(0, dot);
    const std::string_view type = dot == std::string_view::npos ? std::string_view() : file.substr(dot + 1);
    const String path = Bundle::mainBundle()->pathForResource(base, type);
    Ref<Data> data = path.isEmpty() ? nullptr : Files::readFile(path.view(), kMaxSceneFileLength);
    RootGameContext* context = ContentContext::root();
    if (!data || !context || !utf8IsValid(data->view())) return;
    Ref<Array> files = Array::mutableArray();
    const std::string_view text = data->view();
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        // An empty line (after a final "\n") names no file.
        if (end > start) files->addObject(Value(String(text.substr(start, end - start))));
        start = end + 1;
    }
    Ref<Dictionary> packages = context->contentPackages();
    packages = packages ? packages->mutableCopy() : Dictionary::mutableDictionary();
    packages->setObject(Value(Dictionary::mutableWith({{Value(String("files")), Value(files)}})), Value(sceneName));
    context->setContentPackages(packages);
}

void ESEngine::preloadScene(const String& sceneName) {
    if (sceneName.isEmpty()) return;
    downloadingScenes_->addObject(Value(sceneName));
    PackageDownloadManager::instance().downloadPackages();
}

void ESEngine::switchToNextScene(const String& sceneName) {
    if (sceneName.isNil()) {
        destroyAllEntities();
        return;
    }
    currentScene_ = sceneName;
    if (PackageDownloadManager::instance().hasPackage(sceneName)) packageComplete(sceneName);
    else preloadScene(sceneName);
}

void ESEngine::packageComplete(const String& packageIdentifier) {
    if (packageIdentifier.isNil() || packageIdentifier != currentScene_) return;
    destroyAllEntities();
    Ref<Array> files = PackageDownloadManager::instance().filesInPackage(packageIdentifier);
    std::vector<String> systemFiles, prefabFiles, entityFiles;
    if (files) {
        for (const Value& file : *files) {
            if (!file.isString()) continue;
            const String extension = extensionOf(file.string());
            if (extension == "ess") systemFiles.push_back(filePathFromFileUrl(file.string()));
            else if (extension == "esp") prefabFiles.push_back(filePathFromFileUrl(file.string()));
            else if (extension == "ese") entityFiles.push_back(filePathFromFileUrl(file.string()));
        }
    }
    // The whole scene is read within its bounds and counted before any of it is built.
    std::vector<Value> systems, prefabs, entities;
    size_t count = 0, bytesLeft = kMaxPackageBytes, valuesLeft = kMaxPackageValues;
    bool over = false;
    const auto parse = [&](const std::vector<String>& paths, std::vector<Value>& parsed) {
        for (const String& path : paths) {
            if (over || count > kMaxSceneObjects) return;
            Value json = parseSceneFile(path, bytesLeft, valuesLeft, over);
            if (json.isNilOrNull()) continue;
            count += sceneObjectCount(json, kMaxSceneObjects - count);
            parsed.push_back(std::move(json));
        }
    };
    parse(systemFiles, systems);
    parse(prefabFiles, prefabs);
    parse(entityFiles, entities);
    if (over) {
        logOverSize(format("scene %@", packageIdentifier));
        return;
    }
    if (count > kMaxSceneObjects) {
        logOverBound(format("scene %@", packageIdentifier), count);
        return;
    }
    for (const Value& json : systems) loadSystemData(parseTree(json));
    for (const Value& json : prefabs) addFromParsedJSON(json, true);
    for (const Value& json : entities) addFromParsedJSON(json, false);
}

String ESEngine::filePathFromFileUrl(const String& fileUrl) {
    DownloadManager& downloads = DownloadManager::instance();
    if (downloads.isFileCached(fileUrl)) return DownloadManager::pathForFullUrl(DownloadManager::filenameFromUrl(fileUrl), false);
    return downloads.bundlePathForFile(fileUrl);
}

bool ESEngine::isDownloadingScene(const String& sceneName) const {
    return !sceneName.isNil() && downloadingScenes_->containsObject(Value(sceneName));
}

bool ESEngine::sceneDownLoaded(const String& sceneName) const {
    return !sceneName.isNil() && PackageDownloadManager::instance().hasPackage(sceneName);
}

float ESEngine::downloadPercentageForScene(const String& sceneName) const {
    return sceneName.isNil() ? 0 : PackageDownloadManager::instance().packageDownloadPercentage(sceneName);
}
