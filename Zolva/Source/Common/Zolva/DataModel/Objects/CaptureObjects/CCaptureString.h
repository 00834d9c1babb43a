#pragma once

#include "Zolva/DataModel/Objects/CaptureObjects/CConstCaptureString.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureString.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// The live string of skin and plug-in models: a CConstCaptureString that can be set and captured. Starts empty;
// its creator configures the descriptor (GetStringInfo) and then sets the first value. Not synchronised: used on
// its owner's thread; listeners run synchronously inside the operation that notifies.
class CCaptureString : public virtual CConstCaptureString, public virtual ICaptureString
{
public:
    CCaptureString();
    ~CCaptureString() override;

    // When the text (null reads as "") differs from the held one: stores it through StoreValue and notifies the
    // value-changed event. An equal text notifies nothing. The text may point into the held one.
    void SetValue(const char* text) override;
    using Core::CCapture::BeginCapture;
    using Core::CCapture::EndCapture;

protected:
    // Stores a text that differs from the held one (null empties it). Derived classes extend the storing step and
    // call this base implementation.
    virtual void StoreValue(const char* text);
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
