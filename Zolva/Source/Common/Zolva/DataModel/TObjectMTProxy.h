#pragma once

#include "Zolva/DataModel/TConstObjectMTProxy.h"
#include "Zolva/DataModel/TICaptureObjectProxy.h"

namespace Zolva {
namespace DataModel {

// The writable multi-thread proxy of an object kind (curve, surface, custom property): a TConstObjectMTProxy whose
// writes and gestures run synchronously on the source's thread. W is the writable capture object over the same
// object as R.
//
// SetValue makes a clone of the value the local copy (the value may be the proxy's own copy), runs the source's
// SetValue on the source's thread and waits, and notifies nothing by itself: the source's change comes back as a
// pending copy and is notified when it is applied (the posted update in push mode, the next GetValue in pull mode).
// Gestures as in TCaptureValueMTProxy. A write or gesture that the source invoker refuses changes nothing.
template <class W, class R, class Info, class V>
class TObjectMTProxy : public virtual TICaptureObjectProxy<R, W>, public TConstObjectMTProxy<R, Info, V>
{
public:
    // As the read-only proxy, over the same object.
    TObjectMTProxy(W& source, System::IThreadInvoker* proxyInvoker, System::IThreadInvoker& sourceInvoker)
        : TConstObjectMTProxy<R, Info, V>(source, proxyInvoker, sourceInvoker), m_pWritableSource(&source)
    {
    }
    ~TObjectMTProxy() override {}

    void BeginCapture() override { this->WriteCapture(*m_pWritableSource, true); }
    void EndCapture() override { this->WriteCapture(*m_pWritableSource, false); }
    void SetValue(const V& value) override { this->WriteValue(*m_pWritableSource, value); }

private:
    W* m_pWritableSource;
};

} // namespace DataModel
} // namespace Zolva
