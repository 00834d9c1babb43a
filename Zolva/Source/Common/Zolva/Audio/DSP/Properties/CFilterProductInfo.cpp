/*
 * Keeps the texts and category of a product or filter record and announces changes through its own
 * event provider. The text setters share SetText, and SetCategory follows the same pattern:
 * compare, store, then notify, so a listener called back already reads the new value. CopyFrom
 * runs through these setters, while the main constructor fills the members directly and notifies
 * nothing.
 */
#include "Zolva/Audio/DSP/Properties/CFilterProductInfo.h"

namespace Zolva {
namespace Audio {
namespace DSP {

CFilterProductInfo::CFilterProductInfo(const char* manufacturer, const char* name, const char* version,
                                       const char* copyright, const char* description, int category,
                                       const char* shortName)
    : m_Manufacturer(manufacturer), m_Name(name), m_ShortName(shortName), m_Version(version),
      m_Copyright(copyright), m_Description(description), m_Category(category)
{
}

// The category is set before CopyFrom because SetCategory compares against it first and would
// otherwise read an uninitialised int.
CFilterProductInfo::CFilterProductInfo(const CFilterProductInfo& other)
    : Zolva::DataModel::IConstObjectInfo(), Zolva::DataModel::Objects::IConstProductInfo(),
      IConstFilterProductInfo(), m_Category(kCategoryUnclassified)
{
    CopyFrom(other);
}

// Listeners of this record stay attached, since only the texts and the category are taken over.
CFilterProductInfo& CFilterProductInfo::operator=(const CFilterProductInfo& other)
{
    CopyFrom(other);
    return *this;
}

const char* CFilterProductInfo::GetName() const
{
    return m_Name.GetString();
}

const char* CFilterProductInfo::GetComment() const
{
    return m_Description.GetString();
}

Core::IEventProvider& CFilterProductInfo::GetEventProvider() const
{
    return m_EventProvider;
}

const char* CFilterProductInfo::GetManufacturer() const
{
    return m_Manufacturer.GetString();
}

const char* CFilterProductInfo::GetShortName() const
{
    return m_ShortName.IsEmpty() ? m_Name.GetString() : m_ShortName.GetString();
}

const char* CFilterProductInfo::GetVersion() const
{
    return m_Version.GetString();
}

const char* CFilterProductInfo::GetCopyright() const
{
    return m_Copyright.GetString();
}

int CFilterProductInfo::GetCategory() const
{
    return m_Category;
}

void CFilterProductInfo::CopyFrom(const IConstFilterProductInfo& other)
{
    SetDescription(other.GetComment());
    SetCopyright(other.GetCopyright());
    SetManufacturer(other.GetManufacturer());
    SetName(other.GetName());
    // GetShortName falls back to the name, so copying a record named A without a short name stores
    // A as the short name here, and a later SetName no longer changes what GetShortName returns.
    SetShortName(other.GetShortName());
    SetVersion(other.GetVersion());
    SetCategory(other.GetCategory());
    // Two setters that store something thus give three notifications. The earlier ones can reach a
    // listener while the record is half copied; at this one the copy is complete.
    m_EventProvider.Notify();
}

void CFilterProductInfo::SetManufacturer(const char* manufacturer)
{
    SetText(m_Manufacturer, manufacturer);
}

void CFilterProductInfo::SetName(const char* name)
{
    SetText(m_Name, name);
}

void CFilterProductInfo::SetShortName(const char* shortName)
{
    SetText(m_ShortName, shortName);
}

void CFilterProductInfo::SetVersion(const char* version)
{
    SetText(m_Version, version);
}

void CFilterProductInfo::SetCopyright(const char* copyright)
{
    SetText(m_Copyright, copyright);
}

void CFilterProductInfo::SetDescription(const char* description)
{
    SetText(m_Description, description);
}

void CFilterProductInfo::SetCategory(int category)
{
    if (m_Category == category)
        return;
    m_Category = category;
    m_EventProvider.Notify();
}

void CFilterProductInfo::SetText(Core::CCharString& member, const char* text)
{
    if (member == text)
        return;
    // Copied first: the text may belong to another member of this record.
    const Core::CCharString copy(text);
    member = copy;
    m_EventProvider.Notify();
}

} // namespace DSP
} // namespace Audio
} // namespace Zolva
