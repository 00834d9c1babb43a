#pragma once

// Test doubles shared by the tests of the timer proxies and of the derived capture objects: linear functions of
// one and two variables that count their clones, a custom property value that carries a number, sources that
// answer what a test tells them, and a curve source whose writer lives on another thread.

#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/ILock.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"
#include "Zolva/Core/System/CCriticalSection.h"
#include "Zolva/Core/System/CMTEventProvider.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureCurve.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureString.h"
#include "Zolva/DataModel/Objects/Descriptors/CCurveInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/CStringInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/IDynamicPropertyValue.h"
#include "Zolva/Math/Functions/IBinaryFunction.h"
#include "Zolva/Math/Functions/IFunction.h"

#include <atomic>
#include <cstring>
#include <string>

namespace ZolvaTest {

// y = slope * x + offset. Counts its clones in a process-wide counter.
class CLinearFunction : public virtual Zolva::Math::IFunction
{
public:
    static inline std::atomic<int> s_Clones{0};

    explicit CLinearFunction(double slope, double offset = 0.0) : m_Slope(slope), m_Offset(offset) {}
    CLinearFunction(const CLinearFunction& other)
        : Zolva::Math::IFunction(other), m_Slope(other.m_Slope), m_Offset(other.m_Offset)
    {
    }

    bool Serialize(Zolva::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerialize(const Zolva::Serialization::IReadDataStream&) override { return true; }
    const char* GetTypeId() const override { return "{C0C0C0C0-0000-4000-8000-0000000000A1}"; }
    double GetValue(double x) const override { return m_Slope * x + m_Offset; }
    Zolva::Math::IFunction* Clone() const override
    {
        ++s_Clones;
        return new CLinearFunction(*this);
    }

private:
    double m_Slope;
    double m_Offset;
};

// z = a * x + b * y + c.
class CLinearSurface : public virtual Zolva::Math::IBinaryFunction
{
public:
    CLinearSurface(double a, double b, double c = 0.0) : m_A(a), m_B(b), m_C(c) {}
    CLinearSurface(const CLinearSurface& other)
        : Zolva::Math::IBinaryFunction(other), m_A(other.m_A), m_B(other.m_B), m_C(other.m_C)
    {
    }

    bool Serialize(Zolva::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerialize(const Zolva::Serialization::IReadDataStream&) override { return true; }
    const char* GetTypeId() const override { return "{C0C0C0C0-0000-4000-8000-0000000000A2}"; }
    double GetValue(double x, double y) const override { return m_A * x + m_B * y + m_C; }
    Zolva::Math::IBinaryFunction* Clone() const override { return new CLinearSurface(*this); }

private:
    double m_A;
    double m_B;
    double m_C;
};

// A custom property value that carries one number.
class CNumberProperty : public virtual Zolva::DataModel::Objects::IDynamicPropertyValue
{
public:
    static constexpr const char* ClassId = "{C0C0C0C0-0000-4000-8000-0000000000A3}";

    explicit CNumberProperty(int number) : m_Number(number) {}

    Zolva::Runtime::IDynamicObject* GetObject(const char* id) override
    {
        if (!IsClassId(id))
            return nullptr;
        return this;
    }
    const Zolva::Runtime::IDynamicObject* GetObject(const char* id) const override
    {
        if (!IsClassId(id))
            return nullptr;
        return this;
    }
    IDynamicPropertyValue* Clone() const override { return new CNumberProperty(m_Number); }
    bool IsEqual(const IDynamicPropertyValue& other) const override
    {
        const CNumberProperty* number = dynamic_cast<const CNumberProperty*>(other.GetObject(ClassId));
        return number && number->m_Number == m_Number;
    }
    const char* GetTypeId() const override { return ClassId; }
    bool Serialize(Zolva::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerialize(const Zolva::Serialization::IReadDataStream&) override { return true; }

    int GetNumber() const { return m_Number; }

private:
    static bool IsClassId(const char* id) { return id && std::strcmp(id, ClassId) == 0; }

    int m_Number;
};

// A parameter that holds what the test sets, with or without telling its listeners (a source that changes without
// signalling), and that can refuse writes. One thread.
class CScriptedParam : public virtual Zolva::DataModel::Objects::ICaptureParam
{
public:
    Zolva::Core::IEventProvider& GetValueChangedEvent() override { return m_ValueChanged; }
    double GetValue() const override { return m_Value; }
    const Zolva::DataModel::Objects::IConstParamInfo& GetInfo() const override { return m_Info; }
    const Zolva::DataModel::Objects::IConstParamInfo& GetInfo() override { return m_Info; }
    // Stores (unless refusing) and notifies, also for an equal value.
    void SetValue(double value) override
    {
        ++m_Writes;
        if (!m_Refuse)
            m_Value = value;
        m_ValueChanged.Notify();
    }
    void BeginCapture() override
    {
        m_Captured = true;
        m_BeginCapture.Notify();
    }
    void EndCapture() override
    {
        m_Captured = false;
        m_EndCapture.Notify();
    }
    Zolva::Core::IEventProvider& GetBeginCaptureEvent() override { return m_BeginCapture; }
    Zolva::Core::IEventProvider& GetEndCaptureEvent() override { return m_EndCapture; }
    bool IsCaptured() const override { return m_Captured; }

