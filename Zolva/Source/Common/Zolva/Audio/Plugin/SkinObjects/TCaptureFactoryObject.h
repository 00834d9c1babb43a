#pragma once

#include "Zolva/Audio/Plugin/SkinObjects/TConstCaptureFactoryObject.h"
#include "Zolva/DataModel/TICaptureObject.h"
#include "Zolva/DataModel/TICaptureObjectFactory.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

// The writable form of TConstCaptureFactoryObject, over an input factory of the instance: SetValue hands the value
// to the factory (which stores its own copy) and the gestures go to the factory, all on the caller's thread.
template <class T, class Info>
class TCaptureFactoryObject : public virtual DataModel::TICaptureObject<T, Info>,
                              public TConstCaptureFactoryObject<T, Info>
{
public:
    typedef DataModel::TICaptureObjectFactory<T, Info> WritableFactory;

    explicit TCaptureFactoryObject(WritableFactory& factory)
        : TConstCaptureFactoryObject<T, Info>(factory), m_pWritableFactory(&factory)
    {
    }
    ~TCaptureFactoryObject() override {}

    void SetValue(T value) override { m_pWritableFactory->SetValue(value); }
    void BeginCapture() override { m_pWritableFactory->BeginCapture(); }
    void EndCapture() override { m_pWritableFactory->EndCapture(); }

private:
    WritableFactory* m_pWritableFactory;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
