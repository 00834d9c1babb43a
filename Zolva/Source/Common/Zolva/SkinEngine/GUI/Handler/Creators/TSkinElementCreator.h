#pragma once

#include "Zolva/Core/Core/Commands/TArgReturnCommand.h"
#include "Zolva/Core/Core/Commands/TReturnCommand.h"
#include "Zolva/SkinEngine/GUI/Handler/Creators/CRequiredAttributesPreParser.h"
#include "Zolva/SkinEngine/GUI/Handler/Creators/CSkinElementCreator.h"
#include "Zolva/SkinEngine/Parser/CSkinParser.h"

#include <initializer_list>

namespace Zolva {
namespace Containers {
class IConstNamedAttributes;
}
namespace AppEngine {

// A creator whose elements are the rows of its table Creator::kElements: the element name, its begin handler, its
// end handler (null: the element has no end handler) and the attributes whose values its pre-pass records as
// required model ids (none: no pre-pass handler). Registration follows the table's order.
template <class Creator>
class TSkinElementCreator : public CSkinElementCreator
{
public:
    typedef bool (Creator::*BeginHandler)(const Containers::IConstNamedAttributes&);
    typedef bool (Creator::*EndHandler)();
    struct SElement
    {
        const char* m_Name;
        BeginHandler m_Begin;
        EndHandler m_End;
        std::initializer_list<const char*> m_Required;
    };

    using CSkinElementCreator::CSkinElementCreator;

    void RegisterElements(CSkinParser& parser) override
    {
        Creator* creator = static_cast<Creator*>(this);
        for (const SElement& element : Creator::kElements)
        {
            parser.AddElementHandler(
                element.m_Name, new Core::TArgReturnCommand<Creator, bool, const Containers::IConstNamedAttributes&>(
                                    creator, element.m_Begin));
            if (element.m_End)
                parser.AddElementEndHandler(element.m_Name,
                                            new Core::TReturnCommand<Creator, bool>(creator, element.m_End));
        }
    }

    void RegisterPreParseElements(CSkinParser& parser) override
    {
        for (const SElement& element : Creator::kElements)
            if (element.m_Required.size() != 0)
                parser.AddElementHandler(element.m_Name,
                                         new CRequiredAttributesPreParser(Factory(), element.m_Required));
    }
};

} // namespace AppEngine
} // namespace Zolva
