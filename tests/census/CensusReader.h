#pragma once
// The census's readers: from the client's sources, every call that hands a name to a by-name
// call (kCalls below), the names its argument can take and the classes the name is sent to.
//
// A name argument is read when it is a literal, a kName constant, each branch of a ternary,
// a concatenation or format() of readable parts (a part not known before the program runs
// leaves a '*' in a pattern), a local variable whose every assignment is readable, a field
// of the rows of a constant table the variable walks, or a call of a function whose every
// return is readable. Otherwise the reading says why not: the name is a parameter of the
// function it is in (its callers are read, when that function is a helper of kCalls), a
// member the object keeps (its keepers, the functions that store a parameter of theirs in it,
// are read at their callers), or unknown before the call runs.

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace census {

enum class Kind {
    Operation,
    ClassOperation,
    Class,
    SharedClass,       // a class whose shared instance is asked for: it answers the class operation "instance"
    Service,           // a name the game registers a service under (the service rows of AppInit.cpp)
    AppConstant,       // a field of the app constants' class "AppConstants" or a class it builds on
    OperationOrField,  // an operation of that name, or else the field
    SetterOrField,     // the setter ("setName:") of a name, or else the field
    Optional,          // an optional operation of a protocol, sent only when answered: nothing need answer it
    Key,               // a field read by its name (valueForKey): a field of the target, or any key of a dictionary
    Picture,           // a picture's file name, looked up in the bundle or on the content server (the picture census's)
};

// Where the class that a call sends its name to comes from.
struct Target {
    enum class From {
        Body,       // read from the helper's own body: what it sends the name to
        Nothing,    // nowhere: any class may answer
        Object,     // the object of an argument
        ClassName,  // the class an argument names
        Service,    // the class of the service an argument names
        Receiver,   // the object or class the call is made on ("cls->invokeClassMethod(...)")
    };
    From from = From::Body;
    size_t argument = 0;
};
constexpr Target toObject(size_t argument) { return {Target::From::Object, argument}; }
constexpr Target toClassNamed(size_t argument) { return {Target::From::ClassName, argument}; }
constexpr Target toService(size_t argument) { return {Target::From::Service, argument}; }
constexpr Target toReceiver() { return {Target::From::Receiver, 0}; }
constexpr Target toAnyClass() { return {Target::From::Nothing, 0}; }

struct CallRule {
    const char* callee;  // "name", or "Qualifier::name"
    size_t argument;     // the position of the name among the arguments
    Kind kind;
    Target target = {};
    const char* inFile = nullptr;  // for helpers local to one file whose name others share
    size_t arity = 0;              // for a callee whose other overloads take no name: its arguments
    bool formats = false;          // the helper sends its name argument formatted, as a printf format
};

extern const std::vector<CallRule> kCalls;

// The names an expression can take. A '*' in an alternative stands for a part not known
// before the program runs.
struct Names {
    // NotAName: the argument is no text (a lambda, an object, a number): the call is another
    // overload of the callee's name, not a call by name.
    enum class Origin { Read, Parameter, Member, Unknown, NotAName };
    Origin origin = Origin::Unknown;
    std::vector<std::string> alternatives;  // Read
    // Otherwise: the names of the branches of a conditional that read, when others do not.
    std::vector<std::string> partial;
    std::string function;                   // Parameter: the function, as its definition names it
    size_t parameter = 0;                   // Parameter: its position
    std::string why;                        // Member: the member; Unknown: the reason
    // Member: the functions that give the member a parameter of theirs; the member's literal
    // values are its alternatives.
    struct Keeper {
        std::string function, path;
        size_t parameter;
    };
    std::vector<Keeper> keepers;
};

struct Function {
    size_t from = 0;             // its parameters' opening parenthesis
    size_t open = 0, close = 0;  // its body's braces
    std::string name;            // as its definition writes it: "Class::name", "name"; empty for a lambda
    std::string params;
    std::string returns;  // the declared return type
    std::string cls;      // the class whose member it is, when known
};

struct SourceFile {
    std::string path;  // from the source root
    std::string text;  // comments blanked
    std::vector<Function> functions;
    std::vector<size_t> lineStarts;
    size_t lineAt(size_t offset) const;
    // The functions and lambdas around an offset, innermost first.
    std::vector<const Function*> around(size_t offset) const;
};

// What a call's name is sent to, as read: classes, or a parameter of the function the call is
// in (its callers give it), or nothing known.
struct TargetReading {
    std::vector<std::string> classes;
    bool exact = false;  // the object is of exactly that class (its name gave it), not of a class built on it
    std::optional<size_t> parameter;
    Target::From parameterFrom = Target::From::Object;
};

// One name argument of a by-name call.
struct Call {
    std::string callee;
    size_t rule = 0;  // in the table read; kSelectorArgument for a selector among performSelector's arguments
    Kind kind = Kind::Operation;
    std::string path;
    size_t line = 0;
    size_t at = 0;  // the callee's offset in the file's text
    std::string argument;  // the name argument as written
    Names names;
    TargetReading target;
    std::string where() const { return path + ":" + std::to_string(line); }
};
constexpr size_t kSelectorArgument = static_cast<size_t>(-1);

class Sources {
public:
    // The production sources under the root's base/, vannic/ and apps/.
    static Sources read(const std::filesystem::path& root);
    // Sources given as text, by path.
    explicit Sources(const std::map<std::string, std::string>& texts);
    // The same sources with one file's text in place of its own: a throw-away change.
    Sources withText(const std::string& path, const std::string& text) const;

    const std::vector<SourceFile>& files() const { return files_; }
    // The services the game registers: name -> class.
    const std::map<std::string, std::string>& services() const { return services_; }

    // Functions that answer the name they are given, each call read as its first argument.
    void passNamesThrough(std::set<std::string> callees) { passThrough_ = std::move(callees); }

    Names read(const SourceFile& file, size_t at, std::string_view expression) const;
    TargetReading receiver(const SourceFile& file, size_t at, std::string_view expression) const;

    // Every name argument of a call of kCalls, with the targets of helpers read from their bodies.
    std::vector<Call> calls() const;
    // The same for another table of calls.
    std::vector<Call> calls(const std::vector<CallRule>& rules) const;

private:
    Sources() = default;
    void index();
    static void scan(SourceFile& file);
    void indexNames();  // the functions, constants and services of the scanned files
    Names readName(const SourceFile& file, size_t at, std::string_view expression, int depth) const;
    TargetReading readReceiver(const SourceFile& file, size_t at, std::string_view expression, int depth) const;
    Names readMember(const SourceFile& file, size_t at, const std::string& member, int depth) const;
    Names readVariable(const SourceFile& file, size_t at, const std::string& name, int depth) const;
    Names readConstant(const SourceFile& file, const std::string& qualifier, const std::string& name) const;
    Names readReturns(const SourceFile& file, const std::string& qualifier, const std::string& name, int depth) const;
    Names readTableField(const SourceFile& file, size_t at, const std::string& variable, const std::string& field,
                         int depth) const;
    // The name and target a call's arguments take together, each pair its own: two fields of
    // the same table row, or the branches of two conditionals on the same condition.
    std::vector<std::pair<Names, TargetReading>> readPairs(const SourceFile& file, size_t at, std::string_view name,
                                                           std::string_view target, Target::From from) const;
    // A constant table's rows as written, and its row type's fields (name, type) in order.
    struct Table {
        std::vector<std::string_view> rows;
        std::vector<std::pair<std::string, std::string>> fields;
        const SourceFile* file = nullptr;
        size_t at = 0;
    };
    Table table(const SourceFile& file, const std::string& name) const;
    // The rows a variable of a table's row type can be at an offset.
    Table rowsOf(const SourceFile& file, size_t at, const std::string& variable) const;
    static std::vector<std::pair<std::string, std::string>> fieldsOf(const std::string& body);
    std::vector<std::pair<std::string, std::string>> structFields(const SourceFile& file, const std::string& type) const;
    std::vector<std::pair<const SourceFile*, const Function*>> definitions(const SourceFile& file, const std::string& qualifier,
                                                                           const std::string& name) const;
    // A variable's declaration around an offset: its type and what initialises it.
    struct Declaration {
        std::string type, init;
        const SourceFile* file = nullptr;
        size_t at = 0;
        std::vector<std::string> assigned;  // later assignments
        std::vector<std::string> appended;  // later "+=" of text
        std::string walked;                 // the range a for loop walks with it
        bool parameter = false;
        const Function* function = nullptr;
        size_t position = 0;  // a parameter's
        bool found = false;
    };
    Declaration declaration(const SourceFile& file, size_t at, const std::string& name) const;
    std::string memberType(const SourceFile& file, size_t at, const std::string& member) const;

    std::vector<SourceFile> files_;
    struct Constant {
        size_t file, at;
        std::string value;
    };
    std::map<std::string, std::vector<Constant>> constants_;
    std::map<std::string, std::vector<std::pair<size_t, size_t>>> functions_;      // short name -> (file, function)
    std::map<std::string, std::string> services_;
    std::map<std::string, std::string> bases_;  // class -> the class it builds on first
    // The class is the base or builds on it.
    bool buildsOn(const std::string& cls, const std::string& base) const;
    // A call of "Qualifier::name" as written, or of "name" on an object of that class, or in
    // one of its methods.
    bool ofQualifier(const SourceFile& file, size_t at, const std::string& receiver, std::string_view qualifier) const;
    std::set<std::string> passThrough_;
};

// Text helpers, exposed for the readers' tests.
std::vector<std::string> argumentsAt(const std::string& text, size_t open);
// A parameter declaration where a call's argument would be ("const String& name").
bool looksLikeDeclaration(std::string_view argument);
// A pattern ('*' for any part) matches the name.
bool matches(std::string_view pattern, std::string_view name);
// The texts a printf format keeps between its conversions: one more than the conversions.
std::vector<std::string> formatTexts(std::string_view format);
// The format as a pattern: each run of conversions a '*'.
std::string formatPattern(std::string_view format);

}  // namespace census
