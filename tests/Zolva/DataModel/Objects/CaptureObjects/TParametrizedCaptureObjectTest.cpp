/*
 * Binds the names in a formula to capture parameters, curves and surfaces and checks the value,
 * the change notifications and the begin and end of captures that come out. A source's change
 * travels through its binding into the formula, which takes over the new value and then notifies
 * its own listeners. Captures of several sources are merged into one gesture, so the order of
 * begin, end, connect and disconnect matters in these tests. The event counters are attached after
 * the bindings wherever the connecting itself should not be counted.
 */
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureCurve.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureSurface.h"
#include "Zolva/DataModel/Objects/CaptureObjects/TParametrizedCaptureObject.h"
#include "Zolva/Math/Formula/FormulaToFunction.h"
#include "Zolva/Math/Functions/CConstantFunction.h"
#include "Support/AllocationCounter.h"
#include "Support/TestCommands.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Zolva::DataModel::Objects::CCaptureCurve;
using Zolva::DataModel::Objects::CCaptureParam;
using Zolva::DataModel::Objects::CCaptureSurface;
using Zolva::DataModel::Objects::CParametrizedCaptureCurve;
using Zolva::DataModel::Objects::CParametrizedCaptureParam;
using Zolva::DataModel::Objects::CParametrizedCaptureSurface;
using ZolvaTest::CFunctionCommand;

// A writable parameter with a wide range.
std::unique_ptr<CCaptureParam> ParametrizedTestParam(double value)
{
    std::unique_ptr<CCaptureParam> param(new CCaptureParam());
    // The range is opened before the value is set, so a value between -100 and 100 lies inside it
    // from the start.
    param->GetParamInfo().SetMin(-100);
    param->GetParamInfo().SetMax(100);
    param->SetValue(value);
    return param;
}

// Counts the notifications of a formula object's three events.
template <class O>
struct TParametrizedEventCounts
{
    // The three commands capture this, so an instance must stay where it was built and must not be
    // copied. Counting starts here: notifications sent earlier are not seen.
    explicit TParametrizedEventCounts(O& object)
        : changed([this] { ++changes; }), began([this] { ++begins; }), ended([this] { ++ends; })
    {
        object.GetValueChangedEvent().AddListener(changed);
        object.GetBeginCaptureEvent().AddListener(began);
        object.GetEndCaptureEvent().AddListener(ended);
    }
    int changes = 0;
    int begins = 0;
    int ends = 0;
    CFunctionCommand changed;
    CFunctionCommand began;
    CFunctionCommand ended;
};

// One whole gesture on a source: the formula's counts of begins after its begin and of ends after its end.
void ExpectGestureRelayed(CCaptureParam& source, const TParametrizedEventCounts<CParametrizedCaptureParam>& counts,
                          int begins, int ends)
{
    // The expected numbers are running totals since the counters were attached, not the increase
    // made by this gesture.
    source.BeginCapture();
    EXPECT_EQ(begins, counts.begins);
    source.EndCapture();
    EXPECT_EQ(ends, counts.ends);
}

CParametrizedCaptureParam* NewFormulaParam(const char* formula)
{
    // The caller owns the new object; the tests put it straight into a unique_ptr.
    return new CParametrizedCaptureParam(Zolva::Math::FormulaToParametrizedConstant(formula));
}

} // namespace

TEST(TParametrizedCaptureObject, AFormulaParameterFollowsItsBoundParameters)
{
    std::unique_ptr<CCaptureParam> gain = ParametrizedTestParam(1);
    std::unique_ptr<CCaptureParam> offset = ParametrizedTestParam(0.5);
    std::unique_ptr<CParametrizedCaptureParam> formula(NewFormulaParam("gain*2 + offset"));
    TParametrizedEventCounts<CParametrizedCaptureParam> counts(*formula);
    // Unbound names are 0.
    EXPECT_EQ(0, formula->GetValue());
    formula->ConnectParam("gain", *gain);
    // gain = 1 and offset is still unbound: 1*2 + 0 = 2.
    EXPECT_EQ(2, formula->GetValue());
    formula->ConnectParam("offset", *offset);
    EXPECT_EQ(2.5, formula->GetValue());
    // Connecting takes over the source's current value and notifies, once for each of the two
    // bindings.
    EXPECT_EQ(2, counts.changes);
    gain->SetValue(3);
    // 3*2 + 0.5 = 6.5, from a single change of the source.
    EXPECT_EQ(6.5, formula->GetValue());
    EXPECT_EQ(3, counts.changes);
    // The value is never clamped to the descriptor's range.
    EXPECT_EQ(0, formula->GetInfo().GetMax());
    EXPECT_FALSE(formula->IsCaptured());
}

