#include "Zolva/DataModel/Objects/Links/CCaptureStringLink.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

CCaptureStringLink::CCaptureStringLink(IConstCaptureString* source, ICaptureString* target)
    : TCaptureObjectLink<IConstCaptureString, ICaptureString>(source, target)
{
}

CCaptureStringLink::~CCaptureStringLink() {}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
