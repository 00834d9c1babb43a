/*
 * Turns named reads and writes into lookups and edits on the nodes of one tinyxml2 element. A read
 * goes from the key to its node, then to the node's text, and from there to a number, string or
 * Base64 parser. Scalar writes format their value as text and meet in WriteText, which removes the
 * old key before it appends the new one; objects recurse through a nested stream on the child
 * element. Attribute and child lookups share a lazily built index of raw node pointers, so code
 * that changes the element must also call DropIndex.
 */
#include "Zolva/Core/Serialization/Xml/CXmlBaseDataObject.h"

#include "Zolva/Core/Core/Strings/DuplicateText.h"
#include "Zolva/Core/Core/Strings/NonNullText.h"
#include "Zolva/Core/Serialization/Encoding/Base64.h"
#include "Zolva/Core/Serialization/IDeSerialize.h"
#include "Zolva/Core/Serialization/ISerialize.h"

#include <tinyxml2.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <limits>
#include <locale>
#include <sstream>
#include <string_view>
#include <unordered_map>

namespace Zolva {
namespace Serialization {

namespace {

// Used by writes in mode 2 only. Lookups go by the "name" attribute and never compare the kind,
// which is what lets a value be read as another kind.
const char* const s_KindBool = "BOOL";
const char* const s_KindInt = "INTEGER";
const char* const s_KindInt64 = "INTEGER64";
const char* const s_KindFloat = "FLOAT";
const char* const s_KindDouble = "DOUBLE";
const char* const s_KindString = "STRING";
const char* const s_KindData = "DATA";
const char* const s_KindObject = "OBJECT";

// General notation with `precision` significant digits in the classic locale ("." as decimal point, no
// grouping); false when the stream fails.
bool FormatFloating(double value, int precision, std::string& text)
{
    std::ostringstream stream;
    // A new stream starts with the global locale, so the classic one must be set before the value
    // is written.
    stream.imbue(std::locale::classic());
    stream.precision(precision);
    stream << value;
    if (stream.fail())
        return false;
    text = stream.str();
    return true;
}

// Tests only whether the text begins with `lower`, so "Infinity" matches "inf". A shorter text
// stops the loop at its terminator, which differs from the letter expected there.
bool EqualsNoCase(const char* text, const char* lower)
{
    for (; *lower; ++text, ++lower)
        if (*text != *lower && *text != *lower - 'a' + 'A')
            return false;
    return true;
}

// The infinities and NaN that FormatFloating writes ("inf", "-inf", "nan", "-nan"), which the number parser
// of the library does not take back.
template <class T>
bool ParseSpecialFloating(const char* text, T& value)
{
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r' || *text == '\v' || *text == '\f')
        ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    if (EqualsNoCase(text, "inf"))
    {
        value = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
        return true;
    }
    if (EqualsNoCase(text, "nan"))
    {
        value = negative ? -std::numeric_limits<T>::quiet_NaN() : std::numeric_limits<T>::quiet_NaN();
        return true;
    }
    return false;
}

// Parses the number at the start of the text (leading white space skipped, parsing stops at the first
// character that cannot continue the number) in the classic locale; false, leaving `value`, when no number
// of the type's range is there.
template <class T>
bool ParseStreamNumber(const char* text, T& value)
{
    std::istringstream stream(text);
    stream.imbue(std::locale::classic());
    // A failed extraction may still store something (99999999999 read as an int stores the largest
    // int), so the result goes through a local and `value` changes only on success.
    T parsed;
    stream >> parsed;
    if (stream.fail())
        return false;
    value = parsed;
    return true;
}

// Because parsing stops at the first character that does not fit, "3.7" read as an int gives 3 and
// "12abc" gives 12.
template <class T>
bool ParseNumber(const char* text, T& value)
{
    return ParseStreamNumber(text, value);
}

// The stream parser goes first; only a text it refuses is tried as infinity or NaN. An
// out-of-range "1e999" fails both and leaves `value` alone.
template <>
bool ParseNumber<double>(const char* text, double& value)
{
    return ParseStreamNumber(text, value) || ParseSpecialFloating(text, value);
}

template <>
bool ParseNumber<float>(const char* text, float& value)
{
    return ParseStreamNumber(text, value) || ParseSpecialFloating(text, value);
}

// Goes through int, so "2" and "true" are refused, while "1.5" reads as true because the integer
// parse stops at the point.
template <>
bool ParseNumber<bool>(const char* text, bool& value)
{
    int parsed = 0;
    if (!ParseNumber(text, parsed) || (parsed != 0 && parsed != 1))
        return false;
    value = parsed == 1;
    return true;
}

template <>
bool ParseNumber<int64_t>(const char* text, int64_t& value)
{
    long long parsed = 0;
    if (!ParseNumber(text, parsed))
        return false;
    value = static_cast<int64_t>(parsed);
    return true;
}

} // namespace

bool CXmlBaseDataObject::IsXmlName(const char* name)
{
    // The empty name fails here too, since its terminator is no start character. "item2" passes
    // and "2item" does not.
    if (!name || !tinyxml2::XMLUtil::IsNameStartChar(static_cast<unsigned char>(*name)))
        return false;
    for (const char* p = name + 1; *p; ++p)
        if (!tinyxml2::XMLUtil::IsNameChar(static_cast<unsigned char>(*p)))
            return false;
    return true;
}

// The element's attributes and child elements by key, the first child of each key only. The keys are views of
// the names held by the document, which live as long as the index (it is dropped on every change).
struct CXmlBaseDataObject::SIndex
{
    std::unordered_map<std::string_view, const tinyxml2::XMLAttribute*> m_Attributes;
    std::unordered_map<std::string_view, tinyxml2::XMLElement*> m_Children;
};

namespace {

// Lookups in a row after which a stream indexes its element: a few keys are found faster by a scan.
const int s_LookupsBeforeIndex = 8;

} // namespace

CXmlBaseDataObject::CXmlBaseDataObject(tinyxml2::XMLElement* element, int mode,
                                       const Zolva::Containers::IConstNamedAttributes* context)
    : m_pElement(element), m_Mode(mode), m_pContext(context), m_LookupCount(0)
{
}

CXmlBaseDataObject::CXmlBaseDataObject(const CXmlBaseDataObject& other)
    : m_pElement(other.m_pElement), m_Mode(other.m_Mode), m_pContext(other.m_pContext), m_LookupCount(0)
{
}

CXmlBaseDataObject& CXmlBaseDataObject::operator=(const CXmlBaseDataObject& other)
{
    m_pElement = other.m_pElement;
    m_Mode = other.m_Mode;
    m_pContext = other.m_pContext;
    // The old index points at nodes of the previous element.
    DropIndex();
    return *this;
}

CXmlBaseDataObject::~CXmlBaseDataObject()
{
}

void CXmlBaseDataObject::SetElement(tinyxml2::XMLElement* element)
{
    m_pElement = element;
    DropIndex();
}

void CXmlBaseDataObject::DropIndex()
{
    m_pIndex.reset();
    m_LookupCount = 0;
}

// The first seven lookups after a change return null and the caller scans; the eighth builds the
// index. One read can count more than once: ReadString looks the key up in HasKey and again in
// GetValueText.
const CXmlBaseDataObject::SIndex* CXmlBaseDataObject::GetIndex() const
{
    if (m_pIndex || !m_pElement)
        return m_pIndex.get();
    if (++m_LookupCount < s_LookupsBeforeIndex)
        return nullptr;
    std::unique_ptr<SIndex> index(new SIndex);
    // FindAttribute answers null in the other modes, so their attribute map can stay empty.
    if (m_Mode == ModeAttributes)
        for (const tinyxml2::XMLAttribute* attribute = m_pElement->FirstAttribute(); attribute;
             attribute = attribute->Next())
            index->m_Attributes.emplace(attribute->Name(), attribute);
    for (tinyxml2::XMLElement* child = m_pElement->FirstChildElement(); child; child = child->NextSiblingElement())
    {
        // In mode 2 a child without a "name" attribute has no key and is left out, as in the scan
        // in FindChild.
        const char* key = m_Mode == ModeTypedElements ? child->Attribute("name") : child->Name();
        if (key)
            index->m_Children.emplace(key, child); // keeps the first child of a key
    }
    m_pIndex = std::move(index);
    return m_pIndex.get();
}

const tinyxml2::XMLAttribute* CXmlBaseDataObject::FindAttribute(const char* name) const
{
    if (!m_pElement || !name || m_Mode != ModeAttributes)
        return nullptr;
    // With an index a miss is final and no scan follows, so an index left over from before a
    // change would hide new keys.
    if (const SIndex* index = GetIndex())
    {
        const auto found = index->m_Attributes.find(name);
        return found == index->m_Attributes.end() ? nullptr : found->second;
    }
    return m_pElement->FindAttribute(name);
}

bool CXmlBaseDataObject::IsIncremental() const
{
    // As the stream is complete, a reader such as TRuntimeDeSerializer fails when "isNull" is
    // missing instead of keeping its object.
    return false;
}

const Zolva::Containers::IConstNamedAttributes* CXmlBaseDataObject::GetContext() const
{
    return m_pContext;
}

const char* CXmlBaseDataObject::GetElementName() const
{
    return m_pElement ? m_pElement->Name() : nullptr;
}

tinyxml2::XMLElement* CXmlBaseDataObject::FindChild(const char* name) const
{
    if (!m_pElement || !name)
        return nullptr;
    if (const SIndex* index = GetIndex())
    {
        const auto found = index->m_Children.find(name);
        return found == index->m_Children.end() ? nullptr : found->second;
    }
    if (m_Mode != ModeTypedElements)
        return m_pElement->FirstChildElement(name);
    // Returns the first match, as the index does, so the answer for a repeated key does not depend
    // on whether the index exists yet.
    for (tinyxml2::XMLElement* child = m_pElement->FirstChildElement(); child;
         child = child->NextSiblingElement())
    {
        const char* key = child->Attribute("name");
        if (key && std::strcmp(key, name) == 0)
            return child;
    }
    return nullptr;
}

bool CXmlBaseDataObject::HasKey(const char* name) const
{
    if (!m_pElement || !name)
        return false;
    // Null in modes 1 and 2, where the child lookup decides. Mode 0 needs both, because objects
    // are children there.
    if (FindAttribute(name))
        return true;
    return FindChild(name) != nullptr;
}

const char* CXmlBaseDataObject::GetValueText(const char* name) const
{
    if (!m_pElement || !name)
        return nullptr;
    // Mode 0 never looks at children here, so the key of an object exists for HasKey but has no
    // value text.
    if (m_Mode == ModeAttributes)
    {
        const tinyxml2::XMLAttribute* attribute = FindAttribute(name);
        return attribute ? attribute->Value() : nullptr;
    }
    const tinyxml2::XMLElement* child = FindChild(name);
    return child ? child->GetText() : nullptr;
}

template <class T>
bool CXmlBaseDataObject::ReadNumber(const char* name, T& value) const
{
    const char* text = GetValueText(name);
    // A missing key and a key without text both end here as false, with `value` untouched.
    return text && ParseNumber(text, value);
}

bool CXmlBaseDataObject::ReadBool(const char* name, bool& value) const
{
    return ReadNumber(name, value);
}

bool CXmlBaseDataObject::ReadInt(const char* name, int& value) const
{
    return ReadNumber(name, value);
}

bool CXmlBaseDataObject::ReadInt64(const char* name, int64_t& value) const
{
    return ReadNumber(name, value);
}

bool CXmlBaseDataObject::ReadFloat(const char* name, float& value) const
{
    // The float range applies: a stored "1e300" fails here although ReadDouble accepts it.
    return ReadNumber(name, value);
}

bool CXmlBaseDataObject::ReadDouble(const char* name, double& value) const
{
    return ReadNumber(name, value);
}

bool CXmlBaseDataObject::ReadString(const char* name, std::unique_ptr<char[]>& text) const
{
    // Separates a missing key, which leaves `text` as it was, from a key without text, which
    // succeeds.
    if (!HasKey(name))
        return false;
    const char* value = GetValueText(name);
    text.reset(Core::DuplicateText(Core::NonNullText(value)));
    return true;
}

bool CXmlBaseDataObject::DecodeData(const char* name, void*& data, unsigned& size) const
{
    const char* text = GetValueText(name);
    // The callers have checked that the key exists, so no text means an empty block, not an error.
    if (!text)
    {
        data = nullptr;
        size = 0;
        return true;
    }
    unsigned decodedSize = 0;
    unsigned char* decoded = DecodeBase64(text, decodedSize);
    if (!decoded)
    {
        size = 0;
        return false;
    }
    // An empty block is reported as null data whether the text was absent or decoded to nothing,
    // so the zero-length array is freed here. Otherwise the caller receives the array and must
    // free it.
    if (decodedSize == 0)
    {
        delete[] decoded;
        decoded = nullptr;
    }
    data = decoded;
    size = decodedSize;
    return true;
}

bool CXmlBaseDataObject::ReadData(const char* name, void*& data, unsigned& size) const
{
    if (!HasKey(name))
        return false;
    return DecodeData(name, data, size);
}

bool CXmlBaseDataObject::ReadData(const char* name, void*& data, int& size) const
{
    if (!HasKey(name))
        return false;
    unsigned length = 0;
    const bool result = DecodeData(name, data, length);
    size = static_cast<int>(length);
    return result;
}

// Decodes into the caller's buffer, with `size` as capacity on entry. A null buffer only asks for
// the size. For "AQID" (3 bytes) a capacity of 2 gives false and sets `size` to 3, whereas invalid
// text gives false and 0, so the caller can tell whether a larger buffer helps.
bool CXmlBaseDataObject::ReadData(const char* name, void* const& buffer, unsigned& size) const
{
    if (!HasKey(name))
        return false;
    const char* text = GetValueText(name);
    if (!text)
        text = "";
    const size_t length = std::strlen(text);
    if (length > 0xFFFFFFFFu || !IsValidBase64(text, static_cast<unsigned>(length)))
    {
        size = 0;
        return false;
    }
    const unsigned decodedSize = GetDecodedBase64Size(text, static_cast<unsigned>(length));
    if (!buffer)
    {
        size = decodedSize;
        return true;
    }
    if (size < decodedSize)
    {
        size = decodedSize;
        return false;
    }
    size = decodedSize ? DecodeBase64(buffer, text) : 0;
    return true;
}

bool CXmlBaseDataObject::ReadObject(const char* name, IDeSerialize& object) const
{
    tinyxml2::XMLElement* child = FindChild(name);
    if (!child)
        return false;
    // Lives only for this call, so the object must not keep a reference to the stream.
    const CXmlBaseDataObject nested(child, m_Mode, m_pContext);
    return object.DeSerialize(nested);
}

bool CXmlBaseDataObject::CanWrite(const char* name) const
{
    if (!m_pElement || !m_pElement->GetDocument() || !name)
        return false;
    // In mode 2 the key is stored as an attribute value, so "my key" is accepted there and refused
    // in modes 0 and 1.
    return m_Mode == ModeTypedElements || IsXmlName(name);
}

bool CXmlBaseDataObject::WriteText(const char* name, const char* kindElement, const char* text)
{
    // Checked before the removal, so a refused write keeps the old value.
    if (!CanWrite(name))
        return false;
    RemoveKey(name);
    // RemoveKey keeps the index when the key was absent, but the node added below would be missing
    // from it.
    DropIndex();
    if (m_Mode == ModeAttributes)
    {
        m_pElement->SetAttribute(name, text);
        return true;
    }
    tinyxml2::XMLDocument* document = m_pElement->GetDocument();
    tinyxml2::XMLElement* child = document->NewElement(m_Mode == ModeTypedElements ? kindElement : name);
    if (m_Mode == ModeTypedElements)
        child->SetAttribute("name", name);
    child->InsertEndChild(document->NewText(text));
    m_pElement->InsertEndChild(child);
    return true;
}

bool CXmlBaseDataObject::WriteBool(const char* name, const bool& value)
{
    return WriteText(name, s_KindBool, value ? "1" : "0");
}

bool CXmlBaseDataObject::WriteInt(const char* name, const int& value)
{
    // The longest int text, "-2147483648", takes 12 bytes with its terminator.
    char text[16];
    std::snprintf(text, sizeof(text), "%d", value);
    return WriteText(name, s_KindInt, text);
}

bool CXmlBaseDataObject::WriteInt64(const char* name, const int64_t& value)
{
    char text[24];
    std::snprintf(text, sizeof(text), "%" PRId64, value);
    return WriteText(name, s_KindInt64, text);
}

bool CXmlBaseDataObject::WriteFloat(const char* name, const float& value)
{
    std::string text;
    // Nine significant digits are enough to restore a float exactly, so 11 lose nothing: 0.1f is
    // stored as "0.10000000149".
    return FormatFloating(static_cast<double>(value), 11, text) && WriteText(name, s_KindFloat, text.c_str());
}

bool CXmlBaseDataObject::WriteDouble(const char* name, const double& value)
{
    std::string text;
    // A double needs 17 digits to be restored exactly.
    return FormatFloating(value, 20, text) && WriteText(name, s_KindDouble, text.c_str());
}

bool CXmlBaseDataObject::WriteString(const char* name, const char* text)
{
    // Null is stored as an empty text, so a reader cannot tell the two apart.
    return WriteText(name, s_KindString, text ? text : "");
}

bool CXmlBaseDataObject::WriteData(const char* name, const void* data, unsigned size)
{
    if (!CanWrite(name))
        return false;
    char* text = EncodeBase64(data, size);
    const bool result = WriteText(name, s_KindData, text);
    // The document keeps its own copy of the text.
    delete[] text;
    return result;
}

bool CXmlBaseDataObject::WriteObject(const char* name, const ISerialize& object)
{
    if (!CanWrite(name))
        return false;
    RemoveKey(name);
    DropIndex();
    tinyxml2::XMLDocument* document = m_pElement->GetDocument();
    tinyxml2::XMLElement* child = document->NewElement(m_Mode == ModeTypedElements ? s_KindObject : name);
    if (m_Mode == ModeTypedElements)
        child->SetAttribute("name", name);
    // The child is attached before its content is written, so when Serialize fails the partly
    // filled element stays and the previous value is gone.
    m_pElement->InsertEndChild(child);
    CXmlBaseDataObject nested(child, m_Mode, m_pContext);
    return object.Serialize(nested);
}

// False only without an element; a null or absent key counts as already removed. In mode 0 an
// attribute and a child may share the key, and both go, so a scalar written over an object
// replaces it.
bool CXmlBaseDataObject::RemoveKey(const char* name)
{
    if (!m_pElement)
        return false;
    if (!name)
        return true;
    tinyxml2::XMLElement* child = FindChild(name);
    const bool hasAttribute = FindAttribute(name) != nullptr;
    if (!child && !hasAttribute)
        return true;
    // The index holds pointers to the nodes deleted below.
    DropIndex();
    if (hasAttribute)
        m_pElement->DeleteAttribute(name);
    if (child)
        m_pElement->DeleteChild(child);
    return true;
}

void CXmlBaseDataObject::Clear()
{
    if (!m_pElement)
        return;
    DropIndex();
    m_pElement->DeleteChildren();
    // Takes the first attribute afresh each time, since deletion frees the current one. In mode 2
    // the attributes must stay: a nested element's "name" is its key in the parent.
    if (m_Mode == ModeAttributes)
        while (const tinyxml2::XMLAttribute* attribute = m_pElement->FirstAttribute())
            m_pElement->DeleteAttribute(attribute->Name());
}

} // namespace Serialization
} // namespace Zolva