    // Changes the value without notifying.
    void SetSilently(double value) { m_Value = value; }

    double m_Value = 0.0;
    bool m_Captured = false;
    bool m_Refuse = false;
    int m_Writes = 0;
    Zolva::DataModel::Objects::CParamInfo m_Info;
    Zolva::Core::CEventProvider m_ValueChanged;
    Zolva::Core::CEventProvider m_BeginCapture;
    Zolva::Core::CEventProvider m_EndCapture;
};

// The capture face of a source whose gestures the tests never use: BeginCapture and EndCapture do nothing, it is
// never captured, and its two events (of kind E) are never notified.
template <class E>
class TNoGestures : public virtual Zolva::Core::ICapture
{
public:
    void BeginCapture() override {}
    void EndCapture() override {}
    Zolva::Core::IEventProvider& GetBeginCaptureEvent() override { return m_BeginCapture; }
    Zolva::Core::IEventProvider& GetEndCaptureEvent() override { return m_EndCapture; }
    bool IsCaptured() const override { return false; }

private:
    E m_BeginCapture;
    E m_EndCapture;
};

// A string source that hands out the pointer it was given (null included) and counts the reads. One thread.
class CScriptedString : public virtual Zolva::DataModel::Objects::ICaptureString,
                        public TNoGestures<Zolva::Core::CEventProvider>
{
public:
    Zolva::Core::IEventProvider& GetValueChangedEvent() override { return m_ValueChanged; }
    const char* GetValue() const override
    {
        ++m_Reads;
        return m_pText;
    }
    const Zolva::DataModel::Objects::IConstStringInfo& GetInfo() const override { return m_Info; }
    const Zolva::DataModel::Objects::IConstStringInfo& GetInfo() override { return m_Info; }
    // Keeps the pointer (not a copy) and notifies.
    void SetValue(const char* text) override
    {
        m_pText = text;
        m_ValueChanged.Notify();
    }

    const char* m_pText = nullptr;
    mutable int m_Reads = 0;
    Zolva::DataModel::Objects::CStringInfo m_Info;
    Zolva::Core::CEventProvider m_ValueChanged;
};

// A curve that a writer on another thread replaces: the writer replaces the function under the value lock (the
// curve's Core::ILock face) and then notifies, so a reader on another thread that holds the lock may clone it. The
// events are thread-safe. SetValue may run on any thread; GetValue is only for holders of the lock.
class CLockedCurve : public virtual Zolva::DataModel::Objects::ICaptureCurve,
                     public virtual Zolva::Core::ILock,
                     public TNoGestures<Zolva::System::CMTEventProvider>
{
public:
    CLockedCurve() : m_pFunction(new CLinearFunction(0.0)) {}
    ~CLockedCurve() override { delete m_pFunction; }

    Zolva::Core::IEventProvider& GetValueChangedEvent() override { return m_ValueChanged; }
    const Zolva::Math::IFunction& GetValue() const override { return *m_pFunction; }
    const Zolva::DataModel::Objects::IConstCurveInfo& GetInfo() const override { return m_Info; }
    const Zolva::DataModel::Objects::IConstCurveInfo& GetInfo() override { return m_Info; }
    void SetValue(const Zolva::Math::IFunction& function) override
    {
        Zolva::Math::IFunction* clone = function.Clone();
        m_Lock.Lock();
        Zolva::Math::IFunction* old = m_pFunction;
        m_pFunction = clone;
        m_Lock.Unlock();
        delete old;
        m_ValueChanged.Notify();
    }
    void Lock() override { m_Lock.Lock(); }
    void Unlock() override { m_Lock.Unlock(); }

private:
    Zolva::System::CCriticalSection m_Lock;
    Zolva::Math::IFunction* m_pFunction;
    Zolva::DataModel::Objects::CCurveInfo m_Info;
    Zolva::System::CMTEventProvider m_ValueChanged;
};

// Whether an event (an IEventProvider that is a CEventProvider) has listeners.
inline bool HasListeners(Zolva::Core::IEventProvider& event)
{
    return dynamic_cast<Zolva::Core::CEventProvider&>(event).HasListeners();
}

} // namespace ZolvaTest
