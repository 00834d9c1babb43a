/*
 * Checks a proxy that forwards a two-variable call to a function it either owns or borrows, as
 * told by a flag. The tests cover how that flag changes when the function is set, copied or read
 * from a stream under the key "value". Without a function the proxy borrows the shared average, so
 * GetFunction has something to return and the shared instance must survive replacement.
 */
#include "Zolva/Math/Functions/CBinaryFunctionProxy.h"

#include "Support/IncrementalReadStream.h"
#include "Zolva/Core/Runtime/CObjectsFactory.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Math/FunctionTestSupport.h"
#include "Zolva/Math/Functions/CConstantBinaryFunction.h"
#include "Zolva/Math/FunctionsLibrary/SharedBinaryFunctions.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Zolva::Math;
using namespace Zolva::Serialization;
using namespace ZolvaTest;

namespace {

TEST(CBinaryFunctionProxy, RegistryDefaultHoldsSharedAverageNotOwned)
{
    std::unique_ptr<IBinaryFunction> object(
        Zolva::Runtime::CreateObject<IBinaryFunction>("{3F409A8F-20F5-4531-80DA-99441215C125}"));
    ASSERT_NE(nullptr, object);
    const CBinaryFunctionProxy& proxy = dynamic_cast<const CBinaryFunctionProxy&>(*object);
    EXPECT_EQ(SharedAverage(), proxy.GetFunction());
    EXPECT_FALSE(proxy.IsOwned());
    EXPECT_EQ(2.0, proxy.GetValue(1.0, 3.0));
}

TEST(CBinaryFunctionProxy, SetFunction_DeletesOnlyPreviousOwnedFunction)
{
    // Asks for ownership of null. The proxy falls back to the shared average and drops the flag,
    // as it would otherwise delete the shared instance later.
    CBinaryFunctionProxy proxy(nullptr, true);
    EXPECT_EQ(SharedAverage(), proxy.GetFunction());
    EXPECT_FALSE(proxy.IsOwned());

    CConstantBinaryFunction* first = new CConstantBinaryFunction(4.0);
    proxy.SetFunction(first, true);
    EXPECT_EQ(4.0, proxy.GetValue(1.0, 3.0));
    EXPECT_EQ(2.0, SharedAverage()->GetValue(1.0, 3.0)) << "the shared Average instance was not deleted";
    // Setting the same owned pointer again must not delete it, or the proxy would keep a dangling
    // pointer.
    proxy.SetFunction(first, true);
    EXPECT_EQ(first, proxy.GetFunction());
    // Replacing `first` deletes it (ASan reports a leak or a double deletion otherwise).
    proxy.SetFunction(&FunctionsLibrary::GetPowerFunction(), false);
    // 2 to the power of 3 is 8; the power function is borrowed, so the proxy's destructor leaves
    // it alone.
    EXPECT_EQ(8.0, proxy.GetValue(2.0, 3.0));
}

TEST(CBinaryFunctionProxy, Copy_OwnsCloneOfTheFunction)
{
    const CBinaryFunctionProxy proxy(&FunctionsLibrary::GetPowerFunction(), false);
    std::unique_ptr<IBinaryFunction> clone(proxy.Clone());
    const CBinaryFunctionProxy& copy = dynamic_cast<const CBinaryFunctionProxy&>(*clone);
    // A copy owns its clone even when the source only borrowed, so it does not depend on the
    // lifetime of the source's function.
    EXPECT_TRUE(copy.IsOwned());
    EXPECT_NE(static_cast<const IBinaryFunction*>(&FunctionsLibrary::GetPowerFunction()), copy.GetFunction());
    EXPECT_EQ(9.0, copy.GetValue(3.0, 2.0));
}

TEST(CBinaryFunctionProxy, DeSerialize_MissingValueDefaultsInCompleteStreamKeepsInIncremental)
{
    CMemDataObject empty;
    CBinaryFunctionProxy complete(new CConstantBinaryFunction(5.0), true);
    // A complete stream must contain "value". Without it the read returns false and the held
    // constant gives way to the shared average.
    EXPECT_FALSE(complete.DeSerialize(empty));
    EXPECT_EQ(SharedAverage(), complete.GetFunction());

    CBinaryFunctionProxy incremental(new CConstantBinaryFunction(5.0), true);
    // In an incremental stream a missing key means no change, so the constant 5 stays and the read
    // succeeds.
    EXPECT_TRUE(incremental.DeSerialize(IncrementalReadStream(empty)));
    EXPECT_EQ(5.0, incremental.GetValue(0.0, 0.0));

    CMemDataObject storedNull;
    WriteStoredNull(storedNull, "value");
    CBinaryFunctionProxy nulled(new CConstantBinaryFunction(5.0), true);
    // Here the key is present and says null, which counts as a change even in an incremental
    // stream.
    EXPECT_TRUE(nulled.DeSerialize(IncrementalReadStream(storedNull)));
    EXPECT_EQ(SharedAverage(), nulled.GetFunction());
}

TEST(CBinaryFunctionProxy, DeSerialize_SameClassUpdatesOwnedFunctionInPlace)
{
    CMemDataObject stream;
    // The temporary proxy and its constant are gone after this statement; only the stored 7
    // remains in the stream.
    ASSERT_TRUE(CBinaryFunctionProxy(new CConstantBinaryFunction(7.0), true).Serialize(stream));
    CConstantBinaryFunction* held = new CConstantBinaryFunction(1.0);
    CBinaryFunctionProxy proxy(held, true);
    EXPECT_TRUE(proxy.DeSerialize(stream));
    // The owned object has the stored class, so its content is read into it instead of a new
    // object being made. Pointers held elsewhere stay valid, and the value goes from 1 to 7.
    EXPECT_EQ(held, proxy.GetFunction());
    EXPECT_EQ(7.0, proxy.GetValue(0.0, 0.0));
}

} // namespace
