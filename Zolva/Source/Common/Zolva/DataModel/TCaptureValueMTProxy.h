#pragma once

#include "Zolva/DataModel/TConstCaptureValueMTProxy.h"
#include "Zolva/DataModel/TICaptureObjectProxy.h"

namespace Zolva {
namespace DataModel {

// The writable multi-thread proxy of a value kind (parameter or string): a TConstCaptureValueMTProxy whose writes
// and gestures run synchronously on the source's thread. W is the writable capture object over the same object as
// R.
//
// SetValue stores the value locally at once (a parameter unclamped), runs the source's SetValue on the source's
// thread and waits, then notifies value-changed when the local value changed. When the source stored something
// else (a parameter clamps to its range), the update that later brings the source's value is posted, also when the
// source did not change (it already held the clamped value). BeginCapture and EndCapture set the captured flag, call the source likewise and notify when the flag
// changed; a second BeginCapture still calls the source and notifies nothing. A write or gesture that the source
// invoker refuses (its loop does not run) changes nothing and notifies nothing.
template <class W, class R, class Info, class T, class Holder>
class TCaptureValueMTProxy : public virtual TICaptureObjectProxy<R, W>,
                             public TConstCaptureValueMTProxy<R, Info, T, Holder>
{
public:
    // As the read-only proxy, over the same object.
    TCaptureValueMTProxy(W& source, System::IThreadInvoker* proxyInvoker, System::IThreadInvoker& sourceInvoker)
        : TConstCaptureValueMTProxy<R, Info, T, Holder>(source, proxyInvoker, sourceInvoker),
          m_pWritableSource(&source)
    {
    }
    ~TCaptureValueMTProxy() override {}

    void BeginCapture() override { this->WriteCapture(*m_pWritableSource, true); }
    void EndCapture() override { this->WriteCapture(*m_pWritableSource, false); }
    void SetValue(T value) override { this->WriteValue(*m_pWritableSource, value); }

private:
    W* m_pWritableSource;
};

} // namespace DataModel
} // namespace Zolva
