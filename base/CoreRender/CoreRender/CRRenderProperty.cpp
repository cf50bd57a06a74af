#include "base/CoreRender/CoreRender/CRRenderProperty.h"

#include <cctype>
#include <functional>
#include <string_view>
#include <unordered_map>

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
    return std::hash<std::string_view>{}(text);
}

CRPropertyTable& crEnvironmentProperties() {
    static CRPropertyTable table;
    return table;
}

void crForgetEnvironmentProperty(const CRRenderProperty* property) {
    CRPropertyTable& table = crEnvironmentProperties();
    for (uint64_t key = 0; key < table.capacity(); ++key)
        if (table.contains(key) && table.get(key) == property) table.erase(key);
}
