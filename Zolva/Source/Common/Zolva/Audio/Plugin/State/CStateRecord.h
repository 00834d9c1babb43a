#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"

#include <cstddef>

namespace Zolva {
namespace Audio {
namespace Plugin {

class CAudioPluginInternalsBase;

// The instance state as the record that every host adapter stores for its host: the XML text of the state document
// under the root "Preset" (attributes mode). Writing and reading it is the same in every host standard; only the
// envelope around it (a chunk header, a state property) belongs to the adapter.
//
// Threads: any thread but the audio thread (the internals take their state lock); allocates.
class CStateRecord
{
public:
    // The root element of the record.
    static const char* const kRootName;

    // The instance state as record text; false, with the text empty, when there is none (state saving off, a failed
    // print).
    static bool Build(const CAudioPluginInternalsBase& internals, Core::CCharString& text);
    // Restores the instance from record text of length bytes (the text need not end in a NUL). False when the text
    // is not an XML document, its root is not "Preset" or the internals refuse it (another edition's, a future
    // version; they say why themselves): the instance is left as it was, and why (when given) receives a reason
    // for the first two cases, "" for the third.
    static bool Restore(CAudioPluginInternalsBase& internals, const char* text, size_t length, Core::CCharString* why);
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
