#include "vannic/framework/Scene/TextureManager.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/CoreRender/CoreRender/CoreRenderApi.h"
#include "base/CoreRender/FileFormats/Texture/CRQ7i.h"
#include "base/CoreRender/FileFormats/Texture/Q7i.h"
#include "base/PAL/ConfigManager.h"
#include "base/PAL/StringExtensionsPal.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/ui/UIGeometry.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Content/ContentContext.h"
#include "vannic/framework/Content/Download.h"
#include "vannic/framework/Content/PathText.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Scene/TextureAtlas.h"
#include "vannic/framework/Scene/TextureServices.h"
#include "vannic/framework/Shell/AppDelegateBase.h"
#include "vannic/framework/Shell/GameContextBase.h"

DEFINE_CLASS(Texture)

namespace {
// Coordinate files list a few hundred images; anything far larger is not one.
constexpr size_t kMaxTexCoordFileBytes = 4 * 1024 * 1024;

// Hears of the files the manager asked for.
class TextureDownloadReceiver : public Object, public DownloadDelegate {
public:
    void downloadComplete(Download* download) override { TextureManager::downloadComplete(download); }
    // A texture the content server does not have is reported once, by the name asked for.
    void downloadErrorNotification(Download* download, const String& /*reason*/) override {
        if (!download) return;
        const Ref<Array> data = download->dataArrayForDelegate(this);
        const Ref<Dictionary> first = data && data->count() > 0 ? (*data)[0].as<Dictionary>() : nullptr;
        const String asked = first ? first->stringForKey("textureName") : String();
        UIImage::reportMissing(asked.isEmpty() ? download->filename() : asked, "TextureManager");
    }
};

struct State {
    double frameTime = 0;
    std::unordered_map<uint64_t, Ref<Texture>> texKeyToTexture;
    // Render-core textures reserved for files still on their way.
    std::unordered_map<uint64_t, uint32_t> texKeyToCrTexKey;
    Ref<TextureDownloadReceiver> receiver = make<TextureDownloadReceiver>();
    Ref<Dictionary> texAtlasFileToTexCoords = Dictionary::mutableDictionary();
};

State& state() {
    // Main thread only. Never destroyed: at exit the render core may already be gone, and its
    // textures go with the process anyway.
    static State& s = *new State;
    return s;
}

void recordLoadFailure(const String& path) {
    Ref<TextureLoadingErrorChangeEvent> event = make<TextureLoadingErrorChangeEvent>();
    GameContextBase& context = GameContextBase::instance();
    event->time = context.now();
    event->fileName = PathText::lastPathComponent(path.view());
    context.addChangeEvent(*event);
}

bool contentServedByManifest() { return !ContentContext::appConstant("manifestUrl").string().isEmpty(); }

// The key of a name without asking for its file.
uint64_t keyOf(const String& name) { return TextureManager::isValidTextureFile(name) ? Q7hash(name) : 0; }

uint32_t reserveCrTexKey(uint64_t texKey) {
    uint32_t& reserved = state().texKeyToCrTexKey[texKey];
    if (reserved == 0) reserved = CoreRenderApi::generateTexture();
    return reserved;
}

bool excludedFromGarbageCollection(const String& name) {
    const Ref<Array> excluded = GameContextBase::instance().appConstantForKey("textureGCExcludeList").as<Array>();
    if (!excluded) return false;
    const String base = PathText::lastComponentWithoutExtension(name.view());
    for (const Value& entry : *excluded) {
        if (entry.isString() && PathText::lastComponentWithoutExtension(entry.stringValue().view()) == base) return true;
    }
    return false;
}

std::vector<std::string_view> nonBlankLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Up to four finite numbers separated by blanks; fewer when a field is not a number.
int readNumbers(std::string_view line, double (&out)[4]) {
    int n = 0;
    size_t i = 0;
    while (n < 4) {
        i = line.find_first_not_of(" \t", i);
        if (i == std::string_view::npos) break;
        size_t end = line.find_first_of(" \t", i);
        if (end == std::string_view::npos) end = line.size();
        const std::string field(line.substr(i, end - i));
        char* stop = nullptr;
        const double value = std::strtod(field.c_str(), &stop);
        if (stop == field.c_str() || *stop != '\0' || !std::isfinite(value)) break;
        out[n++] = value;
        i = end;
    }
    return n;
}

// The game's own image files, or pictures the platform decodes.
bool isTextureFile(const String& file) {
    if (!CRQ7i::isIrregularGraphicsFormat(file.view())) return true;
    std::string extension = PathText::pathExtension(file.view()).str();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == "png" || extension == "jpg" || extension == "jpeg";
}

// Main thread only; kept for the process.
std::map<String, Ref<TextureAtlas>>& atlases() {
    static std::map<String, Ref<TextureAtlas>> held;
    return held;
}
}  // namespace

