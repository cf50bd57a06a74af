#pragma once
// Where a picture the client asks for by name lies: the built client's bundle (beside its
// language folders) or the sample world's content, looked up as the client looks it up.

#include <filesystem>
#include <string>
#include <vector>

#include "tests/census/CensusReader.h"

inline const std::filesystem::path kPictureBundle = std::filesystem::path(LUMORA_BINARY_DIR) / "apps/client/resources";
inline const std::filesystem::path kPictureContent = std::filesystem::path(LUMORA_SOURCE_DIR) / "apps/devserver/world/content";

inline std::vector<std::filesystem::path> pictureFolders() {
    return {kPictureBundle, kPictureBundle / "en.lproj", kPictureBundle / "Base.lproj", kPictureContent};
}

// The files a look-up of the name takes: the name, a bare name as a PNG or JPEG, and each
// of those at two pixels a point.
inline std::vector<std::string> pictureFilesOf(const std::string& name) {
    std::vector<std::string> names{name};
    if (name.find('.') == std::string::npos) names.insert(names.end(), {name + ".png", name + ".jpg"});
    std::vector<std::string> files;
    for (const std::string& n : names) {
        files.push_back(n);
        const size_t dot = n.rfind('.');
        files.push_back(dot == std::string::npos ? n + "@2x" : n.substr(0, dot) + "@2x" + n.substr(dot));
    }
    return files;
}

// Where a file of the name lies; empty when nowhere.
inline std::string whereHeldPicture(const std::string& name) {
    for (const std::string& file : pictureFilesOf(name))
        for (const std::filesystem::path& folder : pictureFolders())
            if (std::filesystem::exists(folder / file)) return (folder / file).string();
    return {};
}

// The files a pattern ('*' for any text) finds where whereHeldPicture looks.
inline std::vector<std::string> heldPicturesMatching(const std::string& pattern) {
    std::vector<std::string> found;
    const std::vector<std::string> files = pictureFilesOf(pattern);
    for (const std::filesystem::path& folder : pictureFolders()) {
        if (!std::filesystem::is_directory(folder)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            for (const std::string& file : files)
                if (census::matches(file, name)) {
                    found.push_back(entry.path().string());
                    break;
                }
        }
    }
    return found;
}
