/*
 * Allocates and deletes the tinyxml2 document here, where its type is complete; the header only
 * forward-declares it.
 */
#include "Zolva/Core/Serialization/Xml/CXmlDocHolder.h"

#include <tinyxml2.h>

namespace Zolva {
namespace Serialization {

CXmlDocHolder::CXmlDocHolder() : m_pDocument(new tinyxml2::XMLDocument(true, tinyxml2::PRESERVE_WHITESPACE))
{
}

CXmlDocHolder::~CXmlDocHolder()
{
    delete m_pDocument;
}

} // namespace Serialization
} // namespace Zolva
