#pragma once

namespace Zolva {
namespace Audio {
namespace VSTHost {

// The state keys a hosted VST 2 plug-in adds to those every format's record holds (CHostedStateData's version,
// bypassed and chunk keys), and the version its adapter writes. Parameter values are stored under "p" followed by
// the parameter index in decimal (FormatVSTParameterKey).
constexpr const char* kVSTStateUniqueIDKey = "uniqueID";
constexpr const char* kVSTStateProgramNumberKey = "programNumber";
constexpr const char* kVSTStateProgramNameKey = "programName";
const int kVSTStateVersion = 2;
// Bytes of a program name buffer.
const int kVSTProgramNameBytes = 96;
// Bytes of a parameter key buffer ("p" and any int).
const int kVSTParameterKeyBytes = 16;

// Writes "p<index>" into the buffer.
void FormatVSTParameterKey(int index, char (&key)[kVSTParameterKeyBytes]);

} // namespace VSTHost
} // namespace Audio
} // namespace Zolva
