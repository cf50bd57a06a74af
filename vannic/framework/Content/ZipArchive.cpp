#include "vannic/framework/Content/ZipArchive.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include <minizip/unzip.h>

#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/Log.h"

namespace fs = std::filesystem;

namespace {

struct Entry {
    std::string name;
    bool isDirectory = false;
};

class Archive {
public:
    explicit Archive(const std::string& path) : handle_(unzOpen64(path.c_str())) {}
    ~Archive() {
        if (handle_) unzClose(handle_);
    }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;
    unzFile get() const { return handle_; }

private:
    unzFile handle_;
};

// A name that makes a new path inside the folder: relative, no NUL, and every part a real
// name (not empty, "." or ".."), so no entry can stand for the folder itself or a parent.
// A folder entry ends in one "/".
bool isSafeName(std::string_view name) {
    if (name.ends_with('/')) name.remove_suffix(1);
    if (name.empty() || name.find('\0') != std::string_view::npos) return false;
    for (;;) {
        size_t slash = name.find('/');
        std::string_view part = name.substr(0, slash);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) return true;
        name.remove_prefix(slash + 1);
    }
}

bool readEntryName(unzFile zip, std::string& name) {
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
    std::vector<char> buffer(info.size_filename + 1, '\0');
    if (unzGetCurrentFileInfo64(zip, &info, buffer.data(), buffer.size(), nullptr, 0, nullptr, 0) != UNZ_OK) return false;
    name.assign(buffer.data(), info.size_filename);
    return true;
}

bool writeAll(int fd, const char* p, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

// The current entry's bytes into a new file at the path. A file (or link) already there is
// replaced; a folder is not removed, as what it holds is not the entry's.
bool extractCurrent(unzFile zip, const fs::path& target, std::string& error) {
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (fs::symlink_status(target, ec).type() == fs::file_type::directory) {
        error = "a folder is in the way";
        return false;
    }
    fs::remove(target, ec);
    if (unzOpenCurrentFile(zip) != UNZ_OK) {
        error = "cannot open the entry";
        return false;
    }
    int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::string("cannot create the file: ") + std::strerror(errno);
        unzCloseCurrentFile(zip);
        return false;
    }
    bool ok = true;
    char buffer[65536];
    for (;;) {
        int n = unzReadCurrentFile(zip, buffer, sizeof buffer);
        if (n < 0) {
            error = "the entry does not decode";
            ok = false;
            break;
        }
        if (n == 0) break;
        if (!writeAll(fd, buffer, static_cast<size_t>(n))) {
            error = std::string("cannot write the file: ") + std::strerror(errno);
            ok = false;
            break;
        }
    }
    if (::close(fd) != 0 && ok) {
        error = "cannot close the file";
        ok = false;
    }
    int closed = unzCloseCurrentFile(zip);
    if (ok && closed != UNZ_OK) {
        error = closed == UNZ_CRCERROR ? "the entry's checksum does not match" : "the entry does not decode";
        ok = false;
    }
    return ok;
}

}  // namespace

namespace ZipArchive {

bool unzipFileAtPath(const String& zipPath, const String& destination) {
    if (zipPath.isEmpty() || destination.isEmpty()) {
        LOG_DIAG("Unzip: no archive or no destination");
        return false;
    }
    Archive archive(zipPath.str());
    if (!archive.get()) {
        LOG_DIAG("Unzip: cannot open %@ as a zip archive", zipPath);
        return false;
    }
    // First every name, so that a refused archive writes nothing.
    std::vector<Entry> entries;
    for (int status = unzGoToFirstFile(archive.get()); status != UNZ_END_OF_LIST_OF_FILE; status = unzGoToNextFile(archive.get())) {
        std::string name;
        if (status != UNZ_OK || !readEntryName(archive.get(), name)) {
            LOG_DIAG("Unzip: the directory of %@ does not decode", zipPath);
            return false;
        }
        if (!isSafeName(name)) {
            LOG_DIAG("Unzip: %@ refused: entry name \"%s\" is not a new path inside the destination", zipPath, name);
            return false;
        }
        entries.push_back({name, name.back() == '/'});
    }
    fs::path root(destination.str());
    if (!Files::createDirectories(destination.view())) {
        LOG_DIAG("Unzip: cannot create %@", destination);
        return false;
    }
    size_t index = 0;
    for (int status = unzGoToFirstFile(archive.get()); status == UNZ_OK && index < entries.size();
         status = unzGoToNextFile(archive.get()), ++index) {
        const Entry& entry = entries[index];
        fs::path target = root / entry.name;
        if (entry.isDirectory) {
            if (!Files::createDirectories(target.string())) {
                LOG_DIAG("Unzip: cannot create the folder %s of %@", entry.name, zipPath);
                return false;
            }
            continue;
        }
        std::string error;
        if (!extractCurrent(archive.get(), target, error)) {
            LOG_DIAG("Unzip: %@: %s: %s", zipPath, entry.name, error);
            return false;
        }
    }
    if (index != entries.size()) {
        LOG_DIAG("Unzip: %@ changed while it was read", zipPath);
        return false;
    }
    return true;
}

}  // namespace ZipArchive
