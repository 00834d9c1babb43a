#pragma once

#include "Zolva/Core/Core/Capture/CCapture.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureParam.h"
#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"
#include "Zolva/DataModel/TIConstCaptureObjectWrapper.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// The common body of the read-only parameters computed from other live objects (CCaptureCurveValueParam,
// CCaptureSurfaceValueParam): a real-valued descriptor with zero range and empty texts that may follow one axis
// of a source's descriptor, a value-changed event that passes on every value change of every source (once per
// registration: one object may be two of the sources), and a gesture that runs from the first source's
// begin-capture to the last source's end-capture; a source detached during its gesture counts as having ended it.
//
// The sources are not owned and must outlive the object or be detached first (the derived class's destructor
// disconnects). No lock and no thread of its own: the sources, the operations and the readers are on one thread.
// Not copyable.
class CComputedParam : public virtual TIConstCaptureObjectWrapper<double, IConstParamInfo>, protected Core::CCapture
{
public:
    using Core::CCapture::GetBeginCaptureEvent;
    using Core::CCapture::GetEndCaptureEvent;
    // True while any source is captured (as its capture events reported).
    using Core::CCapture::IsCaptured;

    const IConstParamInfo& GetInfo() const override;
    const IConstParamInfo& GetInfo() override;
    Core::IEventProvider& GetValueChangedEvent() override;

protected:
    // One source: the object it watches (null while detached), whether that object is in a gesture, and the
    // listeners on its capture events.
    class CSource
    {
    public:
        explicit CSource(CComputedParam& owner);
        ~CSource();

        CSource(const CSource&) = delete;
        CSource& operator=(const CSource&) = delete;

    private:
        friend class CComputedParam;
        void OnBeginCapture();
        void OnEndCapture();

        CComputedParam* m_pOwner;
        Core::IConstCapture* m_pCapture;
        Core::IEventProvider* m_pValueChangedEvent;
        bool m_Captured;
        Core::TCommand<CSource> m_BeginCaptureListener;
        Core::TCommand<CSource> m_EndCaptureListener;
    };

    CComputedParam();
    ~CComputedParam() override;

    // Detaches the source from what it watched (ending its gesture when it was in one), then attaches it to the
    // object (null only detaches). Notifies nothing on the value-changed event.
    template <class S>
    void ConnectSource(CSource& source, S* object)
    {
        ConnectSource(source, object, object ? &object->GetValueChangedEvent() : nullptr);
    }
    void ConnectSource(CSource& source, Core::IConstCapture* capture, Core::IEventProvider* valueChangedEvent);
    // Copies the axis into the descriptor now and after every change notified on the event, which notifies the
    // descriptor's listeners; null for both stops following. The axis must live while it is followed.
    void FollowAxis(Core::IEventProvider* infoChangedEvent, const IConstParamInfo* axis);

    CParamInfo m_Info;

private:
    void OnSourceValueChanged();
    void OnAxisChanged();
    void OnSourceBeginCapture();
    void OnSourceEndCapture();

    Core::CEventProvider m_ValueChangedEvent;
    // How many sources are in a gesture.
    int m_CapturedSources;
    Core::IEventProvider* m_pAxisChangedEvent;
    const IConstParamInfo* m_pAxis;
    // Registered on the value-changed events of all sources.
    Core::TCommand<CComputedParam> m_SourceValueListener;
    Core::TCommand<CComputedParam> m_AxisListener;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
