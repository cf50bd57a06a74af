#include "vannic/framework/Scene/TextureManager.h"

#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/CoreRender/CoreRender/CoreRenderApi.h"
#include "base/CoreRender/FileFormats/Texture/Q7i.h"
#include "base/PAL/ConfigManager.h"
#include "base/PAL/StringExtensionsPal.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/ui/UIGeometry.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Content/PathText.h"
#include "vannic/framework/Shell/AppDelegateBase.h"
#include "vannic/framework/Shell/GameContextBase.h"

DEFINE_CLASS(Texture)

namespace {
// Coordinate files list a few hundred images; anything far larger is not one.
constexpr size_t kMaxTexCoordFileBytes = 4 * 1024 * 1024;

struct State {
    double frameTime = 0;
    std::unordered_map<uint64_t, Ref<Texture>> texKeyToTexture;
    Ref<Dictionary> texAtlasFileToTexCoords = Dictionary::mutableDictionary();
};

State& state() {
    static State s;  // main thread only
    return s;
}

void recordLoadFailure(const String& path) {
    Ref<TextureLoadingErrorChangeEvent> event = make<TextureLoadingErrorChangeEvent>();
    GameContextBase& context = GameContextBase::instance();
    event->time = context.now();
    event->fileName = PathText::lastPathComponent(path.view());
    context.addChangeEvent(*event);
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

std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\r' || text[i] == '\n') {
            lines.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return lines;
}

// The leading number of the text, 0 without one (as the platform's number reading does).
double leadingNumber(std::string_view text) {
    const std::string copy(text);
    return std::strtod(copy.c_str(), nullptr);
}
}  // namespace

// ---- Texture ----

Texture::Texture(const String& path, uint32_t crTexKey, bool bundled)
    : crTexKey_(crTexKey != 0 ? crTexKey : CoreRenderApi::generateTexture()), bundled_(bundled) {
    if (!path.isNil() && !loadWithPath(path)) recordLoadFailure(path);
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
    return isValidTextureFile(fileName) ? Q7hash(fileName) : 0;
}

Texture* TextureManager::textureForTexKey(uint64_t texKey) {
    const auto found = state().texKeyToTexture.find(texKey);
    return found == state().texKeyToTexture.end() ? nullptr : found->second.get();
}

uint32_t TextureManager::crTexKeyForTexKey(uint64_t texKey) {
    const Texture* texture = textureForTexKey(texKey);
    return texture ? texture->crTexKey() : 0;
}

bool TextureManager::isTextureLoaded(const String& name) { return crTexKeyForTexKey(texKeyForTexFile(name)) > 0; }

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

// ---- loading ----

uint64_t TextureManager::loadImageFromDisk(const String& name, const String& path, bool bundled) {
    const uint64_t key = Q7hash(name);
    Ref<Texture> texture = make<Texture>(path, 0, bundled);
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
    const uint64_t key = texKeyForTexFile(name);
    const auto found = state().texKeyToTexture.find(key);
    if (found == state().texKeyToTexture.end()) return;
    // Released once the entry is gone, which removes the render-core texture.
    const Ref<Texture> texture = std::move(found->second);
    state().texKeyToTexture.erase(found);
}

// ---- atlas coordinate files ----

Ref<Dictionary> TextureManager::parseTexCoords(std::string_view text) {
    Ref<Dictionary> table = Dictionary::mutableDictionary();
    const std::vector<std::string_view> lines = splitLines(text);
    if (lines.size() < 2) return table;
    const double count = leadingNumber(lines[0]);
    for (size_t i = 0; count > 0 && static_cast<double>(i) < count; ++i) {
        const size_t nameLine = 1 + 2 * i;
        if (nameLine + 1 >= lines.size()) break;
        std::vector<std::string_view> parts;
        std::string_view numbers = lines[nameLine + 1];
        for (size_t start = 0;;) {
            const size_t space = numbers.find(' ', start);
            parts.push_back(numbers.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start));
            if (space == std::string_view::npos) break;
            start = space + 1;
        }
        if (parts.size() < 4) break;
        const double x = static_cast<float>(leadingNumber(parts[0]));
        const double y = static_cast<float>(leadingNumber(parts[1]));
        const double w = static_cast<float>(leadingNumber(parts[2]));
        const double h = static_cast<float>(leadingNumber(parts[3]));
        table->setObject(Value(make<GeometryValue>(Rect{Point{x, 1 - (y + h)}, Size{w, h}})), String(lines[nameLine]));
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
    s.texAtlasFileToTexCoords = Dictionary::mutableDictionary();
    s.frameTime = 0;
}
