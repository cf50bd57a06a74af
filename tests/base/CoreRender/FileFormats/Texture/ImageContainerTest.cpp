// The containers are written by fixtures/images/make_images.py.
#include <gtest/gtest.h>

#include "base/CoreRender/FileFormats/Texture/ImageContainer.h"
#include "tests/base/CoreRender/FileFormats/Texture/ImageFixtures.h"

namespace {

std::vector<size_t> levelSizes(const ImageDescriptor& descriptor) {
    std::vector<size_t> sizes;
    for (size_t i = 0; i < descriptor.compressedData->count(); ++i)
        sizes.push_back(descriptor.compressedData->objectAtIndex(i).as<Data>()->length());
    return sizes;
}

}  // namespace

TEST(ImageContainer, APVRTCBlockGivesItsCompressedLevels) {
    Ref<ImageContainer> container = ImageContainer::createFromFile(kImages + "pvrtc4-256x256.container");
    ASSERT_TRUE(container);
    const ImageDescriptor& descriptor = container->imageDescriptor();
    EXPECT_TRUE(descriptor.compressed);
    EXPECT_EQ(descriptor.width, 256);
    EXPECT_EQ(descriptor.height, 256);
    EXPECT_EQ(descriptor.internalFormat, 0x8C02u);  // GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG
    EXPECT_EQ(levelSizes(descriptor), (std::vector<size_t>{32768, 8192, 2048, 512, 128, 32, 32, 32, 32}));
    EXPECT_EQ(std::string(container->header().version, 4), "10ab");
}

TEST(ImageContainer, VersionCompressionAndRequiredBlocks) {
    struct Case { const char* file; bool loads; size_t levels; } cases[] = {
        {"version-11.container", false, 0},
        {"compressed-optional.container", true, 4},   // the zlib block is passed over, the next one read
        {"compressed-required.container", false, 0},
        {"alpha-block-required.container", false, 0},  // not an accepted block class
        {"bitmask-block-optional.container", true, 4},
        {"bit-array-required.container", false, 0},    // no loader class of that name
        {"pvr-level-past-block.container", false, 0},  // levels longer than the block
        {"short-block-header.container", false, 0},
        {"no-blocks.container", true, 0},
        {"missing.container", false, 0},
    };
    for (const Case& c : cases) {
        Ref<ImageContainer> container = ImageContainer::initWithPath(kImages + c.file);
        EXPECT_EQ(container->loadFileWithPath(kImages + c.file), c.loads) << c.file;
        EXPECT_EQ(static_cast<bool>(ImageContainer::createFromFile(kImages + c.file)), c.loads) << c.file;
        EXPECT_EQ(levelSizes(container->imageDescriptor()).size(), c.levels) << c.file;
    }
    EXPECT_FALSE(ImageContainer::createFromFile(""));
    EXPECT_EQ(ImageContainer::initWithPath(kImages + "version-11.container")->imageDescriptor().width, 8);
}

TEST(ImageContainer, BlockClassesComeOnlyFromTheAcceptedLists) {
    EXPECT_EQ(ImageContainer::versionsSupported()->count(), 1u);
    EXPECT_EQ(ImageContainer::blockObjectFormats()->objectAtIndex(1).string(), "BitArray");
    EXPECT_EQ(ImageContainer::blockObjectSelectors()->objectAtIndex(1).string(), "DirectToGPUBlock");
    // Every class a file may name resolves to a block or a loader, or to nothing.
    EXPECT_TRUE(ClassRegistry::classNamed("DirectToGPUBlock")->isSubclassOf(ImageContainerBlock::staticClassInfo()));
    EXPECT_TRUE(ClassRegistry::classNamed("BitmaskBlock")->isSubclassOf(ImageContainerBlock::staticClassInfo()));
    EXPECT_TRUE(ClassRegistry::classNamed("PVRLoader")->isSubclassOf(ImageLoader::staticClassInfo()));
    EXPECT_FALSE(ClassRegistry::hasClassNamed("BitArray"));
}

// A loader that fills a block's pixel buffer with one colour at the descriptor's size, so
// the merge of pixel blocks can be seen.
class SolidColourLoader : public ImageLoader {
    DECLARE_CLASS(SolidColourLoader, ImageLoader)
public:
    bool getPixelbuffer(PixelBuffer& buffer, const ImageBlockHeader&, const Data& data, ImageDescriptor& descriptor) override {
        buffer.crQ7i()->allocate(descriptor.width, descriptor.height, 2, 32, true);
        for (int y = 0; y < descriptor.height; ++y)
            for (int x = 0; x < descriptor.width; ++x) buffer.setPixel(x, y, Color(data.bytes()[0], data.bytes()[1], data.bytes()[2], data.bytes()[3]));
        return true;
    }
};
DEFINE_CLASS(SolidColourLoader)

