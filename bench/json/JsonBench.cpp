// Parse and write throughput of the JSON layer on three public documents (numbers-heavy
// canada.json, object-heavy citm_catalog.json, string-heavy twitter.json), measured in
// the same run as yajl's own tree parser and generator and RapidJSON's DOM and writer.
// Prints MB/s and the ratios at the end, from each benchmark's best repetition (see
// bench/common/BestTimes.h), and the heap each parsed tree holds against RapidJSON's.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <rapidjson/document.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <yajl/yajl_gen.h>
#include <yajl/yajl_parse.h>
#include <yajl/yajl_tree.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/PAL/JsonParser.h"
#include "base/PAL/PAL.h"
#include "base/platform/foundation/BlockCache.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/Foundation.h"
#include "bench/common/BestTimes.h"
#include "bench/json/JsonBenchModels.h"

namespace {

struct Document {
    std::string name;
    std::string text;       // as published
    std::string typedText;  // with "type" members naming the benchmark's model classes
    Ref<Data> typedData;
    Value tree;             // JSONValue of text
    Value models;           // the model parser's objects from typedText
    rapidjson::Document dom;
    yajl_val yajlTree = nullptr;
};

// Where the model classes go: the member of an object of one class, and the class of
// the object it holds, of its elements, or of its values.
struct TypeRule {
    const char* owner;
    const char* member;
    const char* cls;
    enum Mode { Object, Elements, Values } mode;
};
const TypeRule kRules[] = {
    {"CitmCatalog", "events", "CitmEvent", TypeRule::Values},
    {"CitmCatalog", "performances", "CitmPerformance", TypeRule::Elements},
    {"CitmPerformance", "prices", "CitmPrice", TypeRule::Elements},
    {"CitmPerformance", "seatCategories", "CitmSeatCategory", TypeRule::Elements},
    {"CitmSeatCategory", "areas", "CitmArea", TypeRule::Elements},
    {"TwitterSearch", "statuses", "TwitterStatus", TypeRule::Elements},
    {"TwitterStatus", "user", "TwitterUser", TypeRule::Object},
    {"TwitterStatus", "retweeted_status", "TwitterStatus", TypeRule::Object},
};

Value withTypes(const Value& value, const char* cls) {
    const Dictionary* d = value.ptr<Dictionary>();
    if (!d) return value;
    auto typed = Dictionary::mutableDictionary(d->count() + 1);
    typed->setObject(Value(cls), Value("type"));
    for (const Dictionary::Entry& e : *d) {
        Value v = e.value;
        for (const TypeRule& r : kRules) {
            if (std::string_view(r.owner) != cls || e.key.string() != r.member) continue;
            if (r.mode == TypeRule::Object) v = withTypes(v, r.cls);
            else if (const Array* a = v.ptr<Array>(); a && r.mode == TypeRule::Elements) {
                auto out = Array::mutableArray(a->count());
                for (const Value& x : *a) out->addObject(withTypes(x, r.cls));
                v = Value(out);
            } else if (const Dictionary* m = v.ptr<Dictionary>(); m && r.mode == TypeRule::Values) {
                auto out = Dictionary::mutableDictionary(m->count());
                for (const Dictionary::Entry& x : *m) out->setObject(withTypes(x.value, r.cls), x.key);
                v = Value(out);
            }
        }
        typed->setObject(v, e.key);
    }
    return Value(typed);
}

std::vector<std::unique_ptr<Document>>& documents() {
    static std::vector<std::unique_ptr<Document>> docs;
    return docs;
}

bool loadDocuments() {
    const std::string dir = LUMORA_JSON_DATA_DIR "/";
    const std::pair<const char*, const char*> files[] = {
        {"canada.json", nullptr}, {"citm_catalog.json", "CitmCatalog"}, {"twitter.json", "TwitterSearch"}};
    for (const auto& [file, rootClass] : files) {
        auto doc = std::make_unique<Document>();
        doc->name = file;
        Ref<Data> bytes = Files::readFile(dir + file);
        if (!bytes) return false;
        doc->text = std::string(bytes->view());
        doc->tree = JsonParser::JSONValue(doc->text);
        doc->typedText = rootClass ? JsonParser::writeObjectToString(withTypes(doc->tree, rootClass)).str() : doc->text;
        doc->typedData = Data::withString(doc->typedText);
        doc->models = JsonParser::parseWithContent(doc->typedData.get());
        if (!doc->models.object() || std::string(doc->models.object()->className()) == "NSDictionary") {
            std::fprintf(stderr, "%s did not parse into model objects\n", file);
            return false;
        }
        doc->dom.Parse(doc->text.c_str(), doc->text.size());
        char error[256];
        doc->yajlTree = yajl_tree_parse(doc->text.c_str(), error, sizeof error);
        documents().push_back(std::move(doc));
    }
    return true;
}

std::map<std::string, double>& bytesOf() {
    static std::map<std::string, double> sizes;
    return sizes;
}

// ---- parsing ----

void parseJSONValue(benchmark::State& state, const Document* d) {
    for (auto _ : state) {
        Value v = JsonParser::JSONValue(d->text);
        benchmark::DoNotOptimize(v.object());
    }
}

void parseModels(benchmark::State& state, const Document* d) {
    for (auto _ : state) {
        Value v = JsonParser::parseWithContent(d->typedData.get());
        benchmark::DoNotOptimize(v.object());
    }
}

void parseYajlTree(benchmark::State& state, const std::string* text) {
    char error[256];
    for (auto _ : state) {
        yajl_val v = yajl_tree_parse(text->c_str(), error, sizeof error);
        benchmark::DoNotOptimize(v);
        yajl_tree_free(v);
    }
}

void parseRapidJson(benchmark::State& state, const std::string* text) {
    for (auto _ : state) {
        rapidjson::Document dom;
        dom.Parse(text->c_str(), text->size());
        benchmark::DoNotOptimize(dom.IsObject());
    }
}

// What no parser over yajl into the foundation's containers can beat: yajl's lexing with
// empty callbacks, and building (and freeing) the same containers by a deep copy.
int ignoreEvent(void*) { return 1; }
int ignoreBoolean(void*, int) { return 1; }
int ignoreNumber(void*, const char*, size_t) { return 1; }
int ignoreString(void*, const unsigned char*, size_t) { return 1; }
const yajl_callbacks kIgnoreAll = {ignoreEvent, ignoreBoolean, nullptr,     nullptr,     ignoreNumber, ignoreString,
                                   ignoreEvent, ignoreString,  ignoreEvent, ignoreEvent, ignoreEvent};

void lexYajl(benchmark::State& state, const std::string* text) {
    for (auto _ : state) {
        yajl_handle h = yajl_alloc(&kIgnoreAll, nullptr, nullptr);
        yajl_parse(h, reinterpret_cast<const unsigned char*>(text->data()), text->size());
        benchmark::DoNotOptimize(yajl_complete_parse(h));
        yajl_free(h);
    }
}

// RapidJSON's SAX reader with a handler that takes every event and does nothing.
struct IgnoreAll : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, IgnoreAll> {
    bool Default() { return true; }
};

void lexRapidJson(benchmark::State& state, const std::string* text) {
    for (auto _ : state) {
        rapidjson::Reader reader;
        rapidjson::StringStream in(text->c_str());
        IgnoreAll handler;
        benchmark::DoNotOptimize(reader.Parse(in, handler).IsError());
    }
}

void deepCopyTree(benchmark::State& state, const Document* d) {
    for (auto _ : state) {
        Ref<Object> copy = d->tree.object()->deepCopyObject();
        benchmark::DoNotOptimize(copy.get());
    }
}

// ---- writing ----

void writeTree(benchmark::State& state, const Value* tree) {
    for (auto _ : state) {
        Ref<Data> out = JsonParser::writeObject(*tree);
        benchmark::DoNotOptimize(out.get());
    }
}

void writeRapidJson(benchmark::State& state, const Document* d) {
    for (auto _ : state) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        d->dom.Accept(writer);
        benchmark::DoNotOptimize(buffer.GetString());
    }
}

