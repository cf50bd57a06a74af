#pragma once
// The census of names called by name, as functions of what it reads: the sources' calls
// (CensusReader.h), the names of the layout, data and list files, and what the client
// registers (generated/answered-names.txt). CensusTest checks the tree with them; the
// fixture test checks that a throw-away change of each kind is found.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/census/CensusReader.h"
#include "tests/test_support/SourceText.h"

namespace census {

namespace fs = std::filesystem;

// A name in a layout, data or list file.
struct FileUse {
    Kind kind;
    std::string name;
    std::string where;
    std::vector<std::string> target;  // the layout's owner, when it is a class
};

inline size_t lineAt(const std::string& text, size_t offset) {
    return 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// The names of the layout, data and list files, and the operations each unregistered class's
// BEGIN_METHODS block declares.
class FileNames {
public:
    explicit FileNames(const fs::path& root) : root_(root) {
        std::vector<fs::path> files;
        for (const char* top : {"base", "vannic", "apps"})
            for (const auto& entry : fs::recursive_directory_iterator(root / top))
                if (entry.is_regular_file()) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            const std::string ext = file.extension().string();
            if (ext == ".cpp" || ext == ".h") scanDeclarations(file);
            else if (ext == ".nib") scanLayout(file);
            else if (ext == ".json") scanData(file);
            else if (file.filename() == "DialogDebugList.txt") scanNameList(file);
        }
    }

    const std::vector<FileUse>& uses() const { return uses_; }
    // Per class name (as registered), the operations and class operations its
    // BEGIN_METHODS block declares.
    const std::map<std::string, std::pair<std::set<std::string>, std::set<std::string>>>& declared() const { return declared_; }

private:
    std::string relative(const fs::path& file) const { return fs::relative(file, root_).generic_string(); }

    void scanDeclarations(const fs::path& file) {
        static const std::regex block(R"re(BEGIN_METHODS(?:_NAMED)?\(\s*(\w+)\s*(?:,\s*"(\w+)"\s*)?\)([\s\S]*?)END_METHODS)re");
        static const std::regex method(R"re(\b(CLASS_)?METHOD\(\s*"([^"]+)")re");
        const std::string text = withoutComments(readText(file));
        for (std::sregex_iterator it(text.begin(), text.end(), block), end; it != end; ++it) {
            auto& [operations, classOperations] = declared_[(*it)[2].matched ? (*it)[2].str() : (*it)[1].str()];
            const std::string body = (*it)[3];
            for (std::sregex_iterator m(body.begin(), body.end(), method); m != end; ++m)
                ((*m)[1].matched ? classOperations : operations).insert((*m)[2]);
        }
    }

    void scanMatches(const fs::path& file, const std::regex& pattern, Kind kind) {
        const std::string text = readText(file);
        for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
            uses_.push_back({kind, (*it)[1], relative(file) + ":" + std::to_string(lineAt(text, static_cast<size_t>(it->position(1)))), {}});
    }

    void scanLayout(const fs::path& file) {
        static const std::regex action(R"re(<action\b[^>]*\bselector="([^"]+)")re");
        static const std::regex object(R"re(<object\b[^>]*\bclass="([^"]+)")re");
        scanMatches(file, action, Kind::Operation);
        scanMatches(file, object, Kind::Class);
    }

    void scanNameList(const fs::path& file) {
        static const std::regex name(R"re(\b([A-Za-z_]\w*)\b)re");
        scanMatches(file, name, Kind::Class);
    }

    void scanData(const fs::path& file) {
        static const std::regex type(R"re("(?:type|dialogType)"\s*:\s*"([^"]+)")re");
        scanMatches(file, type, Kind::Class);
        if (file.filename() != "contextMenu.json") return;
        static const std::regex action(R"re("action"\s*:\s*"([^"]+)")re");
        static const std::regex view(R"re("(?:viewClassName|class)"\s*:\s*"([^"]+)")re");
        scanMatches(file, action, Kind::Operation);
        scanMatches(file, view, Kind::Class);
    }

    fs::path root_;
    std::vector<FileUse> uses_;
    std::map<std::string, std::pair<std::set<std::string>, std::set<std::string>>> declared_;
};

// Services the game asks for by name and never registers: the look-up answers nothing, and
// the callers go on with no answer, as the game means them to.
inline const std::map<std::string, std::string> kServicesNeverRegistered = {
    {"ItemMasteryProtocol", "item mastery: the market's tiles and the achievements ask, and mastery pays nothing in this game"},
};

// What the client registers: class names, and the operations, class operations and fields
// of every class, with the classes each builds on.
struct Answered {
    std::set<std::string> classes, described, operations, classOperations, fields, appConstants;
    std::map<std::string, std::string> superclass;
    std::map<std::string, std::set<std::string>> operationsOf, classOperationsOf, fieldsOf, subclasses;
    std::map<std::string, std::string> services;

    static Answered read(const fs::path& file, const FileNames& files, const census::Sources& sources) {
        Answered a;
        std::ifstream in(file);
        std::string kind, owner, name;
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            if (!(words >> kind)) continue;
            if (kind == "class" && words >> name) a.classes.insert(name);
            else if (kind == "described" && words >> name) {
                a.described.insert(name);
                if (words >> owner) {
                    a.superclass[name] = owner;
                    a.subclasses[owner].insert(name);
                }
            }
            else if (words >> owner >> name) {
                if (kind == "operation") {
                    a.operations.insert(name);
                    a.operationsOf[owner].insert(name);
                }
                else if (kind == "class-operation") {
                    a.classOperations.insert(name);
                    a.classOperationsOf[owner].insert(name);
                }
                else if (kind == "field") {
                    a.fields.insert(name);
                    a.fieldsOf[owner].insert(name);
                }
            }
        }
        for (const std::string& cls : a.chain("AppConstants")) a.appConstants.insert(a.fieldsOf[cls].begin(), a.fieldsOf[cls].end());
        for (const auto& [cls, operations] : files.declared()) {
            if (a.described.count(cls)) continue;
            a.described.insert(cls);
            a.operations.insert(operations.first.begin(), operations.first.end());
            a.classOperations.insert(operations.second.begin(), operations.second.end());
            a.operationsOf[cls].insert(operations.first.begin(), operations.first.end());
            a.classOperationsOf[cls].insert(operations.second.begin(), operations.second.end());
        }
        a.services = sources.services();
        return a;
    }

    // The class and the classes it builds on.
    std::vector<std::string> chain(std::string cls) const {
        std::vector<std::string> out;
        while (!cls.empty()) {
            out.push_back(cls);
            const auto up = superclass.find(cls);
            cls = up == superclass.end() ? std::string() : up->second;
        }
        return out;
    }
    // The classes an object declared as `cls` can be: it, the classes it builds on and,
    // unless it is exactly of that class, the classes built on it.
    std::vector<std::string> reach(const std::string& cls, bool exact) const {
        std::vector<std::string> out = chain(cls);
        if (exact) return out;
        std::vector<std::string> below{cls};
        for (size_t i = 0; i < below.size(); ++i)
            if (auto it = subclasses.find(below[i]); it != subclasses.end())
                for (const std::string& s : it->second) {
                    below.push_back(s);
                    out.push_back(s);
                }
        return out;
    }

    static bool anyMatches(const std::set<std::string>& names, const std::string& pattern) {
        if (pattern.find('*') == std::string::npos) return names.count(pattern) > 0;
        return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return census::matches(pattern, n); });
    }
    static bool anyMatches(const std::map<std::string, std::string>& names, const std::string& pattern) {
        return std::any_of(names.begin(), names.end(), [&](const auto& n) { return census::matches(pattern, n.first); });
    }

    // Answered by some class, whatever the target.
    bool answers(Kind kind, const std::string& name) const {
        switch (kind) {
        case Kind::Operation: return anyMatches(operations, name);
        case Kind::ClassOperation: return anyMatches(classOperations, name);
        case Kind::Class: return anyMatches(classes, name);
        case Kind::SharedClass: {
            if (name.find('*') != std::string::npos) return anyMatches(classes, name);
            if (!classes.count(name)) return false;
            for (const std::string& c : chain(name))
                if (auto it = classOperationsOf.find(c); it != classOperationsOf.end() && it->second.count("instance")) return true;
            return false;
        }
        case Kind::Service: return anyMatches(services, name) || kServicesNeverRegistered.count(name) > 0;
        case Kind::AppConstant: return anyMatches(appConstants, name);
        case Kind::Optional: return true;
        case Kind::Key: return anyMatches(fields, name);
        case Kind::Picture: return false;  // no class answers a picture
        case Kind::OperationOrField: return anyMatches(operations, name) || anyMatches(fields, name);
        case Kind::SetterOrField: {
            std::string setter = "set" + name + ":";
            setter[3] = static_cast<char>(std::toupper(static_cast<unsigned char>(setter[3])));
            return anyMatches(operations, setter) || anyMatches(fields, name);
        }
        }
        return false;
    }
    // Answered by one of the classes an object of `cls` can be.
    bool answersOn(Kind kind, const std::string& cls, bool exact, const std::string& name) const {
        for (const std::string& c : reach(cls, exact)) {
            if (kind == Kind::Key) {
                if (auto it = fieldsOf.find(c); it != fieldsOf.end() && anyMatches(it->second, name)) return true;
                continue;
            }
            if (kind != Kind::ClassOperation)
                if (auto it = operationsOf.find(c); it != operationsOf.end() && anyMatches(it->second, name)) return true;
            if (kind != Kind::Operation)
                if (auto it = classOperationsOf.find(c); it != classOperationsOf.end() && anyMatches(it->second, name)) return true;
        }
        return false;
    }
    // The classes of a target the census knows, so their own answers count.
    bool knows(const std::string& cls) const { return described.count(cls) > 0; }

    // The class answers the name no more (as if its registration lost the line); a name no
    // other class answers leaves the lists of every answer.
    void forget(const std::string& cls, const std::string& name) {
        const auto drop = [&](std::map<std::string, std::set<std::string>>& of, std::set<std::string>& all) {
            of[cls].erase(name);
            if (std::none_of(of.begin(), of.end(), [&](const auto& c) { return c.second.count(name) > 0; })) all.erase(name);
        };
        drop(operationsOf, operations);
        drop(classOperationsOf, classOperations);
        drop(fieldsOf, fields);
    }
};

// One name a use can take, with where it goes.
struct Sent {
    Kind kind;
    std::string name;
    std::string where;
    std::vector<std::string> target;
    bool exact = false;
};

// Every name each use can take, the source calls' and the files', with the classes of its
// target that the census knows.
inline std::vector<Sent> sentNames(const std::vector<Call>& calls, const FileNames& files, const Answered& answered) {
    std::vector<Sent> out;
    for (const Call& call : calls) {
        if (call.names.origin != Names::Origin::Read && call.names.origin != Names::Origin::Member) continue;
        // A dictionary answers every key read from it.
        if (call.kind == Kind::Key && std::any_of(call.target.classes.begin(), call.target.classes.end(), [](const std::string& cls) {
                return cls == "Dictionary" || cls == "MutableDictionary";
            }))
            continue;
        for (const std::string& name : call.names.alternatives) {
            Sent s{call.kind, name, call.where(), {}, call.target.exact};
            for (const std::string& cls : call.target.classes)
                if (answered.knows(cls)) s.target.push_back(cls);
            // A target the census does not know leaves the name to any class.
            if (s.target.size() != call.target.classes.size()) s.target.clear();
            out.push_back(std::move(s));
        }
    }
    for (const FileUse& use : files.uses()) out.push_back({use.kind, use.name, use.where, use.target, false});
    return out;
}

// The classes of the target that do not answer the name; for a name without a target,
// {""} when no class answers it.
inline std::vector<std::string> unansweredBy(const Sent& s, const Answered& answered) {
    std::vector<std::string> out;
    // An optional operation sent to a class named outright must be answered there, or it is
    // never sent: only an object of unknown class may leave it out.
    const bool targeted = !s.target.empty() && (s.kind == Kind::Operation || s.kind == Kind::ClassOperation || s.kind == Kind::Key ||
                                                (s.kind == Kind::Optional && s.exact));
    if (!targeted) {
        if (!answered.answers(s.kind, s.name)) out.push_back("");
        return out;
    }
    for (const std::string& cls : s.target)
        if (!answered.answersOn(s.kind, cls, s.exact, s.name)) out.push_back(cls);
    return out;
}

// The unanswered uses no awaited line names: "NAME", or "CLASS.NAME" for a name sent to a
// class that does not answer it, with the places it is used at.
inline std::map<std::string, std::vector<std::string>> unansweredUses(const std::vector<Sent>& sent, const Answered& answered,
                                                                      const std::set<std::string>& awaited) {
    std::map<std::string, std::vector<std::string>> missing;
    for (const Sent& s : sent)
        for (const std::string& cls : unansweredBy(s, answered)) {
            const std::string key = cls.empty() ? s.name : cls + "." + s.name;
            if (!awaited.count(s.name) && !awaited.count(key)) missing[key].push_back(s.where);
        }
    return missing;
}

}  // namespace census
