#pragma once
// What the widget framework's image, font and layout hooks hand out: images over a texture
// of the texture manager and a UV rectangle of it (from the UI atlas, a ".q7i" file of the
// name, or a picture file), fonts over a platform font at the scaled size, and parsed
// layout files of the bundle. Main thread only.

#include <string>

#include "base/platform/foundation/String.h"
#include "base/platform/ui/UIFont.h"
#include "vannic/framework/Scene/TextureAtlas.h"
#include "vannic/framework/Widgets/drawing/Image.h"
#include "vannic/framework/Widgets/layout/Archive.h"

class Q7UIImage : public Drawing::Image {
public:
    // Takes a reference to the sub-image.
    Q7UIImage(std::string name, float density, uint64_t textureKey, TextureAtlasImage* subImage);
    // Leaves the cache; an image of its own file gives its texture back.
    ~Q7UIImage() override;

    Drawing::IntSize size() const override;
    // Every holder of the image sees the new rectangle.
    void setUVRect(float u1, float v1, float u2, float v2) override;

    uint64_t textureKey() const { return textureKey_; }
    const TextureAtlasImage& subImage() const { return *subImage_; }

private:
    uint64_t textureKey_;
    Ref<TextureAtlasImage> subImage_;
};

class Q7UIFont : public Drawing::Font {
public:
    // The platform font at the size times the scaling factor, rounded; none for a name the
    // platform does not know.
    Q7UIFont(std::string name, unsigned pointSize);
    UIFont* platformFont() const { return platformFont_.get(); }

private:
    Ref<UIFont> platformFont_;
};

class Q7UIArchive : public Core::Archive {
public:
    // The file is parsed whether or not it is well formed; what parsed is kept.
    explicit Q7UIArchive(const std::string& path);
};

namespace Q7UI {

// The path of a content file the download manager has (cached or bundled), or nil.
using ContentFileFinder = String (*)(const String& fileName);
extern ContentFileFinder findContentFile;

// The UI atlases in the order they are searched: the @2x one first on a screen or scaling
// factor above 1.
std::vector<std::string> atlasSearchOrder(double screenScale, float scalingFactor);

// The installed hooks. Image and layout names holding "/" or ".." are refused.
Drawing::Image* loadImage(const std::string& name, float density);
Drawing::Image* loadImageFile(const std::string& path, float density);
Drawing::Font* loadFont(const std::string& name, unsigned pointSize);
Core::Archive* loadArchive(const std::string& name);

// The smallest power of two above the size (100 gives 128, 128 gives 256), at most the GL
// maximum; 0 for a size that is not positive.
int textureSide(double size);

}  // namespace Q7UI
