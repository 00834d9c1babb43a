#pragma once

#include <atomic>
#include <vector>

#include "VST3/IBStream.h"

namespace VST3 {

// A growable byte stream in memory, empty or over a copy of given bytes; created with one reference.
class MemoryStream : public IBStream
{
public:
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
