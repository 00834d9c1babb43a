#pragma once

#include <cstdint>
#include <cstring>

// The basic types of the VST 3 plug-in interfaces as this stand-in declares them: results, 16-byte interface and
// class ids, UTF-16 texts, parameter ids and values, 64-bit speaker masks. The ids are this stand-in's own, so a
// module built for the real interfaces is never mistaken for one of ours.
namespace VST3 {

typedef int32_t tresult;
typedef int32_t int32;
typedef uint32_t uint32;
typedef int64_t int64;
typedef uint64_t uint64;
typedef double ParamValue;
typedef uint32_t ParamID;
typedef int32_t UnitID;
typedef int32_t ProgramListID;
typedef uint64_t SpeakerArrangement;
typedef char16_t char16;
typedef char16 String128[128];
typedef const char* FIDString;
typedef char TUID[16];
typedef int32_t MediaType;
typedef int32_t BusDirection;

enum : tresult
{
    kResultOk = 0,
    kResultTrue = kResultOk,
    kResultFalse = 1,
    kNoInterface = -1,
    kInvalidArgument = 2,
    kNotImplemented = 3,
    kInternalError = 4,
    kNotInitialized = 5,
    kOutOfMemory = 6,
};

enum : MediaType
{
    kAudio = 0,
    kEvent = 1,
};

enum : BusDirection
{
    kInput = 0,
    kOutput = 1,
};

// The platform type names a view may support.
constexpr FIDString kPlatformTypeNSView = "NSView";

// True when the two 16-byte ids are equal.
inline bool IdsEqual(const TUID a, const TUID b) { return std::memcmp(a, b, sizeof(TUID)) == 0; }

} // namespace VST3

// The 16 bytes of an id from four 32-bit words, most significant byte first.
#define VST3_ID_BYTE(word, shift) static_cast<char>(((word) >> (shift)) & 0xFF)
#define VST3_ID_WORD(word) \
    VST3_ID_BYTE(word, 24), VST3_ID_BYTE(word, 16), VST3_ID_BYTE(word, 8), VST3_ID_BYTE(word, 0)
#define VST3_ID(a, b, c, d) { VST3_ID_WORD(a), VST3_ID_WORD(b), VST3_ID_WORD(c), VST3_ID_WORD(d) }
