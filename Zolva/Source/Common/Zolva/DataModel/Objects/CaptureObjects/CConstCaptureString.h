#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureString.h"
#include "Zolva/DataModel/Objects/CaptureObjects/TConstCaptureObjectBase.h"
#include "Zolva/DataModel/Objects/Descriptors/CStringInfo.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// A read-only live string: its own copy of a text, described by an embedded string descriptor, with the capture
// events. Nothing of its own changes the text or captures; derived classes do (CCaptureString). The captured flag
// stays false unless a derived class sets it. Not synchronised: used on its owner's thread. Not copyable.
class CConstCaptureString : public TConstCaptureObjectBase<IConstCaptureString, CStringInfo, Core::CCharString>
{
public:
    // Holds a copy of the text (null reads as ""); the descriptor has empty name, comment and default string.
    explicit CConstCaptureString(const char* text = "");
    // Notifies nothing; listeners still registered are forgotten, not deleted.
    ~CConstCaptureString() override;

    CConstCaptureString(const CConstCaptureString&) = delete;
    CConstCaptureString& operator=(const CConstCaptureString&) = delete;

    // The held text, never null; valid until the value next changes.
    const char* GetValue() const override;

    // The embedded descriptor, for its creator to configure.
    CStringInfo& GetStringInfo();
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
