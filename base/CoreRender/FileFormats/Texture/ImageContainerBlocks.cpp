// The block classes and loaders of image containers, and their merge of pixel blocks.
#include "base/CoreRender/FileFormats/Texture/ImageDescriptor.h"

#include <cstring>

#include "base/CoreRender/FileFormats/Texture/PVRFile.h"

DEFINE_CLASS(PixelBuffer)
DEFINE_CLASS(ImageDescriptor)
DEFINE_CLASS(ImageLoader)
DEFINE_CLASS(PVRLoader)
DEFINE_CLASS(Q7iLoader)
DEFINE_CLASS(ImageContainerBlock)
DEFINE_CLASS(DirectToGPUBlock)
DEFINE_CLASS(PixelManipulationBlock)
DEFINE_CLASS(AlphaBlock)
DEFINE_CLASS(ColorBlock)
DEFINE_CLASS(ColorAlphaBlock)
DEFINE_CLASS(BitmaskBlock)

BitImage& ImageDescriptor::mask() {
    if (!mask_) mask_ = make<BitImage>();
    return *mask_;
}

Ref<Array> PVRLoader::parsePvrWithBuffer(const uint8_t* bytes, size_t length, ImageDescriptor& descriptor) {
    PVRTexture texture;
    if (!readPVRLevels(bytes, length, texture)) return nullptr;
    Ref<Array> levels = Array::mutableArray(texture.levels.size());
    for (const PVRLevel& level : texture.levels) levels->addObject(Value(Data::withBytes(level.data, level.size)));
    descriptor.width = static_cast<int>(texture.width);
    descriptor.height = static_cast<int>(texture.height);
    descriptor.internalFormat = texture.glFormat;
    return levels;
}

bool PVRLoader::directToDescriptor(ImageDescriptor& descriptor, const ImageBlockHeader&, const Data& data) {
    Ref<Array> levels = parsePvrWithBuffer(data.bytes(), data.length(), descriptor);
    if (!levels) return false;
    descriptor.compressedData = levels;
    descriptor.compressed = true;
    return true;
}

bool Q7iLoader::getPixelbuffer(PixelBuffer& buffer, const ImageBlockHeader& header, const Data& data, ImageDescriptor&) {
    return buffer.constructFromData(data.bytes(), std::min<size_t>(header.dataLength, data.length()));
}

bool Q7iLoader::directToDescriptor(ImageDescriptor& descriptor, const ImageBlockHeader& header, const Data& data) {
    Ref<PixelBuffer> buffer = make<PixelBuffer>();
    if (!buffer->constructFromData(data.bytes(), std::min<size_t>(header.dataLength, data.length()))) return false;
    descriptor.pixelBuffer = buffer;
    descriptor.internalFormat = buffer->internalFormat();
    descriptor.pixelDataType = buffer->pixelDataType();
    return true;
}

Ref<ImageLoader> ImageContainerBlock::loaderFor(const ImageBlockHeader& header) {
    // An accepted format may have no class ("BitArray" has none): no loader, unlogged.
    const std::string_view name = ImageBlockHeader::name(header.blockFormat);
    const ClassInfo* info = ClassRegistry::hasClassNamed(name) ? ClassRegistry::classNamed(name) : nullptr;
    if (!info || !info->isSubclassOf(ImageLoader::staticClassInfo())) return nullptr;
    return cast<ImageLoader>(info->createInstance());
}

bool DirectToGPUBlock::process(const ImageBlockHeader& header, const Data& data, ImageDescriptor& descriptor) {
    Ref<ImageLoader> loader = loaderFor(header);
    return loader && loader->directToDescriptor(descriptor, header, data);
}

bool PixelManipulationBlock::loadPixelbuffer(PixelBuffer& buffer, const ImageBlockHeader& header, const Data& data,
                                             ImageDescriptor& descriptor) {
    Ref<ImageLoader> loader = loaderFor(header);
    return loader && loader->getPixelbuffer(buffer, header, data, descriptor) && buffer.imageWidth() == descriptor.width &&
           buffer.imageHeight() == descriptor.height;
}

bool PixelManipulationBlock::process(const ImageBlockHeader& header, const Data& data, ImageDescriptor& descriptor) {
    if (!loadPixelbuffer(*pixelBuffer_, header, data, descriptor)) return false;
    if (!descriptor.pixelBuffer) descriptor.constructPixelBuffer();
    return true;
}

bool PixelManipulationBlock::processAndMerge(const ImageBlockHeader& header, const Data& data, ImageDescriptor& descriptor,
                                             Color (*merge)(Color into, Color from)) {
    if (!PixelManipulationBlock::process(header, data, descriptor)) return false;
    Q7i* into = descriptor.pixelBuffer.get();
    if (!into) return true;
    for (int x = 0; x < pixelBuffer_->imageWidth(); ++x)
        for (int y = 0; y < pixelBuffer_->imageHeight(); ++y)
            into->setPixel(x, y, merge(into->getPixel(x, y), pixelBuffer_->getPixel(x, y)));
    return true;
}

bool AlphaBlock::process(const ImageBlockHeader& header, const Data& data, ImageDescriptor& descriptor) {
    return processAndMerge(header, data, descriptor, [](Color into, Color from) { return Color(into.r, into.g, into.b, from.a); });
}

bool ColorBlock::process(const ImageBlockHeader& header, const Data& data, ImageDescriptor& descriptor) {
    return processAndMerge(header, data, descriptor, [](Color into, Color from) { return Color(from.r, from.g, from.b, into.a); });
}

bool ColorAlphaBlock::process(const ImageBlockHeader& header, const Data& data, ImageDescriptor& descriptor) {
    return processAndMerge(header, data, descriptor, [](Color, Color from) { return from; });
}
