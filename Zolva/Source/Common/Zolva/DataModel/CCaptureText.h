#pragma once

#include "Zolva/Core/Core/Capture/CCapture.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/DataModel/TICaptureValue.h"

namespace Zolva {
namespace DataModel {

// An observable text with the capture protocol and no descriptor: captions and tooltips of the GUI toolkit and
// texts of the plug-in editor. SetValue always assigns and notifies, also for the text already held. Not
// synchronised: used on its owner's thread; listeners run synchronously inside the operation that notifies. Not
// copyable.
class CCaptureText : public virtual TICaptureValue<const char*>, public Core::CCapture
{
public:
    // Holds a copy of the text (null reads as "").
    explicit CCaptureText(const char* text = "");
    // Notifies nothing; listeners still registered are forgotten, not deleted.
    ~CCaptureText() override;

    CCaptureText(const CCaptureText&) = delete;
    CCaptureText& operator=(const CCaptureText&) = delete;

    Core::IEventProvider& GetValueChangedEvent() override;
    // The held text, never null; valid until the next SetValue.
    const char* GetValue() const override;
    // Assigns the text (null empties it; it may point into the held text) and notifies, without comparing.
    void SetValue(const char* text) override;

private:
    Core::CCharString m_Text;
    Core::CEventProvider m_ValueChangedEvent;
};

} // namespace DataModel
} // namespace Zolva
