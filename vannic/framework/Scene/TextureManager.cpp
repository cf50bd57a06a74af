#include "vannic/framework/Scene/TextureManager.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>
#include <map>
#include <unordered_map>

#include "base/CoreRender/CoreRender/CoreRenderApi.h"
#include "base/CoreRender/FileFormats/Texture/CRQ7i.h"
#include "base/CoreRender/FileFormats/Texture/Q7i.h"
#include "base/PAL/StringExtensionsPal.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/ui/UIGeometry.h"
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
std::map<std::pair<String, String>, Ref<Dictionary>>& coordinateTables() {
    static std::map<std::pair<String, String>, Ref<Dictionary>> held;
    return held;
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

void TextureManager::createTextureForQ7i(const Q7i& image, const String& name) {
    const uint64_t key = texKeyForTexFile(name);
    if (key == 0) return;
    uint32_t texture = crTexKeyForTexKey(key);
    if (texture == 0) {
        texture = CoreRenderApi::generateTexture();
        setCrTexKeyForTexKey(key, texture);
    }
    CoreRenderApi::loadTexture(texture, image.crQ7i());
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

Ref<Dictionary> TextureManager::texCoordsFromFile(const String& file, const String& packageName) {
    if (file.isEmpty()) return nullptr;
    auto& tables = coordinateTables();
    const std::pair<String, String> key{file, packageName};
    if (const auto found = tables.find(key); found != tables.end()) return found->second;
    const String where = packageName.isEmpty() ? file : ImageUtil::imageUrlWithFileName(file, packageName);
    const String path = DownloadManager::instance().unverifiedFile(where);
    if (path.isNil()) return nullptr;
    Ref<Data> text = Files::readFile(path.view(), kMaxCoordinateFileBytes);
    if (!text) return nullptr;
    Ref<Dictionary> table = parseTexCoords(text->view());
    tables.emplace(key, table);
    return table;
}

bool TextureManager::swapAtlasSubImages(const String& atlasName, const Value& images) {
    (void)atlasName, (void)images;
    return false;
}
