#pragma once

#include <AudioUnit/AUComponent.h>

#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"

namespace Zolva {
namespace Audio {
namespace AUHost {

// The keys a hosted Audio Unit's state record adds to those every format's holds (CHostedStateData's version,
// bypassed and chunk keys); the record is written version, bypassed, the unit's identity, chunk. A "chunk" above
// DSP::kMaxHostedStateChunkSize is damaged data, ignored before it is read.
constexpr const char* kAUStateTypeKey = "auId.type";
constexpr const char* kAUStateSubTypeKey = "auId.subType";
constexpr const char* kAUStateManufacturerKey = "auId.manufacturer";

// What reading the "chunk" found.
enum EAUStateChunk
{
    kAUStateChunkAbsent,
    // Present, and a property list (as the bytes were read).
    kAUStateChunkRead,
    // Present but empty, larger than the limit or not a property list: ignored.
    kAUStateChunkIgnored
};

// Writes the unit's class info under "chunk" as a binary property list. Nothing is written, with `written`
// false, when the unit gives no class info; the result is false only when the unit's answer cannot be written.
bool WriteAUClassInfoChunk(AudioUnit unit, Serialization::IWriteDataStream& stream, bool& written);

// Reads "chunk" and parses it as a property list (the reader refuses lists nested deeper than 256 levels or of
// more than 262,144 objects, shared ones counted each time they are reached, before it builds them). When `unit`
// is given, a parsed list is handed to it as its class info. A chunk that is ignored (too large, or no list the
// reader takes) is reported in the plug-in hosting's log with the reason. `bytes` (may be null) receives the bytes of a chunk that was read (new[]; the caller deletes them).
EAUStateChunk ReadAUClassInfoChunk(const Serialization::IReadDataStream& stream, AudioUnit unit, char** bytes,
                                   unsigned& size);

} // namespace AUHost
} // namespace Audio
} // namespace Zolva