TEST(ImageContainer, PixelBlocksMergeOnlyIntoAPixelBufferTheDescriptorHas) {
    registerClass<SolidColourLoader>();
    ImageBlockHeader header;
    std::memcpy(header.blockFormat, "SolidColourLoader", 18);
    const Ref<Data> data = Data::withBytes("\x10\x20\x30\x40", 4);
    // merged: into (1, 2, 3, 4); intoClear: into a cleared pixel.
    struct Case { const char* what; Ref<PixelManipulationBlock> block; Color merged, intoClear; } cases[] = {
        {"alpha", make<AlphaBlock>(), Color(1, 2, 3, 0x40), Color(0, 0, 0, 0x40)},
        {"colour", make<ColorBlock>(), Color(0x10, 0x20, 0x30, 4), Color(0x10, 0x20, 0x30, 0)},
        {"colour and alpha", make<ColorAlphaBlock>(), Color(0x10, 0x20, 0x30, 0x40), Color(0x10, 0x20, 0x30, 0x40)},
    };
    for (const Case& c : cases) {
        ImageDescriptor descriptor;
        descriptor.width = 2;
        descriptor.height = 2;
        EXPECT_TRUE(c.block->process(header, *data, descriptor)) << c.what;  // nothing to merge into
        EXPECT_FALSE(descriptor.pixelBuffer) << c.what;

        descriptor.pixelBuffer = make<PixelBuffer>();
        descriptor.pixelBuffer->crQ7i()->allocate(2, 2, 2, 32, true);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) descriptor.pixelBuffer->setPixel(x, y, Color(1, 2, 3, 4));
        EXPECT_TRUE(c.block->process(header, *data, descriptor)) << c.what;
        EXPECT_EQ(descriptor.pixelBuffer->getPixel(1, 1), c.merged) << c.what;

        // A block larger than the buffer it merges into: only what fits merges.
        descriptor.width = 3;
        descriptor.pixelBuffer->crQ7i()->allocate(1, 1, 2, 32, true);
        EXPECT_TRUE(c.block->process(header, *data, descriptor)) << c.what;
        EXPECT_EQ(descriptor.pixelBuffer->getPixel(0, 0), c.intoClear) << c.what;
    }
    // Without a loader that understands block data, the pixel step fails.
    ImageDescriptor descriptor;
    std::memcpy(header.blockFormat, "Q7iLoader", 10);
    for (Ref<ImageContainerBlock> block : {Ref<ImageContainerBlock>(make<AlphaBlock>()), Ref<ImageContainerBlock>(make<BitmaskBlock>())})
        EXPECT_FALSE(block->process(header, *data, descriptor));
    EXPECT_FALSE(make<Q7iLoader>()->directToDescriptor(descriptor, header, *data));
    EXPECT_FALSE(descriptor.pixelBuffer);
}

TEST(BitImage, SixteenByTwoHoldsSixBytes) {
    Ref<BitImage> image = BitImage::initWithW(16, 2);
    EXPECT_EQ(image->size(), 6u);
    image->setX(0, 1, true);
    EXPECT_EQ(image->data()[2], 0x80);  // rows are 16 / 8 = 2 bytes apart
    EXPECT_TRUE(image->getX(0, 1));
    image->setX(9, 1, true);
    EXPECT_EQ(image->data()[3], 0x40);
    image->setX(0, 1, false);
    EXPECT_FALSE(image->getX(0, 1));

    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {-9, 1}, {48, 0}, {0, 3}}) {
        image->setX(x, y, true);
        EXPECT_FALSE(image->getX(x, y)) << x << "," << y;
    }

    const uint8_t bytes[3] = {0xFF, 0x00, 0x01};
    Ref<BitImage> copy = BitImage::initWithW(7, 3, bytes);
    EXPECT_EQ(copy->size(), 3u);
    EXPECT_TRUE(copy->getX(6, 0));  // a mask narrower than 8 addresses every row in byte 0
    EXPECT_TRUE(copy->getX(6, 2));
    copy->constructWithW(16, 2, 2, bytes);
    EXPECT_EQ(copy->size(), 2u);
    EXPECT_FALSE(copy->getX(0, 1));  // byte 2 is past the byte count
    copy->setPropertiesFromW(16, 2);
    EXPECT_EQ(copy->size(), 6u);
    EXPECT_FALSE(copy->getX(7, 1));  // still only the bytes it holds
    EXPECT_FALSE(make<BitImage>()->getX(0, 0));
    EXPECT_FALSE(BitImage::initWithW(16, 2, nullptr)->getX(0, 0));
}
