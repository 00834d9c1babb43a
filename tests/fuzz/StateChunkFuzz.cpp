// Fuzz target: arbitrary bytes as a chunk record as an RTAS host hands it over: a 56-byte header (size field, chunk
// identifier and the rest; shorter inputs are completed with zeros) followed by the chunk's data. The record goes
// whole to an instance of the Dual edition through the plug-in library and the host adapter, so the header's fields
// and the data of either chunk (the state chunk's text, the library's controls record with its count) are all
// fuzzed; the data after the header also goes, as the state chunk's text, to an instance over the small test filter
// and one over the Dual equaliser, read as the host adapter reads it. Besides crashes and sanitizer reports (the
// record lies in memory of exactly its stated size) it checks these properties:
// - a refused record or text leaves the instance's state as it was (for the Dual edition's instance: both chunks);
// - an accepted text leaves a state that our own writer and reader keep: written, read back and written again,
//   it gives the same text and the same parameter values, bit for bit; and the baseline read after it replaces
//   all of it again;
// - after any input, the equalisers render a block of a fixed signal whose every output sample is finite.
#include "RTASFuzzInstance.h"

#include "RTAS/RTASTypes.h"

#include <cstdint>

namespace {
const char* const kTarget = "StateChunkFuzz";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace ZolvaFuzz;
    CFuzzWorld::Get(kTarget); // its temporary home before the RTAS instance
    static CRTASFuzzInstance rtas(kTarget);

    rtas.Restore();
    const std::vector<char> before = rtas.Snapshot();
    if (rtas.Load(data, size) != kRTASNoError)
    {
        const std::vector<char> after = rtas.Snapshot();
        if (after != before)
            Fail(kTarget, "a refused record changed the instance's chunks");
    }
    rtas.RenderFinite();

    const size_t header = size_t(kSFicPlugInChunkHeaderSize);
    const uint8_t* text = size > header ? data + header : data;
    const size_t length = size > header ? size - header : 0;
    for (CFuzzInstance* instance : CFuzzWorld::Get(kTarget).Instances())
    {
        if (!instance->Read(kTarget, instance->m_Baseline))
            Fail(kTarget, "the baseline state does not parse");
        if (!instance->Read(kTarget, text, length))
        {
            const std::string after = instance->Write(kTarget);
            if (after != instance->m_Baseline)
                Fail(kTarget, "a refused chunk changed the state", instance->m_Baseline, after);
        }
        else
        {
            const std::string first = instance->Write(kTarget);
            const std::vector<unsigned char> values = instance->ParameterBits();
            if (!instance->Read(kTarget, first))
                Fail(kTarget, "a written state does not parse", first);
            const std::string second = instance->Write(kTarget);
            if (first != second)
                Fail(kTarget, "a written state does not read back to the same text", first, second);
            if (values != instance->ParameterBits())
                Fail(kTarget, "a written state does not read back to the same parameter values", first, second);
        }
        if (instance == &CFuzzWorld::Get(kTarget).Equaliser())
            instance->RenderFinite(kTarget);
        instance->Read(kTarget, instance->m_Baseline);
        const std::string restored = instance->Write(kTarget);
        if (restored != instance->m_Baseline)
            Fail(kTarget, "the baseline read after a chunk does not restore it", instance->m_Baseline, restored);
    }
    return 0;
}
