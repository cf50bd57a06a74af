#include "base/PAL/Device.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <optional>
#include <net/if.h>
#include <string>
#include <sys/socket.h>
#include <sys/statvfs.h>
#include <sys/utsname.h>
#include <unistd.h>

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/Random.h"
#include "base/platform/foundation/UserDefaults.h"

DEFINE_CLASS(MemInfo)

namespace {

constexpr const char* kRandomNumberDefaultsKey = "rn";

std::string_view environmentValue(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string_view(v) : std::string_view();
}

// "de_DE.UTF-8@euro" -> "de_DE"; the C and POSIX locales name no language.
std::string_view localeName(std::string_view setting) {
    setting = setting.substr(0, setting.find_first_of(".@"));
    if (setting == "C" || setting == "POSIX") return {};
    return setting;
}

// The locale setting in force for messages or formats: LC_ALL, then the category, then LANG.
std::string_view localeSetting(const char* category) {
    for (const char* name : {"LC_ALL", category, "LANG"}) {
        const std::string_view v = localeName(environmentValue(name));
        if (!v.empty()) return v;
    }
    return {};
}

std::optional<utsname> systemInfo() {
    utsname u{};
    if (::uname(&u) != 0) return std::nullopt;
    return u;
}

struct VmStatistics {
    uint64_t pageSize = 4096;
    uint64_t activePages = 0;
    uint64_t inactivePages = 0;
    uint64_t wiredPages = 0;  // memory that is never paged out ("Unevictable")
    uint64_t freePages = 0;
};

VmStatistics vmStatistics() {
    VmStatistics s;
    const long page = ::sysconf(_SC_PAGESIZE);
    if (page > 0) s.pageSize = static_cast<uint64_t>(page);
    std::ifstream in("/proc/meminfo");
    int found = 0;
    std::string name;
    uint64_t kib = 0;
    std::string unit;
    while (in >> name >> kib) {
        std::getline(in, unit);
        const uint64_t pages = kib * 1024 / s.pageSize;
        if (name == "MemFree:") s.freePages = pages, ++found;
        else if (name == "Active:") s.activePages = pages, ++found;
        else if (name == "Inactive:") s.inactivePages = pages, ++found;
        else if (name == "Unevictable:") s.wiredPages = pages, ++found;
    }
    if (found < 4) {
        LOG_DIAG("Failed to fetch vm statistics");
        return VmStatistics{s.pageSize};
    }
    return s;
}

}  // namespace

