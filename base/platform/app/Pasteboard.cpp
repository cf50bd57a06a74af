#include "base/platform/app/Pasteboard.h"

#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/Utf8.h"

DEFINE_CLASS(Pasteboard)

namespace {
constexpr size_t kMaxNameLength = 128;
constexpr const char* kPlainTextType = "public.utf8-plain-text";

String pasteboardsDirectory() { return Files::join(Files::userDataDirectory(), "Pasteboards"); }
}  // namespace

bool Pasteboard::isValidName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength || name.front() == '.') return false;
    for (char c : name) {
        const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                          c == '_' || c == '-';
        if (!safe) return false;
    }
    return true;
}

Ref<Pasteboard> Pasteboard::pasteboardWithName(const String& name, bool create) {
    if (!isValidName(name.view())) {
        LOG_DIAG("Pasteboard: refused the name \"%@\"", name);
        return {};
    }
    String path = Files::join(pasteboardsDirectory(), name.view());
    if (!Files::isDirectory(path)) {
        if (!create) return {};
        if (!Files::createDirectories(path)) {
            LOG_DIAG("Pasteboard: could not create %@", path);
            return {};
        }
    }
    return make<Pasteboard>(name, std::move(path));
}

Ref<Data> Pasteboard::dataForType(const String& type) const {
    if (!isValidName(type.view())) return {};
    const String file = Files::join(path_, type.view());
    return Files::fileExists(file) ? Files::readFile(file) : Ref<Data>();
}

String Pasteboard::string() const {
    Ref<Data> bytes = dataForType(kPlainTextType);
    return bytes && utf8IsValid(bytes->view()) ? String(bytes->view()) : String();
}

bool Pasteboard::setData(const Ref<Data>& data, const String& type) {
    if (!data || !isValidName(type.view())) {
        LOG_DIAG("Pasteboard %@: refused data for the type \"%@\"", name_, type);
        return false;
    }
    // Another application may have removed the pasteboard since it was opened.
    if (!Files::createDirectories(path_) || !Files::writeFileAtomically(Files::join(path_, type.view()), data.get())) {
        LOG_DIAG("Pasteboard %@: could not write the type \"%@\"", name_, type);
        return false;
    }
    return true;
}
