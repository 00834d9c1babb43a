#pragma once

#include "Zolva/Core/Core/Capture/CCapture.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureString.h"

namespace Zolva {
namespace DataModel {
namespace Controls {

// Stands between a model string (followed, not owned, never null) and a text widget: a read-only string capture
// object that shows the followed string's value and descriptor and notifies its value-changed event when that
// value changes, or when it is moved to a string with another text. Its capture events and flag report only the
// gestures made through it (a string control); gestures made elsewhere on the string are not relayed.
//
// Not synchronised: used on the thread that notifies the followed string, which must outlive the viewer or be
// replaced with SetString before it dies. Not copyable.
class CBaseStringViewer : public virtual Objects::IConstCaptureString
{
public:
    explicit CBaseStringViewer(Objects::IConstCaptureString& string);
    // Stops listening to the followed string; listeners still registered on the viewer's events are forgotten.
    ~CBaseStringViewer() override;

    CBaseStringViewer(const CBaseStringViewer&) = delete;
    CBaseStringViewer& operator=(const CBaseStringViewer&) = delete;

    Core::IEventProvider& GetValueChangedEvent() override;
    // The followed string's value.
    const char* GetValue() const override;
    // The followed string's descriptor.
    const Objects::IConstStringInfo& GetInfo() const override;
    const Objects::IConstStringInfo& GetInfo() override;
    Core::IEventProvider& GetBeginCaptureEvent() override;
    Core::IEventProvider& GetEndCaptureEvent() override;
    // The gesture made through this object.
    bool IsCaptured() const override;

    // Follows another string; notifies value changed when its text differs from the previous string's (a null text
    // counts as empty).
    void SetString(Objects::IConstCaptureString& string);
    Objects::IConstCaptureString& GetString() const { return *m_pString; }

protected:
    // Sets the captured flag and notifies the begin-capture event; false, with nothing done, when already captured.
    bool BeginOwnCapture();
    // Clears the captured flag and notifies the end-capture event; false, with nothing done, when not captured.
    bool EndOwnCapture();

private:
    // The gesture made through this object: its flag and its begin and end events.
    Core::CCapture m_OwnCapture;
    Core::CEventProvider m_ValueChangedEvent;
    Objects::IConstCaptureString* m_pString;
    Core::TCommand<Core::CEventProvider> m_ValueRelay;
};

} // namespace Controls
} // namespace DataModel
} // namespace Zolva
