#include "Zolva/Core/Serialization/CXmlDataObject.h"

#include <tinyxml2.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace Zolva {
namespace Serialization {

namespace {

// The library's printer, except that a carriage return in an attribute value or a text is written as the
// reference "&#xD;". Written raw it would come back as a line feed, since XML parsing turns every line end
// into a line feed; as a reference it survives. Everything else prints exactly as the library prints it.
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
            if (!std::strchr(attribute->Value(), '\r'))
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
        if (text.CData() || !std::strchr(value, '\r'))
            return tinyxml2::XMLPrinter::Visit(text);
        // The library escapes each piece; the returns between them are written as references.
        std::string piece;
        for (const char* p = value;; ++p)
        {
            if (*p == '\r' || *p == '\0')
            {
                PushText(piece.c_str());
                piece.clear();
                if (*p == '\0')
                    break;
                Write("&#xD;");
            }
            else
                piece += *p;
        }
        return true;
    }

private:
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
        case '\r':
            Write("&#xD;");
            break;
        default:
            Putc(c);
        }
    }
};

} // namespace

CXmlDataObject::CXmlDataObject(const char* rootName, int mode) : CXmlDocHolder(), CXmlBaseDataObject(nullptr, mode)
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

bool CXmlDataObject::LoadFromFile(const char* path)
{
    m_pDocument->Clear();
    SetElement(nullptr);
    if (!path || m_pDocument->LoadFile(path) != tinyxml2::XML_SUCCESS)
        return false;
    SetElement(m_pDocument->FirstChildElement());
    return GetElement() != nullptr;
}

bool CXmlDataObject::Parse(const char* text, size_t length)
{
    m_pDocument->Clear();
    SetElement(nullptr);
    if (!text || m_pDocument->Parse(text, length) != tinyxml2::XML_SUCCESS)
        return false;
    SetElement(m_pDocument->FirstChildElement());
    return GetElement() != nullptr;
}

bool CXmlDataObject::SaveToFile(const char* path) const
{
    if (!path || !*path)
        return false;
    // Written to a new file beside the target, then renamed over it: a failed or interrupted save leaves the old
    // file whole. An existing file's permissions are kept.
    static std::atomic<unsigned> s_Counter(0);
    int descriptor = -1;
    std::string temporary;
    for (int attempt = 0; attempt < 100 && descriptor < 0; ++attempt)
    {
        temporary = std::string(path) + ".saving-" + std::to_string(getpid()) + "-" + std::to_string(s_Counter++);
        descriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor < 0 && errno != EEXIST)
            return false;
    }
    if (descriptor < 0)
        return false;
    FILE* file = fdopen(descriptor, "w");
    if (!file)
    {
        close(descriptor);
        unlink(temporary.c_str());
        return false;
    }
    CExactPrinter printer(file, false);
    m_pDocument->Print(&printer);
    struct stat status;
    bool written = !std::ferror(file) && std::fflush(file) == 0;
    if (written && stat(path, &status) == 0)
        written = fchmod(descriptor, status.st_mode & 07777) == 0;
    written = written && fsync(descriptor) == 0;
    written = std::fclose(file) == 0 && written;
    if (written && rename(temporary.c_str(), path) == 0)
        return true;
    unlink(temporary.c_str());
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
