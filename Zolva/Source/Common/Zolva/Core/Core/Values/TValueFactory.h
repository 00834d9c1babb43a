#pragma once

#include "Zolva/Core/Core/Values/TIValueFactory.h"
#include "Zolva/Core/Core/Values/TValue.h"

namespace Zolva {
namespace Core {

// A value factory: an observable value (a TValue over T and P) that hands out independent copies. SetValue
// forwards to the held value (which copies and notifies as TValue does); GetValue returns a new copy that the
// caller owns (a new[] text, null for a null text; a clone, null when no object is held). Same threading as the
// held TValue.
template <class T, class P = CEventProvider>
class TValueFactory : public virtual TIValueFactory<T>
{
public:
    typedef typename TIConstValueFactory<T>::Copy Copy;

    TValueFactory() {}
    explicit TValueFactory(T value) : m_Value(value) {}
    ~TValueFactory() override {}

    TValueFactory(const TValueFactory&) = delete;
    TValueFactory& operator=(const TValueFactory&) = delete;

    IEventProvider& GetValueChangedEvent() override { return m_Value.GetValueChangedEvent(); }
    Copy GetValue() const override { return m_Value.CreateCopy(); }
    void SetValue(T value) override { m_Value.SetValue(value); }

private:
    TValue<T, P> m_Value;
};

} // namespace Core
} // namespace Zolva
