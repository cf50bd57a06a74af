#include "base/platform/gl/GLContext.h"

bool GLContext::hasExtension(std::string_view name) {
    const auto* list = reinterpret_cast<const char*>(functions().getString(GL_EXTENSIONS));
    if (!list || name.empty()) return false;
    std::string_view all(list);
    for (size_t at = all.find(name); at != std::string_view::npos; at = all.find(name, at + 1)) {
        const bool startsWord = at == 0 || all[at - 1] == ' ';
        const size_t end = at + name.size();
        if (startsWord && (end == all.size() || all[end] == ' ')) return true;
    }
    return false;
}

std::vector<uint8_t> GLContext::readPixels() {
    std::vector<uint8_t> pixels(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    functions().readPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}
