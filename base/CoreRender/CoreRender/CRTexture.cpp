#include "base/CoreRender/CoreRender/CRTexture.h"

#include <cmath>
#include <memory>

#include "base/CoreRender/CoreRender/CRGLStateCache.h"
#include "base/CoreRender/CoreRender/CRRenderSettings.h"
#include "base/CoreRender/CoreRender/CRTextureFiles.h"
#include "base/CoreRender/FileFormats/Texture/CRQ7i.h"
#include "base/CoreRender/FileFormats/Texture/PVRTC.h"
#include "base/CoreRender/FileFormats/Texture/proto/CRImageContainer.pb.h"

namespace {

CRGLStateCache& cache() { return CRGLStateCache::instance(); }

constexpr uint32_t kUncompressedFormats = RGB565 | RGBA4444 | RGB888 | RGBA8888;

// The pixel index a wrapped coordinate falls on.
int64_t wrappedPixel(float coordinate, int mode, int size) {
    float c = coordinate;
    if (c < 0) {
        if (mode == GL_CLAMP_TO_EDGE) return 0;
        const float a = std::fabs(c), n = std::floor(a);
        const bool odd = std::fmod(n, 2.0f) != 0;
        if (mode == GL_REPEAT || (mode == GL_MIRRORED_REPEAT && odd)) c = n - a + 1;
        else if (mode == GL_MIRRORED_REPEAT) c = a - n;
    } else if (c >= 1) {
        const float n = std::floor(c), f = c - n;
        const bool odd = std::fmod(n, 2.0f) != 0;
        if (mode == GL_CLAMP_TO_EDGE) return size - 1;  // the last pixel
        if (mode == GL_REPEAT) c = f;
        else if (mode == GL_MIRRORED_REPEAT) c = odd ? 1 - f : f;
    }
    const float pixel = c * static_cast<float>(size);
    return std::isfinite(pixel) ? static_cast<int64_t>(pixel) : -1;
}

// Drains errors left by earlier calls, so the check after an upload sees only its own.
void clearGLErrors() {
    for (int i = 0; i < 8 && crGL().getError() != GL_NO_ERROR; ++i) {
    }
}

bool uploadSucceeded() { return crGL().getError() == GL_NO_ERROR; }

// Bytes per pixel of an uncompressed format and type (rows unpadded: unpack alignment 1);
// 0 for a pair GL ES 2 does not upload.
int bytesPerPixel(int format, int type) {
    if (type == GL_UNSIGNED_SHORT_5_6_5 || type == GL_UNSIGNED_SHORT_4_4_4_4 || type == GL_UNSIGNED_SHORT_5_5_5_1)
        return 2;
    if (type != GL_UNSIGNED_BYTE) return 0;
    switch (format) {
        case GL_RGBA: return 4;
        case GL_RGB: return 3;
        case GL_LUMINANCE_ALPHA: return 2;
        case GL_LUMINANCE:
        case GL_ALPHA: return 1;
        default: return 0;
    }
}

bool hasPVRTC() {
    static const GLFunctions* checked = nullptr;
    static bool present = false;
    GLFunctions& current = crGL();
    if (checked != &current) {
        checked = &current;
        const auto* list = reinterpret_cast<const char*>(current.getString(GL_EXTENSIONS));
        present = list && std::string_view(list).find("GL_IMG_texture_compression_pvrtc") != std::string_view::npos;
    }
    return present;
}

}  // namespace

// CRTextureMask

CRTextureMask::CRTextureMask(int width, int height, const uint8_t* bits, int wrapS, int wrapT)
    : wrapS_(wrapS), wrapT_(wrapT) {
    if (bits) bits_.setData(width, height, bits);
    else bits_.allocate(width, height);
}

bool CRTextureMask::hitTest(float u, float v) const {
    if (!bits_.hasImage()) return false;
    const int64_t x = wrappedPixel(u, wrapS_, bits_.width());
    const int64_t y = wrappedPixel(v, wrapT_, bits_.height());
    if (x < 0 || y < 0 || x > INT32_MAX || y > INT32_MAX) return false;
    const int64_t index = x / 8 + y * (bits_.width() / 8);
    if (index < 0 || static_cast<uint64_t>(index) >= bits_.size()) return false;
    return (bits_.image()[index] >> (7 - x % 8)) & 1;
}

