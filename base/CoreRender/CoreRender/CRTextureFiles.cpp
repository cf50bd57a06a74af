#include "base/CoreRender/CoreRender/CRTextureFiles.h"

#include <algorithm>
#include <cctype>

#include "base/CoreRender/CoreRender/CRMessageFile.h"
#include "base/CoreRender/CoreRender/CRRenderSettings.h"
#include "base/CoreRender/FileFormats/Texture/CRQ7i.h"
#include "base/CoreRender/FileFormats/Texture/PVRFile.h"
#include "base/CoreRender/FileFormats/Texture/proto/CRImageContainer.pb.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Files.h"

namespace {

constexpr int kGLRGB = 0x1907;
constexpr int kGLRGBA = 0x1908;
constexpr int kGLUnsignedByte = 0x1401;
constexpr int kGLUnsignedShort4444 = 0x8033;
constexpr int kGLUnsignedShort565 = 0x8363;

}  // namespace

CRTextureFileKind crTextureFileKind(std::string_view path) {
    const size_t dot = path.rfind('.');
    if (dot == std::string_view::npos) return CRTextureFileKind::None;
    std::string extension(path.substr(dot + 1));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension.find("pvr") != std::string::npos) return CRTextureFileKind::PVR;
    if (extension.find("q7i") != std::string::npos || extension.find("q7h") != std::string::npos)
        return CRTextureFileKind::Q7i;
    if (extension.find("q7t") != std::string::npos) return CRTextureFileKind::Q7t;
    return CRTextureFileKind::None;
}

bool crContainerFromQ7i(const uint8_t* bytes, size_t length, ImageContainerPB& container) {
    container.Clear();
    CRQ7i image;
    if (!image.loadFromMemory(bytes, length, CRQ7i::InvalidMask::Ignored)) return false;
    const CRQ7iHeader& h = image.header();
    TextureHeaderPB& header = *container.mutable_header();
    header.set_texturetype(TEX_2D);
    const bool alpha = h.componentFormat != 24;
    if (h.fileFormat == 2) header.set_textureformatflag(alpha ? RGBA8888 : RGB888);
    else header.set_textureformatflag(alpha ? RGBA4444 : RGB565);
    ColorBufferPB& buffer = *container.add_colorbuffers();
    buffer.set_width(image.width());
    buffer.set_height(image.height());
    buffer.set_depth(0);
    buffer.set_level(0);
    buffer.set_target(TEXTURE_2D);
    buffer.set_internalformat(alpha ? kGLRGBA : kGLRGB);
    buffer.set_datatype(h.fileFormat == 2 ? kGLUnsignedByte : alpha ? kGLUnsignedShort4444 : kGLUnsignedShort565);
    buffer.set_buffersize(static_cast<int32_t>(h.size));
    buffer.set_rawdata(image.pixelData(), h.size);
    if (image.mask().hasImage()) {
        const CRBitImage& mask = image.mask();
        MaskBufferPB& maskBuffer = *container.mutable_maskbuffer();
        maskBuffer.set_width(mask.width());
        maskBuffer.set_height(mask.height());
        maskBuffer.set_depth(0);
        maskBuffer.set_buffersize(static_cast<int32_t>(mask.size()));
        maskBuffer.set_rawdata(mask.image(), mask.size());
    }
    return true;
}

bool crContainerFromPVR(const uint8_t* bytes, size_t length, ImageContainerPB& container) {
    container.Clear();
    PVRTexture texture;
    if (!readPVRLevels(bytes, length, texture)) return false;
    TextureHeaderPB& header = *container.mutable_header();
    header.set_textureformatflag(texture.bitsPerPixel == 4 ? PVRTC_4BPP_RGBA : PVRTC_2BPP_RGBA);
    header.set_texturetype(TEX_2D);
    for (size_t level = 0; level < texture.levels.size(); ++level) {
        const PVRLevel& l = texture.levels[level];
        ColorBufferPB& buffer = *container.add_colorbuffers();
        buffer.set_width(static_cast<int32_t>(l.width));
        buffer.set_height(static_cast<int32_t>(l.height));
        buffer.set_depth(0);
        buffer.set_level(static_cast<int32_t>(level));
        buffer.set_target(TEXTURE_2D);
        buffer.set_internalformat(0);
        buffer.set_datatype(static_cast<int32_t>(texture.glFormat));
        buffer.set_buffersize(static_cast<int32_t>(l.size));
        buffer.set_rawdata(l.data, l.size);
    }
    MipMapSettingPB& mipMaps = *header.mutable_mipmapsetting();
    // The highest level GL may sample: a chain of n levels ends at level n - 1 (with n the
    // texture would be incomplete and sample black).
    mipMaps.set_mipmapmaxlevel(std::max(0, static_cast<int>(texture.levels.size()) - 1));
    mipMaps.set_autogenmipmap(false);
    switch (CRRenderSettings::instance().defaultTextureFilter) {
        case 2:
            mipMaps.set_texparamminfilter(LINEAR_MIPMAP_LINEAR);
            mipMaps.set_texparammagfilter(LINEAR);
            break;
        case 1:
            mipMaps.set_texparamminfilter(LINEAR_MIPMAP_NEAREST);
            mipMaps.set_texparammagfilter(LINEAR);
            break;
        default:
            mipMaps.set_texparamminfilter(LINEAR);
            mipMaps.set_texparammagfilter(LINEAR);
            break;
    }
    return true;
}

bool crContainerFromBytes(CRTextureFileKind kind, const uint8_t* bytes, size_t length, ImageContainerPB& container) {
    switch (kind) {
        case CRTextureFileKind::PVR: return crContainerFromPVR(bytes, length, container);
        case CRTextureFileKind::Q7i: return crContainerFromQ7i(bytes, length, container);
        case CRTextureFileKind::Q7t: return crReadMessage(bytes, length, container);
        case CRTextureFileKind::None: break;
    }
    return false;
}

bool crContainerFromFile(const std::string& path, ImageContainerPB& container) {
    const CRTextureFileKind kind = crTextureFileKind(path);
    if (kind == CRTextureFileKind::None) return false;
    if (kind == CRTextureFileKind::Q7t) return crReadMessageFromFile(path, container);
    Ref<Data> data = Files::readFile(path);
    return data && crContainerFromBytes(kind, data->bytes(), data->length(), container);
}
