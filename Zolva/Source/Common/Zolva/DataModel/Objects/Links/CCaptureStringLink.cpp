/*
 * Forwards a string from source to target and decides by content, not by pointer, whether a write
 * would alter the target.
 */
#include "Zolva/DataModel/Objects/Links/CCaptureStringLink.h"

#include <cstring>

namespace Zolva {
namespace DataModel {
namespace Objects {

CCaptureStringLink::CCaptureStringLink(IConstCaptureString* source, ICaptureString* target)
    : TCaptureObjectLink<IConstCaptureString, ICaptureString>(source, target)
{
}

CCaptureStringLink::~CCaptureStringLink() {}

bool CCaptureStringLink::WouldChangeTarget() const
{
    const IConstCaptureString* source = GetSource();
    const ICaptureString* target = GetTarget();
    if (!source || !target)
        return false;
    const char* text = source->GetValue();
    const char* current = target->GetValue();
    // strcmp must not be given null, hence the substitution; a null source and an empty target
    // therefore count as no change.
    return std::strcmp(text ? text : "", current ? current : "") != 0;
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
