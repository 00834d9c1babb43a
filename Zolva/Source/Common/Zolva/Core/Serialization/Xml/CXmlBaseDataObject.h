#pragma once

#include "Zolva/Core/Serialization/IReadWriteDataStream.h"

#include <memory>

namespace tinyxml2 {
class XMLAttribute;
class XMLElement;
}

namespace Zolva {
namespace Serialization {

// The named-key data stream over one element of an XML document. Every value is stored as text, so a value
// may be read as another kind than it was written as (the int 3 reads as the double 3.0). Numbers are written
// and parsed in the classic locale whatever the process locale; floats carry 11 significant digits, doubles
// 20; byte blocks are Base64. The storage mode (inherited by nested streams) decides where values go:
//   0: scalars as attributes named by the key, objects as child elements named by the key;
//   1: scalars and objects as child elements named by the key, a scalar's text as the element's text;
//   2: scalars as child elements named by the kind ("BOOL", "INTEGER", "INTEGER64", "FLOAT", "DOUBLE",
//      "STRING", "DATA"), objects as "OBJECT" elements, each with the key in its attribute "name".
// In modes 0 and 1 keys must be XML names; a write under another key answers false and writes nothing.
// A value text that is not a number of the asked kind, or not Base64, makes the read answer false and leaves
// the output as it was. Without an element (a document that failed to load) every read and write answers
// false. The element belongs to its document; the context is not owned. The stream is always complete. Used
// by one thread at a time.
// Lookups: a stream that is asked for several keys in a row indexes its element's attributes and children by key
// once, so reading n keys (a data object of n items) costs time linear in n; any change made through the stream
// drops the index. The element must not be changed other than through this stream while the stream is read.
class CXmlBaseDataObject : public virtual IReadWriteDataStream
{
public:
    enum EMode
    {
        ModeAttributes = 0,
        ModeElements = 1,
        ModeTypedElements = 2
    };

    CXmlBaseDataObject(tinyxml2::XMLElement* element, int mode,
                       const Zolva::Containers::IConstNamedAttributes* context = nullptr);
    // A copy streams over the same element, with an index of its own.
    CXmlBaseDataObject(const CXmlBaseDataObject& other);
    CXmlBaseDataObject& operator=(const CXmlBaseDataObject& other);

    // IReadDataStream.
    bool IsIncremental() const override;
    bool ReadBool(const char* name, bool& value) const override;
    bool ReadInt(const char* name, int& value) const override;
    bool ReadInt64(const char* name, int64_t& value) const override;
    bool ReadFloat(const char* name, float& value) const override;
    bool ReadDouble(const char* name, double& value) const override;
    // A key that exists without a text (an object in mode 0, an empty element) reads as "".
    using IReadDataStream::ReadString;
    bool ReadString(const char* name, std::unique_ptr<char[]>& text) const override;
    // A key that exists without a text reads as an empty block; a text that is not Base64 makes the read
    // answer false with a size of 0.
    bool ReadData(const char* name, void*& data, int& size) const override;
    bool ReadData(const char* name, void*& data, unsigned& size) const override;
    bool ReadObject(const char* name, IDeSerialize& object) const override;
    bool ReadData(const char* name, void* const& buffer, unsigned& size) const override;
    const Zolva::Containers::IConstNamedAttributes* GetContext() const override;

    ~CXmlBaseDataObject() override;

    virtual bool HasKey(const char* name) const;

    // IWriteDataStream: each write removes the key first, then adds the value at the end (last attribute or
    // last child).
    bool WriteBool(const char* name, const bool& value) override;
    bool WriteInt(const char* name, const int& value) override;
    bool WriteInt64(const char* name, const int64_t& value) override;
    bool WriteFloat(const char* name, const float& value) override;
    bool WriteDouble(const char* name, const double& value) override;
    bool WriteString(const char* name, const char* text) override;
    bool WriteData(const char* name, const void* data, unsigned size) override;
    bool WriteObject(const char* name, const ISerialize& object) override;

    // Removes the attribute of the key (mode 0) and the first child element of the key.
    virtual bool RemoveKey(const char* name);
    // Removes every child node and, in mode 0, every attribute.
    virtual void Clear();

    void SetContext(const Zolva::Containers::IConstNamedAttributes* context) { m_pContext = context; }
    // The name of the current element, or null without one.
    const char* GetElementName() const;
    int GetMode() const { return m_Mode; }

    // The child element that holds the key: named by the key (modes 0 and 1) or with the key as its "name"
    // attribute (mode 2); null when there is none.
    tinyxml2::XMLElement* FindChild(const char* name) const;

    // True for a name that can name an XML element or attribute (as the XML library reads names).
    static bool IsXmlName(const char* name);

protected:
    void SetElement(tinyxml2::XMLElement* element);
    tinyxml2::XMLElement* GetElement() const { return m_pElement; }

private:
    struct SIndex;

    bool CanWrite(const char* name) const;
    // The attribute of the key in mode 0, else null.
    const tinyxml2::XMLAttribute* FindAttribute(const char* name) const;
    // The index, built when enough lookups came in a row to pay for it; null until then.
    const SIndex* GetIndex() const;
    // Drops the index after a change of the element.
    void DropIndex();
    // The value text of a scalar key, or null.
    const char* GetValueText(const char* name) const;
    bool WriteText(const char* name, const char* kindElement, const char* text);
    template <class T>
    bool ReadNumber(const char* name, T& value) const;
    // Decodes the value text of an existing key; false (size 0) for a text that is not Base64.
    bool DecodeData(const char* name, void*& data, unsigned& size) const;

    tinyxml2::XMLElement* m_pElement;
    int m_Mode;
    const Zolva::Containers::IConstNamedAttributes* m_pContext;
    mutable std::unique_ptr<SIndex> m_pIndex;
    // Lookups since the last change, while there is no index.
    mutable int m_LookupCount;
};

} // namespace Serialization
} // namespace Zolva
