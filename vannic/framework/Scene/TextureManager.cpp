#include "vannic/framework/Scene/TextureManager.h"

#include <unordered_map>

#include "base/PAL/StringExtensionsPal.h"

namespace {
double frameTime = 0;  // main thread only
std::unordered_map<uint64_t, uint32_t>& loadedTextures() {
    static std::unordered_map<uint64_t, uint32_t> textures;
    return textures;
}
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
