#include "vannic/framework/Scene/TextureManager.h"

#include <cctype>
#include <map>
#include <unordered_map>

#include "base/CoreRender/FileFormats/Texture/CRQ7i.h"
#include "base/PAL/StringExtensionsPal.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Files.h"
#include "vannic/framework/Content/DownloadManager.h"
#include "vannic/framework/Content/PathText.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Scene/TextureAtlas.h"

namespace {
double frameTime = 0;  // main thread only
std::unordered_map<uint64_t, uint32_t>& loadedTextures() {
    static std::unordered_map<uint64_t, uint32_t> textures;
    return textures;
}
// Main thread only; kept for the process.
std::map<String, Ref<TextureAtlas>>& atlases() {
    static std::map<String, Ref<TextureAtlas>> held;
    return held;
}
std::map<std::pair<String, String>, TextureAtlasCoordinates>& coordinateTables() {
    static std::map<std::pair<String, String>, TextureAtlasCoordinates> held;
    return held;
}
// The game's own image files, or pictures the platform decodes.
bool isTextureFile(const String& file) {
    if (!CRQ7i::isIrregularGraphicsFormat(file.view())) return true;
    std::string extension = PathText::pathExtension(file.view()).str();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == "png" || extension == "jpg" || extension == "jpeg";
}
// Far beyond any atlas's list of images.
constexpr size_t kMaxCoordinateFileBytes = 4 << 20;
}  // namespace

double TextureManager::timeForThisFrame() { return frameTime; }
void TextureManager::setTimeForThisFrame(double time) { frameTime = time; }

uint64_t TextureManager::texKeyForTexFile(const String& fileName, const String& packageName) {
    // The file alone names the picture; the package only says where it is fetched from.
    return Q7hash(fileName);
}

uint32_t TextureManager::crTexKeyForTexKey(uint64_t texKey) {
    const auto found = loadedTextures().find(texKey);
    return found == loadedTextures().end() ? 0 : found->second;
}

void TextureManager::setCrTexKeyForTexKey(uint64_t texKey, uint32_t crTexKey) {
    if (crTexKey == 0) {
        loadedTextures().erase(texKey);
    } else {
        loadedTextures()[texKey] = crTexKey;
    }
}

TextureAtlas* TextureManager::texAtlas(const String& atlasName, const String& imageBase, const String& packageName) {
    if (atlasName.isNil()) return nullptr;
    Ref<TextureAtlas>& atlas = atlases()[atlasName];
    if (!atlas) atlas = make<TextureAtlas>(atlasName, imageBase, packageName);
    return atlas.get();
}

uint64_t TextureManager::texKeyForTexAtlas(const String& atlasName, const String& imageFile, const String& packageName) {
    (void)packageName;
    return isTextureFile(imageFile) ? Q7hash(atlasName) : 0;
}

const TextureAtlasCoordinates* TextureManager::texCoordsFromFile(const String& file, const String& packageName) {
    if (file.isEmpty()) return nullptr;
    auto& tables = coordinateTables();
    const std::pair<String, String> key{file, packageName};
    if (const auto found = tables.find(key); found != tables.end()) return &found->second;
    const String where = packageName.isEmpty() ? file : ImageUtil::imageUrlWithFileName(file, packageName);
    const String path = DownloadManager::instance().unverifiedFile(where);
    if (path.isNil()) return nullptr;
    Ref<Data> text = Files::readFile(path.view(), kMaxCoordinateFileBytes);
    if (!text) return nullptr;
    return &tables.emplace(key, parseTextureAtlasCoordinates(text->view())).first->second;
}

bool TextureManager::swapAtlasSubImages(const String& atlasName, const Value& images) {
    (void)atlasName, (void)images;
    return false;
}
