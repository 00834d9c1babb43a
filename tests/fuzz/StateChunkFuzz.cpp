// Fuzz target: arbitrary bytes as the text of a host state chunk, read as the host adapter reads it into an
// instance over the small test filter and into one over the Dual equaliser. Besides crashes and sanitizer reports
// it checks two properties:
// - a refused text (no XML document with a root element) leaves the instance's state as it was;
// - an accepted text leaves a state that our own writer and reader keep: written, read back and written again,
//   it gives the same text and the same parameter values, bit for bit; and the baseline read after it replaces
//   all of it again.
#include "PluginFuzzInstances.h"

#include <cstdint>

namespace {
const char* const kTarget = "StateChunkFuzz";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace ZolvaFuzz;
    for (CFuzzInstance* instance : CFuzzWorld::Get(kTarget).Instances())
    {
        if (!instance->Read(kTarget, instance->m_Baseline))
            Fail(kTarget, "the baseline state does not parse");
        if (!instance->Read(kTarget, data, size))
        {
            const std::string after = instance->Write(kTarget);
            if (after != instance->m_Baseline)
                Fail(kTarget, "a refused chunk changed the state", instance->m_Baseline, after);
            continue;
        }
        const std::string first = instance->Write(kTarget);
        const std::vector<unsigned char> values = instance->ParameterBits();
        if (!instance->Read(kTarget, first))
            Fail(kTarget, "a written state does not parse", first);
        const std::string second = instance->Write(kTarget);
        if (first != second)
            Fail(kTarget, "a written state does not read back to the same text", first, second);
        if (values != instance->ParameterBits())
            Fail(kTarget, "a written state does not read back to the same parameter values", first, second);
        instance->Read(kTarget, instance->m_Baseline);
        const std::string restored = instance->Write(kTarget);
        if (restored != instance->m_Baseline)
            Fail(kTarget, "the baseline read after a chunk does not restore it", instance->m_Baseline, restored);
    }
    return 0;
}
