#pragma once

#include "Zolva/DataModel/TBaseCaptureObjectLink.h"

namespace Zolva {
namespace DataModel {

// The plain link: copies the source's value unchanged into the target. The targets of strings keep a copy of the
// text, those of curves, surfaces and custom properties an owned clone of the object.
template <class S, class T>
class TCaptureObjectLink : public TBaseCaptureObjectLink<S, T>
{
    typedef TBaseCaptureObjectLink<S, T> Base;

public:
    TCaptureObjectLink(S* source, T* target) : Base(source, target) {}

protected:
    void UpdateTarget() override
    {
        if (Base::GetSource() && Base::GetTarget())
            Base::GetTarget()->SetValue(Base::GetSource()->GetValue());
    }
};

} // namespace DataModel
} // namespace Zolva
