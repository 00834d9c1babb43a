#pragma once

#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureString.h"
#include "Zolva/DataModel/TCaptureObjectLink.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// The link of strings: the target takes the source's value unchanged. See TBaseCaptureObjectLink.
class CCaptureStringLink : public TCaptureObjectLink<IConstCaptureString, ICaptureString>
{
public:
    explicit CCaptureStringLink(IConstCaptureString* source = nullptr, ICaptureString* target = nullptr);
    ~CCaptureStringLink() override;

protected:
    // Compares the texts (a null text counts as "").
    bool WouldChangeTarget() const override;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
