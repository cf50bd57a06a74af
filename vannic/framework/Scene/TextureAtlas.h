#pragma once
// A texture holding many small images, and the rectangle of each image in it. The atlas
// asks the texture manager for its texture at once and for its coordinate file until the
// file has arrived; then it builds its table of images once. Main thread only.

#include <cstdint>
#include <map>

#include "base/CoreRender/CoreRender/CRQuad.h"
#include "base/platform/device/Geometry.h"
#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Singleton.h"
#include "base/platform/foundation/String.h"

class Dictionary;

// One image of an atlas: its name without extension and its corners in texture coordinates
// (u1, v1 the lower left).
class TextureAtlasImage : public Object {
    DECLARE_CLASS(TextureAtlasImage, Object)
public:
    // The whole texture.
    explicit TextureAtlasImage(const String& imageName);
    TextureAtlasImage(const String& imageName, const Rect& coords);

    // u1 = x, v1 = y, u2 = x + width, v2 = y + height.
    void setUV(const Rect& coords);
    // The quad's corners (lower left, lower right, upper right, upper left) get the image's
    // texture coordinates; nothing else of the quad changes.
    void setQuadUV(Quad* quad) const;

    const String& imageBaseName() const { return imageBaseName_; }
    void setImageBaseName(const String& name) { imageBaseName_ = name; }
    float u1() const { return u1_; }
    float v1() const { return v1_; }
    float u2() const { return u2_; }
    float v2() const { return v2_; }

private:
    String imageBaseName_;
    float u1_ = 0, v1_ = 0, u2_ = 1, v2_ = 1;
};

class TextureAtlas : public Object {
    DECLARE_CLASS(TextureAtlas, Object)
public:
    // Asks for the texture of the image base; the coordinates are not read yet.
    TextureAtlas(const String& atlasName, const String& imageBase, const String& packageName);

    // The name unchanged when it has an extension, else the name with ".q7i".
    static String texFileNameWithType(const String& fileName);
    // The name without the extension of its last path component.
    static String baseName(const String& fileName);

    // Builds the table from the coordinate file "<base>.txt" once it is there; the caller asks
    // again while isCoordsReady is NO.
    void setUpTexCoords(const String& coordinateBase, const String& packageName);
    // The image of that name, with or without extension; nil before the table is built.
    TextureAtlasImage* subImage(const String& imageName) const;

    uint64_t texKey() const { return texKey_; }
    bool isCoordsReady() const { return isCoordsReady_; }

private:
    std::map<String, Ref<TextureAtlasImage>> imageBaseNameToImage_;
    uint64_t texKey_ = 0;
    bool isCoordsReady_ = false;
};

class TextureAtlasManager : public Object {
    DECLARE_CLASS(TextureAtlasManager, Object)
    DECLARE_SINGLETON(TextureAtlasManager)
public:
    TextureAtlasManager() = default;

    // Images of loaded atlas textures cannot be replaced: every atlas is left as it is.
    void swapSubImagesForAtlases(const Dictionary* atlasesToImages);
};