TEST(TParametrizedCaptureObject, EveryNotificationOfASourceIsOneNotificationOfTheFormula)
{
    std::unique_ptr<CCaptureParam> a = ParametrizedTestParam(2);
    std::unique_ptr<CCaptureParam> unused = ParametrizedTestParam(4);
    std::unique_ptr<CParametrizedCaptureParam> formula(NewFormulaParam("a*a + a"));
    formula->ConnectParam("a", *a);
    // The name occurs three times in the formula but makes one binding; its value is 2*2 + 2 = 6.
    EXPECT_EQ(1u, formula->GetBindingCount());
    EXPECT_EQ(6, formula->GetValue());
    TParametrizedEventCounts<CParametrizedCaptureParam> counts(*formula);
    // A source that announces a change with an equal value.
    dynamic_cast<Zolva::Core::CEventProvider&>(a->GetValueChangedEvent()).Notify();
    // One notification per announcement of the source, not one per use of the name, and an equal
    // value is not filtered out.
    EXPECT_EQ(1, counts.changes);
    EXPECT_EQ(6, formula->GetValue());
    // A name the formula does not use changes nothing.
    formula->ConnectParam("b", *unused);
    // The formula has no place for b, so neither the connect above nor this change reaches its
    // listeners.
    unused->SetValue(5);
    EXPECT_EQ(1, counts.changes);
}

TEST(TParametrizedCaptureObject, BindingANameAgainReplacesTheFirstSource)
{
    std::unique_ptr<CCaptureParam> first = ParametrizedTestParam(1);
    std::unique_ptr<CCaptureParam> second = ParametrizedTestParam(2);
    std::unique_ptr<CParametrizedCaptureParam> formula(NewFormulaParam("gain"));
    formula->ConnectParam("gain", *first);
    // The second connect must detach the formula from the first source; otherwise the value 7 set
    // below would still arrive.
    formula->ConnectParam("gain", *second);
    EXPECT_EQ(1u, formula->GetBindingCount());
    EXPECT_EQ(2, formula->GetValue());
    TParametrizedEventCounts<CParametrizedCaptureParam> counts(*formula);
    first->SetValue(7);
    first->BeginCapture();
    EXPECT_EQ(2, formula->GetValue());
    EXPECT_EQ(0, counts.changes);
    EXPECT_EQ(0, counts.begins);
    // Closes this capture before the same source is bound again, so the gesture at the end of the
    // test starts from a clean state.
    first->EndCapture();

    // Rebinding a name whose object is in a capture ends that object's part of the gesture.
    second->BeginCapture();
    EXPECT_EQ(1, counts.begins);
    // The second source is still in its capture here. Without an end sent by the rebinding itself,
    // listeners would wait for one that can no longer arrive.
    formula->ConnectParam("gain", *first);
    EXPECT_EQ(1, counts.ends);
    // The real end comes from a source that is no longer bound, so it must not be relayed as a
    // second end.
    second->EndCapture();
    EXPECT_EQ(1, counts.ends);
    ExpectGestureRelayed(*first, counts, 2, 2);
}

