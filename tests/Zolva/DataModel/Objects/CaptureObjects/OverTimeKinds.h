#pragma once

// The two objects that keep a source's history over time (TOverTimeObject), each on a clock the test sets, with
// its source and a way to give the source value number n. Shared by the typed tests of their common behaviour.

#include "Zolva/DataModel/DataModelTestSupport.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureCurve.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureSurfaceFromCurveOverTime.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCurveFromParamOverTime.h"
#include "Zolva/DataModel/ProxyTestSupport.h"

namespace ZolvaTest {

// The history object of kind Base on a clock that the test sets.
template <class Base, class Source>
class TClocked : public Base
{
public:
    TClocked(Source& source, Zolva::System::ITimerProvider& timers) : Base(source, timers), m_NowMs(0.0) {}

    double m_NowMs;

protected:
    double GetElapsedMilliseconds() const override { return m_NowMs; }
};

// A parameter's history: value n is the number n / 10, within the range -1 .. 1.
struct SParamOverTimeKind
{
    typedef Zolva::DataModel::Objects::CCaptureParam Source;
    typedef TClocked<Zolva::DataModel::Objects::CCurveFromParamOverTime, Zolva::DataModel::Objects::IConstCaptureParam>
        Object;

    static void Prepare(Source& source)
    {
        source.GetParamInfo().SetMin(-1.0);
        source.GetParamInfo().SetMax(1.0);
    }
    static void Set(Source& source, int n) { source.SetValue(n / 10.0); }
};

// A curve's history: value n is the curve y = n x.
struct SCurveOverTimeKind
{
    typedef Zolva::DataModel::Objects::CCaptureCurve Source;
    typedef TClocked<Zolva::DataModel::Objects::CCaptureSurfaceFromCurveOverTime,
                     Zolva::DataModel::Objects::IConstCaptureCurve>
        Object;

    static void Prepare(Source&) {}
    static void Set(Source& source, int n) { source.SetValue(CLinearFunction(n)); }
};

} // namespace ZolvaTest