void generate(yajl_gen g, yajl_val v) {
    if (YAJL_IS_OBJECT(v)) {
        yajl_gen_map_open(g);
        for (size_t i = 0; i < v->u.object.len; ++i) {
            const char* key = v->u.object.keys[i];
            yajl_gen_string(g, reinterpret_cast<const unsigned char*>(key), std::strlen(key));
            generate(g, v->u.object.values[i]);
        }
        yajl_gen_map_close(g);
    } else if (YAJL_IS_ARRAY(v)) {
        yajl_gen_array_open(g);
        for (size_t i = 0; i < v->u.array.len; ++i) generate(g, v->u.array.values[i]);
        yajl_gen_array_close(g);
    } else if (YAJL_IS_STRING(v)) {
        yajl_gen_string(g, reinterpret_cast<const unsigned char*>(v->u.string), std::strlen(v->u.string));
    } else if (YAJL_IS_NUMBER(v)) {
        yajl_gen_number(g, v->u.number.r, std::strlen(v->u.number.r));
    } else if (YAJL_IS_TRUE(v)) {
        yajl_gen_bool(g, 1);
    } else if (YAJL_IS_FALSE(v)) {
        yajl_gen_bool(g, 0);
    } else {
        yajl_gen_null(g);
    }
}

void writeYajlGen(benchmark::State& state, const Document* d) {
    for (auto _ : state) {
        yajl_gen g = yajl_gen_alloc(nullptr);
        generate(g, d->yajlTree);
        const unsigned char* out;
        size_t length;
        yajl_gen_get_buf(g, &out, &length);
        benchmark::DoNotOptimize(out);
        yajl_gen_free(g);
    }
}

