#include "Zolva/DataModel/Objects/Descriptors/CCurveInfo.h"

#include "Zolva/DataModel/Objects/Descriptors/DescriptorText.h"
#include "Zolva/Math/Functions/CConstantFunction.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

CCurveInfo::CCurveInfo(const char* name, const char* comment)
    : m_pName(DuplicateDescriptorText(name)), m_pComment(DuplicateDescriptorText(comment)),
      m_AxisListener(this, &CCurveInfo::OnAxisInfoChanged), m_pDefault(nullptr), m_pDerivedDefault(nullptr)
{
    RegisterAxisListener();
}

CCurveInfo::CCurveInfo(const char* name, const char* comment, const IConstParamInfo& xInfo,
                       const IConstParamInfo& yInfo, const Math::IFunction* defaultCurve)
    : m_XInfo(xInfo), m_YInfo(yInfo), m_pName(DuplicateDescriptorText(name)),
      m_pComment(DuplicateDescriptorText(comment)), m_AxisListener(this, &CCurveInfo::OnAxisInfoChanged),
      m_pDefault(defaultCurve ? defaultCurve->Clone() : nullptr), m_pDerivedDefault(nullptr)
{
    RegisterAxisListener();
}

CCurveInfo::CCurveInfo(const CCurveInfo& other)
    : IConstObjectInfo(), IConstCurveInfo(), m_XInfo(other.GetXInfo()), m_YInfo(other.GetYInfo()),
      m_pName(DuplicateDescriptorText(other.GetName())), m_pComment(DuplicateDescriptorText(other.GetComment())),
      m_AxisListener(this, &CCurveInfo::OnAxisInfoChanged), m_pDefault(other.GetDefaultCurve().Clone()),
      m_pDerivedDefault(nullptr)
{
    RegisterAxisListener();
}

CCurveInfo::CCurveInfo(const IConstCurveInfo& other)
    : m_XInfo(other.GetXInfo()), m_YInfo(other.GetYInfo()), m_pName(DuplicateDescriptorText(other.GetName())),
      m_pComment(DuplicateDescriptorText(other.GetComment())), m_AxisListener(this, &CCurveInfo::OnAxisInfoChanged),
      m_pDefault(other.GetDefaultCurve().Clone()), m_pDerivedDefault(nullptr)
{
    RegisterAxisListener();
}

CCurveInfo::~CCurveInfo()
{
    delete[] m_pName;
    delete[] m_pComment;
    delete m_pDefault;
    delete m_pDerivedDefault;
    UnregisterAxisListener();
}

const char* CCurveInfo::GetName() const
{
    return m_pName;
}

const char* CCurveInfo::GetComment() const
{
    return m_pComment;
}

Core::IEventProvider& CCurveInfo::GetEventProvider() const
{
    return m_EventProvider;
}

const IConstParamInfo& CCurveInfo::GetXInfo() const
{
    return m_XInfo;
}

const IConstParamInfo& CCurveInfo::GetXInfo()
{
    return m_XInfo;
}

const IConstParamInfo& CCurveInfo::GetYInfo() const
{
    return m_YInfo;
}

const IConstParamInfo& CCurveInfo::GetYInfo()
{
    return m_YInfo;
}

const Math::IFunction& CCurveInfo::GetDefaultCurve() const
{
    if (m_pDefault)
        return *m_pDefault;
    if (!m_pDerivedDefault)
        m_pDerivedDefault = new Math::CConstantFunction(m_YInfo.GetDefaultValue());
    return *m_pDerivedDefault;
}

void CCurveInfo::SetName(const char* name)
{
    ReplaceDescriptorText(m_pName, name);
    m_EventProvider.Notify();
}

void CCurveInfo::SetComment(const char* comment)
{
    ReplaceDescriptorText(m_pComment, comment);
    m_EventProvider.Notify();
}

void CCurveInfo::SetXInfo(const IConstParamInfo& xInfo)
{
    m_XInfo.CopyFrom(xInfo);
}

void CCurveInfo::SetYInfo(const IConstParamInfo& yInfo)
{
    m_YInfo.CopyFrom(yInfo);
}

CParamInfo& CCurveInfo::GetXParamInfo()
{
    return m_XInfo;
}

CParamInfo& CCurveInfo::GetYParamInfo()
{
    return m_YInfo;
}

void CCurveInfo::SetDefaultCurve(const Math::IFunction& defaultCurve)
{
    ReplaceDefault(defaultCurve.Clone());
    m_EventProvider.Notify();
}

void CCurveInfo::CopyFrom(const IConstCurveInfo& other)
{
    UnregisterAxisListener();
    m_XInfo.CopyFrom(other.GetXInfo());
    m_YInfo.CopyFrom(other.GetYInfo());
    ReplaceDescriptorText(m_pComment, other.GetComment());
    ReplaceDescriptorText(m_pName, other.GetName());
    ReplaceDefault(other.GetDefaultCurve().Clone());
    RegisterAxisListener();
    m_EventProvider.Notify();
}

CCurveInfo& CCurveInfo::operator=(const IConstCurveInfo& other)
{
    CopyFrom(other);
    return *this;
}

CCurveInfo& CCurveInfo::operator=(const CCurveInfo& other)
{
    CopyFrom(static_cast<const IConstCurveInfo&>(other));
    return *this;
}

void CCurveInfo::OnAxisInfoChanged()
{
    delete m_pDerivedDefault;
    m_pDerivedDefault = nullptr;
    m_EventProvider.Notify();
}

void CCurveInfo::RegisterAxisListener()
{
    // Removing first makes a repeated registration harmless.
    UnregisterAxisListener();
    m_XInfo.GetEventProvider().AddListener(m_AxisListener);
    m_YInfo.GetEventProvider().AddListener(m_AxisListener);
}

void CCurveInfo::UnregisterAxisListener()
{
    m_XInfo.GetEventProvider().RemoveListener(&m_AxisListener);
    m_YInfo.GetEventProvider().RemoveListener(&m_AxisListener);
}

void CCurveInfo::ReplaceDefault(Math::IFunction* clone)
{
    delete m_pDerivedDefault;
    m_pDerivedDefault = nullptr;
    delete m_pDefault;
    m_pDefault = clone;
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
