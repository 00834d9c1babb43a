#pragma once

#include "Zolva/Core/Containers/IConstValueIterator.h"
#include "Zolva/Core/Core/Strings/CCharString.h"

struct objc_object;

namespace Zolva {
namespace System {

// Walks the types of a pasteboard, from the array of types it was given (retained until the iterator is
// deleted). Starts with no current type. The current text is a copy, valid until the next move; an entry that
// is not a string reads as the empty text, and so does the end.
class COSXClipboardFormatsIter : public virtual Zolva::Containers::IConstValueIterator<char const*>
{
public:
    explicit COSXClipboardFormatsIter(objc_object* types);
    ~COSXClipboardFormatsIter() override;

    COSXClipboardFormatsIter(const COSXClipboardFormatsIter&) = delete;
    COSXClipboardFormatsIter& operator=(const COSXClipboardFormatsIter&) = delete;

    bool IsAtEnd() const override;
    void MoveToEnd() override;
    void MoveToFirst() override;
    void MoveToNext() override;
    const char* GetCurrent() const override;

private:
    // Makes the index current, or the end when it is past the last type.
    void MoveTo(long index);

    objc_object* m_pTypes;
    Zolva::Core::CCharString m_Current;
    // -1 at the end.
    long m_Index;
};

} // namespace System
} // namespace Zolva
