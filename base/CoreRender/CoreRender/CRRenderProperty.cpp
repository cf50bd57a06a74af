#include "base/CoreRender/CoreRender/CRRenderProperty.h"

#include <atomic>
#include <cctype>
#include <functional>
#include <string_view>
#include <unordered_map>

uint64_t crNextTableChange() {
    static std::atomic<uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

const char* const kCRCoreRenderPropertyNames[CRKey::count] = {
    "vertex_position", "vertex_texcoord", "vertex_color", "vertex_normal", "vertex_alt_texcoord",
    "primary_texture", "secondary_texture", "model_matrix", "uniform_color", "pulsing_ratio",
    "projection_view_matrix", "light0_position", "light0_color", "blend_state", "face_culling_state",
    "z_test_state", "z_write_state", "polygon_offset_state", "color_write_state", "stencil_state",
    "frame", "frame_a", "frame_b", "lerp", "translate_u", "translate_v", "scale_u", "scale_v",
    "interpolate_positions", "interpolate_uvs", "interpolate_colors", "gl_buffer_data_mode", "gl_draw_mode",
    "use_premultiplied_alpha",
};

namespace {

struct KeyRegistry {
    // Keyed by the name's hash alone: two names of one hash share a key.
    std::unordered_map<uint64_t, CRPropertyKey> keys;
    CRPropertyKey next = 0;

    CRPropertyKey keyFor(std::string_view name) {
        const uint64_t hash = std::hash<std::string_view>{}(name);
        const auto [it, added] = keys.try_emplace(hash, next);
        if (added) ++next;
        return it->second;
    }

    KeyRegistry() {
        for (const char* name : kCRCoreRenderPropertyNames) keyFor(name);
    }
};

KeyRegistry& registry() {
    static KeyRegistry keys;
    return keys;
}

}  // namespace

CRPropertyKey crPropertyKeyForName(const char* name) { return registry().keyFor(name ? name : ""); }

uint64_t crHashStringLowercase(std::string& text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (text.empty()) return 0;
    // SuperFastHash in 64-bit arithmetic: the scene code keys its model-name maps with the
    // same function, so every step must stay as it is.
    const auto* b = reinterpret_cast<const unsigned char*>(text.data());
    const size_t length = text.size();
    uint64_t h = length;
    const auto pair = [&](size_t i) { return static_cast<uint64_t>(b[i]) + 256u * static_cast<uint64_t>(b[i + 1]); };
    size_t i = 0;
    for (; i + 4 <= length; i += 4) {
        h += pair(i);
        h = h ^ (h << 16) ^ (pair(i + 2) << 11);
        h += h >> 11;
    }
    const auto signedByte = [&](size_t k) { return static_cast<int64_t>(static_cast<signed char>(b[k])); };
    switch (length - i) {
        case 3:
            h += pair(i);
            h ^= h << 16;
            h ^= static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(static_cast<uint32_t>(signedByte(i + 2)) << 18)));
            h += h >> 11;
            break;
        case 2:
            h += pair(i);
            h ^= h << 11;
            h += h >> 17;
            break;
        case 1:
            h += static_cast<uint64_t>(signedByte(i));
            h ^= h << 10;
            h += h >> 1;
            break;
    }
    h ^= h << 3;
    h += h >> 5;
    h ^= h << 4;
    h += h >> 17;
    h ^= h << 25;
    h += h >> 6;
    return h;
}

void crForgetEnvironmentProperty(const CRRenderProperty* property) {
    CRPropertyTable& table = crEnvironmentProperties();
    for (uint64_t key = 0; key < table.capacity(); ++key)
        if (table.contains(key) && table.get(key) == property) table.erase(key);
}
