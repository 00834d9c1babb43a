#include "Zolva/Core/Serialization/Xml/CXmlDataObject.h"

#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Core/Serialization/Xml/XmlAttributeCheck.h"
#include "Zolva/Core/System/CFilePath.h"
#include "Zolva/Core/System/RegularFile.h"

#include <tinyxml2.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace Zolva {
namespace Serialization {

namespace {

// Whether a byte is a control character that a conforming parser would not give back as written: in an attribute
// value every one (white space there is read as a space), in a text every one but tab and line feed (a carriage
// return is read as a line feed).
bool IsAttributeControl(char c)
{
    return static_cast<unsigned char>(c) < 0x20;
}

bool IsTextControl(char c)
{
    return IsAttributeControl(c) && c != '\t' && c != '\n';
}

bool Contains(const char* text, bool (*predicate)(char))
{
    for (; *text; ++text)
        if (predicate(*text))
            return true;
    return false;
}

// The library's printer, except that control characters in attribute values and texts are written as character
// references (tab, line feed and carriage return as "&#x9;", "&#xA;" and "&#xD;", the others in the form
// "&#x%02X;"): written raw, a tab or a line break in an
// attribute value would come back as a space from any conforming parser, a carriage return anywhere as a line
// feed, and the other control characters cannot stand raw in XML at all. The library's reader takes every one of
// these references back to its byte. Everything else prints exactly as the library prints it.
class CExactPrinter : public tinyxml2::XMLPrinter
{
public:
    CExactPrinter(FILE* file, bool compact) : tinyxml2::XMLPrinter(file, compact) {}

    bool VisitEnter(const tinyxml2::XMLElement& element, const tinyxml2::XMLAttribute* attribute) override
    {
        const tinyxml2::XMLElement* parent = element.Parent() ? element.Parent()->ToElement() : nullptr;
        OpenElement(element.Name(), parent ? CompactMode(*parent) : CompactMode(element));
        for (; attribute; attribute = attribute->Next())
        {
            if (!Contains(attribute->Value(), IsAttributeControl))
            {
                PushAttribute(attribute->Name(), attribute->Value());
                continue;
            }
            Putc(' ');
            Write(attribute->Name());
            Write("=\"");
            for (const char* p = attribute->Value(); *p; ++p)
                WriteEscaped(*p);
            Putc('"');
        }
        return true;
    }

    bool Visit(const tinyxml2::XMLText& text) override
    {
        const char* value = text.Value();
        if (text.CData() || !Contains(value, IsTextControl))
            return tinyxml2::XMLPrinter::Visit(text);
        // The library escapes each piece; the control characters between them are written as references.
        std::string piece;
        for (const char* p = value;; ++p)
        {
            if (IsTextControl(*p) || *p == '\0')
            {
                PushText(piece.c_str());
                piece.clear();
                if (*p == '\0')
                    break;
                WriteReference(*p);
            }
            else
                piece += *p;
        }
        return true;
    }

private:
    // Tab, line feed and carriage return in their usual short forms (a carriage return has always been written
    // so), every other control character as "&#x%02X;".
    void WriteReference(char c)
    {
        if (c == '\t' || c == '\n' || c == '\r')
        {
            Write(c == '\t' ? "&#x9;" : c == '\n' ? "&#xA;" : "&#xD;");
            return;
        }
        char reference[8];
        std::snprintf(reference, sizeof(reference), "&#x%02X;", static_cast<unsigned>(static_cast<unsigned char>(c)));
        Write(reference);
    }

