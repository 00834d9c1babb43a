/*
 * Binds the shared string viewer body to a read-only string; connecting another one later simply
 * goes through SetString.
 */
#include "Zolva/DataModel/Controls/CStringViewer.h"

namespace Zolva {
namespace DataModel {
namespace Controls {

CStringViewer::CStringViewer(Objects::IConstCaptureString& string) : CBaseStringViewer(string) {}

CStringViewer::~CStringViewer() {}

void CStringViewer::Connect(Objects::IConstCaptureString& string)
{
    SetString(string);
}

} // namespace Controls
} // namespace DataModel
} // namespace Zolva
