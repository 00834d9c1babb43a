#pragma once

#include "Zolva/Core/Serialization/Clipboard/IObjectClipboard.h"

namespace Zolva {
namespace Core {
class CCharString;
}
namespace System {
class IClipboard;
}
} // namespace Zolva

namespace Zolva {
namespace Serialization {

class CXmlDataObject;

// Stores one serialisable object per clipboard format as an XML document (attribute mode) with the root
// "ClipboardData": the string "DataType" (the class id, for objects stored with their type) and the object's
// content under "Data"; the bytes are the printed text followed by its NUL. The format name is
// "_VantrelAudio_-[" + scope + "]-" + type. Pasting takes the first format in the clipboard's order that
// matches the wanted scope and type. Clipboard data is outside input: text that does not parse, or lacks a
// key, makes the operation fail (false or null) and leaves the clipboard as it was. Holds the clipboard
// without owning it (null: every operation fails). Main thread only.
class CObjectClipboard : public virtual IObjectClipboard
{
public:
    // The text every format name starts with, and its length.
    static const char* const FormatPrefix;
    static const int FormatPrefixLength = 16;

    explicit CObjectClipboard(Zolva::System::IClipboard* clipboard);

    void Clear() override;
    bool Copy(const ITypeSerializable& object, const char* type, const char* scope) override;
    bool Copy(const ISerialize& object, const char* type, const char* scope) override;
    bool CanPaste(const char* type, const char* scope) const override;
    bool CanCreateForPaste(const char* interfaceId, const char* scope) const override;
    bool Paste(IDeSerialize& target, const char* type, const char* scope) const override;
    void* CreateForPaste(const char* interfaceId, const char* scope) const override;

    // out = prefix + scope + "]-" + type; a null scope or type adds nothing.
    static void MakeFormatName(Zolva::Core::CCharString& out, const char* scope, const char* type);
    // The type part of a format name (a pointer into it, possibly ""), or null when the name does not start
    // with the prefix, has no "]-" after it, or (with a scope) its bracketed part, up to the first "]-", is
    // not the scope.
    static const char* ParseFormatName(const char* formatName, const char* scope);

private:
    bool CopyDocument(const ISerialize& object, const char* typeId, const char* type, const char* scope);
    // Whether the format holds the type (itself or a class implementing it) in the scope.
    static bool Matches(const char* formatName, const char* type, const char* scope);
    // The first format matching, copied into `format`; false when none does.
    bool FindFormat(Zolva::Core::CCharString& format, const char* type, const char* scope) const;
    // Reads the format's data and parses it into the document; false when there is none or it does not parse.
    bool LoadDocument(const char* format, CXmlDataObject& document) const;
    // The "DataType" of the format's document into `typeId`; false when it cannot be read.
    bool ReadDataType(const char* format, Zolva::Core::CCharString& typeId) const;

    Zolva::System::IClipboard* m_pClipboard;
};

} // namespace Serialization
} // namespace Zolva
