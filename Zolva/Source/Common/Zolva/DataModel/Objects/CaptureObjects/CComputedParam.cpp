/*
 * Merges the events of several sources into those of one read-only parameter. Value changes from
 * the sources pass straight through one shared listener, whereas each source has its own capture
 * listeners and flag, from which the owner counts the open gestures. Separately, the descriptor
 * can mirror one axis of a source.
 */
#include "Zolva/DataModel/Objects/CaptureObjects/CComputedParam.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

CComputedParam::CSource::CSource(CComputedParam& owner)
    : m_pOwner(&owner), m_pCapture(nullptr), m_pValueChangedEvent(nullptr), m_Captured(false),
      m_BeginCaptureListener(this, &CSource::OnBeginCapture), m_EndCaptureListener(this, &CSource::OnEndCapture)
{
}

CComputedParam::CSource::~CSource() {}

void CComputedParam::CSource::OnBeginCapture()
{
    // A repeated begin from the same source must not count twice, or the later single end would
    // leave the merged gesture open.
    if (m_Captured)
        return;
    m_Captured = true;
    m_pOwner->OnSourceBeginCapture();
}

void CComputedParam::CSource::OnEndCapture()
{
    // An end without a begin arrives when a source was attached in mid-gesture, or from a detach
    // outside a gesture; counting it would make the owner's count negative.
    if (!m_Captured)
        return;
    m_Captured = false;
    m_pOwner->OnSourceEndCapture();
}

CComputedParam::CComputedParam()
    : m_Info(2, 0.0, 0.0, 0.0, "", "", ""), m_CapturedSources(0), m_pAxisChangedEvent(nullptr), m_pAxis(nullptr),
      m_SourceValueListener(this, &CComputedParam::OnSourceValueChanged),
      m_AxisListener(this, &CComputedParam::OnAxisChanged)
{
}

CComputedParam::~CComputedParam() {}

const IConstParamInfo& CComputedParam::GetInfo() const
{
    return m_Info;
}

const IConstParamInfo& CComputedParam::GetInfo()
{
    return m_Info;
}

Core::IEventProvider& CComputedParam::GetValueChangedEvent()
{
    return m_ValueChangedEvent;
}

void CComputedParam::ConnectSource(CSource& source, Core::IConstCapture* capture,
                                   Core::IEventProvider* valueChangedEvent)
{
    if (source.m_pCapture)
    {
        // One registration only: the same object may be another source too.
        Core::ICommand* registered = &m_SourceValueListener;
        source.m_pValueChangedEvent->RemoveListener(registered, false);
        source.m_pCapture->GetBeginCaptureEvent().RemoveListener(&source.m_BeginCaptureListener);
        source.m_pCapture->GetEndCaptureEvent().RemoveListener(&source.m_EndCaptureListener);
        source.m_pCapture = nullptr;
        source.m_pValueChangedEvent = nullptr;
        // Comes after the source's listeners and pointers are gone, because it may close the
        // merged gesture and so run listeners.
        source.OnEndCapture();
    }
    if (!capture || !valueChangedEvent)
        return;
    source.m_pCapture = capture;
    source.m_pValueChangedEvent = valueChangedEvent;
    valueChangedEvent->AddListener(&m_SourceValueListener);
    capture->GetBeginCaptureEvent().AddListener(&source.m_BeginCaptureListener);
    capture->GetEndCaptureEvent().AddListener(&source.m_EndCaptureListener);
}

void CComputedParam::FollowAxis(Core::IEventProvider* infoChangedEvent, const IConstParamInfo* axis)
{
    // Leaves the previous event first, so that the one axis listener is registered on a single
    // event at a time.
    if (m_pAxisChangedEvent)
        m_pAxisChangedEvent->RemoveListener(&m_AxisListener);
    m_pAxisChangedEvent = nullptr;
    m_pAxis = nullptr;
    if (!infoChangedEvent || !axis)
        return;
    m_pAxis = axis;
    m_Info.CopyFrom(*axis);
    m_pAxisChangedEvent = infoChangedEvent;
    m_pAxisChangedEvent->AddListener(&m_AxisListener);
}

void CComputedParam::OnSourceValueChanged()
{
    m_ValueChangedEvent.Notify();
}

void CComputedParam::OnAxisChanged()
{
    if (m_pAxis)
        m_Info.CopyFrom(*m_pAxis);
}

void CComputedParam::OnSourceBeginCapture()
{
    // For two overlapping sources the count goes 0, 1, 2, 1, 0: only the first begin opens the
    // merged gesture and only the last end closes it.
    if (m_CapturedSources++ == 0)
        BeginCapture();
}

void CComputedParam::OnSourceEndCapture()
{
    if (--m_CapturedSources == 0)
        EndCapture();
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
