/*
 * Answers reads from the source parameter and drops writes. The source pointer is tested on each
 * call, so a view can be given its source after construction; until then reads fall back to
 * function-local static objects, which keep the returned references valid.
 */
#include "Zolva/Audio/Plugin/GenericPlugin/CReadOnlyCaptureParam.h"

#include "Zolva/Core/Core/CEventProvider.h"
#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

namespace {

// What a view without a source answers.
Core::IEventProvider& SilentEvent()
{
    // One event is shared by all views without a source. Listeners added to it are not carried
    // over by a later SetSource, so the source should be set before anyone subscribes.
    static Core::CEventProvider event;
    return event;
}

const DataModel::Objects::IConstParamInfo& EmptyInfo()
{
    static const DataModel::Objects::CParamInfo info;
    return info;
}

} // namespace

CReadOnlyCaptureParam::CReadOnlyCaptureParam() : m_pSource(nullptr)
{
}

CReadOnlyCaptureParam::~CReadOnlyCaptureParam() = default;

Core::IEventProvider& CReadOnlyCaptureParam::GetValueChangedEvent()
{
    return m_pSource ? m_pSource->GetValueChangedEvent() : SilentEvent();
}

double CReadOnlyCaptureParam::GetValue() const
{
    return m_pSource ? m_pSource->GetValue() : 0.0;
}

const DataModel::Objects::IConstParamInfo& CReadOnlyCaptureParam::GetInfo() const
{
    // The pointer is to a non-const object even in this const method; the cast selects the
    // source's const overload of GetInfo.
    return m_pSource ? static_cast<const Param*>(m_pSource)->GetInfo() : EmptyInfo();
}

const DataModel::Objects::IConstParamInfo& CReadOnlyCaptureParam::GetInfo()
{
    return m_pSource ? m_pSource->GetInfo() : EmptyInfo();
}

void CReadOnlyCaptureParam::SetValue(double)
{
}

void CReadOnlyCaptureParam::BeginCapture()
{
}

void CReadOnlyCaptureParam::EndCapture()
{
}

Core::IEventProvider& CReadOnlyCaptureParam::GetBeginCaptureEvent()
{
    return m_pSource ? m_pSource->GetBeginCaptureEvent() : SilentEvent();
}

Core::IEventProvider& CReadOnlyCaptureParam::GetEndCaptureEvent()
{
    return m_pSource ? m_pSource->GetEndCaptureEvent() : SilentEvent();
}

bool CReadOnlyCaptureParam::IsCaptured() const
{
    return m_pSource && m_pSource->IsCaptured();
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
