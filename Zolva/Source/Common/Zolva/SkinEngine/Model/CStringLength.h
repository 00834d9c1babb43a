#pragma once

#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureString.h"

namespace Zolva {
namespace AppEngine {

// The byte length of a string object's current text, read on demand: what a string's ".length" object shows.
// The string is not owned and must outlive this object.
class CStringLength
{
public:
    explicit CStringLength(DataModel::Objects::IConstCaptureString& string) : m_pString(&string) {}

    // The number of bytes of the current text (a character of two UTF-8 bytes counts 2); 0 for a null text.
    int GetLength() const;

private:
    DataModel::Objects::IConstCaptureString* m_pString;
};

} // namespace AppEngine
} // namespace Zolva
