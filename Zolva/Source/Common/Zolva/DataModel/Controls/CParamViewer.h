#pragma once

#include "Zolva/Core/Core/Events/TIConnect.h"
#include "Zolva/DataModel/Controls/CBaseParamViewer.h"

namespace Zolva {
namespace DataModel {
namespace Controls {

// The parameter viewer of widgets that only show a parameter (meters, displays, curve points): a CBaseParamViewer
// that the skin builder binds to a model parameter through Connect. Same threading and lifetime rules.
class CParamViewer : public CBaseParamViewer, public virtual Core::TIConnect<Objects::IConstCaptureParam>
{
public:
    explicit CParamViewer(Objects::IConstCaptureParam& param);
    ~CParamViewer() override;

    // SetParam.
    void Connect(Objects::IConstCaptureParam& param) override;
};

} // namespace Controls
} // namespace DataModel
} // namespace Zolva
