#pragma once

#include "Zolva/Core/Containers/CNamedAttributes.h"

#include <xercesc/util/XercesDefs.hpp>

namespace Zolva {
namespace AppEngine {

// The attribute set of one element read by the XML reader: a CNamedAttributes that also takes a name and a
// value in the reader's UTF-16 form, both stored as UTF-8. One thread at a time.
class CXMLNamedAttributes : public Zolva::Containers::CNamedAttributes
{
public:
    CXMLNamedAttributes() {}

    using Zolva::Containers::CNamedAttributes::SetValue;
    // Null texts count as ""; an empty name is ignored, as by the text form.
    void SetValue(const XMLCh* name, const XMLCh* value);
};

} // namespace AppEngine
} // namespace Zolva