TEST(TParametrizedCaptureObject, CapturesOfTheSourcesAreRelayedOnce)
{
    std::unique_ptr<CCaptureParam> a = ParametrizedTestParam(0);
    std::unique_ptr<CCaptureParam> b = ParametrizedTestParam(0);
    std::unique_ptr<CParametrizedCaptureParam> formula(NewFormulaParam("a + b"));
    formula->ConnectParam("a", *a);
    formula->ConnectParam("b", *b);
    TParametrizedEventCounts<CParametrizedCaptureParam> counts(*formula);
    a->BeginCapture();
    b->BeginCapture();
    // The begin is relayed when the number of captured sources goes from 0 to 1, and the end when
    // it returns to 0. Here that number runs 1, 2, 1, 0, which gives one begin and one end.
    EXPECT_EQ(1, counts.begins);
    a->EndCapture();
    EXPECT_EQ(0, counts.ends);
    b->EndCapture();
    EXPECT_EQ(1, counts.ends);
    EXPECT_FALSE(formula->IsCaptured());

    // Disconnect in a capture: no end, and the count starts again from 0.
    a->BeginCapture();
    EXPECT_EQ(2, counts.begins);
    formula->Disconnect();
    EXPECT_EQ(0u, formula->GetBindingCount());
    // The source is already unbound, so its end is lost to the formula: 2 begins now stand against
    // 1 end.
    a->EndCapture();
    EXPECT_EQ(1, counts.ends);
    formula->ConnectParam("a", *a);
    // Had the count kept the capture cut off by Disconnect, this begin would raise it from 1 to 2
    // and would not be relayed.
    ExpectGestureRelayed(*a, counts, 3, 2);

    // An end whose begin came before the binding is not relayed and does not unbalance the count.
    b->BeginCapture();
    formula->ConnectParam("b", *b);
    b->EndCapture();
    EXPECT_EQ(2, counts.ends);
    // Had the stray end of b lowered the count to -1, this begin would only bring it back to 0 and
    // would go missing.
    ExpectGestureRelayed(*a, counts, 4, 3);
}

TEST(TParametrizedCaptureObject, AfterDisconnectTheFormulaKeepsTheLastValues)
{
    std::unique_ptr<CCaptureParam> gain = ParametrizedTestParam(3);
    std::unique_ptr<CParametrizedCaptureParam> formula(NewFormulaParam("gain*2"));
    formula->ConnectParam("gain", *gain);
    formula->Disconnect();
    TParametrizedEventCounts<CParametrizedCaptureParam> counts(*formula);
    gain->SetValue(4);
    // Still 3*2 = 6; a binding that was left active would give 4*2 = 8.
    EXPECT_EQ(6, formula->GetValue());
    EXPECT_EQ(0, counts.changes);
}

TEST(TParametrizedCaptureObject, AFormulaWithoutNamesNeverChanges)
{
    std::unique_ptr<CParametrizedCaptureParam> formula(NewFormulaParam("pi*2"));
    // pi is known to the formula language as a constant, so it is not offered as a name to bind.
    EXPECT_EQ(0u, formula->GetBindingCount());
    // The caller owns the iterator, hence the holder. It must be moved to the first element before
    // it is asked whether it is at the end.
    std::unique_ptr<Zolva::Containers::IConstValueIterator<const char*>> names(
        formula->GetParametrizedFunction().CreateConstantParameterNamesIterator());
    names->MoveToFirst();
    EXPECT_TRUE(names->IsAtEnd());
    EXPECT_NEAR(6.283185, formula->GetValue(), 1e-6);
}

TEST(TParametrizedCaptureObject, PushingANumberAllocatesNothing)
{
    std::unique_ptr<CCaptureParam> sources[] = {ParametrizedTestParam(1), ParametrizedTestParam(2),
                                                ParametrizedTestParam(3), ParametrizedTestParam(4)};
    const char* names[] = {"a", "b", "c", "d"};
    std::unique_ptr<CParametrizedCaptureParam> formula(NewFormulaParam("a + b*c - d"));
    for (int i = 0; i < 4; ++i)
        formula->ConnectParam(names[i], *sources[i]);
    TParametrizedEventCounts<CParametrizedCaptureParam> counts(*formula);
    double value = 0;
    int allocations = 0;
    {
        // Only the pushes and reads lie inside the counter's scope. Building and binding the
        // formula happen before it, and the checks come after it, since they may allocate
        // themselves.
        ZolvaTest::CAllocationCounter counter;
        for (int i = 0; i < 100; ++i)
        {
            // Each source is set every fourth round, and i and i + 4 differ modulo 7, so each push
            // is a real change. The starting values 1 to 4 also differ from the first values
            // pushed, 0 to 3.
            sources[i % 4]->SetValue(i % 7);
            value += formula->GetValue();
        }
        allocations = counter.GetCount();
    }
    EXPECT_EQ(0, allocations);
    // Together with the sum below this shows that the loop really notified and computed, so that
    // zero allocations mean something.
    EXPECT_GT(counts.changes, 0);
    EXPECT_NE(0, value);
}

