/*
 * Implements a parameter descriptor around three heap texts, a type, three numbers and two
 * holders, each of which records whether it owns its converter or mapper. Type and range are kept
 * twice, in the members and in the embedded linear mapper, so code that writes one must write the
 * other before it notifies. The text setters notify unconditionally, while the type and numeric
 * setters first check for a change. The copying constructors and CopyFrom share
 * CloneConverterAndMapper, which reads m_Type and therefore has to run after the type is set.
 */
#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"

#include "Zolva/DataModel/Objects/Descriptors/DescriptorText.h"
#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"
#include "Zolva/DataModel/Objects/ValueTexts/CParamValueToText.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

namespace {

// Returns a new converter that the caller must own. As printf formats, "%.0f" writes 3 as 3 and
// "%.2f" writes it as 3.00; a type other than the three tested gets two decimals.
IParamValueToText* NewDefaultValueToText(int type)
{
    const bool whole = type == ParamTypeBoolean || type == ParamTypeInteger || type == ParamTypeTrigger;
    return new CParamValueToText(whole ? "%.0f" : "%.2f", false, "{value}");
}

// "Differs" for the numeric setters: ordered and unequal, so NaN on either side never differs.
bool Differs(double a, double b)
{
    // For 1 and 2 one comparison holds; for NaN and 1 neither does. A plain != would be true for
    // NaN and let it through the setters.
    return a < b || a > b;
}

} // namespace

// The second argument of each holder says whether it owns the object. It is false for the embedded
// mapper, which is a member and must not be deleted through the holder. m_LinearMapper is declared
// before m_PositionMapper and so already exists when its address is taken.
CParamInfo::CParamInfo(int type, double min, double max, double defaultValue, const char* name, const char* unit,
                       const char* comment, IParamValueToText* valueToText, IParamPositionMapper* positionMapper)
    : m_Type(type), m_pName(DuplicateDescriptorText(name)), m_pUnit(DuplicateDescriptorText(unit)),
      m_pComment(DuplicateDescriptorText(comment)), m_Min(min), m_Max(max), m_DefaultValue(defaultValue),
      m_LinearMapper(type, min, max), m_ValueToText(valueToText ? valueToText : NewDefaultValueToText(type), true),
      m_PositionMapper(positionMapper ? positionMapper : &m_LinearMapper, positionMapper != nullptr)
{
}

// The linear mapper is copied by value, but the holders are left to InitFrom: taking over the
// other's mapper pointer could leave this descriptor pointing into the other one.
CParamInfo::CParamInfo(const CParamInfo& other)
    : IConstObjectInfo(), IConstParamInfo(), IObjectInfo(), IParamInfo(), m_Type(other.m_Type), m_pName(nullptr),
      m_pUnit(nullptr), m_pComment(nullptr), m_Min(other.m_Min), m_Max(other.m_Max),
      m_DefaultValue(other.m_DefaultValue), m_LinearMapper(other.m_LinearMapper)
{
    InitFrom(other);
}

// The embedded mapper is built from the reported type and range, whatever mapper the source itself
// uses.
CParamInfo::CParamInfo(const IConstParamInfo& other)
    : m_Type(other.GetType()), m_pName(nullptr), m_pUnit(nullptr), m_pComment(nullptr), m_Min(other.GetMin()),
      m_Max(other.GetMax()), m_DefaultValue(other.GetDefaultValue()),
      m_LinearMapper(other.GetType(), other.GetMin(), other.GetMax())
{
    InitFrom(other);
}

CParamInfo::~CParamInfo()
{
    delete[] m_pName;
    delete[] m_pUnit;
    delete[] m_pComment;
    // The members then go in reverse order: the change event, the owned mapper, the owned converter.
}

CParamInfo& CParamInfo::operator=(const CParamInfo& other)
{
    CopyFrom(other);
    return *this;
}

CParamInfo& CParamInfo::operator=(const IConstParamInfo& other)
{
    CopyFrom(other);
    return *this;
}

const char* CParamInfo::GetName() const
{
    return m_pName;
}

const char* CParamInfo::GetComment() const
{
    return m_pComment;
}

Core::IEventProvider& CParamInfo::GetEventProvider() const
{
    return m_EventProvider;
}

int CParamInfo::GetType() const
{
    return m_Type;
}

const char* CParamInfo::GetUnit() const
{
    return m_pUnit;
}

const IParamValueToText* CParamInfo::GetValueToText() const
{
    return m_ValueToText.Get();
}

const IParamPositionMapper* CParamInfo::GetPositionMapper() const
{
    return m_PositionMapper.Get();
}

double CParamInfo::GetMin() const
{
    return m_Min;
}

double CParamInfo::GetDefaultValue() const
{
    return m_DefaultValue;
}

