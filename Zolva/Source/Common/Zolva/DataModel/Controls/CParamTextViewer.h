#pragma once

#include "Zolva/Core/Core/Events/TIConnect.h"
#include "Zolva/DataModel/Controls/CBaseParamTextViewer.h"

namespace Zolva {
namespace DataModel {
namespace Controls {

// The text viewer of parameter text widgets and tooltips: a CBaseParamTextViewer that the skin builder binds to a
// model parameter through Connect. Same threading and lifetime rules.
class CParamTextViewer : public CBaseParamTextViewer, public virtual Core::TIConnect<Objects::IConstCaptureParam>
{
public:
    explicit CParamTextViewer(Objects::IConstCaptureParam& param);
    ~CParamTextViewer() override;

    // SetParam.
    void Connect(Objects::IConstCaptureParam& param) override;
};

} // namespace Controls
} // namespace DataModel
} // namespace Zolva
