// Feeds arbitrary bytes as the state chunk of a plug-in instance (the host adapter over the adapter tests' product,
// with the plug-in library linked in). Besides crashes and sanitizer reports it checks one property: a chunk the
// instance refuses leaves its state as it was.
#include "ZolvaExt/RTASPlugin/Support/TestProduct.h"

#include "RTASHost/CBundle.h"
#include "RTASHost/CInstance.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

RTASHost::CInstance& Instance()
{
    static RTASHost::CBundle* s_Bundle = [] {
        RTASHost::CBundle* bundle = new RTASHost::CBundle();
        if (!bundle->Attach(&NewMachOPlugIn, &CloseMachOPlugIn, &Dispatcher))
            std::abort();
        return bundle;
    }();
    static RTASHost::CInstance* s_Instance = [] {
        RTASHost::CInstance* instance = new RTASHost::CInstance(*s_Bundle, 0);
        if (!instance->Initialize(SHostSetup()))
            std::abort();
        return instance;
    }();
    return *s_Instance;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RTASHost::CInstance& instance = Instance();
    const OSType id = instance.GetStateChunkID();
    std::vector<char> before;
    if (!instance.SaveChunk(id, &before))
        std::abort();
    std::vector<char> record(before.begin(), before.begin() + kSFicPlugInChunkHeaderSize);
    record.insert(record.end(), data, data + size);
    reinterpret_cast<SFicPlugInChunk*>(record.data())->fSize = int32_t(record.size());
    if (instance.LoadChunk(record))
    {
        // Taken: back to the state before, for the next input.
        instance.LoadChunk(before);
        return 0;
    }
    std::vector<char> after;
    if (!instance.SaveChunk(id, &after) || after != before)
    {
        std::fprintf(stderr, "StateChunkFuzz: a refused chunk changed the state\n");
        std::abort();
    }
    return 0;
}
