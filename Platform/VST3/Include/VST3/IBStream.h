#pragma once

#include "VST3/FUnknown.h"

namespace VST3 {

// A byte stream that states are written to and read from.
class IBStream : public FUnknown
{
public:
    enum : int32
    {
        kIBSeekSet = 0,
        kIBSeekCur = 1,
        kIBSeekEnd = 2,
    };

    static constexpr TUID iid = VST3_ID(0x5A563300, 0x49425374, 0x7265616D, 0x00000002);

    virtual tresult read(void* buffer, int32 numBytes, int32* numBytesRead) = 0;
    virtual tresult write(void* buffer, int32 numBytes, int32* numBytesWritten) = 0;
    virtual tresult seek(int64 position, int32 mode, int64* result) = 0;
    virtual tresult tell(int64* position) = 0;
};

} // namespace VST3
