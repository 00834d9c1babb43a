/*
 * Binds a viewer to a read-only capture parameter, handing it to CBaseParamViewer at construction
 * and again on each Connect.
 */
#include "Zolva/DataModel/Controls/CParamViewer.h"

namespace Zolva {
namespace DataModel {
namespace Controls {

CParamViewer::CParamViewer(Objects::IConstCaptureParam& param) : CBaseParamViewer(param) {}

CParamViewer::~CParamViewer() {}

void CParamViewer::Connect(Objects::IConstCaptureParam& param)
{
    SetParam(param);
}

} // namespace Controls
} // namespace DataModel
} // namespace Zolva
