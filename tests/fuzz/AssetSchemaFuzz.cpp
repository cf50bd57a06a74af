// Arbitrary bytes through the parse of every message of the asset schemas (texture
// container, effect, pass, technique, state group, key-frame sequences, particle schemes,
// POD user data, motion cache), each a file or a part of one that a producer writes. Nothing
// may crash, leak or read out of bounds; whatever parses writes bytes that parse again and
// write the same bytes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <google/protobuf/message.h>

#include "base/CoreRender/FileFormats/Effect/proto/CREffectFile.pb.h"
#include "base/CoreRender/FileFormats/MotionLib/proto/CRCachedComposition.pb.h"
#include "base/CoreRender/FileFormats/POD/proto/PodUserData.pb.h"
#include "base/CoreRender/FileFormats/Particle/proto/CRParticle2Scheme.pb.h"
#include "base/CoreRender/FileFormats/Texture/proto/CRImageContainer.pb.h"

using google::protobuf::Descriptor;
using google::protobuf::Message;

namespace {

void check(bool condition) {
    if (!condition) __builtin_trap();
}

void collect(const Descriptor* type, std::vector<const Message*>& out) {
    out.push_back(google::protobuf::MessageFactory::generated_factory()->GetPrototype(type));
    for (int i = 0; i < type->nested_type_count(); ++i) collect(type->nested_type(i), out);
}

// Every message of every schema file.
std::vector<const Message*> allMessages() {
    std::vector<const Message*> out;
    for (const Descriptor* fileMessage :
         {ImageContainerPB::descriptor(), StateGroupPB::descriptor(), RenderPassPB::descriptor(),
          RenderTechniquePB::descriptor(), EffectPB::descriptor(), FloatSequencePB::descriptor(),
          Particle2SchemePB::descriptor(), CRPodUserData::SceneData::descriptor(),
          CRInterleavedVertexPB::descriptor(), CRCachedMotionFrame::descriptor(),
          CRCachedComposition::descriptor()}) {
        const auto* file = fileMessage->file();
        for (int i = 0; i < file->message_type_count(); ++i) collect(file->message_type(i), out);
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const std::vector<const Message*> prototypes = [] {
        google::protobuf::SetLogHandler(nullptr);  // missing required fields are logged
        return allMessages();
    }();
    const int length = static_cast<int>(size);
    for (const Message* prototype : prototypes) {
        std::unique_ptr<Message> full(prototype->New());
        bool parsed = full->ParseFromArray(bytes, length);

        std::unique_ptr<Message> partial(prototype->New());
        if (!partial->ParsePartialFromArray(bytes, length)) {
            check(!parsed);
            continue;
        }
        check(parsed == partial->IsInitialized());
        std::string once = partial->SerializePartialAsString();
        check(once.size() == partial->ByteSizeLong());
        std::unique_ptr<Message> again(prototype->New());
        check(again->ParsePartialFromString(once));
        check(again->SerializePartialAsString() == once);
        check(again->IsInitialized() == parsed);
    }
    return 0;
}