double CParamInfo::GetMax() const
{
    return m_Max;
}

void CParamInfo::SetType(int type)
{
    // The converter is not revisited when the type changes: a descriptor built as ParamTypeInteger
    // keeps its "%.0f" default until SetValueToText or CopyFrom replaces it.
    if (type == m_Type)
        return;
    m_Type = type;
    // Updated before the notification, so that a listener asking the embedded mapper for a
    // position gets the new type.
    m_LinearMapper.SetType(type);
    m_EventProvider.Notify();
}

void CParamInfo::SetName(const char* name)
{
    ReplaceDescriptorText(m_pName, name);
    m_EventProvider.Notify();
}

void CParamInfo::SetUnit(const char* unit)
{
    ReplaceDescriptorText(m_pUnit, unit);
    m_EventProvider.Notify();
}

void CParamInfo::SetComment(const char* comment)
{
    ReplaceDescriptorText(m_pComment, comment);
    m_EventProvider.Notify();
}

// Moving a range from 0..10 to 20..30 with SetMin(20) first gives 20..10, and listeners are
// notified in that state before SetMax(30) follows.
void CParamInfo::SetMin(double min)
{
    if (!Differs(min, m_Min))
        return;
    m_Min = min;
    m_LinearMapper.SetMin(min);
    m_EventProvider.Notify();
}

void CParamInfo::SetDefaultValue(double defaultValue)
{
    if (!Differs(defaultValue, m_DefaultValue))
        return;
    m_DefaultValue = defaultValue;
    m_EventProvider.Notify();
}

void CParamInfo::SetMax(double max)
{
    if (!Differs(max, m_Max))
        return;
    m_Max = max;
    m_LinearMapper.SetMax(max);
    m_EventProvider.Notify();
}

void CParamInfo::SetValueToText(IParamValueToText* valueToText, bool owned)
{
    // Ignoring null, without a notification, keeps the rule that a converter is always present.
    if (!valueToText)
        return;
    m_ValueToText.Set(valueToText, owned);
    m_EventProvider.Notify();
}

void CParamInfo::SetPositionMapper(IParamPositionMapper* positionMapper, bool owned)
{
    // Null does not bring the embedded mapper back. Once another mapper is set, only CopyFrom can
    // do that, from a source whose mapper is null or yields no clone.
    if (!positionMapper)
        return;
    m_PositionMapper.Set(positionMapper, owned);
    m_EventProvider.Notify();
}

void CParamInfo::CopyFrom(const IConstParamInfo& source)
{
    // Nothing is compared: every member is written, and listeners hear of it once, at the end.
    ReplaceDescriptorText(m_pComment, source.GetComment());
    m_DefaultValue = source.GetDefaultValue();
    m_Max = source.GetMax();
    m_LinearMapper.SetMax(m_Max);
    m_Min = source.GetMin();
    m_LinearMapper.SetMin(m_Min);
    ReplaceDescriptorText(m_pName, source.GetName());
    // Has to be stored before CloneConverterAndMapper, which chooses the fallback converter by
    // m_Type.
    m_Type = source.GetType();
    m_LinearMapper.SetType(m_Type);
    ReplaceDescriptorText(m_pUnit, source.GetUnit());
    // From here on the mapper in use is normally a clone. After copying a descriptor with a linear
    // mapper over 0..10, SetMax(20) moves the embedded mapper to 20 while the clone stays at 10.
    CloneConverterAndMapper(source);
    m_EventProvider.Notify();
}

// For constructors only: the text pointers are overwritten without being freed, so they must not
// hold anything yet, and m_Type must already be set.
void CParamInfo::InitFrom(const IConstParamInfo& other)
{
    m_pName = DuplicateDescriptorText(other.GetName());
    m_pUnit = DuplicateDescriptorText(other.GetUnit());
    m_pComment = DuplicateDescriptorText(other.GetComment());
    CloneConverterAndMapper(other);
}

void CParamInfo::CloneConverterAndMapper(const IConstParamInfo& source)
{
    // The clone is made before Set replaces the held converter, because the source may be this
    // very descriptor.
    const IParamValueToText* valueToText = source.GetValueToText();
    IParamValueToText* valueToTextClone = valueToText ? valueToText->Clone() : nullptr;
    m_ValueToText.Set(valueToTextClone ? valueToTextClone : NewDefaultValueToText(m_Type), true);

    const IParamPositionMapper* positionMapper = source.GetPositionMapper();
    IParamPositionMapper* positionMapperClone = positionMapper ? positionMapper->Clone() : nullptr;
    if (positionMapperClone)
        m_PositionMapper.Set(positionMapperClone, true);
    else
        m_PositionMapper.Set(&m_LinearMapper, false);
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
