/*
 * Binds a text viewer to a read-only capture parameter, handing it to CBaseParamTextViewer at
 * construction and again on each Connect.
 */
#include "Zolva/DataModel/Controls/CParamTextViewer.h"

namespace Zolva {
namespace DataModel {
namespace Controls {

CParamTextViewer::CParamTextViewer(Objects::IConstCaptureParam& param) : CBaseParamTextViewer(param) {}

CParamTextViewer::~CParamTextViewer() {}

void CParamTextViewer::Connect(Objects::IConstCaptureParam& param)
{
    SetParam(param);
}

} // namespace Controls
} // namespace DataModel
} // namespace Zolva
