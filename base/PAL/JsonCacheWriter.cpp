#include "base/PAL/JsonCacheWriter.h"

#include <algorithm>
#include <mutex>

#include "base/PAL/Q7Mutex.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/Format.h"

namespace {

// A version or patch id as it stands in the file: a string's text without its quotes,
// any other value's text as it is.
std::string versionText(std::string_view value) {
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t' || value.front() == '\n' || value.front() == '\r'))
        value.remove_prefix(1);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    return std::string(value);
}

}  // namespace

void JsonCacheWriter::addEntryPath(std::string_view path) {
    entryPaths_.emplace(path);
    size_t dot = path.rfind('.');
    lastNames_.emplace(dot == std::string_view::npos ? path : path.substr(dot + 1));
}

void JsonCacheWriter::resetWalk() {
    path_.clear();
    nameLengths_.clear();
    arrayDepth_ = 0;
    captureDepth_ = 0;
    capturing_ = -1;
}

bool JsonCacheWriter::write(std::string_view filePath, std::string_view content) {
    resetWalk();
    found_.clear();
    foundByName_.clear();
    error_.clear();
    selected_ = &entryPaths_;
    if (!run(*this, content).ok) {
        error_ = format("JsonCacheWriter error - can't open file %s", filePath).str();
        return false;
    }
    std::lock_guard<Q7Mutex> fileLock(Q7Mutex::lockForFile(filePath));
    return writeFile(filePath);
}

bool JsonCacheWriter::merge(std::string_view filePath, std::string_view content) {
    resetWalk();
    found_.clear();
    foundByName_.clear();
    error_.clear();
    selected_ = &entryPaths_;
    Result parsed = run(*this, content);
    if (!parsed.ok) {
        error_ = format("JsonCacheWriter error -parsing error: %d", static_cast<int>(parsed.status)).str();
        return false;
    }
    if (found_.empty()) return true;

    // Read and replace under one hold of the file's lock, so no other writer slips between.
    std::lock_guard<Q7Mutex> fileLock(Q7Mutex::lockForFile(filePath));
    Ref<Data> old = Files::fileExists(filePath) ? Files::readFile(filePath, Files::kMaxCacheFileLength) : Ref<Data>();
    if (old) {
        // The old file's top-level members, under their names, where the content had none;
        // a broken old file gives what was taken before the break.
        resetWalk();
        selected_ = &lastNames_;
        run(*this, old->view());
    }
    return writeFile(filePath);
}

bool JsonCacheWriter::writeFile(std::string_view filePath) {
    size_t size = 2;
    size_t complete = 0;
    for (const Entry& e : found_)
        if (e.complete) size += e.name.size() + 3 + e.length + (complete++ ? 1 : 0);
    std::string out;
    out.reserve(size);
    out.push_back('{');
    bool versionFound = false, patchIdFound = false;
    for (const Entry& e : found_) {
        if (!e.complete) continue;
        if (out.size() > 1) out.push_back(',');
        out.push_back('"');
        out.append(e.name);
        out.append("\":");
        out.append(e.value, e.length);
        std::string_view value(e.value, e.length);
        if (!versionFound && !dataVersionKey_.empty() && e.name == dataVersionKey_) {
            dataVersion_ = versionText(value);
            versionFound = true;
        }
        if (!patchIdFound && !patchIdKey_.empty() && e.name == patchIdKey_) {
            patchId_ = versionText(value);
            patchIdFound = true;
        }
    }
    out.push_back('}');
    // The old file stays in place unless the new one was written whole.
    if (!Files::writeFileAtomically(filePath, out.data(), out.size())) {
        error_ = format("JsonCacheWriter error - can't open file %s", filePath).str();
        return false;
    }
    return true;
}

// ---- events ----

bool JsonCacheWriter::onMapKey(std::string_view key) {
    if (arrayDepth_ > 0 || capturing_ >= 0) return true;
    size_t before = path_.size();
    if (!path_.empty()) path_.push_back('.');
    path_.append(key);
    nameLengths_.push_back(path_.size() - before);  // with its dot, if one was added
    if (selected_->count(path_) && !foundByName_.count(std::string(key))) {
        // The value starts just after the colon that follows the name.
        // The value starts just after the colon that follows the name (not read by the
        // parser yet, and missing in a truncated text).
        size_t start = position();
        while (start < textSize() && text()[start] != ':') ++start;
        foundByName_.emplace(std::string(key), found_.size());
        found_.push_back(Entry{std::string(key), text() + std::min(start + 1, textSize()), 0, false});
        capturing_ = static_cast<long>(found_.size() - 1);
        captureDepth_ = 0;
    }
    return true;
}

bool JsonCacheWriter::onScalar() {
    if (arrayDepth_ > 0) return true;
    if (capturing_ >= 0) {
        if (captureDepth_ > 0) return true;
        endCapture();
    }
    popName();
    return true;
}

bool JsonCacheWriter::onStartMap() {
    if (capturing_ >= 0) ++captureDepth_;
    return true;
}

bool JsonCacheWriter::onEndMap() {
    if (capturing_ >= 0) {
        int was = captureDepth_--;
        if (was > 1) return true;
        endCapture();
    }
    if (arrayDepth_ == 0) popName();
    return true;
}

bool JsonCacheWriter::onStartArray() {
    ++arrayDepth_;
    if (capturing_ >= 0) ++captureDepth_;
    return true;
}

bool JsonCacheWriter::onEndArray() {
    int arrayWas = arrayDepth_--;
    if (capturing_ >= 0) {
        int was = captureDepth_--;
        if (was > 1) return true;
        endCapture();
    }
    if (arrayWas == 1) popName();
    return true;
}

void JsonCacheWriter::endCapture() {
    Entry& e = found_[static_cast<size_t>(capturing_)];
    e.length = static_cast<size_t>(text() + position() - e.value);
    e.complete = true;
    capturing_ = -1;
}

void JsonCacheWriter::popName() {
    if (nameLengths_.empty()) return;
    path_.resize(path_.size() - nameLengths_.back());
    nameLengths_.pop_back();
}
