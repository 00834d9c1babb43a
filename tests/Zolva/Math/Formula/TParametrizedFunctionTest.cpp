/*
 * Checks a holder that owns a function tree and lets constants and function proxies inside the
 * tree be changed by name, without rebuilding it. Where a test builds a tree, it keeps raw
 * pointers to the nodes, hands the root to SetFunction and registers the nodes under names; later
 * evaluations then show the effect of a set by name. SetFunction takes ownership of the root,
 * while registering only records a pointer, so a registered node has to stay alive for as long as
 * it may be set. Counters in CCountedFunction reveal when clones and trees are deleted.
 */
#include "Zolva/Math/Formula/TParametrizedFunction.h"

#include "Zolva/Math/Functions/CBinaryFunctionProxy.h"
#include "Zolva/Math/Functions/CBinaryFunctionsCombination.h"
#include "Zolva/Math/Functions/CConstant.h"
#include "Zolva/Math/Functions/CConstantFunction.h"
#include "Zolva/Math/Functions/CFunctionProxy.h"
#include "Zolva/Math/Functions/CFunctionsCombination.h"
#include "Zolva/Math/FunctionsLibrary/SharedBinaryFunctions.h"
#include "Zolva/Math/FunctionsLibrary/SharedFunctions.h"

#include "Zolva/Math/FunctionTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace Zolva::Math;
using ZolvaTest::CCountedFunction;

namespace {

typedef std::vector<std::string> NameList;

// Takes ownership of the iterator, so a Create...Iterator call can be passed in directly. The
// names are copied into strings because they must outlive the iterator, and sorted so that a
// comparison does not depend on the order in which the holder walks them.
NameList Names(Zolva::Containers::IConstValueIterator<const char*>* iterator)
{
    std::unique_ptr<Zolva::Containers::IConstValueIterator<const char*>> owned(iterator);
    NameList names;
    // MoveToFirst has to come first: a fresh iterator reports that it is at the end, and the loop
    // would collect nothing.
    for (owned->MoveToFirst(); !owned->IsAtEnd(); owned->MoveToNext())
        names.push_back(owned->GetCurrent());
    std::sort(names.begin(), names.end());
    return names;
}

// A function of one variable in the shape the builders make: c1 * f1(x) + f2(x), where the test keeps the
// parameter objects (two constants and two proxies) to register them.
struct SParametrizedCurve
{
    SParametrizedCurve()
    {
        constant1 = new CConstantFunction(0.0);
        constant2 = new CConstantFunction(0.0);
        proxy1 = new CFunctionProxy();
        proxy2 = new CFunctionProxy();
        // The combinations below are told to own their parts, so they get clones; handing them the
        // shared library instances would end in those being deleted.
        const IBinaryFunction* product = FunctionsLibrary::GetProductFunction().Clone();
        const IBinaryFunction* sum = FunctionsLibrary::GetSumFunction().Clone();
        IFunction* left = new CFunctionsCombination(constant1, proxy1, product, true);
        IFunction* right = new CFunctionsCombination(constant2, proxy2, sum, true);
        // The whole value is c1 * f1(x) + (c2 + f2(x)). With both constants still 0 and both
        // proxies at their default identity, it is simply x.
        function.SetFunction(new CFunctionsCombination(left, right, FunctionsLibrary::GetSumFunction().Clone(), true));
    }

