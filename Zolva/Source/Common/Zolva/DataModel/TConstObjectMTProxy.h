#pragma once

#include "Zolva/DataModel/TConstCaptureMTProxyBase.h"
#include "Zolva/DataModel/TObjectValueHolder.h"

namespace Zolva {
namespace DataModel {

// The read-only multi-thread proxy of an object kind: a curve (V Math::IFunction), a surface (V
// Math::IBinaryFunction) or a custom property (V Objects::IDynamicPropertyValue). R is the read-only capture
// object of const V& and Info. Its local and pending copies are clones owned by the proxy (TObjectValueHolder):
// at most one update is on its way, later source changes replace the pending clone, and the update applies the
// newest and notifies, also when the new value equals the old one. See TConstCaptureMTProxyBase for threads and
// ownership.
template <class R, class Info, class V>
class TConstObjectMTProxy : public virtual TIConstCaptureObjectProxy<R>,
                            public TConstCaptureMTProxyBase<R, Info, const V&, TObjectValueHolder<V>>
{
public:
    // Connects through the source's thread (waits for it); a null proxy invoker selects pull mode.
    TConstObjectMTProxy(R& source, System::IThreadInvoker* proxyInvoker, System::IThreadInvoker& sourceInvoker)
        : TConstCaptureMTProxyBase<R, Info, const V&, TObjectValueHolder<V>>(source, proxyInvoker, sourceInvoker)
    {
    }
    ~TConstObjectMTProxy() override {}
};

} // namespace DataModel
} // namespace Zolva
