#pragma once

#include "Zolva/DataModel/IProxyValueUpdate.h"

namespace Zolva {
namespace DataModel {

// The read-only face of a proxy: a read-only capture object R (a TIConstCaptureObject of a value type and a
// descriptor interface) that stands for another one, its source, and keeps a local copy of the source's value
// that IProxyValueUpdate brings up to date. Adds no operation of its own.
template <class R>
class TIConstCaptureObjectProxy : public virtual R, public virtual IProxyValueUpdate
{
};

} // namespace DataModel
} // namespace Zolva
