#pragma once

#include "Zolva/Core/Containers/IConstValueIterator.h"

namespace Zolva {
namespace Core {
class IConstBuffer;
}
} // namespace Zolva

namespace Zolva {
namespace System {

// The system clipboard: raw bytes stored under named formats (texts). Several formats can be on the clipboard
// at once. Used on the main thread.
class IClipboard
{
public:
    // Empties the clipboard.
    virtual void Clear() = 0;
    // Stores a copy of the bytes under the format, adding the format when it is not there yet; the other
    // formats stay. True when the clipboard took the data.
    virtual bool SetData(const void* data, unsigned size, const char* format) = 0;
    // Whether the clipboard holds the format (false for null).
    virtual bool HasFormat(const char* format) const = 0;
    // A number that changes whenever the clipboard is emptied and refilled; -1 without a clipboard.
    virtual int GetChangeCount() const = 0;
    // A new buffer with the format's bytes, or null (no such data, null format). The caller deletes it.
    virtual Zolva::Core::IConstBuffer* GetData(const char* format) const = 0;
    // A new iterator over the formats in the clipboard's order, or null. The caller deletes it.
    virtual Zolva::Containers::IConstValueIterator<char const*>* CreateFormatsIterator() const = 0;
    virtual ~IClipboard() {}
};

} // namespace System
} // namespace Zolva