// ---- Texture ----

Texture::Texture(const String& path, uint32_t crTexKey, bool bundled)
    : crTexKey_(crTexKey != 0 ? crTexKey : CoreRenderApi::generateTexture()), bundled_(bundled) {
    if (!path.isNil() && !loadWithPath(path)) {
        recordLoadFailure(path);
        if (!bundled_) TextureServices::instance().dropDamagedFile(path);
    }
}

Texture::~Texture() {
    if (crTexKey_ != 0) CoreRenderApi::removeTexture(crTexKey_);
}

bool Texture::loadWithPath(const String& path) {
    bool success = false;
    CoreRenderApi::loadTexture(crTexKey_, path.c_str(), &success);
    unsigned w = 0, h = 0;
    CoreRenderApi::getTextureDimensions(crTexKey_, &w, &h);
    width_ = w;
    height_ = h;
    reloadPath_ = path;
    return success;
}

// ---- frame clock ----

double TextureManager::timeForThisFrame() { return state().frameTime; }
void TextureManager::setTimeForThisFrame(double time) { state().frameTime = time; }

// ---- names ----

bool TextureManager::isValidTextureFile(const String& name) { return !name.isNil() && !name.isEmpty() && name != "empty"; }

String TextureManager::compressedTexFileName(const String& name) {
    static const bool supported = ConfigManager::instance().C_SUPPORT_COMPRESSED_TEXTURE();
    if (!supported) return name;
    const String extension = PathText::pathExtension(name.view());
    const std::string_view stem = name.view().substr(0, name.view().size() - (extension.isEmpty() ? 0 : extension.view().size() + 1));
    return format("%@.%@", String(stem), "pvr");
}

// ---- keys ----

uint64_t TextureManager::texKeyForTexFile(const String& fileName, const String& packageName) {
    // The file alone names the picture; the package only says where it is fetched from.
    const uint64_t key = keyOf(fileName);
    if (key == 0 || textureForTexKey(key)) return key;
    reserveCrTexKey(key);
    load(fileName, packageName);
    return key;
}

uint32_t TextureManager::reservedCrTexKeyForTexKey(uint64_t texKey) {
    const auto found = state().texKeyToCrTexKey.find(texKey);
    return found == state().texKeyToCrTexKey.end() ? 0 : found->second;
}

Texture* TextureManager::textureForTexKey(uint64_t texKey) {
    const auto found = state().texKeyToTexture.find(texKey);
    return found == state().texKeyToTexture.end() ? nullptr : found->second.get();
}

uint32_t TextureManager::crTexKeyForTexKey(uint64_t texKey) {
    const Texture* texture = textureForTexKey(texKey);
    return texture ? texture->crTexKey() : 0;
}

bool TextureManager::isTextureLoaded(const String& name) { return crTexKeyForTexKey(keyOf(name)) > 0; }

size_t TextureManager::textureCount() { return state().texKeyToTexture.size(); }

void TextureManager::assignTexture(const Ref<Texture>& texture, uint64_t texKey) {
    Ref<Texture>& slot = state().texKeyToTexture[texKey];
    if (slot && slot != texture && texture && slot->crTexKey() == texture->crTexKey()) slot->detachCrTexture();
    slot = texture;
    if (!slot) state().texKeyToTexture.erase(texKey);
}

void TextureManager::setCrTexKeyForTexKey(uint64_t texKey, uint32_t crTexKey) {
    if (crTexKey == 0) {
        // The render-core texture stays with whoever made it.
        if (Texture* texture = textureForTexKey(texKey)) texture->detachCrTexture();
        state().texKeyToTexture.erase(texKey);
        return;
    }
    assignTexture(make<Texture>(String(), crTexKey), texKey);
}

