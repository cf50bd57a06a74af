// A scheme file of 50 schemes arriving: read, parsed, split and every scheme built and
// registered with the render core, against reading and parsing the same file alone.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "base/CoreRender/CoreRender/CRMessageFile.h"
#include "base/CoreRender/CoreRender/CRParticle2Scheme.h"
#include "base/CoreRender/CoreRender/CoreRenderApi.h"
#include "base/CoreRender/FileFormats/Particle/proto/CRParticle2Scheme.pb.h"
#include "base/PAL/AppConstants.h"
#include "base/platform/foundation/Files.h"
#include "bench/common/BestTimes.h"
#include "vannic/framework/Content/Download.h"
#include "vannic/framework/Scene/ParticleSchemeManager.h"
#include "vannic/framework/Shell/GameContextBase.h"

namespace {

namespace fs = std::filesystem;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

constexpr int kSchemes = 50;

// Every field a scheme needs, filled: numbers 1 (times 0, 0.5 and 1 for three key frames
// per sequence), flags off, linear sequences that do not repeat, no model names.
void fill(Message& message) {
    const google::protobuf::Descriptor& type = *message.GetDescriptor();
    const google::protobuf::Reflection& r = *message.GetReflection();
    for (int i = 0; i < type.field_count(); ++i) {
        const FieldDescriptor& f = *type.field(i);
        if (f.is_repeated()) {
            if (f.name() != "keyFrames") continue;
            for (const float time : {0.0f, 0.5f, 1.0f}) {
                Message& frame = *r.AddMessage(&message, &f);
                fill(frame);
                frame.GetReflection()->SetFloat(&frame, frame.GetDescriptor()->FindFieldByName("time"), time);
            }
            continue;
        }
        switch (f.cpp_type()) {
        case FieldDescriptor::CPPTYPE_MESSAGE: fill(*r.MutableMessage(&message, &f)); break;
        case FieldDescriptor::CPPTYPE_FLOAT: r.SetFloat(&message, &f, 1); break;
        case FieldDescriptor::CPPTYPE_INT32: r.SetInt32(&message, &f, 1); break;
        case FieldDescriptor::CPPTYPE_BOOL: r.SetBool(&message, &f, f.name() == "drawParticle"); break;
        case FieldDescriptor::CPPTYPE_STRING: r.SetString(&message, &f, f.name() == "textureBaseName" ? "spark.q7i" : ""); break;
        case FieldDescriptor::CPPTYPE_ENUM: r.SetEnum(&message, &f, f.enum_type()->value(f.name() == "lerpFunction" ? 1 : 0)); break;
        default: break;
        }
    }
}

struct Stage {
    Stage() {
        fs::create_directories(dir);
        Files::setCachesDirectory(dir.string());
        CoreRenderApi::init();
        // Downloads wait for a manifest that never comes: the effect file is asked for once.
        Ref<GameContextBase> context = make<GameContextBase>();
        Ref<AppConstants> constants = make<AppConstants>();
        constants->setManifestUrl("http://127.0.0.1:9/manifest.sqlite");
        context->setAppConstants(constants);
        SingletonSlot<RootGameContext>::install(context);
        Particle2SchemeGroupPB group;
        for (int i = 0; i < kSchemes; ++i) fill(*group.add_schemes());
        if (!group.IsInitialized()) std::fprintf(stderr, "the bench's schemes miss fields: %s\n", group.InitializationErrorString().c_str());
        std::ofstream(path, std::ios::binary) << group.SerializeAsString();
        download->setFilename("fifty.ptkbin");
        download->setTargetFile(String(path.string()));
    }
    ~Stage() {
        SingletonSlot<RootGameContext>::reset();
        Files::setCachesDirectory("");
        fs::remove_all(dir);
    }
    fs::path dir = fs::temp_directory_path() / ("lumora-bench-schemes-" + std::to_string(::getpid()));
    fs::path path = dir / "fifty.ptkbin";
    Ref<Download> download = make<Download>();
};

Stage& stage() {
    static Stage shared;
    return shared;
}

void BM_SchemeFileParsedAndRegistered(benchmark::State& state) {
    Stage& s = stage();
    ParticleSchemeManager& manager = ParticleSchemeManager::instance();
    for (auto _ : state) {
        manager.downloadComplete(s.download.get());
        benchmark::DoNotOptimize(CoreRenderApi::schemeExistsForFile("fifty.ptkbin"));
    }
    if (CoreRenderApi::getSchemeGroup("fifty.ptkbin").size() != kSchemes) state.SkipWithError("the schemes were not registered");
}
BENCHMARK(BM_SchemeFileParsedAndRegistered)->Apply(bench::withMin);

// Reference: the same file read and parsed by the render core's reader alone.
void BM_ReferenceProtobufParseAlone(benchmark::State& state) {
    Stage& s = stage();
    for (auto _ : state) {
        Particle2SchemeGroupPB group;
        benchmark::DoNotOptimize(crReadMessageFromFile(s.path.string(), group));
    }
}
BENCHMARK(BM_ReferenceProtobufParseAlone)->Apply(bench::withMin);

}  // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, [](const bench::BestTimes& t) {
        std::printf("a 50-scheme file, parsed and registered / parsed alone = %.2fx (goal: within 2x)\n",
                    t.ratio("BM_SchemeFileParsedAndRegistered", "BM_ReferenceProtobufParseAlone"));
    });
}
