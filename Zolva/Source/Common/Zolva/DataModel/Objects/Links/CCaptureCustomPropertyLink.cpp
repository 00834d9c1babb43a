/*
 * Binds the generic TCaptureObjectLink to the custom property interfaces and hands it both ends,
 * which default to null; nothing else is added here.
 */
#include "Zolva/DataModel/Objects/Links/CCaptureCustomPropertyLink.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

CCaptureCustomPropertyLink::CCaptureCustomPropertyLink(IConstCaptureCustomProperty* source, ICaptureCustomProperty* target)
    : TCaptureObjectLink<IConstCaptureCustomProperty, ICaptureCustomProperty>(source, target)
{
}

CCaptureCustomPropertyLink::~CCaptureCustomPropertyLink() {}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
