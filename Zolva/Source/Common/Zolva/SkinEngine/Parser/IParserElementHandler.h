#pragma once

#include "Zolva/Core/Containers/IConstNamedAttributes.h"

namespace Zolva {
namespace AppEngine {

// The sink of an element stream: the elements of a file as the skin parser reads them, or the recorded elements
// of a template as they are replayed. Starts and ends come in document order and nest as the elements do. A
// false result makes the parse fail at its end but does not stop it. The attributes handed to StartElement may be
// changed in place by the sink (variable substitution): callers pass a writable set. Used by the thread that
// parses.
class IParserElementHandler
{
public:
    // The longest text (bytes) a substitution of '$NAME$' references makes; a longer result is not made.
    static const int kMaxSubstitutedLength = 16 << 20;

    virtual bool StartElement(const char* name, const Zolva::Containers::IConstNamedAttributes& attributes) = 0;
    virtual bool EndElement(const char* name) = 0;
    virtual ~IParserElementHandler() {}
    // Told by a replay, just before the StartElement of an element, that substituting the arguments into the
    // named attribute would have made a text longer than kMaxSubstitutedLength: that value arrives as recorded.
    // The default ignores it.
    virtual void SubstitutionTooLong(const char* /*elementName*/, const char* /*attributeName*/) {}
    // Whether the sink takes no more elements (its parse stopped): a replay then hands on nothing further. The
    // default is false.
    virtual bool IsStopped() const { return false; }
};

} // namespace AppEngine
} // namespace Zolva
