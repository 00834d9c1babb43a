#pragma once

#include "Zolva/Core/Core/Events/TIConnect.h"
#include "Zolva/DataModel/Controls/CBaseStringViewer.h"

namespace Zolva {
namespace DataModel {
namespace Controls {

// The string viewer of static texts and string tooltips (see CBaseStringViewer); its gesture is always idle.
class CStringViewer : public CBaseStringViewer, public virtual Core::TIConnect<Objects::IConstCaptureString>
{
public:
    explicit CStringViewer(Objects::IConstCaptureString& string);
    ~CStringViewer() override;

    // SetString.
    void Connect(Objects::IConstCaptureString& string) override;
};

} // namespace Controls
} // namespace DataModel
} // namespace Zolva