TEST(TParametrizedCaptureObject, AFormulaCurveCopiesItsNamedCurveBeforeItNotifies)
{
    std::unique_ptr<CCaptureParam> gain = ParametrizedTestParam(2);
    CCaptureCurve shape;
    shape.SetValue(Zolva::Math::CConstantFunction(3));
    std::unique_ptr<CParametrizedCaptureCurve> formula(
        new CParametrizedCaptureCurve(Zolva::Math::FormulaToParametrizedFunction("gain*shape(x)", "x")));
    // Unbound: the curve name acts as the identity.
    EXPECT_EQ(0, formula->GetValue().GetValue(5));
    formula->ConnectParam("gain", *gain);
    // 2 * 5 = 10, as shape(x) still returns x.
    EXPECT_EQ(10, formula->GetValue().GetValue(5));
    formula->ConnectCurve("shape", shape);
    // 2 * 3 = 6: the constant curve has replaced the identity.
    EXPECT_EQ(6, formula->GetValue().GetValue(5));
    double seen = 0;
    // Reads the formula from inside its own notification, which shows whether the new curve was
    // taken over before listeners were called.
    CFunctionCommand reader([&] { seen = formula->GetValue().GetValue(1); });
    formula->GetValueChangedEvent().AddListener(reader);
    shape.SetValue(Zolva::Math::CConstantFunction(4));
    // 2 * 4 = 8. A formula that notified before it copied the curve would show the old 6 here.
    EXPECT_EQ(8, seen);
    // The listener is a local that is destroyed before the formula, so it is taken off the event
    // while both still exist.
    formula->GetValueChangedEvent().RemoveListener(&reader);
}

TEST(TParametrizedCaptureObject, AFormulaSurfaceReadsItsNamedSurface)
{
    CCaptureSurface field;
    std::unique_ptr<CParametrizedCaptureSurface> formula(new CParametrizedCaptureSurface(
        Zolva::Math::FormulaToParametrizedBinaryFunction("field(x, y) + x", "x", "y")));
    // Unbound: the surface name is the average of its arguments.
    EXPECT_EQ(3 + 2, formula->GetValue().GetValue(2, 4));
    formula->ConnectSurface("field", field);
    // The expected value is read from the surface itself, so the test does not depend on what a
    // new surface contains.
    EXPECT_EQ(2 + field.GetValue().GetValue(2, 4), formula->GetValue().GetValue(2, 4));
}

// The bound formula objects of every kind are listed, other sources are not, and DependsOn follows them through
// a curve formula: p2 = c(p1) + x names the curve formula c = f(p1 * x), which names p1.
TEST(TParametrizedCaptureObject, DependsOnFollowsBoundFormulaObjectsOfEveryKind)
{
    std::unique_ptr<CCaptureParam> x = ParametrizedTestParam(1);
    std::unique_ptr<CParametrizedCaptureParam> p1(NewFormulaParam("x + 1"));
    std::unique_ptr<CParametrizedCaptureCurve> c(
        new CParametrizedCaptureCurve(Zolva::Math::FormulaToParametrizedFunction("p1 * x", "x")));
    std::unique_ptr<CParametrizedCaptureParam> p2(NewFormulaParam("c(p1) + y"));
    p1->ConnectParam("x", *x);
    c->ConnectParam("p1", *p1);
    // p2 also uses the name p1 but never binds it, so its dependency on p1 can come only through
    // c.
    p2->ConnectCurve("c", *c);
    p2->ConnectParam("y", *x);

    std::vector<const Zolva::DataModel::Objects::IFormulaSources*> sources;
    p2->GetFormulaSources(sources);
    // Only direct formula sources are listed: c is in, the plain parameter bound to y is not, and
    // p1 is left to the recursive DependsOn.
    EXPECT_EQ(1u, sources.size());
    EXPECT_TRUE(p2->DependsOn(*p1));
    EXPECT_TRUE(p2->DependsOn(*c));
    // An object counts as depending on itself, so a check for cycles made with DependsOn also
    // covers binding a formula to itself.
    EXPECT_TRUE(p2->DependsOn(*p2));
    EXPECT_FALSE(p1->DependsOn(*p2));
    EXPECT_FALSE(c->DependsOn(*p2));
    p2->Disconnect();
    // The dependency goes with the bindings, although the formula keeps the last values it was
    // given.
    EXPECT_FALSE(p2->DependsOn(*p1));
}
