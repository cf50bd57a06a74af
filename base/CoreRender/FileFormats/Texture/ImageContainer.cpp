#include "base/CoreRender/FileFormats/Texture/ImageContainer.h"

#include <cstring>

#include "base/CoreRender/FileFormats/Texture/LittleEndian.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Files.h"

DEFINE_CLASS(ImageContainer)

namespace {

bool listHolds(const Array& list, std::string_view name) {
    for (size_t i = 0; i < list.count(); ++i)
        if (list.objectAtIndex(i).string().view() == name) return true;
    return false;
}

ImageBlockHeader readBlockHeader(const uint8_t* p) {
    ImageBlockHeader header;
    header.dataLength = readLittleU32(p);
    std::memcpy(header.compression, p + 4, ImageBlockHeader::kNameSize);
    std::memcpy(header.blockSelector, p + 36, ImageBlockHeader::kNameSize);
    std::memcpy(header.blockFormat, p + 68, ImageBlockHeader::kNameSize);
    header.isRequired = readLittleI32(p + 100);
    return header;
}

}  // namespace

ImageContainer::ImageContainer() : imageDescriptor_(make<ImageDescriptor>()) {}

Ref<ImageContainer> ImageContainer::createFromFile(const String& path) {
    Ref<ImageContainer> container = make<ImageContainer>();
    return container->loadFileWithPath(path) ? container : nullptr;
}

Ref<ImageContainer> ImageContainer::initWithPath(const String& path) {
    Ref<ImageContainer> container = make<ImageContainer>();
    container->loadFileWithPath(path);
    return container;
}

Ref<Array> ImageContainer::versionsSupported() {
    static const Ref<Array> versions = Array::with({Value("10")});
    return versions;
}

Ref<Array> ImageContainer::blockObjectFormats() {
    static const Ref<Array> formats = Array::with({Value("PVRLoader"), Value("BitArray")});
    return formats;
}

Ref<Array> ImageContainer::blockObjectSelectors() {
    static const Ref<Array> selectors = Array::with({Value("BitmaskBlock"), Value("DirectToGPUBlock")});
    return selectors;
}

bool ImageContainer::loadFileWithPath(const String& path) {
    if (path.isNil() || path.isEmpty()) return false;
    Ref<Data> file = Files::readFile(path.view());
    return file && loadFromMemory(file->bytes(), file->length());
}

bool ImageContainer::containerVersionValid() const {
    return listHolds(*versionsSupported(), std::string_view(header_.version, 2));
}

bool ImageContainer::blockValidWithHeader(const ImageBlockHeader& header) {
    return listHolds(*blockObjectFormats(), ImageBlockHeader::name(header.blockFormat)) &&
           listHolds(*blockObjectSelectors(), ImageBlockHeader::name(header.blockSelector));
}

bool ImageContainer::processBlockWithHeader(const ImageBlockHeader& header, const Data& data) {
    // Only names from the accepted lists get here; the class must still be a block handler. An
    // accepted name may have no class (the file format names more than this reader handles):
    // the block then fails, unlogged.
    const std::string_view name = ImageBlockHeader::name(header.blockSelector);
    const ClassInfo* info = ClassRegistry::hasClassNamed(name) ? ClassRegistry::classNamed(name) : nullptr;
    if (!info || !info->isSubclassOf(ImageContainerBlock::staticClassInfo())) return false;
    Ref<ImageContainerBlock> block = cast<ImageContainerBlock>(info->createInstance());
    return block && block->process(header, data, *imageDescriptor_);
}

bool ImageContainer::loadFromMemory(const uint8_t* bytes, size_t length) {
    if (!bytes || length < kHeaderSize) return false;
    std::memcpy(header_.version, bytes, sizeof header_.version);
    header_.numberOfBlocks = readLittleI32(bytes + 4);
    header_.imageFormat = readLittleI32(bytes + 8);
    header_.componentFormat = readLittleI32(bytes + 12);
    header_.width = readLittleI32(bytes + 16);
    header_.height = readLittleI32(bytes + 20);
    imageDescriptor_->width = header_.width;
    imageDescriptor_->height = header_.height;
    if (!containerVersionValid()) return false;

    size_t at = kHeaderSize;
    for (int32_t block = 0; block < header_.numberOfBlocks; ++block) {
        if (length - at < ImageBlockHeader::kSize) return false;
        const ImageBlockHeader header = readBlockHeader(bytes + at);
        at += ImageBlockHeader::kSize;
        const size_t available = length - at;
        bool processed = false;
        if (blockValidWithHeader(header) && ImageBlockHeader::name(header.compression) == "none" && header.dataLength <= available) {
            Ref<Data> data = Data::withBytes(bytes + at, header.dataLength);
            processed = processBlockWithHeader(header, *data);
        }
        if (!processed && header.isRequired != 0) return false;
        // The next block header follows this block's data, read or not.
        at += std::min<size_t>(header.dataLength, available);
    }
    return true;
}

void registerImageContainerClasses() {
    registerClass<Q7i>();
    registerClass<PixelBuffer>();
    registerClass<BitImage>();
    registerClass<ImageContainer>();
    registerClass<ImageDescriptor>();
    registerClass<ImageLoader>();
    registerClass<PVRLoader>();
    registerClass<Q7iLoader>();
    registerClass<ImageContainerBlock>();
    registerClass<DirectToGPUBlock>();
    registerClass<PixelManipulationBlock>();
    registerClass<AlphaBlock>();
    registerClass<ColorBlock>();
    registerClass<ColorAlphaBlock>();
    registerClass<BitmaskBlock>();
}
