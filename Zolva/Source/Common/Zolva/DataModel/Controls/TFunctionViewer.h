#pragma once

#include "Zolva/Core/Core/Capture/CCapture.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Events/IUpdate.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Events/TIConnect.h"
#include "Zolva/DataModel/Controls/CParamViewerConfig.h"

#include <array>
#include <cstddef>
#include <utility>

namespace Zolva {
namespace DataModel {
namespace Controls {

// The common body of the curve and surface viewers: the connected capture object O (not owned, never null), one
// CParamViewerConfig per axis (Axes::Count of them, following the descriptors Axes::Get picks from the object's
// descriptor), and the five events of the viewer interface I.
//
// Event routing: a value change of the object notifies change; its gestures set the viewer's captured flag and
// notify begin or end capture (the protocol of Core::CCapture, the flag taken from the object at MoveTo); a
// configuration change of any axis (a change of its descriptor included) notifies configuration changed, then
// change; a zoom change notifies zoom changed, and then, through the axis's configuration-changed event,
// configuration changed and change.
//
// Not synchronised: used on the thread that notifies the object and its descriptors, which must outlive the viewer
// or be replaced with Connect before they die. Not copyable.
template <class I, class O, class Axes>
class TFunctionViewer : public virtual I,
                        public virtual Core::IUpdate,
                        public virtual Core::TIConnect<O>,
                        protected Core::CCapture
{
public:
    // Removes its listeners from the object and from every axis configuration; listeners still registered on the
    // viewer's events are forgotten, not deleted.
    ~TFunctionViewer() override
    {
        RemoveObjectListeners();
        for (CParamViewerConfig& config : m_Configs)
        {
            config.GetConfigChangedEvent().RemoveListener(&m_ConfigRelay);
            config.GetZoomChangedEvent().RemoveListener(&m_ZoomRelay);
        }
    }

    TFunctionViewer(const TFunctionViewer&) = delete;
    TFunctionViewer& operator=(const TFunctionViewer&) = delete;

    using Core::CCapture::GetBeginCaptureEvent;
    using Core::CCapture::GetEndCaptureEvent;
    // The connected object's gesture, as its capture events reported it.
    using Core::CCapture::IsCaptured;

    // The configurations of the first two axes (x and y), both overloads giving the same object.
    IParamViewerConfig& GetXAxisConfig() override { return GetConfig(XAxis); }
    const IParamViewerConfig& GetXAxisConfig() const override { return GetConfig(XAxis); }
    IParamViewerConfig& GetYAxisConfig() override { return GetConfig(YAxis); }
    const IParamViewerConfig& GetYAxisConfig() const override { return GetConfig(YAxis); }

    void ResetPositionsCounts() override
    {
        for (CParamViewerConfig& config : m_Configs)
            config.ResetPositionsCount();
    }

    Core::IEventProvider& GetChangeEvent() override { return m_ChangeEvent; }
    Core::IEventProvider& GetConfigChangedEvent() override { return m_ConfigChangedEvent; }
    Core::IEventProvider& GetZoomChangedEvent() override { return m_ZoomChangedEvent; }

    // Notifies change; run by the object's value-changed event.
    void Update() override { m_ChangeEvent.Notify(); }

protected:
    static const int XAxis = 0;
    static const int YAxis = 1;

    // The configurations follow the object's axis descriptors; the object is not listened to until MoveTo.
    template <std::size_t... Axis>
    TFunctionViewer(O& object, std::index_sequence<Axis...>)
        : m_pObject(&object),
          m_Configs{{CParamViewerConfig(Axes::Get(object.GetInfo(), static_cast<int>(Axis)))...}},
          m_ValueListener(this, &TFunctionViewer::Update),
          m_BeginCaptureRelay(this, &TFunctionViewer::OnObjectBeginCapture),
          m_EndCaptureRelay(this, &TFunctionViewer::OnObjectEndCapture),
          m_ConfigRelay(this, &TFunctionViewer::OnConfigChanged),
          m_ZoomRelay(&m_ZoomChangedEvent, &Core::CEventProvider::Notify)
    {
        for (CParamViewerConfig& config : m_Configs)
        {
            config.GetConfigChangedEvent().AddListener(m_ConfigRelay);
            config.GetZoomChangedEvent().AddListener(m_ZoomRelay);
        }
    }

    // Moves the listeners to the object and takes its captured flag (notifying nothing), then makes every axis
    // follow its new descriptor, x first (each notifies configuration changed and change).
    void MoveTo(O& object)
    {
        RemoveObjectListeners();
        m_pObject = &object;
        SetCapturedFlag(object.IsCaptured());
        m_pObject->GetValueChangedEvent().AddListener(m_ValueListener);
        m_pObject->GetBeginCaptureEvent().AddListener(m_BeginCaptureRelay);
        m_pObject->GetEndCaptureEvent().AddListener(m_EndCaptureRelay);
        for (std::size_t axis = 0; axis < m_Configs.size(); ++axis)
            m_Configs[axis].SetParamInfo(Axes::Get(object.GetInfo(), static_cast<int>(axis)));
    }

    O& GetObject() const { return *m_pObject; }
    CParamViewerConfig& GetConfig(int axis) { return m_Configs[static_cast<std::size_t>(axis)]; }
    const CParamViewerConfig& GetConfig(int axis) const { return m_Configs[static_cast<std::size_t>(axis)]; }

    // Notifies configuration changed, then change.
    void OnConfigChanged()
    {
        m_ConfigChangedEvent.Notify();
        m_ChangeEvent.Notify();
    }

private:
    // The object's gestures: the flag follows the object, and the event is notified also when the flag already had
    // that state.
    void OnObjectBeginCapture()
    {
        SetCapturedFlag(true);
        NotifyCaptureEvent(true);
    }
    void OnObjectEndCapture()
    {
        SetCapturedFlag(false);
        NotifyCaptureEvent(false);
    }

    void RemoveObjectListeners()
    {
        m_pObject->GetValueChangedEvent().RemoveListener(&m_ValueListener);
        m_pObject->GetBeginCaptureEvent().RemoveListener(&m_BeginCaptureRelay);
        m_pObject->GetEndCaptureEvent().RemoveListener(&m_EndCaptureRelay);
    }

    O* m_pObject;
    std::array<CParamViewerConfig, Axes::Count> m_Configs;
    Core::CEventProvider m_ChangeEvent;
    Core::CEventProvider m_ConfigChangedEvent;
    Core::CEventProvider m_ZoomChangedEvent;
    Core::TCommand<TFunctionViewer> m_ValueListener;
    Core::TCommand<TFunctionViewer> m_BeginCaptureRelay;
    Core::TCommand<TFunctionViewer> m_EndCaptureRelay;
    Core::TCommand<TFunctionViewer> m_ConfigRelay;
    Core::TCommand<Core::CEventProvider> m_ZoomRelay;
};

} // namespace Controls
} // namespace DataModel
} // namespace Zolva
