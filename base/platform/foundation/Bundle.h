#pragma once
// A folder of resources, with localised texts in "<language>.lproj/<table>.strings".

#include <memory>
#include <string_view>

#include "base/platform/foundation/ClassInfo.h"

class Dictionary;

class Bundle : public Object {
    DECLARE_CLASS(Bundle, Object)
public:
    explicit Bundle(std::string_view path);
    ~Bundle() override;

    // Rooted at $LUMORA_RESOURCES, else "<folder of the executable>/resources", unless set.
    static Ref<Bundle> mainBundle();
    // An empty path restores the default; the next mainBundle() is a new bundle.
    static void setMainBundlePath(std::string_view path);
    // nil when the path is not a folder.
    static Ref<Bundle> bundleWithPath(std::string_view path);

    const String& bundlePath() const { return path_; }

    // The path of an existing file, looked for in the folder itself, then in the current
    // language's .lproj folder, then in Base.lproj; nil when there is none. With an empty
    // type the name is the whole file name. Names that could leave the bundle (".."
    // components, absolute paths) are refused with a log line.
    String pathForResource(std::string_view name, std::string_view type) const;
    String pathForResource(std::string_view name, std::string_view type, std::string_view directory) const;

    // The text for the key in the table (nil: "Localizable") of the current language, else
    // of Base.lproj; else the given value, or the key itself when the value is nil or empty.
    String localizedStringForKey(const String& key, const String& value, const String& table) const;

    // Every key and text of the table (nil: "Localizable") of the current language, else of
    // Base.lproj; nil when neither folder has it.
    Ref<Dictionary> stringsTable(const String& table) const;

    // The language whose .lproj folder is read first; "en" unless set.
    void setPreferredLanguage(std::string_view language);
    String preferredLanguage() const;

private:
    struct Tables;
    String path_;
    std::unique_ptr<Tables> tables_;
};
