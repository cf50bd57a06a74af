#include "vannic/framework/BoardObjects/BackgroundSceneFile.h"

#include <algorithm>

#include "base/platform/foundation/Log.h"
#include "vannic/framework/Scene/DataReader.h"

namespace background_scene {
namespace {

// The smallest object is its kind word alone.
constexpr uint32_t kMinObjectBytes = 4;

BackgroundObjectHeader readHeader(DataReader& reader, int32_t primitiveKind) {
    BackgroundObjectHeader h;
    h.primitiveKind = primitiveKind;
    h.name = reader.readLine();
    h.spareInt1 = reader.readInt();
    h.spareInt2 = reader.readInt();
    h.repeats = reader.readInt();
    h.clipToBoardWidth = reader.readInt();
    h.clipToBoardHeight = reader.readInt();
    h.repeatCount = reader.readInt();
    h.repeatStepX = reader.readFloat();
    h.repeatStepZ = reader.readFloat();
    h.alignToFarX = reader.readInt();
    h.alignToFarZ = reader.readInt();
    h.upperLayer = reader.readInt();
    h.x = reader.readFloat();
    h.y = reader.readFloat();
    h.z = reader.readFloat();
    h.farOffsetX = reader.readFloat();
    h.spareFloat = reader.readFloat();
    h.farOffsetZ = reader.readFloat();
    return h;
}

Vertex readVertex(DataReader& reader) {
    Vertex v;
    v.x = reader.readFloat();
    v.y = reader.readFloat();
    v.z = reader.readFloat();
    return v;
}

// One object, its whole body read; true when it makes primitives.
bool readObject(DataReader& reader, BackgroundObject& object) {
    switch (reader.readInt()) {
        case 0:  // plain billboard: nothing to make
            readHeader(reader, 0);
            reader.readInt();
            reader.readInt();
            return false;
        case 1:
            object.header = readHeader(reader, 1);
            object.texture = pathRemoved(reader.readLine());
            object.offset = readVertex(reader);
            object.width = reader.readFloat();
            object.height = reader.readFloat();
            object.red = reader.readInt();
            object.green = reader.readInt();
            object.blue = reader.readInt();
            object.alpha = reader.readInt();
            return true;
        case 2:
            object.header = readHeader(reader, 0);
            object.texture = pathRemoved(reader.readLine());
            object.model = pathRemoved(reader.readLine());
            object.offset = readVertex(reader);
            object.scale = reader.readFloat();
            object.modelKind = reader.readInt();
            object.header.primitiveKind = object.modelKind == 1 ? 2 : 3;
            return true;
        default:  // unknown kinds are only their kind word
            return false;
    }
}

// Reads a count's objects; false when the data ended inside one (it is dropped).
bool readObjects(DataReader& reader, uint32_t size, bool instance, BackgroundScene& scene) {
    const int32_t announced = reader.readInt();
    if (reader.failed()) return false;
    const int64_t fit = (size - reader.filePos()) / kMinObjectBytes;
    const int64_t count = std::min<int64_t>({announced, fit, kMaxObjects});
    for (int64_t i = 0; i < count; ++i) {
        BackgroundObject object;
        const bool makes = readObject(reader, object);
        if (reader.failed()) return false;
        if (makes && instance) scene.objects.push_back(std::move(object));
    }
    if (announced > count) LOG_DIAG("BackgroundSceneDriveStar: %d objects announced, %lld read", announced, count);
    return true;
}

}  // namespace

BackgroundScene read(const Ref<Data>& data) {
    BackgroundScene scene;
    if (!data) return scene;
    const uint32_t size = static_cast<uint32_t>(data->length());
    DataReader reader(data);
    reader.readLine();  // title
    for (int i = 0; i < 3; ++i) reader.readInt();
    if (reader.failed() || !readObjects(reader, size, false, scene) || !readObjects(reader, size, true, scene)) {
        LOG_DIAG("BackgroundSceneDriveStar: scene file ends early; %zu objects kept", scene.objects.size());
        return scene;
    }
    scene.groundTexture = pathRemoved(reader.readLine());
    scene.groundRepeatU = reader.readFloat();
    scene.groundRepeatV = reader.readFloat();
    scene.complete = !reader.failed();
    if (!scene.complete) LOG_DIAG("BackgroundSceneDriveStar: scene file ends inside the ground fields");
    return scene;
}

String pathRemoved(const String& path) {
    const std::string_view text = path.view();
    const size_t slash = text.rfind('/');
    return slash == std::string_view::npos ? path : String(text.substr(slash + 1));
}

std::vector<Vertex> placements(const BackgroundObjectHeader& header, const Rect& box) {
    Vertex p{header.x, header.y, header.z};
    if (header.alignToFarX) p.x = static_cast<float>(box.origin.x + box.size.width) + header.farOffsetX;
    if (header.alignToFarZ) p.z = static_cast<float>(box.origin.y + box.size.height) + header.farOffsetZ;
    if (!header.repeats) return {p};
    std::vector<Vertex> row;
    const int32_t count = std::min(header.repeatCount, kMaxRepeatCount);
    for (int32_t i = 0; i < count; ++i) {
        const Vertex copy{p.x + static_cast<float>(i) * header.repeatStepX, header.y, p.z + static_cast<float>(i) * header.repeatStepZ};
        // The row is cut at the box's width and height alone, not at its far edges.
        if (header.clipToBoardWidth && !(copy.x < box.size.width)) break;
        if (header.clipToBoardHeight && !(copy.z < box.size.height)) break;
        row.push_back(copy);
    }
    return row;
}

}  // namespace background_scene
