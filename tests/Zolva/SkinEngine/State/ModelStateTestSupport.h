#pragma once

// Streams for model-state tests: a writer whose content a test spells out key by key, and the XML text of
// whatever a writer writes.

#include "Zolva/Core/Serialization/ISerialize.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"
#include "Zolva/Core/Serialization/Xml/CXmlDataObject.h"

#include <functional>
#include <string>

namespace ZolvaTest {

// Writes what its function writes.
class CWrittenBy : public Zolva::Serialization::ISerialize
{
public:
    explicit CWrittenBy(std::function<bool(Zolva::Serialization::IWriteDataStream&)> body) : m_Body(std::move(body))
    {
    }
    bool Serialize(Zolva::Serialization::IWriteDataStream& stream) const override { return m_Body(stream); }

private:
    std::function<bool(Zolva::Serialization::IWriteDataStream&)> m_Body;
};

// The compact XML text of a document whose root element ("root") the object fills; "" when it fails.
inline std::string XmlTextOf(const Zolva::Serialization::ISerialize& object)
{
    Zolva::Serialization::CXmlDataObject xml("root");
    if (!object.Serialize(xml))
        return "";
    char* text = nullptr;
    if (!xml.SaveToString(&text))
        return "";
    std::string result(text ? text : "");
    delete[] text;
    return result;
}

// Parses `text` into `xml`; true when it parsed.
inline bool ParseXml(Zolva::Serialization::CXmlDataObject& xml, const std::string& text)
{
    return xml.Parse(text.c_str(), text.size());
}

} // namespace ZolvaTest
