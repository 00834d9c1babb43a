#pragma once

#include "Zolva/Core/Containers/IConstNamedAttributes.h"

namespace Zolva {
namespace AppEngine {

class IParserElementHandler;
class IParsedTemplateInstance;

// A recorded stretch of elements (a TEMPLATE body, a REPEAT body, the recorded content of a collection) that can
// be replayed any number of times into an element sink. Used by the thread that parses.
class IParsedTemplate
{
public:
    // A new instance (owned by the caller, destroyed before the template) that replays the body into the sink
    // with the template's default arguments overridden and completed by the given ones. It has not run yet.
    virtual IParsedTemplateInstance* Instantiate(const Zolva::Containers::IConstNamedAttributes& arguments,
                                                 IParserElementHandler* sink) = 0;
    // The number of instances alive.
    virtual int GetInstanceCount() const = 0;
    virtual ~IParsedTemplate() {}
};

} // namespace AppEngine
} // namespace Zolva
