#pragma once

#include <atomic>
#include <vector>

#include "VST3/IBStream.h"

namespace VST3 {

// A growable byte stream in memory, empty or over a copy of given bytes; created with one reference. Positions
// may be set anywhere from 0 on (reading past the end reads nothing); the stream grows only by writes, never beyond
// kMaxSize bytes: a write that would end past it, or for which memory cannot be had, writes nothing and answers
// kOutOfMemory. Nothing is thrown out of it.
class MemoryStream : public IBStream
{
public:
    // The most bytes a stream holds (a plug-in state larger than this is taken for a runaway).
    static constexpr int64 kMaxSize = int64(64) << 20;

    MemoryStream();
    MemoryStream(const void* data, int64 size);
    virtual ~MemoryStream();

    tresult queryInterface(const TUID iid, void** object) override;
    uint32 addRef() override;
    uint32 release() override;
    tresult read(void* buffer, int32 numBytes, int32* numBytesRead) override;
    tresult write(void* buffer, int32 numBytes, int32* numBytesWritten) override;
    tresult seek(int64 position, int32 mode, int64* result) override;
    tresult tell(int64* position) override;

    const char* getData() const { return m_Bytes.data(); }
    int64 getSize() const { return static_cast<int64>(m_Bytes.size()); }

private:
    std::atomic<uint32> m_References;
    std::vector<char> m_Bytes;
    int64 m_Position;
};

} // namespace VST3
