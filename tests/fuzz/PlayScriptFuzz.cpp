// A scripted player's file read line by line: whatever the text, it is read or refused with
// a line number, and what is read holds finite times and points and well-formed text to type or wait for.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/platform/foundation/Utf8.h"
#include "base/platform/window/PlayScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    PlayScript script;
    std::string error;
    if (!PlayScript::parse(text, script, &error)) {
        if (!error.starts_with("line ") || !script.commands().empty()) std::abort();
        return 0;
    }
    for (const PlayCommand& c : script.commands()) {
        if (!std::isfinite(c.at) || c.at < 0 || !std::isfinite(c.from.x) || !std::isfinite(c.from.y) || !std::isfinite(c.to.x) ||
            !std::isfinite(c.to.y) || !std::isfinite(c.by.x) || !std::isfinite(c.by.y) || !std::isfinite(c.seconds) || c.line <= 0)
            std::abort();
        if (c.kind == PlayCommand::Kind::Snapshot && c.path.empty()) std::abort();
        if ((c.kind == PlayCommand::Kind::Drag || c.kind == PlayCommand::Kind::Swipe) && !(c.seconds > 0)) std::abort();
        if ((c.kind == PlayCommand::Kind::Type || c.kind == PlayCommand::Kind::Await) && (c.text.empty() || c.text.size() > 1000 || !utf8IsValid(c.text))) std::abort();
    }
    return 0;
}
