#include "vannic/framework/Content/FileManager.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Content/DownloadManager.h"
#include "vannic/framework/Content/PathText.h"

namespace fs = std::filesystem;

namespace {

// Entries of one folder, sorted by name, so listings are the same on every run.
std::vector<std::string> sortedEntries(const fs::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void collectNested(const fs::path& dir, const std::string& prefix, Array& out, int depth) {
    // Deeper than any content layout goes; a guard against a folder loop.
    if (depth > 64) return;
    for (const std::string& name : sortedEntries(dir)) {
        std::string relative = prefix.empty() ? name : prefix + "/" + name;
        out.addObject(String(relative));
        std::error_code ec;
        fs::path child = dir / name;
        if (fs::is_directory(fs::symlink_status(child, ec))) collectNested(child, relative, out, depth + 1);
    }
}

}  // namespace

Ref<Array> FileManager::searchPathForDirectoriesInDomains() { return Array::with({getCacheDirectory()}); }

// Files keeps the folder once found; a test may point it elsewhere.
String FileManager::getCacheDirectory() { return Files::cachesDirectory(); }

String FileManager::cachePathPrefix() { return Files::join(getCacheDirectory(), "cachedData"); }
String FileManager::cachePathForVersionedSystemData() { return cachePathPrefix().stringByAppendingString(".versioned"); }
String FileManager::cachePathForNonVersionedSystemData() { return cachePathPrefix().stringByAppendingString(".nonversioned"); }
String FileManager::bundlePathForVersionedSystemData() { return bundlePathForData("cachedData", "versioned"); }
String FileManager::bundlePathForNonVersionedSystemData() { return bundlePathForData("cachedData", "nonversioned"); }

String FileManager::bundlePathForData(const String& name, const String& type) {
    if (name.isEmpty()) return {};
    Ref<Bundle> bundle = Bundle::mainBundle();
    return bundle ? bundle->pathForResource(name.view(), type.view()) : String();
}

Ref<Data> FileManager::dataFromFile(const String& fileName) {
    String path = bundlePathForData(PathText::lastComponentWithoutExtension(fileName.view()), PathText::pathExtension(fileName.view()));
    return path.isNil() ? nullptr : Files::readFile(path.view());
}

String FileManager::stringFromFile(const String& fileName) {
    String path = DownloadManager::instance().bundlePathForFile(fileName);
    if (path.isNil() || !fileExistsAtPath(path)) path = DownloadManager::pathForFullUrl(fileName, false);
    if (!fileExistsAtPath(path)) return {};
    Ref<Data> data = Files::readFile(path.view());
    if (!data) return {};
    std::string_view bytes = data->view();
    if (std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
        LOG_DIAG("%@ is not ASCII text", path);
        return {};
    }
    return String(bytes);
}

bool FileManager::fileExistsAtPath(const String& path) { return !path.isEmpty() && Files::fileExists(path.view()); }

bool FileManager::isDirectory(const String& path) { return !path.isEmpty() && Files::isDirectory(path.view()); }

Ref<Array> FileManager::contentsOfDirectoryAtPath(const String& path) {
    return path.isEmpty() ? nullptr : Files::contentsOfDirectory(path.view());
}

Ref<Array> FileManager::nestedContentsOfDirectoryAtPath(const String& path) {
    Ref<Array> out = Array::mutableArray();
    if (isDirectory(path)) collectNested(fs::path(path.str()), std::string(), *out, 0);
    return out;
}

bool FileManager::createDirectoryAtPath(const String& path) {
    if (path.isEmpty()) return false;
    if (isDirectory(path)) return true;
    if (fileExistsAtPath(path)) Files::removeItem(path.view());
    return Files::createDirectories(path.view());
}

bool FileManager::copyFileAtPath(const String& source, const String& destination) {
    if (source.isEmpty() || destination.isEmpty() || !fileExistsAtPath(source) || fileExistsAtPath(destination)) return false;
    std::error_code ec;
    fs::copy(source.str(), destination.str(), fs::copy_options::recursive, ec);
    if (ec) LOG_DIAG("cannot copy %@ to %@: %s", source, destination, ec.message());
    return !ec;
}

bool FileManager::moveFileAtPath(const String& source, const String& destination) {
    if (source.isEmpty() || destination.isEmpty() || !fileExistsAtPath(source) || fileExistsAtPath(destination)) return false;
    std::error_code ec;
    fs::rename(source.str(), destination.str(), ec);
    if (ec == std::errc::cross_device_link) {
        // Another file system: copy, then remove the source.
        if (!copyFileAtPath(source, destination)) return false;
        return removeFileAtPath(source);
    }
    if (ec) LOG_DIAG("cannot move %@ to %@: %s", source, destination, ec.message());
    return !ec;
}

bool FileManager::removeFileAtPath(const String& path) { return !path.isEmpty() && Files::removeItem(path.view()); }
