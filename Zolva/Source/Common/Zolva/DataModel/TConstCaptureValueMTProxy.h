#pragma once

#include "Zolva/DataModel/TConstCaptureMTProxyBase.h"

namespace Zolva {
namespace DataModel {

// The read-only multi-thread proxy of a value kind: a parameter (T double, Holder Objects::CParamFloatValueHolder)
// or a string (T const char*, Holder Objects::CStringValueHolder). R is the read-only capture object of T and Info.
// Its local and pending copies are values in the holder; a source change posts an update only when the new value
// differs from the local one (parameters: a comparison involving NaN counts as equal; strings: by characters), and
// an update that finds nothing new notifies nothing. See TConstCaptureMTProxyBase for threads and ownership.
template <class R, class Info, class T, class Holder>
class TConstCaptureValueMTProxy : public virtual TIConstCaptureObjectProxy<R>,
                                  public TConstCaptureMTProxyBase<R, Info, T, Holder>
{
public:
    // Connects through the source's thread (waits for it); a null proxy invoker selects pull mode.
    TConstCaptureValueMTProxy(R& source, System::IThreadInvoker* proxyInvoker, System::IThreadInvoker& sourceInvoker)
        : TConstCaptureMTProxyBase<R, Info, T, Holder>(source, proxyInvoker, sourceInvoker)
    {
    }
    ~TConstCaptureValueMTProxy() override {}
};

} // namespace DataModel
} // namespace Zolva
