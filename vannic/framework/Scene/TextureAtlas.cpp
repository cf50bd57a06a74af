#include "vannic/framework/Scene/TextureAtlas.h"

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIGeometry.h"
#include "vannic/framework/Content/PathText.h"
#include "vannic/framework/Scene/TextureManager.h"

DEFINE_CLASS(TextureAtlasImage)
DEFINE_CLASS(TextureAtlas)
DEFINE_CLASS(TextureAtlasManager)

TextureAtlasImage::TextureAtlasImage(const String& imageName) : imageBaseName_(TextureAtlas::baseName(imageName)) {}

TextureAtlasImage::TextureAtlasImage(const String& imageName, const Rect& coords) : TextureAtlasImage(imageName) {
    setUV(coords);
}

void TextureAtlasImage::setUV(const Rect& coords) {
    u1_ = static_cast<float>(coords.origin.x);
    v1_ = static_cast<float>(coords.origin.y);
    u2_ = u1_ + static_cast<float>(coords.size.width);
    v2_ = v1_ + static_cast<float>(coords.size.height);
}

void TextureAtlasImage::setQuadUV(Quad* quad) const {
    if (!quad) return;
    const float u[4] = {u1_, u2_, u2_, u1_}, v[4] = {v1_, v1_, v2_, v2_};
    for (int i = 0; i < 4; ++i) quad->u[i] = u[i], quad->v[i] = v[i];
}

TextureAtlas::TextureAtlas(const String& atlasName, const String& imageBase, const String& packageName)
    : texKey_(TextureManager::texKeyForTexAtlas(atlasName, texFileNameWithType(imageBase), packageName)) {}

String TextureAtlas::texFileNameWithType(const String& fileName) {
    if (fileName.isNil() || !PathText::pathExtension(fileName.view()).isEmpty()) return fileName;
    return format("%@.%@", fileName, "q7i");
}

String TextureAtlas::baseName(const String& fileName) {
    const size_t extension = PathText::pathExtension(fileName.view()).size();
    if (extension == 0) return fileName;
    return String(fileName.view().substr(0, fileName.size() - extension - 1));
}

void TextureAtlas::setUpTexCoords(const String& coordinateBase, const String& packageName) {
    if (isCoordsReady_) return;
    Ref<Dictionary> coords = TextureManager::texCoordsFromFile(format("%@.%@", coordinateBase, "txt"), packageName);
    if (!coords) return;
    for (const Dictionary::Entry& entry : *coords) {
        const String name = entry.key.string();
        const Ref<GeometryValue> rect = entry.value.as<GeometryValue>();
        // Names differing only by extension: the first one listed stays.
        if (name.isNil() || !rect || subImage(name)) continue;
        imageBaseNameToImage_.emplace(baseName(name), make<TextureAtlasImage>(name, rect->rectValue()));
    }
    isCoordsReady_ = true;
}

TextureAtlasImage* TextureAtlas::subImage(const String& imageName) const {
    const auto found = imageBaseNameToImage_.find(baseName(imageName));
    return found == imageBaseNameToImage_.end() ? nullptr : found->second.get();
}

void TextureAtlasManager::swapSubImagesForAtlases(const Dictionary* atlasesToImages) {
    if (!atlasesToImages) return;
    for (const Dictionary::Entry& entry : *atlasesToImages) TextureManager::swapAtlasSubImages(entry.key.string(), entry.value);
}
