#include "base/platform/foundation/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/KeptFiles.h"
#include "base/platform/foundation/Log.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kAppFolder = "lumora";

std::mutex& foldersMutex() {
    static std::mutex m;
    return m;
}
std::string& userDataOverride() {
    static std::string path;
    return path;
}
std::string& cachesOverride() {
    static std::string path;
    return path;
}

bool writeAll(int fd, const uint8_t* p, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

// The rename is only durable once the folder's entry is on disk too; best effort.
void syncDirectory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// An absolute path from the environment, as the base-directory convention requires.
std::string absoluteEnv(const char* name) {
    const char* v = std::getenv(name);
    return v && v[0] == '/' ? std::string(v) : std::string();
}

std::string homeDirectory() {
    std::string home = absoluteEnv("HOME");
    return home.empty() ? Files::temporaryDirectory().str() : home;
}

String ensuredFolder(const std::string& path) {
    if (!Files::createDirectories(path)) LOG_DIAG("folder %s is not available", path);
    return String(path);
}

String folder(const std::string& override, const char* envName, const char* homeRelative) {
    if (!override.empty()) return ensuredFolder(override);
    std::string base = absoluteEnv(envName);
    if (base.empty()) base = homeDirectory() + homeRelative;
    return ensuredFolder(Files::join(base, kAppFolder).str());
}

}  // namespace

namespace {
std::mutex keptMutex;
std::map<std::string, Ref<Data>, std::less<>> keptFiles;
size_t keptBytes = 0;
}  // namespace

bool KeptFiles::keep(std::string_view path, const Data* data) {
    const size_t length = data ? data->length() : 0;
    std::lock_guard<std::mutex> lock(keptMutex);
    const auto held = keptFiles.find(path);
    const size_t replaced = held != keptFiles.end() && held->second ? held->second->length() : 0;
    if (keptBytes - replaced + length > kMaxBytes) return false;
    keptBytes = keptBytes - replaced + length;
    keptFiles[std::string(path)] = data ? data->copy() : Data::data();
    return true;
}

Ref<Data> KeptFiles::find(std::string_view path) {
    std::lock_guard<std::mutex> lock(keptMutex);
    const auto held = keptFiles.find(path);
    return held != keptFiles.end() ? held->second : nullptr;
}

bool KeptFiles::drop(std::string_view path) {
    std::lock_guard<std::mutex> lock(keptMutex);
    const auto held = keptFiles.find(path);
    if (held == keptFiles.end()) return false;
    keptBytes -= held->second ? held->second->length() : 0;
    keptFiles.erase(held);
    return true;
}

Ref<Data> Files::readFile(std::string_view path, size_t maxLength) {
    if (Ref<Data> kept = KeptFiles::find(path)) {
        if (kept->length() <= maxLength) return kept;
        LOG_DIAG("%s is longer than the %zu bytes it may hold; not read", path, maxLength);
        return nullptr;
    }
    std::string p(path);
    int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        LOG_DIAG("cannot open %s: %s", p, std::strerror(errno));
        return nullptr;
    }
    struct stat st;
    bool statted = ::fstat(fd, &st) == 0;
    if (!statted || S_ISDIR(st.st_mode)) {
        LOG_DIAG("cannot read %s: %s", p, statted ? "it is a folder" : std::strerror(errno));
        ::close(fd);
        return nullptr;
    }
    auto tooLong = [&] {
        LOG_DIAG("%s is longer than the %zu bytes it may hold; not read", p, maxLength);
        ::close(fd);
        return nullptr;
    };
    if (st.st_size > 0 && static_cast<uint64_t>(st.st_size) > maxLength) return tooLong();
    // The size is only a hint: files can change while being read.
    std::vector<uint8_t> bytes;
    bytes.reserve(st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0);
    uint8_t buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            LOG_DIAG("cannot read %s: %s", p, std::strerror(errno));
            ::close(fd);
            return nullptr;
        }
        if (n == 0) break;
        if (static_cast<size_t>(n) > maxLength - bytes.size()) return tooLong();
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    return Data::withVector(std::move(bytes));
}

namespace {
std::mutex writeFailureMutex;
std::function<void(const std::string&, int)> writeFailureObserver;
std::set<int> loggedWriteErrors;

// Logs the first failure of its error (then says the rest are not), and tells the observer.
void writeFailed(std::string_view path, const char* step, int error) {
    std::function<void(const std::string&, int)> observer;
    {
        std::lock_guard<std::mutex> lock(writeFailureMutex);
        if (loggedWriteErrors.insert(error).second)
            LOG_DIAG("cannot write %s (%s): %s; later writes failing so are not logged", path, step, std::strerror(error));
        observer = writeFailureObserver;
    }
    if (observer) observer(std::string(path), error);
}
}  // namespace

void Files::setWriteFailureObserver(std::function<void(const std::string&, int)> observer) {
    std::lock_guard<std::mutex> lock(writeFailureMutex);
    writeFailureObserver = std::move(observer);
    loggedWriteErrors.clear();
}

