#include "vannic/framework/Widgets/scene/UIResources.h"

#include <cmath>
#include <unordered_map>

#include "base/CoreRender/CoreRender/CoreRenderApi.h"
#include "base/CoreRender/FileFormats/Texture/Q7i.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/ui/GraphicsContext.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Content/DownloadManager.h"
#include "vannic/framework/Scene/RectPartition.h"
#include "vannic/framework/Scene/TextureManager.h"
#include "vannic/framework/Widgets/layout/Layout.h"
#include "vannic/framework/Widgets/views/LayoutManager.h"

namespace {

// Keys: the name for atlas images, "/" + name for images of their own ".q7i" file, the
// path for picture files. It holds no reference: an image leaves it when it goes.
std::unordered_map<std::string, Q7UIImage*>& imageCache() {
    static std::unordered_map<std::string, Q7UIImage*> cache;
    return cache;
}

Q7UIImage* cached(const std::string& key) {
    const auto found = imageCache().find(key);
    return found == imageCache().end() ? nullptr : found->second;
}

Q7UIImage* makeCachedImage(const std::string& key, float density, uint64_t textureKey, TextureAtlasImage* subImage) {
    Q7UIImage* image = Core::create<Q7UIImage>(key, density, textureKey, subImage);
    imageCache()[key] = image;
    return image;
}

String askDownloadManager(const String& fileName) {
    DownloadManager& manager = DownloadManager::instance();
    if (!manager.addToSavedFiles(fileName, fileName, nullptr, false)) return {};
    return manager.unverifiedFile(fileName);
}

int roundedAwayFromZero(double value) { return static_cast<int>(std::lround(value)); }

}  // namespace

// ---- images ----

Q7UIImage::Q7UIImage(std::string name, float density, uint64_t textureKey, TextureAtlasImage* subImage)
    : Image(std::move(name), density), textureKey_(textureKey), subImage_(subImage) {}

Q7UIImage::~Q7UIImage() {
    const auto found = imageCache().find(name());
    if (found != imageCache().end() && found->second == this) imageCache().erase(found);
    // An image of a bundled ".q7i" has its texture under "<name>.q7i": that one is left to
    // the texture manager's collection of idle textures.
    if (!name().empty() && name()[0] == '/') TextureManager::removeTexture(String(name()));
}

Drawing::IntSize Q7UIImage::size() const {
    Texture* texture = TextureManager::textureForTexKey(textureKey_);
    if (!texture || density() <= 0) return {-1, -1};
    unsigned width = 0, height = 0;
    CoreRenderApi::getTextureDimensions(texture->crTexKey(), &width, &height);
    const TextureAtlasImage& uv = *subImage_;
    return {roundedAwayFromZero((uv.u2() - uv.u1()) * width / density()),
            roundedAwayFromZero((uv.v2() - uv.v1()) * height / density())};
}

void Q7UIImage::setUVRect(float u1, float v1, float u2, float v2) {
    subImage_ = make<TextureAtlasImage>(String(name()), makeRect(u1, v1, u2 - u1, v2 - v1));
}

// ---- fonts and archives ----

Q7UIFont::Q7UIFont(std::string name, unsigned pointSize)
    : Font(std::move(name), pointSize),
      platformFont_(UIFont::fontWithName(String(this->name()), std::round(pointSize * static_cast<double>(Views::scalingFactor())))) {}

Q7UIArchive::Q7UIArchive(const std::string& path) { document_.LoadFile(path.c_str()); }

