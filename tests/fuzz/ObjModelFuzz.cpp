// Arbitrary text through the Wavefront OBJ reader, then every transform of the model. A
// load either fails leaving the model as it was, or gives whole triangles.

#include <cstddef>
#include <cstdint>

#include "base/CoreRender/CoreRender/CRLinePicking.h"
#include "base/CoreRender/CoreRender/CRModel3D.h"

namespace {

void check(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CRModel3D model(4);
    const bool loaded = model.loadFromText(reinterpret_cast<const char*>(data), size);
    check(loaded || model.count() == 0);
    check(model.count() % 3 == 0);
    check(static_cast<uint64_t>(model.count()) <= model.capacity());
    model.computeFaceNormals();
    check(model.faceNormals().size() == static_cast<size_t>(model.count() / 3));
    model.setTextureRect(0.25f, 0.25f, 0.5f, 0.5f);
    model.centerVertices();
    model.rotateX(30);
    model.invert();
    CRVertex hit;
    model.intersectedLine(CRLine{{0, 0, -10}, {0, 0, 10}}, {0, 0, 0}, hit);
    CRModel3D copy(model);
    check(copy.count() == model.count());
    return 0;
}
