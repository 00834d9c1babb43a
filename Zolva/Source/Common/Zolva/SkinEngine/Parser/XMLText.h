#pragma once

#include <xercesc/util/XercesDefs.hpp>

namespace Zolva {
namespace Core {
class CCharString;
}
} // namespace Zolva

namespace Zolva {
namespace AppEngine {

// The UTF-8 form of a text of the XML reader (UTF-16, zero-terminated; null gives ""). A lone or reversed
// surrogate becomes U+FFFD. Replaces the content of `out`, reusing its buffer; allocates only when the buffer is
// too small. Any thread.
void TranscodeToUTF8(const XMLCh* text, Zolva::Core::CCharString& out);

} // namespace AppEngine
} // namespace Zolva
