#pragma once
// A texture of the render core: a GL texture (and optionally a second one made from the
// container's attachment buffers), the image's size, and an optional 1-bit hit mask for
// touch tests. Every file format is first turned into one texture container
// (ImageContainerPB), which the loader of the texture's type uploads through the GL state
// cache. A texture loaded from a file can be unloaded by garbage collection and is read
// again on its next use; one filled from memory keeps its image.

#include <cstdint>
#include <memory>
#include <string>

#include "base/CoreRender/CoreRender/CRAssetManager.h"
#include "base/CoreRender/FileFormats/Texture/CRBitImage.h"
#include "base/platform/gl/GLFunctions.h"

class CRQ7i;
class ColorBufferPB;
class ImageContainerPB;
class TextureHeaderPB;

// The hit mask: bits in the layout of CRBitImage, and the wrap modes (GL values) that map
// texture coordinates outside 0 ... 1 into it.
class CRTextureMask {
public:
    // Copies CRBitImage::byteCount(width, height) bytes.
    CRTextureMask(int width, int height, const uint8_t* bits, int wrapS, int wrapT);
    // Whether the pixel under (u, v) is set, after wrapping each coordinate by its mode.
    bool hitTest(float u, float v) const;
    const CRBitImage& bits() const { return bits_; }
    int wrapS() const { return wrapS_; }
    int wrapT() const { return wrapT_; }

private:
    CRBitImage bits_;
    int wrapS_;
    int wrapT_;
};

class CRTexture : public CRAsset {
public:
    ~CRTexture() override;

    // Reads the file by its extension (lower-cased text after the last "."): one containing
    // "pvr" as a legacy PVRTC file, "q7i" or "q7h" as a .q7i picture, "q7t" as a texture
    // container. loadFailed() tells the outcome; a failed load keeps the last good path.
    void loadFromFile(const std::string& path);
    // Fills the texture from a picture in memory; the texture keeps no pointer to it.
    void uploadQ7iImage(const CRQ7i& image);
    bool uploadImageContainer(const ImageContainerPB& container);

    // Only a texture loaded from a file can be rebuilt, so only such a one unloads.
    void unload(int level) override;
    void load() override;
    uint64_t memorySize() const override { return memoryBytes_; }

    GLuint glName() const { return glName_; }
    GLuint attachmentGlName() const { return attachmentGlName_; }
    uint32_t width() const { return width_; }
    uint32_t height() const { return height_; }
    const CRTextureMask* hitMask() const { return hitMask_.get(); }
    bool hasHitMask() const { return hasHitMask_; }
    uint64_t memoryBytes() const { return memoryBytes_; }
    const std::string& filePath() const { return filePath_; }
    bool loadFailed() const { return loadFailed_; }
    // What a failed load leaves bound in the picture's place: one clear texel, so the picture
    // draws nothing (never the texture bound before it).
    void useClearTexel();

private:
    void releaseImage();

    GLuint glName_ = 0;
    GLuint attachmentGlName_ = 0;
    uint32_t width_ = 0;
    uint32_t height_ = 0;
    std::unique_ptr<CRTextureMask> hitMask_;
    uint64_t memoryBytes_ = 0;
    std::string filePath_;
    bool loadFailed_ = false;
    bool hasHitMask_ = false;
};

// Uploads the containers of one kind of texture. The 2D loaders serve TEX_2D and
// TEX_CUBE_MAP; 3D textures and 2D arrays have loaders that always fail.
class CRTextureLoader {
public:
    virtual ~CRTextureLoader() = default;
    // A new GL texture bound for the header's type, its wrap modes set; false when GL gives
    // no name.
    virtual bool createTexture(const TextureHeaderPB& header, GLuint* name) = 0;
    // One level of one face; false when the data is shorter than the buffer needs or GL
    // reports an error.
    virtual bool uploadBuffer(const ColorBufferPB& buffer) = 0;
    virtual void applyParameters(const TextureHeaderPB& header) = 0;

    // The loader for the header: by texture type and whether the format is compressed.
    static CRTextureLoader& forHeader(const TextureHeaderPB& header);
};

class CRTexture2DLoader : public CRTextureLoader {
public:
    bool createTexture(const TextureHeaderPB& header, GLuint* name) override;
    bool uploadBuffer(const ColorBufferPB& buffer) override;
    void applyParameters(const TextureHeaderPB& header) override;
    // Filtering for textures whose file gives no mip-map settings (CRRenderSettings).
    static void applyDefaultFilter(GLenum target);
};

// Compressed levels go to GL as they are; PVRTC levels are decoded to RGBA8888 first when
// the driver lacks the format.
class CRTextureCompressed2DLoader : public CRTexture2DLoader {
public:
    bool uploadBuffer(const ColorBufferPB& buffer) override;
};

class CRTexture3DLoader : public CRTextureLoader {
public:
    bool createTexture(const TextureHeaderPB& header, GLuint* name) override;
    bool uploadBuffer(const ColorBufferPB& buffer) override { return false; }
    void applyParameters(const TextureHeaderPB& header) override {}
};

class CRTextureCompressed3DLoader : public CRTexture3DLoader {};

class CRTextureManager : public CRAssetManager<CRTexture>, public CRHighlander<CRTextureManager> {
public:
    void createAsset(int key, int kind) override;
};