    TParametrizedFunction<IFunction> function;
    // These pointers do not own anything: the nodes belong to the tree in `function` and are gone
    // once that tree is deleted or replaced.
    CConstantFunction* constant1;
    CConstantFunction* constant2;
    CFunctionProxy* proxy1;
    CFunctionProxy* proxy2;
};

TEST(TParametrizedFunctionTest, Empty_HasNoFunctionNoNamesAndSetsNothing)
{
    TParametrizedFunction<IConstant> function;
    EXPECT_EQ(nullptr, function.GetFunction());
    EXPECT_EQ(NameList{}, Names(function.CreateConstantParameterNamesIterator()));
    EXPECT_EQ(NameList{}, Names(function.CreateFunctionParameterNamesIterator()));
    EXPECT_EQ(NameList{}, Names(function.CreateBinaryFunctionParameterNamesIterator()));
    EXPECT_FALSE(function.SetConstantParameter("a", 1.0));
    // A null name is answered with false, just like an unknown one.
    EXPECT_FALSE(function.SetConstantParameter(nullptr, 1.0));
    EXPECT_FALSE(function.SetFunctionParameter("a", FunctionsLibrary::GetSquareFunction()));
    EXPECT_FALSE(function.SetFunctionParameter(nullptr, FunctionsLibrary::GetSquareFunction()));
    EXPECT_FALSE(function.SetBinaryFunctionParameter("a", FunctionsLibrary::GetMaxFunction()));
}

TEST(TParametrizedFunctionTest, SetConstantParameter_SetsEveryConstantOfTheNameOnly)
{
    SParametrizedCurve curve;
    curve.function.RegisterConstantParameter("a", curve.constant1);
    curve.function.RegisterConstantParameter("a", curve.constant2);
    // Lives on the stack and outside the tree, so registering must not take ownership. It is also
    // destroyed before the curve, whose destructor therefore must not touch registered constants.
    CConstantFunction other(7.0);
    curve.function.RegisterConstantParameter("b", &other);
    curve.function.RegisterConstantParameter(nullptr, &other); // registers nothing
    curve.function.RegisterConstantParameter("c", nullptr);     // registers nothing

    EXPECT_EQ((NameList{"a", "b"}), Names(curve.function.CreateConstantParameterNamesIterator()));
    EXPECT_TRUE(curve.function.SetConstantParameter("a", 3.0));
    EXPECT_EQ(3.0, curve.constant1->GetValue(0.0));
    EXPECT_EQ(3.0, curve.constant2->GetValue(0.0));
    EXPECT_EQ(7.0, other.GetValue(0.0));
    // Both constants are 3 and both proxies are the identity, so x = 2 gives 3 * 2 + (3 + 2) = 11.
    EXPECT_EQ(3.0 * 2.0 + (3.0 + 2.0), curve.function.GetFunction()->GetValue(2.0));
    EXPECT_FALSE(curve.function.SetConstantParameter("A", 1.0)); // case-sensitive
    EXPECT_FALSE(curve.function.SetConstantParameter("c", 1.0));
    // Names are kept apart by kind: "a" is known as a constant and is not found as a function.
    EXPECT_FALSE(curve.function.SetFunctionParameter("a", FunctionsLibrary::GetSquareFunction()));
}

TEST(TParametrizedFunctionTest, SetFunctionParameter_GivesOneCloneOwnedByTheFirstProxy)
{
    // The counter outlives the curve, whose first proxy deletes the clone it owns.
    int deletes = 0;
    {
        SParametrizedCurve curve;
        curve.function.RegisterFunctionParameter("f", curve.proxy1);
        curve.function.RegisterFunctionParameter("f", curve.proxy2);
        // With the initial 0 the first proxy would be multiplied away; 1 makes both proxies count
        // in the result.
        curve.constant1->SetValue(1.0);
        EXPECT_EQ(NameList{"f"}, Names(curve.function.CreateFunctionParameterNamesIterator()));
        // Identity until set: 1 * x + (0 + x).
        EXPECT_EQ(4.0, curve.function.GetFunction()->GetValue(2.0));
        EXPECT_EQ(static_cast<const IFunction*>(&FunctionsLibrary::GetIdentityFunction()), curve.proxy1->GetFunction());

        CCountedFunction plusOne(1.0, &deletes);
        // The argument is cloned, so plusOne stays the test's own object and may sit on the stack.
        EXPECT_TRUE(curve.function.SetFunctionParameter("f", plusOne));
        ASSERT_NE(static_cast<const IFunction*>(&plusOne), curve.proxy1->GetFunction());
        EXPECT_EQ(curve.proxy1->GetFunction(), curve.proxy2->GetFunction());
        // Two proxies share one clone, and just one of them may own it; if both did, it would be
        // deleted twice.
        EXPECT_TRUE(curve.proxy1->IsOwned());
        EXPECT_FALSE(curve.proxy2->IsOwned());
        // Both proxies now give 2 + 1 = 3, so the curve is 1 * 3 + (0 + 3) = 6.
        EXPECT_EQ(6.0, curve.function.GetFunction()->GetValue(2.0));
        EXPECT_EQ(0, deletes);

        CCountedFunction plusTwo(2.0, &deletes);
        EXPECT_TRUE(curve.function.SetFunctionParameter("f", plusTwo));
        // The first clone is deleted exactly once, by its owner. The second proxy pointed to it as
        // well and has to be moved to the new clone too.
        EXPECT_EQ(1, deletes);
        EXPECT_EQ(curve.proxy1->GetFunction(), curve.proxy2->GetFunction());
        // Both proxies give 2 + 2 = 4, hence 1 * 4 + (0 + 4) = 8.
        EXPECT_EQ(8.0, curve.function.GetFunction()->GetValue(2.0));
        // The shared Identity the proxies started with was never deleted.
        EXPECT_EQ(5.0, FunctionsLibrary::GetIdentityFunction().GetValue(5.0));
    }
    // The clone of the second function, with the curve, and the two functions themselves.
    EXPECT_EQ(4, deletes);
}

TEST(TParametrizedFunctionTest, SetBinaryFunctionParameter_ReplacesEveryProxyOfTheName)
{
    TParametrizedFunction<IBinaryFunction> function;
    CBinaryFunctionProxy* first = new CBinaryFunctionProxy();
    CBinaryFunctionProxy* second = new CBinaryFunctionProxy();
    // The flag makes the combination own both proxies and the sum, so the local pointers are valid
    // only while the holder keeps this tree.
    function.SetFunction(new CBinaryFunctionsCombination(first, second, FunctionsLibrary::GetSumFunction().Clone(),
                                                         true));
    function.RegisterBinaryFunctionParameter("g", first);
    function.RegisterBinaryFunctionParameter("g", second);
    EXPECT_EQ(NameList{"g"}, Names(function.CreateBinaryFunctionParameterNamesIterator()));
    // The default average of 2 and 4 is 3, and the sum of the two proxies is 6.
    EXPECT_EQ(6.0, function.GetFunction()->GetValue(2.0, 4.0)); // two averages
    EXPECT_FALSE(function.SetBinaryFunctionParameter("h", FunctionsLibrary::GetMaxFunction()));
    EXPECT_FALSE(function.SetFunctionParameter("g", FunctionsLibrary::GetSquareFunction()));
    EXPECT_TRUE(function.SetBinaryFunctionParameter("g", FunctionsLibrary::GetMaxFunction()));
    // The maximum of 2 and 4 is 4 in both proxies, giving 8. Had just one been replaced, the
    // result would be 4 + 3 = 7.
    EXPECT_EQ(8.0, function.GetFunction()->GetValue(2.0, 4.0));
    EXPECT_TRUE(function.SetBinaryFunctionParameter("g", FunctionsLibrary::GetProductFunction()));
    EXPECT_EQ(16.0, function.GetFunction()->GetValue(2.0, 4.0));
}

TEST(TParametrizedFunctionTest, NamesIterator_ListsEachNameOnceAndOutlivesNoChange)
{
    TParametrizedFunction<IConstant> function;
    // The test owns the constants. Declared after the holder, they are destroyed before it, so its
    // destructor must not use them.
    std::vector<std::unique_ptr<CConstant>> constants;
    // Seven registrations with four distinct names: "a" at indexes 0, 2 and 5, "b" at 1 and 4, and
    // "dsp.input1" and "B" once. In the sorted list "B" precedes "a" because strings compare by
    // character code.
    const char* const names[] = {"a", "b", "a", "dsp.input1", "b", "a", "B"};
    for (const char* name : names)
    {
        constants.emplace_back(new CConstant());
        function.RegisterConstantParameter(name, constants.back().get());
    }
    EXPECT_EQ((NameList{"B", "a", "b", "dsp.input1"}), Names(function.CreateConstantParameterNamesIterator()));

    // A fresh iterator has no current element; walking twice gives the same names; at the end it stays there.
    std::unique_ptr<Zolva::Containers::IConstValueIterator<const char*>> iterator(
        function.CreateConstantParameterNamesIterator());
    EXPECT_TRUE(iterator->IsAtEnd());
    iterator->MoveToFirst();
    const std::string firstName = iterator->GetCurrent();
    int count = 0;
    for (; !iterator->IsAtEnd(); iterator->MoveToNext())
        ++count;
    EXPECT_EQ(4, count);
    // Moving on from the end has no effect, so a caller may overstep without harm and still
    // restart with MoveToFirst.
    iterator->MoveToNext();
    EXPECT_TRUE(iterator->IsAtEnd());
    iterator->MoveToFirst();
    EXPECT_EQ(firstName, iterator->GetCurrent());

    EXPECT_TRUE(function.SetConstantParameter("a", 2.0));
    EXPECT_EQ(2.0, constants[0]->GetValue());
    EXPECT_EQ(2.0, constants[2]->GetValue());
    EXPECT_EQ(2.0, constants[5]->GetValue());
    // Index 6 is "B", which differs from the names being set and keeps its initial 0.
    EXPECT_EQ(0.0, constants[6]->GetValue());
}

TEST(TParametrizedFunctionTest, SetFunction_DeletesThePreviousFunction)
{
    int deletes = 0;
    {
        TParametrizedFunction<IFunction> function;
        CCountedFunction* first = new CCountedFunction(1.0, &deletes);
        function.SetFunction(first);
        EXPECT_EQ(first, function.GetFunction());
        // Setting the held pointer again must do nothing; deleting the previous function first
        // would leave the holder with a dangling pointer.
        function.SetFunction(first); // the same object stays
        EXPECT_EQ(0, deletes);
        function.SetFunction(new CCountedFunction(2.0, &deletes));
        EXPECT_EQ(1, deletes);
        EXPECT_EQ(3.0, function.GetFunction()->GetValue(1.0));
    }
    // The second function is deleted by the holder's destructor.
    EXPECT_EQ(2, deletes);
}

TEST(TParametrizedFunctionTest, Destruction_ThroughTheInterfaceDeletesTheTreeAndItsParameters)
{
    int deletes = 0;
    TParametrizedFunction<IFunction>* function = new TParametrizedFunction<IFunction>();
    CFunctionProxy* proxy = new CFunctionProxy();
    // The proxy is registered before it becomes the tree, which shows that the two steps do not
    // depend on their order.
    function->RegisterFunctionParameter("f", proxy);
    function->SetFunction(proxy);
    EXPECT_TRUE(function->SetFunctionParameter("f", CCountedFunction(0.0, &deletes)));
    EXPECT_EQ(1, deletes); // the temporary
    Zolva::Math::TIParametrizedFunction<IFunction>* asInterface = function;
    // Deleting through the interface pointer relies on a virtual destructor there; without one the
    // behaviour is undefined.
    delete asInterface;
    EXPECT_EQ(2, deletes); // the proxy went with the tree, and its clone with it
}

} // namespace
