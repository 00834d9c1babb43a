/*
 * Implements a product description with two kinds of text storage: heap copies, which keep null
 * apart from "", and CCharString members, whose comparison lets their setters skip unchanged text.
 * CopyFrom goes through the public setters and therefore notifies step by step; the copy
 * constructor reuses it, while the constructor from the interface fills the members directly. Both
 * read the short name through GetShortName, so they receive the fallback and not the fact that no
 * short name was set.
 */
#include "Zolva/DataModel/Objects/Descriptors/CProductInfo.h"

#include "Zolva/DataModel/Objects/Descriptors/DescriptorText.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

CProductInfo::CProductInfo(const char* manufacturer, const char* name, const char* version, const char* copyright,
                           const char* comment)
    : m_Manufacturer(manufacturer), m_pName(DuplicateDescriptorText(name)),
      m_pVersion(DuplicateDescriptorText(version)), m_pCopyright(DuplicateDescriptorText(copyright)),
      m_pComment(DuplicateDescriptorText(comment))
{
}

// The pointers start as null because the setters run by CopyFrom replace whatever text they hold.
CProductInfo::CProductInfo(const CProductInfo& other)
    : IConstObjectInfo(), IConstProductInfo(), m_pName(nullptr), m_pVersion(nullptr), m_pCopyright(nullptr),
      m_pComment(nullptr)
{
    CopyFrom(other);
}

CProductInfo::CProductInfo(const IConstProductInfo& other)
    : m_Manufacturer(other.GetManufacturer()), m_pName(DuplicateDescriptorText(other.GetName())),
      m_pVersion(DuplicateDescriptorText(other.GetVersion())),
      m_pCopyright(DuplicateDescriptorText(other.GetCopyright())),
      m_pComment(DuplicateDescriptorText(other.GetComment())), m_ShortName(other.GetShortName())
{
}

CProductInfo::~CProductInfo()
{
    delete[] m_pName;
    delete[] m_pVersion;
    delete[] m_pCopyright;
    delete[] m_pComment;
}

CProductInfo& CProductInfo::operator=(const IConstProductInfo& other)
{
    CopyFrom(other);
    return *this;
}

CProductInfo& CProductInfo::operator=(const CProductInfo& other)
{
    CopyFrom(other);
    return *this;
}

const char* CProductInfo::GetName() const
{
    return m_pName;
}

const char* CProductInfo::GetComment() const
{
    return m_pComment;
}

Core::IEventProvider& CProductInfo::GetEventProvider() const
{
    return m_EventProvider;
}

const char* CProductInfo::GetManufacturer() const
{
    return m_Manufacturer.GetString();
}

const char* CProductInfo::GetShortName() const
{
    // With the name "Alpha" and no short name this returns "Alpha"; if the name is null too, the
    // result is null.
    if (m_ShortName.GetLength() > 0)
        return m_ShortName.GetString();
    return m_pName;
}

const char* CProductInfo::GetVersion() const
{
    return m_pVersion;
}

const char* CProductInfo::GetCopyright() const
{
    return m_pCopyright;
}

void CProductInfo::SetManufacturer(const char* manufacturer)
{
    if (m_Manufacturer == manufacturer)
        return;
    m_Manufacturer = manufacturer;
    m_EventProvider.Notify();
}

void CProductInfo::SetShortName(const char* shortName)
{
    if (m_ShortName == shortName)
        return;
    m_ShortName = shortName;
    m_EventProvider.Notify();
}

void CProductInfo::SetName(const char* name)
{
    ReplaceDescriptorText(m_pName, name);
    m_EventProvider.Notify();
}

void CProductInfo::SetVersion(const char* version)
{
    ReplaceDescriptorText(m_pVersion, version);
    m_EventProvider.Notify();
}

void CProductInfo::SetCopyright(const char* copyright)
{
    ReplaceDescriptorText(m_pCopyright, copyright);
    m_EventProvider.Notify();
}

void CProductInfo::SetComment(const char* comment)
{
    ReplaceDescriptorText(m_pComment, comment);
    m_EventProvider.Notify();
}

void CProductInfo::CopyFrom(const IConstProductInfo& source)
{
    // Each getter is called only when its setter runs, so when the source is this object no
    // pointer fetched earlier is used after its text was replaced.
    SetComment(source.GetComment());
    SetCopyright(source.GetCopyright());
    SetName(source.GetName());
    // A source named "Alpha" without a short name hands over "Alpha" here, so a later
    // SetName("Beta") on the copy leaves its GetShortName at "Alpha".
    SetShortName(source.GetShortName());
    SetVersion(source.GetVersion());
    SetManufacturer(source.GetManufacturer());
    // Marks the point where all texts are in place. One copy gives five to seven notifications:
    // four from the heap texts, up to two from short name and manufacturer, and this one.
    m_EventProvider.Notify();
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