// CRTexture

CRTexture::~CRTexture() { releaseImage(); }

void CRTexture::releaseImage() {
    if (glName_ != 0) {
        crGL().deleteTextures(1, &glName_);
        if (attachmentGlName_ != 0) crGL().deleteTextures(1, &attachmentGlName_);
    }
    glName_ = attachmentGlName_ = 0;
    hitMask_.reset();
    hasHitMask_ = false;
    memoryBytes_ = 0;
}

void CRTexture::unload(int level) {
    if (filePath_.empty()) return;
    if (glName_ != 0) releaseImage();
    setUnloaded(true);
}

void CRTexture::load() {
    loadFromFile(filePath_);
    setUnloaded(false);
}

void CRTexture::loadFromFile(const std::string& path) {
    loadFailed_ = false;
    if (glName_ != 0) releaseImage();
    ImageContainerPB container;
    if (crTextureFileKind(path) == CRTextureFileKind::None) {
        loadFailed_ = true;
        useClearTexel();
        return;
    }
    if (crContainerFromFile(path, container)) {
        loadFailed_ = !uploadImageContainer(container);
        if (!loadFailed_) filePath_ = path;
    } else {
        loadFailed_ = true;
    }
    if (loadFailed_) useClearTexel();
    setLastUseTime(crCurrentTime());
    setUnloaded(false);
}

void CRTexture::useClearTexel() {
    if (glName_ != 0) releaseImage();
    GLuint created = 0;
    crGL().genTextures(1, &created);
    if (created == 0) return;
    glName_ = created;
    cache().unbindTexture(GL_TEXTURE_2D);
    cache().bindTexture(GL_TEXTURE_2D, created);
    cache().setUnpackAlignment(1);
    const uint8_t clear[4] = {0, 0, 0, 0};
    crGL().texImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear);
    crGL().texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    crGL().texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    cache().unbindTexture(GL_TEXTURE_2D);
}

bool CRTexture::uploadImageContainer(const ImageContainerPB& container) {
    memoryBytes_ = 0;
    const TextureHeaderPB& header = container.header();
    CRTextureLoader& loader = CRTextureLoader::forHeader(header);
    const GLenum type = static_cast<GLenum>(header.texturetype());
    auto fail = [&] {
        cache().unbindTexture(type);
        return false;
    };
    if (!loader.createTexture(header, &glName_)) return fail();
    if (container.colorbuffers_size() == 0) return fail();
    width_ = static_cast<uint32_t>(std::max(0, container.colorbuffers(0).width()));
    height_ = static_cast<uint32_t>(std::max(0, container.colorbuffers(0).height()));
    for (const ColorBufferPB& buffer : container.colorbuffers()) {
        if (!loader.uploadBuffer(buffer)) return fail();
        memoryBytes_ += static_cast<uint64_t>(std::max(0, buffer.buffersize()));
    }
    loader.applyParameters(header);
    cache().unbindTexture(type);

    if (container.attachmentbuffers_size() > 0) {
        if (!loader.createTexture(header, &attachmentGlName_)) return fail();
        for (const ColorBufferPB& buffer : container.attachmentbuffers()) {
            if (!loader.uploadBuffer(buffer)) return fail();
            memoryBytes_ += static_cast<uint64_t>(std::max(0, buffer.buffersize()));
        }
        loader.applyParameters(header);
        cache().unbindTexture(type);
    }

    if (container.has_maskbuffer()) {
        const MaskBufferPB& mask = container.maskbuffer();
        // A mask shorter than its size needs gives no hit mask; the rest stands.
        if (mask.rawdata().size() >= CRBitImage::byteCount(mask.width(), mask.height())) {
            hitMask_ = std::make_unique<CRTextureMask>(mask.width(), mask.height(),
                                                       reinterpret_cast<const uint8_t*>(mask.rawdata().data()),
                                                       header.texparamwraps(), header.texparamwrapt());
            hasHitMask_ = true;
            memoryBytes_ += static_cast<uint64_t>(std::max(0, mask.buffersize()));
        }
    }
    if (header.has_weakgarbagecollectiontime() || header.has_stronggarbagecollectiontime())
        setIdleTimes(header.has_weakgarbagecollectiontime() ? header.weakgarbagecollectiontime() : idleTimeLevel1(),
                     header.has_stronggarbagecollectiontime() ? header.stronggarbagecollectiontime() : idleTimeLevel2());
    return true;
}

