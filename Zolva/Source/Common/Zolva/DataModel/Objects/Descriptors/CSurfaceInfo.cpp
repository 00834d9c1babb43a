#include "Zolva/DataModel/Objects/Descriptors/CSurfaceInfo.h"

#include "Zolva/DataModel/Objects/Descriptors/DescriptorText.h"
#include "Zolva/Math/Functions/CConstantBinaryFunction.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

CSurfaceInfo::CSurfaceInfo(const char* name, const char* comment)
    : m_pName(DuplicateDescriptorText(name)), m_pComment(DuplicateDescriptorText(comment)),
      m_AxisListener(this, &CSurfaceInfo::OnAxisInfoChanged), m_pDefault(nullptr), m_pDerivedDefault(nullptr)
{
    RegisterAxisListener();
}

CSurfaceInfo::CSurfaceInfo(const char* name, const char* comment, const IConstParamInfo& xInfo,
                           const IConstParamInfo& yInfo, const IConstParamInfo& zInfo,
                           const Math::IBinaryFunction* defaultSurface)
    : m_XInfo(xInfo), m_YInfo(yInfo), m_ZInfo(zInfo), m_pName(DuplicateDescriptorText(name)),
      m_pComment(DuplicateDescriptorText(comment)), m_AxisListener(this, &CSurfaceInfo::OnAxisInfoChanged),
      m_pDefault(defaultSurface ? defaultSurface->Clone() : nullptr), m_pDerivedDefault(nullptr)
{
    RegisterAxisListener();
}

CSurfaceInfo::CSurfaceInfo(const CSurfaceInfo& other)
    : IConstObjectInfo(), IConstSurfaceInfo(), m_XInfo(other.GetXInfo()), m_YInfo(other.GetYInfo()),
      m_ZInfo(other.GetZInfo()), m_pName(DuplicateDescriptorText(other.GetName())),
      m_pComment(DuplicateDescriptorText(other.GetComment())), m_AxisListener(this, &CSurfaceInfo::OnAxisInfoChanged),
      m_pDefault(other.GetDefaultSurface().Clone()), m_pDerivedDefault(nullptr)
{
    RegisterAxisListener();
}

CSurfaceInfo::CSurfaceInfo(const IConstSurfaceInfo& other)
    : m_XInfo(other.GetXInfo()), m_YInfo(other.GetYInfo()), m_ZInfo(other.GetZInfo()),
      m_pName(DuplicateDescriptorText(other.GetName())), m_pComment(DuplicateDescriptorText(other.GetComment())),
      m_AxisListener(this, &CSurfaceInfo::OnAxisInfoChanged), m_pDefault(other.GetDefaultSurface().Clone()),
      m_pDerivedDefault(nullptr)
{
    RegisterAxisListener();
}

CSurfaceInfo::~CSurfaceInfo()
{
    delete[] m_pName;
    delete[] m_pComment;
    delete m_pDefault;
    delete m_pDerivedDefault;
    UnregisterAxisListener();
}

const char* CSurfaceInfo::GetName() const
{
    return m_pName;
}

const char* CSurfaceInfo::GetComment() const
{
    return m_pComment;
}

Core::IEventProvider& CSurfaceInfo::GetEventProvider() const
{
    return m_EventProvider;
}

const IConstParamInfo& CSurfaceInfo::GetXInfo() const
{
    return m_XInfo;
}

const IConstParamInfo& CSurfaceInfo::GetXInfo()
{
    return m_XInfo;
}

const IConstParamInfo& CSurfaceInfo::GetYInfo() const
{
    return m_YInfo;
}

const IConstParamInfo& CSurfaceInfo::GetYInfo()
{
    return m_YInfo;
}

const IConstParamInfo& CSurfaceInfo::GetZInfo() const
{
    return m_ZInfo;
}

const IConstParamInfo& CSurfaceInfo::GetZInfo()
{
    return m_ZInfo;
}

const Math::IBinaryFunction& CSurfaceInfo::GetDefaultSurface() const
{
    if (m_pDefault)
        return *m_pDefault;
    if (!m_pDerivedDefault)
        m_pDerivedDefault = new Math::CConstantBinaryFunction(m_ZInfo.GetDefaultValue());
    return *m_pDerivedDefault;
}

void CSurfaceInfo::SetName(const char* name)
{
    ReplaceDescriptorText(m_pName, name);
    m_EventProvider.Notify();
}

void CSurfaceInfo::SetComment(const char* comment)
{
    ReplaceDescriptorText(m_pComment, comment);
    m_EventProvider.Notify();
}

void CSurfaceInfo::SetXInfo(const IConstParamInfo& xInfo)
{
    m_XInfo.CopyFrom(xInfo);
}

void CSurfaceInfo::SetYInfo(const IConstParamInfo& yInfo)
{
    m_YInfo.CopyFrom(yInfo);
}

void CSurfaceInfo::SetZInfo(const IConstParamInfo& zInfo)
{
    m_ZInfo.CopyFrom(zInfo);
}

CParamInfo& CSurfaceInfo::GetXParamInfo()
{
    return m_XInfo;
}

CParamInfo& CSurfaceInfo::GetYParamInfo()
{
    return m_YInfo;
}

CParamInfo& CSurfaceInfo::GetZParamInfo()
{
    return m_ZInfo;
}

void CSurfaceInfo::SetDefaultSurface(const Math::IBinaryFunction& defaultSurface)
{
    ReplaceDefault(defaultSurface.Clone());
    m_EventProvider.Notify();
}

void CSurfaceInfo::CopyFrom(const IConstSurfaceInfo& other)
{
    UnregisterAxisListener();
    m_XInfo.CopyFrom(other.GetXInfo());
    m_YInfo.CopyFrom(other.GetYInfo());
    m_ZInfo.CopyFrom(other.GetZInfo());
    ReplaceDescriptorText(m_pComment, other.GetComment());
    ReplaceDescriptorText(m_pName, other.GetName());
    ReplaceDefault(other.GetDefaultSurface().Clone());
    RegisterAxisListener();
    m_EventProvider.Notify();
}

CSurfaceInfo& CSurfaceInfo::operator=(const IConstSurfaceInfo& other)
{
    CopyFrom(other);
    return *this;
}

CSurfaceInfo& CSurfaceInfo::operator=(const CSurfaceInfo& other)
{
    CopyFrom(static_cast<const IConstSurfaceInfo&>(other));
    return *this;
}

void CSurfaceInfo::OnAxisInfoChanged()
{
    delete m_pDerivedDefault;
    m_pDerivedDefault = nullptr;
    m_EventProvider.Notify();
}

void CSurfaceInfo::RegisterAxisListener()
{
    // Removing first makes a repeated registration harmless.
    UnregisterAxisListener();
    m_XInfo.GetEventProvider().AddListener(m_AxisListener);
    m_YInfo.GetEventProvider().AddListener(m_AxisListener);
    m_ZInfo.GetEventProvider().AddListener(m_AxisListener);
}

void CSurfaceInfo::UnregisterAxisListener()
{
    m_XInfo.GetEventProvider().RemoveListener(&m_AxisListener);
    m_YInfo.GetEventProvider().RemoveListener(&m_AxisListener);
    m_ZInfo.GetEventProvider().RemoveListener(&m_AxisListener);
}

void CSurfaceInfo::ReplaceDefault(Math::IBinaryFunction* clone)
{
    delete m_pDerivedDefault;
    m_pDerivedDefault = nullptr;
    delete m_pDefault;
    m_pDefault = clone;
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
