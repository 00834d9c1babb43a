/*
 * Carries serialisable objects over the clipboard as XML text, under format names that hold a
 * scope and a type. Because the name tells both, a format can usually be matched without opening
 * its data; only the class id needed to create an object is read from the document. Copying builds
 * and prints the document before the clipboard is given anything. Pasting and creating both start
 * from the first matching format, and creating makes the object without reading its content, which
 * takes a separate Paste.
 */
#include "Zolva/Core/Serialization/Clipboard/CObjectClipboard.h"

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Core/IConstBuffer.h"
#include "Zolva/Core/Runtime/CObjectsFactory.h"
#include "Zolva/Core/Serialization/ReadTextInto.h"
#include "Zolva/Core/Serialization/Xml/CXmlDataObject.h"
#include "Zolva/Core/Serialization/Typed/ITypeSerializable.h"
#include "Zolva/Core/System/IClipboard.h"

#include <cstring>
#include <memory>

namespace Zolva {
namespace Serialization {

namespace {

const char* const s_RootName = "ClipboardData";
const char* const s_DataTypeKey = "DataType";
const char* const s_DataKey = "Data";
const char* const s_ScopeEnd = "]-";

typedef Zolva::Containers::IConstValueIterator<char const*> FormatsIterator;

} // namespace

const char* const CObjectClipboard::FormatPrefix = "_VantrelAudio_-[";

CObjectClipboard::CObjectClipboard(Zolva::System::IClipboard* clipboard) : m_pClipboard(clipboard)
{
}

// With scope "Preset" and type "Synth" the name is the prefix followed by "Preset]-Synth". A null
// scope gives empty brackets, while a null scope in ParseFormatName accepts any scope. A scope
// must not contain "]-" itself, because parsing ends the scope at the first one.
void CObjectClipboard::MakeFormatName(Zolva::Core::CCharString& out, const char* scope, const char* type)
{
    out.Assign(FormatPrefix);
    if (scope)
        out.Append(scope);
    out.Append(s_ScopeEnd);
    if (type)
        out.Append(type);
}

const char* CObjectClipboard::ParseFormatName(const char* formatName, const char* scope)
{
    if (!formatName || std::strncmp(formatName, FormatPrefix, FormatPrefixLength) != 0)
        return nullptr;
    const char* bracketed = formatName + FormatPrefixLength;
    const char* end = std::strstr(bracketed, s_ScopeEnd);
    if (!end)
        return nullptr;
    if (scope)
    {
        const size_t length = static_cast<size_t>(end - bracketed);
        // The lengths are compared first because strncmp looks only at the bracketed part: a name
        // with "Pre" would otherwise pass for the wanted scope "Preset".
        if (std::strlen(scope) != length || std::strncmp(bracketed, scope, length) != 0)
            return nullptr;
    }
    // Skips the two characters of s_ScopeEnd; the result lives only as long as the format name.
    return end + 2;
}

bool CObjectClipboard::Matches(const char* formatName, const char* type, const char* scope)
{
    const char* formatType = ParseFormatName(formatName, scope);
    if (!formatType)
        return false;
    if (!type)
        return true;
    // The plain comparison lets type names match that are not registered classes; the second test
    // lets a caller asking for an interface find a format named after a class that implements it.
    return std::strcmp(formatType, type) == 0 || Zolva::Runtime::ImplementsInterface(formatType, type);
}

void CObjectClipboard::Clear()
{
    if (m_pClipboard)
        m_pClipboard->Clear();
}

bool CObjectClipboard::Copy(const ITypeSerializable& object, const char* type, const char* scope)
{
    const char* typeId = object.GetTypeId();
    // A missing class id becomes "" because null tells CopyDocument to leave out the "DataType"
    // key. The format name falls back to the class id when no type is given.
    return CopyDocument(object, typeId ? typeId : "", type ? type : typeId, scope);
}

bool CObjectClipboard::Copy(const ISerialize& object, const char* type, const char* scope)
{
    return CopyDocument(object, nullptr, type, scope);
}

// Each step that can fail while building the text comes before SetData, so a failed serialisation
// leaves the earlier clipboard content in place.
bool CObjectClipboard::CopyDocument(const ISerialize& object, const char* typeId, const char* type,
                                    const char* scope)
{
    if (!m_pClipboard)
        return false;
    CXmlDataObject document(s_RootName);
    if (typeId && !document.WriteString(s_DataTypeKey, typeId))
        return false;
    if (!document.WriteObject(s_DataKey, object))
        return false;
    char* text = nullptr;
    if (!document.SaveToString(&text) || !text)
    {
        delete[] text;
        return false;
    }
    // SaveToString hands over a new[] array; the holder frees it on return, after SetData has run.
    const std::unique_ptr<char[]> holder(text);
    Zolva::Core::CCharString format;
    MakeFormatName(format, scope, type);
    return m_pClipboard->SetData(text, static_cast<unsigned>(std::strlen(text) + 1), format.GetString());
}

bool CObjectClipboard::FindFormat(Zolva::Core::CCharString& format, const char* type, const char* scope) const
{
    if (!m_pClipboard)
        return false;
    const std::unique_ptr<FormatsIterator> formats(m_pClipboard->CreateFormatsIterator());
    if (!formats)
        return false;
    for (formats->MoveToFirst(); !formats->IsAtEnd(); formats->MoveToNext())
        if (Matches(formats->GetCurrent(), type, scope))
        {
            // Copied because the iterator, which supplies the name, is destroyed on return.
            format.Assign(formats->GetCurrent());
            return true;
        }
    return false;
}

bool CObjectClipboard::CanPaste(const char* type, const char* scope) const
{
    Zolva::Core::CCharString format;
    return FindFormat(format, type, scope);
}

// Needs a non-null clipboard, which the callers have established through FindFormat or their own
// check.
bool CObjectClipboard::LoadDocument(const char* format, CXmlDataObject& document) const
{
    const std::unique_ptr<Zolva::Core::IConstBuffer> data(m_pClipboard->GetData(format));
    if (!data || !data->GetData() || data->GetSize() == 0)
        return false;
    // The text ends at its NUL, or with the data when another program left none.
    const char* text = static_cast<const char*>(data->GetData());
    // Bounded by the data size: 10 bytes without a NUL give length 10, and "abc" with its NUL
    // gives 3.
    const size_t length = strnlen(text, data->GetSize());
    return document.Parse(text, length);
}

bool CObjectClipboard::Paste(IDeSerialize& target, const char* type, const char* scope) const
{
    Zolva::Core::CCharString format;
    if (!FindFormat(format, type, scope))
        return false;
    // The root made here is only a placeholder; parsing replaces the whole document.
    CXmlDataObject document(s_RootName);
    if (!LoadDocument(format.GetString(), document))
        return false;
    return document.ReadObject(s_DataKey, target);
}

bool CObjectClipboard::ReadDataType(const char* format, Zolva::Core::CCharString& typeId) const
{
    CXmlDataObject document(s_RootName);
    if (!LoadDocument(format, document))
        return false;
    return ReadTextInto(document, s_DataTypeKey, typeId);
}

bool CObjectClipboard::CanCreateForPaste(const char* interfaceId, const char* scope) const
{
    if (!interfaceId || !m_pClipboard)
        return false;
    const std::unique_ptr<FormatsIterator> formats(m_pClipboard->CreateFormatsIterator());
    if (!formats)
        return false;
    for (formats->MoveToFirst(); !formats->IsAtEnd(); formats->MoveToNext())
    {
        const char* formatType = ParseFormatName(formats->GetCurrent(), scope);
        if (!formatType)
            continue;
        // A class named in the format settles the question without opening the data.
        if (Zolva::Runtime::ImplementsInterface(formatType, interfaceId))
            return true;
        // When the name is just the wanted interface, it does not tell the class, so the stored
        // class id has to be read. The answer is final even when false, because CreateForPaste
        // would take this same format and not go on to a later one.
        if (std::strcmp(formatType, interfaceId) == 0)
        {
            Zolva::Core::CCharString typeId;
            return ReadDataType(formats->GetCurrent(), typeId) &&
                   Zolva::Runtime::ImplementsInterface(typeId.GetString(), interfaceId);
        }
    }
    return false;
}

void* CObjectClipboard::CreateForPaste(const char* interfaceId, const char* scope) const
{
    // Passed on as a type, null would match any format in the scope.
    if (!interfaceId)
        return nullptr;
    Zolva::Core::CCharString format;
    if (!FindFormat(format, interfaceId, scope))
        return nullptr;
    Zolva::Core::CCharString typeId;
    if (!ReadDataType(format.GetString(), typeId))
        return nullptr;
    // The class comes from the document and not from the format name, which may hold only an
    // interface.
    return Zolva::Runtime::CreateObject(typeId.GetString(), interfaceId);
}

} // namespace Serialization
} // namespace Zolva
