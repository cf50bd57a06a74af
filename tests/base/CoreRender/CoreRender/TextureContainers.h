#pragma once
// A texture container holding one level of RGBA8888 pixels, as tests and benchmarks
// upload it.

#include <cstdint>
#include <string>

#include "base/CoreRender/FileFormats/Texture/proto/CRImageContainer.pb.h"

inline ImageContainerPB rgbaContainer(int32_t width, int32_t height, const std::string& pixels,
                                      TextureWrapModePB wrap = CLAMP) {
    constexpr int32_t kRGBA = 0x1908, kUnsignedByte = 0x1401;
    ImageContainerPB container;
    TextureHeaderPB& header = *container.mutable_header();
    header.set_textureformatflag(RGBA8888);
    header.set_texturetype(TEX_2D);
    header.set_texparamwraps(wrap);
    header.set_texparamwrapt(wrap);
    header.set_ispremultipliedalpha(false);
    ColorBufferPB& buffer = *container.add_colorbuffers();
    buffer.set_width(width), buffer.set_height(height), buffer.set_depth(0), buffer.set_level(0);
    buffer.set_target(TEXTURE_2D);
    buffer.set_internalformat(kRGBA), buffer.set_datatype(kUnsignedByte);
    buffer.set_buffersize(static_cast<int32_t>(pixels.size()));
    buffer.set_rawdata(pixels);
    return container;
}