template <class Fn, class Arg>
void add(const std::string& name, Fn fn, Arg arg, size_t bytes) {
    bytesOf()[name] = static_cast<double>(bytes);
    benchmark::RegisterBenchmark(name.c_str(), [fn, arg, bytes](benchmark::State& s) {
        fn(s, arg);
        s.SetBytesProcessed(static_cast<int64_t>(s.iterations()) * static_cast<int64_t>(bytes));
    })
        ->Unit(benchmark::kMillisecond)
        ->Apply(bench::withMin);
}

double mbps(const bench::BestTimes& t, const std::string& name) {
    const double ms = t.best(name);
    auto b = bytesOf().find(name);
    if (ms <= 0 || b == bytesOf().end()) return 0;
    return b->second / (ms / 1000.0) / 1e6;
}

// ---- memory: bytes the heap holds for a parsed tree ----

size_t heapInUse() {
    struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// The heap's growth while `parse` builds a tree that `keep` holds; a first run warms the
// parser's working buffers, and large blocks kept for reuse go back to the heap first.
template <class Parse>
size_t treeBytes(Parse&& parse) {
    parse();
    block_cache::releaseAll();
    const size_t before = heapInUse();
    auto tree = parse();
    const size_t after = heapInUse();
    return after > before ? after - before : 0;
}

void printMemory() {
    std::printf("\n%-18s %12s %12s %12s | %9s %9s\n", "tree memory (KB)", "JSONValue", "models", "RapidJSON",
                "JV/RJ", "mod/RJ");
    for (const auto& d : documents()) {
        const size_t jv = treeBytes([&] { return JsonParser::JSONValue(d->text); });
        const size_t models = treeBytes([&] { return JsonParser::parseWithContent(d->typedData.get()); });
        const size_t rj = treeBytes([&] {
            auto dom = std::make_unique<rapidjson::Document>();
            dom->Parse(d->text.c_str(), d->text.size());
            return dom;
        });
        std::printf("%-18s %12zu %12zu %12zu | %8.2fx %8.2fx\n", d->name.c_str(), jv / 1024, models / 1024, rj / 1024,
                    rj ? double(jv) / double(rj) : 0, rj ? double(models) / double(rj) : 0);
    }
    std::printf("(bytes the heap holds for the parsed tree; goal: at most 3x RapidJSON's document)\n");
}

void printSummary(const bench::BestTimes& t) {
    std::printf("%-18s %10s %10s %10s %10s | %9s %9s %9s\n", "parse (MB/s)", "JSONValue", "models", "yajl_tree",
                "RapidJSON", "JV/tree", "mod/tree", "JV/RJ");
    for (const auto& d : documents()) {
        double jv = mbps(t, "parse/JSONValue/" + d->name), models = mbps(t, "parse/models/" + d->name);
        double tree = mbps(t, "parse/yajl_tree/" + d->name), typedTree = mbps(t, "parse/yajl_tree-typed/" + d->name);
        double rj = mbps(t, "parse/RapidJSON/" + d->name);
        std::printf("%-18s %10.0f %10.0f %10.0f %10.0f | %8.2fx %8.2fx %8.2fx\n", d->name.c_str(), jv, models, tree, rj,
                    tree > 0 ? jv / tree : 0, typedTree > 0 ? models / typedTree : 0, rj > 0 ? jv / rj : 0);
    }
    std::printf("(goal: JSONValue and the model parser at least 1.5x yajl_tree, the model parser against\n"
                " yajl_tree on the same typed text; JSONValue at least 0.5x RapidJSON's DOM on citm_catalog\n"
                " and twitter)\n");
    std::printf("\n%-18s %10s %10s %10s %10s | %12s\n", "floor (MB/s)", "yajl lex", "RJ lex", "deepCopy", "together",
                "best JV/tree");
    for (const auto& d : documents()) {
        double lex = mbps(t, "floor/yajl-lexing/" + d->name), rjLex = mbps(t, "floor/RapidJSON-lexing/" + d->name);
        double copy = mbps(t, "floor/deepCopy/" + d->name);
        double together = lex > 0 && copy > 0 ? 1 / (1 / lex + 1 / copy) : 0;
        double tree = mbps(t, "parse/yajl_tree/" + d->name);
        std::printf("%-18s %10.0f %10.0f %10.0f %10.0f | %11.2fx\n", d->name.c_str(), lex, rjLex, copy, together,
                    tree > 0 ? together / tree : 0);
    }
    std::printf("(yajl's and RapidJSON's lexing alone, and the foundation building and freeing the same tree:\n"
                " the model parser, over yajl, cannot be faster than the two together; JSONValue lexes with\n"
                " RapidJSON's reader, its floor is RJ lex and deepCopy together)\n");
    std::printf("\n%-18s %10s %10s %10s %10s | %9s %9s\n", "write (MB/s)", "tree", "models", "yajl_gen", "RapidJSON",
                "tree/gen", "tree/RJ");
    for (const auto& d : documents()) {
        double tree = mbps(t, "write/tree/" + d->name), models = mbps(t, "write/models/" + d->name);
        double gen = mbps(t, "write/yajl_gen/" + d->name), rj = mbps(t, "write/RapidJSON/" + d->name);
        std::printf("%-18s %10.0f %10.0f %10.0f %10.0f | %8.2fx %8.2fx\n", d->name.c_str(), tree, models, gen, rj,
                    gen > 0 ? tree / gen : 0, rj > 0 ? tree / rj : 0);
    }
    printMemory();
}

}  // namespace

