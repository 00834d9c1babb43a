#pragma once

#include "Zolva/Core/Containers/CNamedAttributes.h"
#include "Zolva/Core/Core/Strings/CCharString.h"

#include <xercesc/util/XercesDefs.hpp>

#include <vector>

XERCES_CPP_NAMESPACE_BEGIN
class Attributes;
XERCES_CPP_NAMESPACE_END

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

    // Makes the set hold exactly the attributes of the list (by qualified name), reusing the entries of names it
    // already holds, so that a set filled element after element allocates only for names it has not held
    // before. True when at least one value contains the marker character.
    bool SetAll(const xercesc::Attributes& list, char marker);

private:
    // Texts reused from one fill to the next.
    std::vector<Zolva::Core::CCharString> m_Names;
    Zolva::Core::CCharString m_Value;
};

} // namespace AppEngine
} // namespace Zolva
