#pragma once

namespace tinyxml2 {
class XMLDocument;
}

namespace Zolva {
namespace Serialization {

// Owns the XML document of a CXmlDataObject: an empty document with entity processing on and white space
// preserved, created with the holder and deleted with it.
class CXmlDocHolder
{
public:
    CXmlDocHolder();
    CXmlDocHolder(const CXmlDocHolder&) = delete;
    CXmlDocHolder& operator=(const CXmlDocHolder&) = delete;
    virtual ~CXmlDocHolder();

    tinyxml2::XMLDocument* GetDocument() const { return m_pDocument; }

protected:
    tinyxml2::XMLDocument* m_pDocument;
};

} // namespace Serialization
} // namespace Zolva
