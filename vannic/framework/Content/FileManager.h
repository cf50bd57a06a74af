#pragma once
// Class operations over the file system and the application bundle: where the caches
// directory is, existence and directory tests, creating, moving, copying, removing and
// listing. Failures answer NO or nil; nothing is thrown.

#include "base/platform/foundation/Value.h"

class Array;
class Data;

class FileManager {
public:
    FileManager() = delete;

    // The caches directory as a one-element list.
    static Ref<Array> searchPathForDirectoriesInDomains();
    static String getCacheDirectory();
    // The caches directory joined with "cachedData"; the two system-data paths append
    // ".versioned" and ".nonversioned" to that text (siblings, not files inside it).
    static String cachePathPrefix();
    static String cachePathForVersionedSystemData();
    static String cachePathForNonVersionedSystemData();
    // The application bundle's resources "cachedData" of type "versioned" and "nonversioned".
    static String bundlePathForVersionedSystemData();
    static String bundlePathForNonVersionedSystemData();
    // bundlePathForData:ofType:. The bundle resource of that name and type, or nil.
    static String bundlePathForData(const String& name, const String& type);
    // The bundle resource named by the file name split at its extension, or nil.
    static Ref<Data> dataFromFile(const String& fileName);
    // The ASCII text of the content file: the bundled copy when there is one, else the
    // downloaded copy at its cache path; nil when unreadable or not ASCII.
    static String stringFromFile(const String& fileName);

    static bool fileExistsAtPath(const String& path);
    static bool isDirectory(const String& path);
    // Names of the entries (not recursive), or nil.
    static Ref<Array> contentsOfDirectoryAtPath(const String& path);
    // Every relative path below the directory, files and folders, depth first with the
    // entries of each folder sorted; an empty array when there is none.
    static Ref<Array> nestedContentsOfDirectoryAtPath(const String& path);
    // YES when the directory exists afterwards; a plain file of that name is replaced.
    static bool createDirectoryAtPath(const String& path);
    // Both fail when something exists at the destination.
    static bool copyFileAtPath(const String& source, const String& destination);
    static bool moveFileAtPath(const String& source, const String& destination);
    // Removes a file or a whole directory.
    static bool removeFileAtPath(const String& path);
};
