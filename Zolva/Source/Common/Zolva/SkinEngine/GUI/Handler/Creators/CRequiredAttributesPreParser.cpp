/*
 * Walks a fixed list of attribute names and asks the model factory to require the object each one
 * refers to.
 */
#include "Zolva/SkinEngine/GUI/Handler/Creators/CRequiredAttributesPreParser.h"

#include "Zolva/SkinEngine/Factory/CSkinModelFactory.h"

namespace Zolva {
namespace AppEngine {

// Copies the pointers, not the text, so the names must outlive this object, as string literals do.
CRequiredAttributesPreParser::CRequiredAttributesPreParser(CSkinModelFactory& factory,
                                                           std::initializer_list<const char*> attributes)
    : m_pFactory(&factory), m_Attributes(attributes)
{}

bool CRequiredAttributesPreParser::Execute(const Containers::IConstNamedAttributes& attributes)
{
    for (const char* name : m_Attributes)
        m_pFactory->RequireObjectFromAttribute(attributes, name);
    return true;
}

} // namespace AppEngine
} // namespace Zolva