int main(int argc, char** argv) {
    registerFoundationClasses();
    registerPALClasses();
    json_bench::registerBenchModels();
    if (!loadDocuments()) {
        std::fprintf(stderr, "cannot read the benchmark documents in %s\n", LUMORA_JSON_DATA_DIR);
        return 1;
    }
    for (const auto& doc : documents()) {
        const Document* d = doc.get();
        add("parse/JSONValue/" + d->name, parseJSONValue, d, d->text.size());
        add("parse/yajl_tree/" + d->name, parseYajlTree, &d->text, d->text.size());
        add("parse/RapidJSON/" + d->name, parseRapidJson, &d->text, d->text.size());
        add("parse/models/" + d->name, parseModels, d, d->typedText.size());
        add("parse/yajl_tree-typed/" + d->name, parseYajlTree, &d->typedText, d->typedText.size());
        add("floor/yajl-lexing/" + d->name, lexYajl, &d->text, d->text.size());
        add("floor/RapidJSON-lexing/" + d->name, lexRapidJson, &d->text, d->text.size());
        add("floor/deepCopy/" + d->name, deepCopyTree, d, d->text.size());
        size_t written = JsonParser::writeObject(d->tree)->length();
        add("write/tree/" + d->name, writeTree, &d->tree, written);
        add("write/models/" + d->name, writeTree, &d->models, JsonParser::writeObject(d->models)->length());
        add("write/yajl_gen/" + d->name, writeYajlGen, d, written);
        add("write/RapidJSON/" + d->name, writeRapidJson, d, written);
    }
    return bench::run(argc, argv, printSummary);
}
