#pragma once

#include "Zolva/Core/Core/Capture/CCapture.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Events/IUpdate.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/DataModel/Controls/IParamTextViewer.h"
#include "Zolva/DataModel/Objects/ValueTexts/CParamDataToText.h"

namespace Zolva {
namespace DataModel {
namespace Controls {

// Keeps the display text of a connected parameter (not owned, never null) up to date. The text is made by an own
// converter (template "{text_value} {unit}", number format "%.1f", or "%.0f" when the first parameter is a
// boolean, integer or trigger) over a copy of the parameter's descriptor, refreshed whenever that descriptor
// notifies. The text-changed event is notified only when the text changes (character comparison); the capture
// events relay the parameter's, and the captured flag follows the parameter's (taken when the viewer connects,
// then set by the relayed events): the protocol of Core::CCapture.
//
// Not synchronised: used on the thread that notifies the parameter and its descriptor. The parameter must
// outlive the viewer or be replaced with SetParam before it dies. Not copyable.
class CBaseParamTextViewer : public virtual IParamTextViewer, public virtual Core::IUpdate, protected Core::CCapture
{
public:
    explicit CBaseParamTextViewer(Objects::IConstCaptureParam& param);
    // Removes its listeners from the parameter, its descriptor and the converter; listeners still registered on
    // the viewer's events are forgotten, not deleted.
    ~CBaseParamTextViewer() override;

    CBaseParamTextViewer(const CBaseParamTextViewer&) = delete;
    CBaseParamTextViewer& operator=(const CBaseParamTextViewer&) = delete;

    Core::IEventProvider& GetValueChangedEvent() override;
    const char* GetValue() const override;
    Objects::IConstCaptureParam& GetParam() const override;
    using Core::CCapture::GetBeginCaptureEvent;
    using Core::CCapture::GetEndCaptureEvent;
    using Core::CCapture::IsCaptured;
    // Converts the parameter's value; stores and notifies when the text differs from the shown one.
    virtual void UpdateText();
    // Moves the viewer to another parameter: moves the listeners, copies the descriptor, UpdateText. The number
    // format stays as chosen at construction.
    virtual void SetParam(Objects::IConstCaptureParam& param);
    // UpdateText.
    void Update() override;
    // The converter, for the owner to choose its number format and text template; UpdateText shows the change.
    Objects::CParamDataToText& GetValueToText() { return m_Converter; }

protected:
    // Replaces the shown text (null empties it) without notifying.
    void SetShownText(const char* text);
    void NotifyTextChanged();
    const Objects::CParamDataToText& GetConverter() const { return m_Converter; }
    // Run after the parameter's end-capture event has been relayed; nothing here.
    virtual void OnParamEndCapture();

private:
    void AddParamListeners();
    void RemoveParamListeners();
    void RelayBeginCapture();
    void RelayEndCapture();
    void OnParamInfoChanged();

    Objects::CParamDataToText m_Converter;
    Core::CCharString m_Text;
    Objects::IConstCaptureParam* m_pParam;
    Core::CEventProvider m_TextChangedEvent;
    Core::TCommand<CBaseParamTextViewer> m_UpdateListener;
    Core::TCommand<CBaseParamTextViewer> m_BeginCaptureRelay;
    Core::TCommand<CBaseParamTextViewer> m_EndCaptureRelay;
    Core::TCommand<CBaseParamTextViewer> m_ParamInfoRelay;
};

} // namespace Controls
} // namespace DataModel
} // namespace Zolva