void CRTexture::uploadQ7iImage(const CRQ7i& image) {
    if (glName_ != 0) releaseImage();
    width_ = static_cast<uint32_t>(std::max(0, image.width()));
    height_ = static_cast<uint32_t>(std::max(0, image.height()));
    TextureHeaderPB header;
    header.set_texturetype(TEX_2D);
    const CRQ7iHeader& h = image.header();
    const bool alpha = h.componentFormat != 24;
    header.set_textureformatflag(h.fileFormat == 2 ? (alpha ? RGBA8888 : RGB888) : (alpha ? RGBA4444 : RGB565));
    header.set_texparamwraps(REPEAT);
    header.set_texparamwrapr(REPEAT);
    CRTexture2DLoader loader;
    loader.createTexture(header, &glName_);
    clearGLErrors();
    crGL().texImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(image.internalFormat()), static_cast<GLsizei>(width_),
                    static_cast<GLsizei>(height_), 0, image.internalFormat(), image.pixelDataType(), image.pixelData());
    loadFailed_ = !uploadSucceeded();
    loader.applyParameters(header);
    cache().unbindTexture(GL_TEXTURE_2D);
    if (image.mask().hasImage()) {
        hitMask_ = std::make_unique<CRTextureMask>(image.mask().width(), image.mask().height(), image.mask().image(),
                                                   GL_REPEAT, GL_REPEAT);
        hasHitMask_ = true;
    } else {
        hitMask_.reset();
        hasHitMask_ = false;
    }
    memoryBytes_ = h.size;
    setLastUseTime(crCurrentTime());
    setUnloaded(false);
}

// Loaders

CRTextureLoader& CRTextureLoader::forHeader(const TextureHeaderPB& header) {
    static CRTexture2DLoader plain2D;
    static CRTextureCompressed2DLoader compressed2D;
    static CRTexture3DLoader plain3D;
    static CRTextureCompressed3DLoader compressed3D;
    const bool compressed = (static_cast<uint32_t>(header.textureformatflag()) & kUncompressedFormats) == 0;
    const bool twoD = header.texturetype() == TEX_2D || header.texturetype() == TEX_CUBE_MAP;
    if (twoD) return compressed ? static_cast<CRTextureLoader&>(compressed2D) : plain2D;
    return compressed ? static_cast<CRTextureLoader&>(compressed3D) : plain3D;
}

bool CRTexture2DLoader::createTexture(const TextureHeaderPB& header, GLuint* name) {
    const GLenum type = static_cast<GLenum>(header.texturetype());
    cache().unbindTexture(type);
    GLuint created = 0;
    crGL().genTextures(1, &created);
    *name = created;
    if (created == 0) return false;
    cache().bindTexture(type, created);
    cache().setTextureWrapS(header.texparamwraps());
    cache().setTextureWrapT(header.texparamwrapt());
    cache().setPackAlignment(1);
    cache().setUnpackAlignment(1);
    return true;
}

bool CRTexture2DLoader::uploadBuffer(const ColorBufferPB& buffer) {
    const int pixelBytes = bytesPerPixel(buffer.internalformat(), buffer.datatype());
    if (pixelBytes == 0 || buffer.width() < 0 || buffer.height() < 0) return false;
    const uint64_t needed = static_cast<uint64_t>(buffer.width()) * static_cast<uint64_t>(buffer.height()) *
                            static_cast<uint64_t>(pixelBytes);
    if (buffer.rawdata().size() < needed) return false;
    clearGLErrors();
    crGL().texImage2D(static_cast<GLenum>(buffer.target()), buffer.level(), buffer.internalformat(), buffer.width(),
                    buffer.height(), 0, static_cast<GLenum>(buffer.internalformat()), static_cast<GLenum>(buffer.datatype()),
                    buffer.rawdata().data());
    return uploadSucceeded();
}

