/*
 * Exercises the four aggregates that combine the values of a list of functions by sum, difference,
 * product or quotient. MakeOperation turns an Op into a new aggregate seen through the common
 * base, so one test body can run over all four. The tests cover creation by class id, the folding
 * rule with empty places, and copies made by cloning or through a stream. An aggregate is first
 * sized with SetCount, and then SetFunction fills its places.
 */
#include "Zolva/Math/Functions/TFunctionsOperation.h"

#include "Zolva/Core/Runtime/CObjectsFactory.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Math/FunctionTestSupport.h"
#include "Zolva/Math/FunctionsLibrary/SharedFunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace Zolva::Math;
using namespace Zolva::Serialization;
using namespace ZolvaTest;

namespace {

enum class Op
{
    Sum,
    Diff,
    Product,
    Ratio
};

// The caller owns the returned object; the tests put it into a unique_ptr at once. The null after
// the switch is reached only by a value that is none of the enumerators.
TNFunctionsAggregate<IFunction>* MakeOperation(Op op)
{
    switch (op)
    {
    case Op::Sum:
        return new CFunctionsSum();
    case Op::Diff:
        return new CFunctionsDiff();
    case Op::Product:
        return new CFunctionsProduct();
    case Op::Ratio:
        return new CFunctionsRatio();
    }
    return nullptr;
}

struct ClassCase
{
    Op op;
    const char* name;
    const char* id;
};

// Expected registration data. A new operation needs a row here as well as an enumerator and a case
// in MakeOperation, or the loops over this table pass it by.
const ClassCase kClasses[] = {
    {Op::Diff, "CFunctionsDiff", "{F95377FF-6828-4a2d-8CB9-2A63C47EA65D}"},
    {Op::Product, "CFunctionsProduct", "{3D5E106B-C306-476c-8817-24E755168A5C}"},
    {Op::Ratio, "CFunctionsRatio", "{41B8F3B2-540C-4c85-B874-FFA435C71129}"},
    {Op::Sum, "CFunctionsSum", "{B8280134-87FF-44ae-809E-1B645160B214}"},
};

TEST(TFunctionsOperation, EachOperationIsRegisteredUnderIFunctionAndStartsEmpty)
{
    for (const ClassCase& c : kClasses)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TNFunctionsAggregate<IFunction>> made(MakeOperation(c.op));
        EXPECT_STREQ(c.id, made->GetTypeId());
        std::unique_ptr<IFunction> created(Zolva::Runtime::CreateObject<IFunction>(c.id));
        ASSERT_NE(nullptr, created);
        EXPECT_STREQ(c.id, created->GetTypeId());
        // IFunction is asked for its count through a cast to another interface. The cast is to a
        // reference, so an object without ICount throws std::bad_cast instead of giving null.
        EXPECT_EQ(0, dynamic_cast<const Zolva::Containers::ICount&>(*created).GetCount());
        EXPECT_EQ(0.0, created->GetValue(3.0)) << "no entries give 0";
        // The same id asked for under the interface of two-variable functions must give no object.
        EXPECT_EQ(nullptr, Zolva::Runtime::CreateObject(c.id, kIBinaryFunctionId));
    }
    EXPECT_STREQ("CFunctionsSum", Zolva::Runtime::TTypeInfo<CFunctionsSum>::GetInstance().GetName());
    EXPECT_STREQ("CFunctionsDiff", Zolva::Runtime::TTypeInfo<CFunctionsDiff>::GetInstance().GetName());
    EXPECT_STREQ("CFunctionsProduct", Zolva::Runtime::TTypeInfo<CFunctionsProduct>::GetInstance().GetName());
    EXPECT_STREQ("CFunctionsRatio", Zolva::Runtime::TTypeInfo<CFunctionsRatio>::GetInstance().GetName());
}

TEST(TFunctionsOperation, FoldsEntriesInOrderFromTheFirstOne)
{
    const IFunction* identity = &FunctionsLibrary::GetIdentityFunction();
    const IFunction* square = &FunctionsLibrary::GetSquareFunction();
    struct Case
    {
        const char* name;
        Op op;
        std::vector<const IFunction*> entries;
        double x;
        double expected; // NaN: the result is NaN
    };
    const double nan = std::nan("");
    // The first place gives the starting value, and an empty first place starts at 0. Difference
    // at 5: 25 - 5 - 5 = 15. Ratio at 6: 36 / 6 / 6 = 1. Difference with an empty first place at
    // 2: 0 - 4 = -4. An empty place further on, as in the sum at 3, is skipped: 3 + 9 = 12.
    const Case cases[] = {
        {"SumSkipsEmptyPlace", Op::Sum, {identity, nullptr, square}, 3.0, 3.0 + 9.0},
        {"DiffSubtractsFromFirst", Op::Diff, {square, identity, identity}, 5.0, 25.0 - 10.0},
        {"ProductWithEmptyFirstIsZero", Op::Product, {nullptr, square, identity}, 4.0, 0.0},
        {"RatioDividesLeftToRight", Op::Ratio, {square, identity, identity}, 6.0, 1.0},
        {"RatioOfZeroByZeroIsNaN", Op::Ratio, {identity, identity}, 0.0, nan},
        {"DiffWithEmptyFirstStartsAtZero", Op::Diff, {nullptr, square}, 2.0, -4.0},
        {"SingleEntryIsItsValue", Op::Product, {square}, -3.0, 9.0},
        {"OnlyEmptyPlacesGiveZero", Op::Sum, {nullptr, nullptr}, 8.0, 0.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TNFunctionsAggregate<IFunction>> operation(MakeOperation(c.op));
        // Makes the places that the indices of the following loop refer to.
        operation->SetCount(static_cast<int>(c.entries.size()));
        for (size_t i = 0; i < c.entries.size(); ++i)
            operation->SetFunction(static_cast<int>(i), c.entries[i]);
        const double value = operation->GetValue(c.x);
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(value)) << value;
        else
            EXPECT_EQ(c.expected, value);
    }
    // 0 / 0 is NaN, but a nonzero value divided by 0 is an infinity.
    CFunctionsRatio ratio(2, false);
    // Exp gives 1 at 0, so the quotient there is 1 / 0.
    ratio.SetFunction(0, &FunctionsLibrary::GetExpFunction());
    ratio.SetFunction(1, identity);
    EXPECT_TRUE(std::isinf(ratio.GetValue(0.0)));
}

TEST(TFunctionsOperation, CloneAndRoundTripKeepTheClassAndValues)
{
    for (const ClassCase& c : kClasses)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TNFunctionsAggregate<IFunction>> operation(MakeOperation(c.op));
        operation->SetCount(3);
        // Three different functions, so a copy that changed their order would give other values
        // for the difference and the ratio.
        operation->SetFunction(0, &FunctionsLibrary::GetExpFunction());
        operation->SetFunction(1, &FunctionsLibrary::GetSquareFunction());
        operation->SetFunction(2, &FunctionsLibrary::GetIdentityFunction());

        std::unique_ptr<IFunction> clone(operation->Clone());
        EXPECT_STREQ(c.id, clone->GetTypeId());
        EXPECT_TRUE(SameValues(Samples(*operation), Samples(*clone)));

        CMemDataObject stream;
        ASSERT_TRUE(operation->Serialize(stream));
        // The reading object is made from the id alone and starts empty, so its count and entries
        // have to come from the stream.
        std::unique_ptr<IFunction> read(Zolva::Runtime::CreateObject<IFunction>(c.id));
        ASSERT_TRUE(read->DeSerialize(stream));
        EXPECT_TRUE(SameValues(Samples(*operation), Samples(*read)));
    }
}

} // namespace