// ---- requesting files ----

void TextureManager::load(const String& name) {
    if (!isDynamicTexAtlas(name)) {
        load(name, String());
        return;
    }
    // Nothing fills a dynamic atlas yet: it stays an empty texture under its name.
    Ref<Texture> texture = make<Texture>(String(), 0);
    texture->setReloadPath(name);
    assignTexture(texture, Q7hash(name));
}

void TextureManager::load(const String& name, const String& packageName, const Ref<Dictionary>& delegateData) {
    const String address = shouldAppendImageUrl(name) ? ImageUtil::itemImageUrlWithFileName(name, packageName) : name;
    Ref<Dictionary> data = delegateData ? delegateData : Dictionary::mutableDictionary();
    data->setBOOL(!address.hasPrefix(name.view()) || contentServedByManifest(), "urlAppended");
    // The download's address may change on its way (a manifest names where the file is
    // fetched from): the texture keeps the name it was asked for.
    data->setObject(Value(name), "textureName");
    TextureServices::instance().loadFile(address, state().receiver.get(), Value(data), packageName);
}

void TextureManager::loadTexture(const String& fileName, const String& bundleName) {
    if (!isValidTextureFile(fileName)) return;
    Ref<Dictionary> data = Dictionary::mutableDictionary();
    data->setObject(Value(fileName), "textureName");
    TextureServices::instance().loadFileFromBundle(fileName, bundleName, state().receiver.get(), Value(data));
}

bool TextureManager::shouldAppendImageUrl(const String& name) {
    return ConfigManager::instance().C_APPEND_TEXTURE_DOWNLOAD_URL() && !name.contains("ads");
}

void TextureManager::downloadComplete(Download* download) {
    if (!download) return;
    if (download->filename().hasSuffix("txt")) {
        processTexDownload(download->filename(), download->targetFile());
        return;
    }
    const Ref<Array> data = download->dataArrayForDelegate(state().receiver.get());
    const Ref<Dictionary> first = data && data->count() > 0 ? (*data)[0].as<Dictionary>() : nullptr;
    // The name asked for: the address itself unless the item-image folder was put before it.
    const bool appended = first && first->boolForKey("urlAppended");
    String name = !appended || contentServedByManifest() ? download->url() : download->filename();
    if (first) {
        const String asked = first->stringForKey("textureName");
        if (!asked.isEmpty()) name = asked;
        const String atlasName = first->stringForKey("atlasName");
        if (!atlasName.isNil()) name = atlasName;
    }
    loadImageFromDisk(name, download->targetFile(), download->isBundled());
}

uint64_t TextureManager::forceLoadFromBundle(const String& name) {
    if (!isValidTextureFile(name)) return 0;
    const String path = TextureServices::instance().bundlePathForFile(name);
    if (path.isEmpty() || !Files::fileExists(path.view())) return 0;
    return loadImageFromDisk(name, path);
}

void TextureManager::preloadGame(const Array* names) {
    if (!names) return;
    for (const Value& name : *names)
        if (name.isString()) forceLoadFromBundle(name.stringValue());
}

void TextureManager::preloadItem(const Array* names) {
    if (!names) return;
    for (const Value& name : *names)
        if (name.isString()) texKeyForTexFile(name.stringValue());
}

// ---- loading ----

uint64_t TextureManager::loadImageFromDisk(const String& name, const String& path, bool bundled) {
    const uint64_t key = Q7hash(name);
    Ref<Texture> texture = make<Texture>(path, reservedCrTexKeyForTexKey(key), bundled);
    assignTexture(texture, key);
    if (excludedFromGarbageCollection(name)) CoreRenderApi::changeTexture(texture->crTexKey(), false);
    return key;
}

void TextureManager::createTextureForQ7i(const Q7i& image, const String& name) {
    const uint64_t key = Q7hash(name);
    Texture* texture = textureForTexKey(key);
    if (!texture) {
        Ref<Texture> made = make<Texture>(String(), 0);
        assignTexture(made, key);
        texture = made.get();
    }
    CoreRenderApi::loadTexture(texture->crTexKey(), image.crQ7i());
}