namespace Q7UI {

ContentFileFinder findContentFile = &askDownloadManager;

std::vector<std::string> atlasSearchOrder(double screenScale, float scalingFactor) {
    if (screenScale > 1 || scalingFactor > 1) return {"footer_ui_atlas@2x", "footer_ui_atlas"};
    return {"footer_ui_atlas", "footer_ui_atlas@2x"};
}

int textureSide(double size) {
    const double whole = std::floor(size);
    if (!(whole >= 1)) return 0;
    const int limit = RectPartition::defaultMaximumWidth();
    if (whole >= limit) return limit;
    return std::min(limit, 1 << (static_cast<int>(std::floor(std::log2(whole))) + 1));
}

Drawing::Image* loadImage(const std::string& name, float density) {
    if (!Views::isSafeResourceName(name)) return nullptr;
    if (Q7UIImage* image = cached(name)) return image;
    if (Q7UIImage* image = cached("/" + name)) return image;
    for (const std::string& atlasName : atlasSearchOrder(ScreenMetrics::scale(), Views::scalingFactor())) {
        const String atlas(atlasName);
        const String file(atlasName + ".q7i");
        if (findContentFile(file).isNil()) continue;
        const uint64_t key = TextureManager::texKeyForTexAtlas(atlas, file, String());
        TextureAtlas* coordinates = TextureManager::texAtlas(atlas, atlas, String());
        if (!coordinates) continue;
        if (!coordinates->isCoordsReady()) coordinates->setUpTexCoords(atlas, String());
        if (!coordinates->isCoordsReady()) continue;
        if (TextureAtlasImage* subImage = coordinates->subImage(String(name + ".png")))
            return makeCachedImage(name, density, key, subImage);
    }
    const String file(name + ".q7i");
    // Read from where the download manager found it, cache or bundle.
    if (const String path = findContentFile(file); !path.isNil()) {
        const Ref<Q7i> picture = Q7i::initWithFile(path, false);
        if (!picture->errorLoading()) TextureManager::createTextureForQ7i(*picture, file);
    }
    if (!TextureManager::isTextureLoaded(file)) return nullptr;
    const Ref<TextureAtlasImage> whole = make<TextureAtlasImage>(file, makeRect(0, 0, 1, 1));
    return makeCachedImage("/" + name, density, TextureManager::texKeyForTexFile(file), whole.get());
}

Drawing::Image* loadImageFile(const std::string& path, float density) {
    if (Q7UIImage* image = cached(path)) return image;
    const String file(path);
    Rect uv = makeRect(0, 0, 1, 1);
    if (const Ref<UIImage> picture = UIImage::imageWithContentsOfFile(file)) {
        const Size size = picture->size();
        const int width = textureSide(size.width), height = textureSide(size.height);
        if (width == 0 || height == 0) return nullptr;
        const Ref<GraphicsContext> context =
            GraphicsContext::bitmap(Size{double(width), double(height)}, ScreenMetrics::scaleUsingOpenGL());
        if (!context) return nullptr;
        context->drawImage(Rect{Point{}, size}, picture.get());
        const Ref<UIImage> drawn = context->makeImage();
        const DecodedPicture pixels{drawn->pixelWidth(), drawn->pixelHeight(), drawn->rgbaPixels()};
        TextureManager::createTextureForQ7i(*Q7i::initWithImage(&pixels), file);
        // The picture sits at the top left; the image's rows run bottom first.
        const double w = std::min(1.0, std::floor(size.width) / width), h = std::min(1.0, std::floor(size.height) / height);
        uv = makeRect(0, 1 - h, w, h);
    } else {
        // Not a picture the platform reads: the game's own format, when the file is there.
        if (!Files::fileExists(path)) return nullptr;
        const Ref<Q7i> ownFormat = Q7i::initWithFile(file, false);
        if (ownFormat->errorLoading()) return nullptr;
        TextureManager::createTextureForQ7i(*ownFormat, file);
    }
    const Ref<TextureAtlasImage> subImage = make<TextureAtlasImage>(file, uv);
    return makeCachedImage(path, density, TextureManager::texKeyForTexFile(file), subImage.get());
}

Drawing::Font* loadFont(const std::string& name, unsigned pointSize) { return Core::create<Q7UIFont>(name, pointSize); }

Core::Archive* loadArchive(const std::string& name) {
    static std::unordered_map<std::string, std::string> paths;
    if (!Views::isSafeResourceName(name)) return Core::Archive::defaultInstance();
    auto found = paths.find(name);
    if (found == paths.end()) {
        const String path = Bundle::mainBundle()->pathForResource(name, "xml");
        if (path.isNil()) return Core::Archive::defaultInstance();
        found = paths.emplace(name, path.str()).first;
    }
    return Core::create<Q7UIArchive>(found->second);
}

}  // namespace Q7UI
