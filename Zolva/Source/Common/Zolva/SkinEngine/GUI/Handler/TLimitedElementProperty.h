#pragma once

#include "Zolva/SkinEngine/GUI/Handler/ElementPropertyParams.h"

namespace Zolva {
namespace AppEngine {

// A writable element property whose written value is held within minimum .. maximum before it is converted and
// set, for settings whose setter takes any value while the target can only use a range: the positions count of
// an XY graph (no write makes its drawer size a paint for billions of points) and the two graph styles. A value
// that is not a number passes to the conversion unchanged (which writes 0). Like every property without a source
// value-changed event, it notifies its own event on every write.
template <class S, class G>
class TLimitedElementProperty : public TElementProperty<S, G>
{
    typedef TElementProperty<S, G> Base;

public:
    template <class Getter, class Setter>
    TLimitedElementProperty(S* source, Getter getter, Setter setter, double minimum, double maximum)
        : Base(source, getter, setter, nullptr, nullptr), m_Minimum(minimum), m_Maximum(maximum)
    {
    }

    void SetValue(double value) override
    {
        if (value < m_Minimum)
            value = m_Minimum;
        else if (value > m_Maximum)
            value = m_Maximum;
        Base::SetValue(value);
    }

private:
    double m_Minimum;
    double m_Maximum;
};

} // namespace AppEngine
} // namespace Zolva