void TextureManager::removeTexture(const String& name) {
    const uint64_t key = keyOf(name);
    const auto found = state().texKeyToTexture.find(key);
    if (found == state().texKeyToTexture.end()) return;
    // Released once the entry is gone, which removes the render-core texture: the key
    // reserved for it goes too.
    const Ref<Texture> texture = std::move(found->second);
    state().texKeyToTexture.erase(found);
    const auto reserved = state().texKeyToCrTexKey.find(key);
    if (reserved != state().texKeyToCrTexKey.end() && reserved->second == texture->crTexKey()) state().texKeyToCrTexKey.erase(reserved);
}

// ---- atlas coordinate files ----

Ref<Dictionary> TextureManager::parseTexCoords(std::string_view text) {
    Ref<Dictionary> table = Dictionary::mutableDictionary();
    const std::vector<std::string_view> lines = nonBlankLines(text);
    if (lines.empty()) return table;
    const long count = std::strtol(std::string(lines[0]).c_str(), nullptr, 10);
    for (long i = 0; i < count; ++i) {
        const size_t nameLine = 1 + 2 * static_cast<size_t>(i);
        if (nameLine + 1 >= lines.size()) break;
        double v[4];
        if (readNumbers(lines[nameLine + 1], v) < 4) break;
        // The file measures y from the top; the table from the bottom.
        table->setObject(Value(make<GeometryValue>(makeRect(v[0], 1 - (v[1] + v[3]), v[2], v[3]))), String(lines[nameLine]));
    }
    return table;
}

void TextureManager::processTexDownload(const String& fileName, const String& path) {
    const Ref<Data> data = Files::readFile(path.view(), kMaxTexCoordFileBytes + 1);
    std::string_view text;
    if (data && data->length() <= kMaxTexCoordFileBytes)
        text = std::string_view(reinterpret_cast<const char*>(data->bytes()), data->length());
    state().texAtlasFileToTexCoords->setObject(Value(parseTexCoords(text)), fileName);
}

Ref<Dictionary> TextureManager::texCoordsForFile(const String& fileName) {
    return state().texAtlasFileToTexCoords->objectForKey(fileName).as<Dictionary>();
}

Ref<Dictionary> TextureManager::texCoordsFromFile(const String& file, const String& packageName) {
    if (file.isEmpty()) return nullptr;
    if (Ref<Dictionary> known = texCoordsForFile(file)) return known;
    const String address = ImageUtil::animationUrlWithFileName(file, packageName);
    TextureServices& services = TextureServices::instance();
    if (services.isDownloadStarted(address)) return nullptr;
    services.loadFile(address, state().receiver.get(), Value(), packageName);
    return texCoordsForFile(file);
}

// ---- atlases ----

TextureAtlas* TextureManager::texAtlas(const String& atlasName, const String& imageBase, const String& packageName) {
    if (atlasName.isNil()) return nullptr;
    Ref<TextureAtlas>& atlas = atlases()[atlasName];
    if (!atlas) atlas = make<TextureAtlas>(atlasName, imageBase, packageName);
    return atlas.get();
}

uint64_t TextureManager::texKeyForTexAtlas(const String& atlasName, const String& imageFile, const String& packageName) {
    const uint64_t key = Q7hash(atlasName);
    if (textureForTexKey(key)) return key;
    if (!isValidTextureFile(imageFile) || !isTextureFile(imageFile)) return 0;
    reserveCrTexKey(key);
    Ref<Dictionary> data = Dictionary::mutableDictionary();
    data->setObject(Value(atlasName), "atlasName");
    load(imageFile, packageName, data);
    return key;
}

bool TextureManager::swapAtlasSubImages(const String& atlasName, const Value& images) {
    (void)atlasName, (void)images;
    return false;
}

// ---- garbage collection ----

void TextureManager::unloadUnusedTextures() {
    if (!AppDelegateBase::isInBackground()) CoreRenderApi::garbageCollect(1);
}

void TextureManager::unloadAll() {
    if (!AppDelegateBase::isInBackground()) CoreRenderApi::garbageCollect(2);
}

void TextureManager::preventBulkUnload() { CoreRenderApi::resetGarbageCollectClocks(); }

void TextureManager::reset() {
    State& s = state();
    s.texKeyToTexture.clear();
    s.texKeyToCrTexKey.clear();
    s.texAtlasFileToTexCoords = Dictionary::mutableDictionary();
    s.frameTime = 0;
}
