#pragma once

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
// Event routing: a value change of the object notifies change; its gestures notify begin or end capture; a
// configuration change of any axis (a change of its descriptor included) notifies configuration changed, then
// change; a zoom change notifies zoom changed, and then, through the axis's configuration-changed event,
// configuration changed and change.
//
// Not synchronised: used on the thread that notifies the object and its descriptors, which must outlive the viewer
// or be replaced with Connect before they die. Not copyable.
template <class I, class O, class Axes>
class TFunctionViewer : public virtual I, public virtual Core::IUpdate, public virtual Core::TIConnect<O>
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

    Core::IEventProvider& GetBeginCaptureEvent() override { return m_BeginCaptureEvent; }
    Core::IEventProvider& GetEndCaptureEvent() override { return m_EndCaptureEvent; }
    // The connected object's gesture.
    bool IsCaptured() const override { return m_pObject->IsCaptured(); }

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
          m_BeginCaptureRelay(&m_BeginCaptureEvent, &Core::CEventProvider::Notify),
          m_EndCaptureRelay(&m_EndCaptureEvent, &Core::CEventProvider::Notify),
          m_ConfigRelay(this, &TFunctionViewer::OnConfigChanged),
          m_ZoomRelay(&m_ZoomChangedEvent, &Core::CEventProvider::Notify)
    {
        for (CParamViewerConfig& config : m_Configs)
        {
            config.GetConfigChangedEvent().AddListener(m_ConfigRelay);
            config.GetZoomChangedEvent().AddListener(m_ZoomRelay);
        }
    }

    // Moves the listeners to the object, then makes every axis follow its new descriptor, x first (each notifies
    // configuration changed and change).
    void MoveTo(O& object)
    {
        RemoveObjectListeners();
        m_pObject = &object;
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
    void RemoveObjectListeners()
    {
        m_pObject->GetValueChangedEvent().RemoveListener(&m_ValueListener);
        m_pObject->GetBeginCaptureEvent().RemoveListener(&m_BeginCaptureRelay);
        m_pObject->GetEndCaptureEvent().RemoveListener(&m_EndCaptureRelay);
    }

    O* m_pObject;
    std::array<CParamViewerConfig, Axes::Count> m_Configs;
    Core::CEventProvider m_ChangeEvent;
    Core::CEventProvider m_BeginCaptureEvent;
    Core::CEventProvider m_EndCaptureEvent;
    Core::CEventProvider m_ConfigChangedEvent;
    Core::CEventProvider m_ZoomChangedEvent;
    Core::TCommand<TFunctionViewer> m_ValueListener;
    Core::TCommand<Core::CEventProvider> m_BeginCaptureRelay;
    Core::TCommand<Core::CEventProvider> m_EndCaptureRelay;
    Core::TCommand<TFunctionViewer> m_ConfigRelay;
    Core::TCommand<Core::CEventProvider> m_ZoomRelay;
};

} // namespace Controls
} // namespace DataModel
} // namespace Zolva