    void WriteEscaped(char c)
    {
        switch (c)
        {
        case '&':
            Write("&amp;");
            break;
        case '<':
            Write("&lt;");
            break;
        case '>':
            Write("&gt;");
            break;
        case '"':
            Write("&quot;");
            break;
        case '\'':
            Write("&apos;");
            break;
        default:
            if (IsAttributeControl(c))
                WriteReference(c);
            else
                Putc(c);
        }
    }
};

} // namespace

CXmlDataObject::CXmlDataObject(const char* rootName, int mode)
    : CXmlDocHolder(), CXmlBaseDataObject(nullptr, mode), m_MaxDocumentSize(DefaultMaxDocumentSize),
      m_pMessageLog(nullptr)
{
    CreateRoot(rootName);
}

void CXmlDataObject::CreateRoot(const char* name)
{
    m_pDocument->InsertEndChild(m_pDocument->NewDeclaration());
    if (IsXmlName(name))
        m_pDocument->InsertEndChild(m_pDocument->NewElement(name));
    SetElement(m_pDocument->FirstChildElement());
}

void CXmlDataObject::Report(const char* what, const char* path, const char* why) const
{
    std::string message = what;
    if (path)
        message += std::string(" \"") + path + "\"";
    message += std::string(": ") + why;
    if (m_pMessageLog)
        m_pMessageLog->AddMessage(Core::IMessageLog::kError, message.c_str(), 0);
    else
        std::fprintf(stderr, "%s\n", message.c_str());
}

bool CXmlDataObject::LoadFromFile(const char* path)
{
    m_pDocument->Clear();
    SetElement(nullptr);
    m_LoadError = path ? "" : "no file";
    if (!path)
        return false;
    // Only regular files are read (a pipe without a writer cannot hang the load).
    std::string content;
    std::string reason;
    bool missing = false;
    if (!Zolva::System::ReadRegularFile(path, m_MaxDocumentSize, content, reason, &missing, "document"))
    {
        // A missing file is no fault of the file: callers probe for optional files.
        if (!missing)
            Report("Cannot load the document", path, reason.c_str());
        m_LoadError = reason;
        return false;
    }
    if (!CheckXmlAttributeCounts(content.data(), content.size(), kMaxXmlElementAttributes, kMaxXmlAttributePairs,
                                 reason))
    {
        Report("Cannot load the document", path, reason.c_str());
        m_LoadError = reason;
        return false;
    }
    if (!ParseText(content.data(), content.size()))
    {
        Report("Cannot load the document", path, m_LoadError.c_str());
        return false;
    }
    return true;
}

bool CXmlDataObject::Parse(const char* text, size_t length)
{
    m_pDocument->Clear();
    SetElement(nullptr);
    m_LoadError = text ? "" : "no text";
    if (!text)
        return false;
    if (length > m_MaxDocumentSize)
    {
        m_LoadError = "larger than the maximum document size of " + std::to_string(m_MaxDocumentSize) + " bytes";
        Report("Cannot parse the document", nullptr, m_LoadError.c_str());
        return false;
    }
    std::string reason;
    if (!CheckXmlAttributeCounts(text, length, kMaxXmlElementAttributes, kMaxXmlAttributePairs, reason))
    {
        Report("Cannot parse the document", nullptr, reason.c_str());
        m_LoadError = reason;
        return false;
    }
    return ParseText(text, length);
}

bool CXmlDataObject::ParseText(const char* text, size_t length)
{
    if (m_pDocument->Parse(text, length) != tinyxml2::XML_SUCCESS)
    {
        m_LoadError = m_pDocument->ErrorStr();
        return false;
    }
    SetElement(m_pDocument->FirstChildElement());
    if (!GetElement())
        m_LoadError = "no element";
    return GetElement() != nullptr;
}

bool CXmlDataObject::SaveToFile(const char* path) const
{
    if (!path || !*path)
        return false;
    CExactPrinter printer(nullptr, false);
    m_pDocument->Print(&printer);
    errno = 0;
    if (System::CFilePath::WriteFile(path, printer.CStr(), static_cast<size_t>(printer.CStrSize() - 1)))
        return true;
    const int error = errno;
    struct stat status;
    const bool irregular = stat(path, &status) == 0 && !S_ISREG(status.st_mode);
    Report("Cannot save the document", path,
           irregular ? "not a regular file" : (error ? std::strerror(error) : "the file could not be replaced"));
    return false;
}

bool CXmlDataObject::SaveToString(char** text) const
{
    if (!text)
        return false;
    CExactPrinter printer(nullptr, true);
    m_pDocument->Print(&printer);
    const char* printed = printer.CStr();
    const size_t size = std::strlen(printed) + 1;
    *text = new char[size];
    std::memcpy(*text, printed, size);
    return true;
}

} // namespace Serialization
} // namespace Zolva