void CRTexture2DLoader::applyDefaultFilter(GLenum target) {
    switch (CRRenderSettings::instance().defaultTextureFilter) {
        case 0:
            cache().setTextureMinFilter(GL_LINEAR);
            cache().setTextureMagFilter(GL_LINEAR);
            break;
        case 1:
            cache().setTextureMinFilter(GL_LINEAR_MIPMAP_NEAREST);
            cache().setTextureMagFilter(GL_LINEAR);
            crGL().generateMipmap(target);
            break;
        case 2:
            cache().setTextureMinFilter(GL_LINEAR_MIPMAP_LINEAR);
            cache().setTextureMagFilter(GL_LINEAR);
            crGL().generateMipmap(target);
            break;
        default:
            break;
    }
}

void CRTexture2DLoader::applyParameters(const TextureHeaderPB& header) {
    const GLenum target = static_cast<GLenum>(header.texturetype());
    if (!header.has_mipmapsetting()) {
        applyDefaultFilter(target);
        return;
    }
    const MipMapSettingPB& mipMaps = header.mipmapsetting();
    cache().setTextureMinFilter(mipMaps.texparamminfilter());
    cache().setTextureMagFilter(mipMaps.texparammagfilter());
    cache().setTextureMaxLevel(mipMaps.mipmapmaxlevel());
    if (mipMaps.autogenmipmap()) crGL().generateMipmap(target);
}

bool CRTextureCompressed2DLoader::uploadBuffer(const ColorBufferPB& buffer) {
    if (buffer.width() < 0 || buffer.height() < 0 || buffer.buffersize() < 0) return false;
    const std::string& data = buffer.rawdata();
    if (data.size() < static_cast<size_t>(buffer.buffersize())) return false;
    const int format = buffer.datatype();
    const bool pvrtc = format == GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG || format == GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG ||
                       format == GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG || format == GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG;
    clearGLErrors();
    if (pvrtc && !hasPVRTC()) {
        const int bits = format == GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG || format == GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG ? 4 : 2;
        const auto* blocks = reinterpret_cast<const uint8_t*>(data.data());
        const size_t size = static_cast<size_t>(buffer.buffersize());
        const auto width = static_cast<uint32_t>(buffer.width()), height = static_cast<uint32_t>(buffer.height());
        // Uploaded band by band while each is in the cache; a level of one band in one call.
        auto upload = [&](uint32_t firstRow, uint32_t rowCount, const uint8_t* rgba) {
            const bool whole = rowCount == height;
            if (firstRow == 0)
                crGL().texImage2D(GL_TEXTURE_2D, buffer.level(), GL_RGBA, buffer.width(), buffer.height(), 0, GL_RGBA,
                                GL_UNSIGNED_BYTE, whole ? rgba : nullptr);
            if (!whole)
                crGL().texSubImage2D(GL_TEXTURE_2D, buffer.level(), 0, static_cast<GLint>(firstRow), buffer.width(),
                                   static_cast<GLsizei>(rowCount), GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        };
        if (!decodePVRTCBands(blocks, size, width, height, bits, upload)) return false;
    } else {
        crGL().compressedTexImage2D(GL_TEXTURE_2D, buffer.level(), static_cast<GLenum>(format), buffer.width(),
                                  buffer.height(), 0, buffer.buffersize(), data.data());
    }
    return uploadSucceeded();
}

bool CRTexture3DLoader::createTexture(const TextureHeaderPB& header, GLuint* name) {
    *name = 0;
    return false;
}

void CRTextureManager::createAsset(int key, int kind) {
    auto texture = std::make_unique<CRTexture>();
    const CRRenderSettings& settings = CRRenderSettings::instance();
    texture->setIdleTimes(settings.textureIdleTimeLevel1, settings.textureIdleTimeLevel2);
    setAsset(key, std::move(texture));
}