String Device::language() {
    for (std::string_view list = environmentValue("LANGUAGE"); !list.empty();) {
        const size_t colon = list.find(':');
        const std::string_view first = localeName(list.substr(0, colon));
        if (!first.empty()) return String(first.substr(0, first.find_first_of("_-")));
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    const std::string_view locale = localeSetting("LC_MESSAGES");
    return locale.empty() ? String("en") : String(locale.substr(0, locale.find_first_of("_-")));
}

String Device::localeIdentifier() {
    const std::string_view locale = localeSetting("LC_NUMERIC");
    return locale.empty() ? String("en_US") : String(locale);
}

String Device::model() {
    std::ifstream in("/sys/class/dmi/id/product_name");
    std::string name;
    std::getline(in, name);
    const String trimmed = String(name).trim();
    return trimmed.isEmpty() ? String("unknown") : trimmed;
}

String Device::systemName() {
    const auto u = systemInfo();
    return u ? String(u->sysname) : String();
}

String Device::systemVersion() {
    const auto u = systemInfo();
    return u ? String(u->release) : String();
}

namespace {
String& platformLevelOverride() {
    static String level;
    return level;
}
}  // namespace

void Device::setPlatformLevelOverride(const String& level) { platformLevelOverride() = level; }

String Device::platformLevel() { return platformLevelOverride().isNil() ? String("9.0") : platformLevelOverride(); }

bool Device::platformLevelAtLeast(const String& version) { return compareVersions(platformLevel(), version) >= 0; }

int Device::compareVersions(const String& a, const String& b) {
    const std::string_view x = a.view();
    const std::string_view y = b.view();
    size_t i = 0, j = 0;
    auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    while (i < x.size() && j < y.size()) {
        if (isDigit(x[i]) && isDigit(y[j])) {
            // Compare the runs by value: skip leading zeros, then the longer run is larger.
            while (i < x.size() && x[i] == '0') ++i;
            while (j < y.size() && y[j] == '0') ++j;
            size_t i2 = i, j2 = j;
            while (i2 < x.size() && isDigit(x[i2])) ++i2;
            while (j2 < y.size() && isDigit(y[j2])) ++j2;
            if (i2 - i != j2 - j) return i2 - i < j2 - j ? -1 : 1;
            if (const int c = x.substr(i, i2 - i).compare(y.substr(j, j2 - j)); c != 0) return c < 0 ? -1 : 1;
            i = i2;
            j = j2;
            continue;
        }
        if (x[i] != y[j]) return static_cast<unsigned char>(x[i]) < static_cast<unsigned char>(y[j]) ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < x.size()) return 1;
    if (j < y.size()) return -1;
    return 0;
}

String Device::machine() {
    const auto u = systemInfo();
    return u ? String(u->machine) : String();
}

bool Device::isIphone1() { return machine() == "iPhone1,1"; }
bool Device::isIphone3g() { return machine() == "iPhone1,2"; }
bool Device::isIphone3gs() { return machine() == "iPhone2,1"; }
bool Device::isIphone4() { return machine() == "iPhone3,1"; }
bool Device::isIpod1stGeneration() { return machine() == "iPod1,1"; }
bool Device::isIpod2ndGeneration() { return machine() == "iPod2,1"; }
bool Device::isIpod3rdGeneration() { return machine() == "iPod3,1"; }

String Device::secondaryIdentifier() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return String();
    String answer;
    for (const ifaddrs* a = list; a && answer.isNil(); a = a->ifa_next) {
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_PACKET || (a->ifa_flags & IFF_LOOPBACK)) continue;
        const auto* link = reinterpret_cast<const sockaddr_ll*>(a->ifa_addr);
        if (link->sll_halen != 6) continue;
        const unsigned char* m = link->sll_addr;
        if ((m[0] | m[1] | m[2] | m[3] | m[4] | m[5]) == 0) continue;
        answer = format("%02X:%02X:%02X:%02X:%02X:%02X", m[0], m[1], m[2], m[3], m[4], m[5]);
    }
    ::freeifaddrs(list);
    return answer;
}

String Device::randomNumberIdentifier() {
    Ref<UserDefaults> defaults = UserDefaults::standardUserDefaults();
    // Kept as text, or as the number it is (settings written elsewhere): never replaced.
    const Value held = defaults->objectForKey(kRandomNumberDefaultsKey);
    String stored = held.isNumber() ? held.stringValue() : held.string();
    if (!stored.isEmpty()) return stored;
    stored = format("%d", static_cast<int32_t>(randomUInt32()));
    defaults->setObject(Value(stored), kRandomNumberDefaultsKey);
    defaults->synchronize();
    return stored;
}

Ref<Dictionary> Device::identifier() { return Dictionary::mutableDictionary(); }

Ref<MemInfo> Device::memoryStats() {
    const VmStatistics s = vmStatistics();
    const uint32_t usedPages = static_cast<uint32_t>(s.activePages) + static_cast<uint32_t>(s.inactivePages) +
                               static_cast<uint32_t>(s.wiredPages);
    auto info = make<MemInfo>();
    info->setUsedMemory(static_cast<int64_t>(uint64_t(usedPages) * s.pageSize));
    info->setFreeMemory(static_cast<int64_t>(s.freePages * s.pageSize));
    info->setTotalMemory(info->usedMemory() + info->freeMemory());
    return info;
}

uint64_t Device::freeDiskspace() {
    struct statvfs fs{};
    if (::statvfs(Files::userDataDirectory().c_str(), &fs) != 0) return 0;
    return static_cast<uint64_t>(fs.f_bavail) * fs.f_frsize / 1048576;
}

void hostMemoryStatistics(uint32_t* used, uint32_t* free, uint32_t* total) {
    const VmStatistics s = vmStatistics();
    const uint32_t page = static_cast<uint32_t>(s.pageSize);
    const uint32_t u = (static_cast<uint32_t>(s.activePages) + static_cast<uint32_t>(s.inactivePages) +
                        static_cast<uint32_t>(s.wiredPages)) * page;
    const uint32_t f = static_cast<uint32_t>(s.freePages) * page;
    if (used) *used = u;
    if (free) *free = f;
    if (total) *total = u + f;
}
