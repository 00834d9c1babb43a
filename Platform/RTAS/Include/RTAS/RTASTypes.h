#pragma once

// Plain types, result codes and records shared by the plug-in library stand-in and the hosts that load its
// bundles. Nothing here allocates; every record has a fixed layout of native 32-bit integers (no pointer sizes).

#include <cstddef>
#include <cstdint>

typedef uint32_t OSType;

// Four-character code packed big-endian: RTASFourCC("vqrx") == 0x76717278.
constexpr OSType RTASFourCC(const char (&text)[5])
{
    return (OSType(uint8_t(text[0])) << 24) | (OSType(uint8_t(text[1])) << 16) | (OSType(uint8_t(text[2])) << 8) |
           OSType(uint8_t(text[3]));
}

// Result codes of the library and host calls: 0 is success.
enum : int32_t
{
    kRTASNoError = 0,
    kRTASErrUnimplemented = -7000,  // the stand-in does not implement the call (a message says which)
    kRTASErrBadArgument = -7001,    // null pointer, index out of range, record too small
    kRTASErrNotInitialized = -7002, // the instance has not been initialised yet
    kRTASErrNoGroup = -7003,        // the bundle's creation hook made no process group
    kRTASErrAlreadyOpen = -7004,    // the bundle's group exists already
    kRTASErrUnknownChunk = -7005,   // no chunk is registered under the identifier
    kRTASErrNoMIDI = -7006,         // the host or the group offers no MIDI
    kRTASErrNodeUnavailable = -7007,// a MIDI node is not connected or its buffer is full
    kRTASErrHostQueryFailed = -7008,// the host could not answer (transport, block size)
    kRTASErrNoView = -7009          // the plug-in has no editor view
};

// Mac rectangle with 16-bit edges and the host's graphics port, as the editor calls pass them. The guard lets
// another stand-in that defines the same two types share them.
#ifndef ZOLVA_STANDIN_MAC_RECT
#define ZOLVA_STANDIN_MAC_RECT
struct Rect
{
    int16_t top;
    int16_t left;
    int16_t bottom;
    int16_t right;
};
struct OpaqueGrafPort;
typedef OpaqueGrafPort* GrafPtr;
#endif

// A chunk record as the host stores it: a 56-byte header and the chunk's data. The host allocates fSize bytes;
// fData is where the data begins (the array is declared with one element).
struct SFicPlugInChunk
{
    int32_t fSize;           // bytes 0-3: size of the whole record
    int32_t fVersion;        // bytes 4-19: written by the host
    OSType fManufacturerID;
    OSType fProductID;
    OSType fPlugInID;
    OSType fChunkID;         // bytes 20-23
    int32_t fIndex;          // bytes 24-55: written by the host
    char fName[28];
    char fData[1];           // byte 56 on
};
static_assert(offsetof(SFicPlugInChunk, fChunkID) == 20, "chunk identifier at byte 20");
static_assert(offsetof(SFicPlugInChunk, fData) == 56, "chunk data at byte 56");
constexpr int32_t kSFicPlugInChunkHeaderSize = 56;

// One buffered MIDI event: 16 bytes, as the MIDI nodes read and write them.
struct SMIDIBufferedRecord
{
    uint32_t fTimestamp; // sample offset within the block
    int32_t fLength;     // message bytes used, 0 to 4
    uint8_t fData[4];
    uint32_t fReserved;  // zero
};
static_assert(sizeof(SMIDIBufferedRecord) == 16, "16-byte MIDI records");

// The host's control values are 32-bit integers from 0 to kRTASMaximumControlValue; a real in 0 ... 1 maps
// linearly onto them (rounded), values outside are clamped.
// (Inline, so that hosts and plug-ins convert alike without linking each other.)
constexpr int32_t kRTASMaximumControlValue = 0x7fffffff;

inline int32_t ConvertRealToHostValue(double position)
{
    if (!(position > 0.0)) // also NaN
        return 0;
    if (position >= 1.0)
        return kRTASMaximumControlValue;
    return int32_t(position * double(kRTASMaximumControlValue) + 0.5);
}

inline double ConvertHostValueToReal(int32_t value)
{
    if (value <= 0)
        return 0.0;
    return double(value) / double(kRTASMaximumControlValue);
}

// The channel count of a stem format, the inverse of the formats the effect types declare: -1 (no channels)
// gives 0; -100 and unknown formats give -1.
inline int32_t StemFormatChannelCount(int32_t stemFormat)
{
    static constexpr int32_t s_Counts[] = {1, 2, 3, 4, 4, 5, 6, 6, 7, 7, 8};
    if (stemFormat == -1)
        return 0;
    if (stemFormat < 0 || stemFormat > 10)
        return -1;
    return s_Counts[stemFormat];
}
