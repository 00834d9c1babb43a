/*
 * Stores one preset as a type number, two owned text copies and a fixed-size copy of the values.
 * The constructors duplicate the texts, the setters replace them through ReplaceDescriptorText and
 * the destructor frees them, so a pointer from GetName or GetComment should not be kept beyond the
 * next change of that text or the preset's end.
 */
#include "Zolva/Audio/DSP/Presets/CLegacyPreset.h"

#include "Zolva/DataModel/Objects/Descriptors/DescriptorText.h"

namespace Zolva {
namespace Audio {
namespace DSP {

using Zolva::DataModel::Objects::DuplicateDescriptorText;
using Zolva::DataModel::Objects::ReplaceDescriptorText;

CLegacyPreset::CLegacyPreset(int type, const Zolva::Containers::IConstValueVector<double>& values, const char* name,
                             const char* comment)
    : m_Type(type), m_Name(DuplicateDescriptorText(name)), m_Comment(DuplicateDescriptorText(comment)),
      m_Values(values)
{
}

// Needed beside the ILegacyPreset constructor, which does not count as a copy constructor: the
// implicit one would copy the raw text pointers, and both destructors would then delete the same
// arrays.
CLegacyPreset::CLegacyPreset(const CLegacyPreset& other)
    : ILegacyPreset(), m_Type(other.m_Type), m_Name(DuplicateDescriptorText(other.m_Name)),
      m_Comment(DuplicateDescriptorText(other.m_Comment)), m_Values(other.m_Values)
{
}

CLegacyPreset::CLegacyPreset(const ILegacyPreset& other)
    : m_Type(other.GetType()), m_Name(DuplicateDescriptorText(other.GetName())),
      m_Comment(DuplicateDescriptorText(other.GetComment())), m_Values(other.GetValues())
{
}

CLegacyPreset::~CLegacyPreset()
{
    delete[] m_Name;
    delete[] m_Comment;
}

int CLegacyPreset::GetType() const
{
    return m_Type;
}

const char* CLegacyPreset::GetName() const
{
    return m_Name;
}

const char* CLegacyPreset::GetComment() const
{
    return m_Comment;
}

const Zolva::Containers::IConstValueVector<double>& CLegacyPreset::GetValues() const
{
    return m_Values;
}

void CLegacyPreset::SetType(int type)
{
    m_Type = type;
}

void CLegacyPreset::SetName(const char* name)
{
    ReplaceDescriptorText(m_Name, name);
}

void CLegacyPreset::SetComment(const char* comment)
{
    ReplaceDescriptorText(m_Comment, comment);
}

} // namespace DSP
} // namespace Audio
} // namespace Zolva
