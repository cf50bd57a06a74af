#pragma once
// Facts about the device: language, locale, model and OS, identifiers, memory and disk.
// Main thread only.

#include <cstdint>

#include "base/platform/foundation/ClassInfo.h"

class Dictionary;

// One memory reading, in bytes.
#define MEM_INFO_FIELDS(F)                    \
    F(int64_t, usedMemory, setUsedMemory)     \
    F(int64_t, freeMemory, setFreeMemory)     \
    F(int64_t, totalMemory, setTotalMemory)

class MemInfo : public Object {
    DECLARE_MODEL(MemInfo, Object, MEM_INFO_FIELDS)
};

class Device {
public:
    Device() = delete;

    // The first preferred language ("de" of LANGUAGE=de:en or LANG=de_DE.UTF-8); "en"
    // when none is set.
    static String language();
    // The current locale ("de_DE"); "en_US" for the C locale.
    static String localeIdentifier();
    // The machine's product name as its firmware reports it; "unknown" when unreadable.
    static String model();
    static String systemName();
    static String systemVersion();
    // The one platform level that code branching on the system's version compares with
    // ("9.0"); the kernel's release above is only reported.
    static String platformLevel();
    // Whether the platform level is the version or a later one.
    static bool platformLevelAtLeast(const String& version);
    // Stands in another level (tests of version-gated behaviour); nil restores "9.0".
    static void setPlatformLevelOverride(const String& level);
    // The two version texts compared as the platform compares them numerically: runs of
    // digits by value, other characters as they are. Negative, 0 or positive.
    static int compareVersions(const String& a, const String& b);
    // The hardware model identifier ("x86_64"); nil when it cannot be read.
    static String machine();
    static bool isIphone1();
    static bool isIphone3g();
    static bool isIphone3gs();
    static bool isIphone4();
    static bool isIpod1stGeneration();
    static bool isIpod2ndGeneration();
    static bool isIpod3rdGeneration();

    // The link-level address of the first network interface that is not a loopback and
    // has a 6-byte hardware address, as "%02X:%02X:%02X:%02X:%02X:%02X"; nil when none.
    static String secondaryIdentifier();
    // A random 32-bit number as decimal text, made once and kept in the user defaults
    // under "rn".
    static String randomNumberIdentifier();
    // A new empty mutable dictionary: no device identifier comes from here.
    static Ref<Dictionary> identifier();

    // used = active + inactive + wired pages, free = free pages, total = used + free;
    // zeros (and a log line) when the host refuses its statistics.
    static Ref<MemInfo> memoryStats();
    // Free space for the user's saved data, in whole mebibytes; 0 when unreadable.
    static uint64_t freeDiskspace();
};

// The figures of memoryStats in 32 bits, so they wrap above 4 GiB. Null pointers are
// skipped.
void hostMemoryStatistics(uint32_t* used, uint32_t* free, uint32_t* total);