bool Files::writeFileAtomically(std::string_view path, const void* bytes, size_t length) {
    fs::path target(path);
    if (target.filename().empty()) {
        LOG_DIAG("cannot write to \"%s\": not a file path", path);
        return false;
    }
    std::string dir = target.parent_path().empty() ? std::string(".") : target.parent_path().string();
    std::string temp = dir + "/." + target.filename().string() + ".XXXXXX";
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        writeFailed(path, "a temporary file", errno);
        return false;
    }
    const char* failure = nullptr;
    int error = 0;
    auto fail = [&](const char* step) {
        if (!failure) {
            failure = step;
            error = errno;
        }
    };
    if (!writeAll(fd, static_cast<const uint8_t*>(bytes), bytes ? length : 0)) fail("write");
    else if (::fsync(fd) != 0) fail("fsync");
    if (::close(fd) != 0) fail("close");
    if (!failure && ::rename(temp.c_str(), target.c_str()) != 0) fail("rename");
    if (failure) {
        ::unlink(temp.c_str());
        writeFailed(path, failure, error);
        return false;
    }
    syncDirectory(dir);
    KeptFiles::drop(path);
    return true;
}

bool Files::writeFileAtomically(std::string_view path, const Data* data) {
    return data ? writeFileAtomically(path, data->bytes(), data->length()) : writeFileAtomically(path, nullptr, 0);
}

bool Files::fileExists(std::string_view path) {
    std::error_code ec;
    return !path.empty() && (fs::exists(fs::path(path), ec) || KeptFiles::find(path));
}

bool Files::isDirectory(std::string_view path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(fs::path(path), ec);
}

bool Files::createDirectories(std::string_view path) {
    if (path.empty()) return false;
    std::error_code ec;
    fs::create_directories(fs::path(path), ec);
    std::error_code ignored;
    if (fs::is_directory(fs::path(path), ignored)) return true;
    // A read-only data folder is asked for the same folders over and over: each is logged once.
    static std::mutex loggedMutex;
    static std::set<std::string, std::less<>> loggedFolders;
    std::lock_guard<std::mutex> lock(loggedMutex);
    if (loggedFolders.size() < 256 && loggedFolders.emplace(path).second)
        LOG_DIAG("cannot create folder %s: %s", path, ec ? ec.message() : std::string("a file is in the way"));
    return false;
}

bool Files::removeItem(std::string_view path) {
    if (path.empty()) return false;
    const bool dropped = KeptFiles::drop(path);
    std::error_code ec;
    auto removed = fs::remove_all(fs::path(path), ec);
    if (ec) {
        LOG_DIAG("cannot remove %s: %s", path, ec.message());
        return false;
    }
    return removed > 0 || dropped;
}

Ref<Array> Files::contentsOfDirectory(std::string_view path) {
    std::error_code ec;
    fs::directory_iterator it(fs::path(path), ec);
    if (ec) {
        LOG_DIAG("cannot list %s: %s", path, ec.message());
        return nullptr;
    }
    std::vector<std::string> names;
    for (; it != fs::directory_iterator(); it.increment(ec)) names.push_back(it->path().filename().string());
    if (ec) {
        LOG_DIAG("cannot list %s: %s", path, ec.message());
        return nullptr;
    }
    std::sort(names.begin(), names.end());
    std::vector<Value> values(names.begin(), names.end());
    return Array::withVector(std::move(values), false);
}

int64_t Files::fileSize(std::string_view path) {
    if (Ref<Data> kept = KeptFiles::find(path)) return static_cast<int64_t>(kept->length());
    std::error_code ec;
    auto size = fs::file_size(fs::path(path), ec);
    return ec ? -1 : static_cast<int64_t>(size);
}

String Files::join(std::string_view directory, std::string_view name) {
    while (directory.size() > 1 && directory.back() == '/') directory.remove_suffix(1);
    while (!name.empty() && name.front() == '/') name.remove_prefix(1);
    if (directory.empty()) return String(name);
    std::string out(directory);
    if (out.back() != '/') out += '/';
    out += name;
    return String(out);
}

String Files::userDataDirectory() {
    std::string override;
    {
        std::lock_guard<std::mutex> lock(foldersMutex());
        override = userDataOverride();
    }
    return folder(override, "XDG_DATA_HOME", "/.local/share");
}

void Files::setUserDataDirectory(std::string_view path) {
    std::lock_guard<std::mutex> lock(foldersMutex());
    userDataOverride() = std::string(path);
}

String Files::cachesDirectory() {
    std::string override;
    {
        std::lock_guard<std::mutex> lock(foldersMutex());
        override = cachesOverride();
    }
    return folder(override, "XDG_CACHE_HOME", "/.cache");
}

void Files::setCachesDirectory(std::string_view path) {
    std::lock_guard<std::mutex> lock(foldersMutex());
    cachesOverride() = std::string(path);
}

String Files::temporaryDirectory() {
    std::string dir = absoluteEnv("TMPDIR");
    if (dir.empty()) {
        std::error_code ec;
        dir = fs::temp_directory_path(ec).string();
        if (ec || dir.empty()) dir = "/tmp";
    }
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return String(dir);
}
