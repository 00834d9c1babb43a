/*
 * Pins how a function that forwards to another one holds, replaces, copies and reads it. The held
 * function is either owned, and deleted when it is replaced or the proxy ends, or foreign and left
 * alone. Null, and a complete read that finds nothing usable, lead to the shared Identity, which
 * is never owned. CCountedFunction makes deletions visible through a counter, and a table pairing
 * stored values with stream kinds drives the main reading test.
 */
#include "Zolva/Math/Functions/CFunctionProxy.h"

#include "Support/IncrementalReadStream.h"
#include "Zolva/Core/Serialization/Memory/CDataBuffer.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Math/FunctionTestSupport.h"
#include "Zolva/Math/FunctionsLibrary/SharedFunctions.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Zolva::Math;
using namespace Zolva::Serialization;
using namespace ZolvaTest;

namespace {

TEST(CFunctionProxy, NullFunction_HoldsSharedIdentityNotOwned)
{
    // Both flags are tried because the owned argument must not count for null; a proxy that owned
    // the shared Identity would delete it in its destructor.
    for (bool owned : {false, true})
    {
        const CFunctionProxy proxy(nullptr, owned);
        EXPECT_EQ(SharedIdentity(), proxy.GetFunction());
        EXPECT_FALSE(proxy.IsOwned());
        EXPECT_EQ(-4.5, proxy.GetValue(-4.5));
    }
}

TEST(CFunctionProxy, SetFunction_DeletesPreviousOwnedFunctionExactlyOnce)
{
    int fDeletes = 0;
    int gDeletes = 0;
    {
        // The inner scope ends the proxy's life before the final counts, so they include what its
        // destructor deletes.
        CFunctionProxy proxy;
        CCountedFunction* f = new CCountedFunction(1.0, &fDeletes);
        proxy.SetFunction(f, true);
        EXPECT_EQ(0, fDeletes) << "the shared Identity instance is not owned, nothing is deleted";
        // A counted function adds its constructor number to the argument: 2 + 1 = 3 here, and 2 +
        // 10 = 12 after the replacement.
        EXPECT_EQ(3.0, proxy.GetValue(2.0));

        // The pointer is the one already held. Deleting the old function without comparing first
        // would leave the proxy with a dangling pointer.
        proxy.SetFunction(f, true);
        EXPECT_EQ(0, fDeletes) << "setting the held function again keeps it";

        proxy.SetFunction(new CCountedFunction(10.0, &gDeletes), true);
        EXPECT_EQ(1, fDeletes);
        EXPECT_EQ(12.0, proxy.GetValue(2.0));
    }
    EXPECT_EQ(1, fDeletes);
    // The destructor deletes the function held last, while f, deleted at its replacement, stays at
    // one.
    EXPECT_EQ(1, gDeletes);
}

TEST(CFunctionProxy, SetFunction_NotOwnedIsNeverDeleted)
{
    int deletes = 0;
    // This object lives on the stack, so a delete by the proxy would be undefined behaviour. It is
    // declared outside the inner scope to outlive the proxy, and the count is checked before its
    // own destruction.
    CCountedFunction foreign(5.0, &deletes);
    {
        CFunctionProxy proxy(&foreign, false);
        proxy.SetFunction(nullptr, true);
        EXPECT_EQ(SharedIdentity(), proxy.GetFunction());
        proxy.SetFunction(&foreign, false);
    }
    EXPECT_EQ(0, deletes);
}

TEST(CFunctionProxy, Copy_OwnsCloneOfTheFunction)
{
    const CFunctionProxy proxy(SharedIdentity(), false);
    std::unique_ptr<IFunction> clone(proxy.Clone());
    const CFunctionProxy& copy = dynamic_cast<const CFunctionProxy&>(*clone);
    // The source does not own its function but the copy does, so the copy needs a clone; with the
    // shared pointer it would delete the shared Identity.
    EXPECT_NE(SharedIdentity(), copy.GetFunction());
    EXPECT_STREQ(kIdentityId, copy.GetFunction()->GetTypeId());
    EXPECT_TRUE(copy.IsOwned());
    EXPECT_EQ(7.0, copy.GetValue(7.0));
}

TEST(CFunctionProxy, RoundTrip_ReadsNewOwnedObjectUnderBase64ContentKey)
{
    const CFunctionProxy written(SharedIdentity(), false);
    CMemDataObject stream;
    ASSERT_TRUE(written.Serialize(stream));

    CFunctionProxy read;
    ASSERT_TRUE(read.DeSerialize(stream));
    // A default proxy already forwards to the shared Identity, so the equal type id alone would
    // prove nothing. The new address shows that the read created an object.
    EXPECT_NE(SharedIdentity(), read.GetFunction());
    EXPECT_STREQ(kIdentityId, read.GetFunction()->GetTypeId());
    EXPECT_TRUE(read.IsOwned());

    // The content of the held Identity sits under the Base64 text of "content" followed by its class id.
    const CDataBuffer* value = stream.GetItem("value");
    ASSERT_NE(nullptr, value);
    ASSERT_NE(nullptr, value->GetNestedObject());
    // The key comes as a char array that the caller releases, hence the array form of unique_ptr
    // with its delete[].
    std::unique_ptr<char[]> contentKey(CTypeSerializer::MakeContentKey(kIdentityId));
    EXPECT_TRUE(value->GetNestedObject()->HasKey(contentKey.get()));
}

// One row of the reading test: what the stream holds, through which kind of stream it is read, the
// expected answer and the function expected afterwards.
struct ProxyReadCase
{
    const char* name;
    // True reads through IncrementalReadStream, false hands over the CMemDataObject itself.
    bool incremental;
    // What "value" holds: nothing, a stored null, Square, or a damaged member.
    enum Stored
    {
        Missing,
        StoredNull,
        Square,
        Damaged
    } stored;
    // Used for rows with Damaged; the other rows carry MissingType as a filler that nothing reads.
    Damage damage;
    bool result;
    // Afterwards: the held function is the shared Identity, the previous function, or a Square.
    enum Held
    {
        Identity,
        Previous,
        NewSquare
    } held;
};

// A stored null is a valid value, so both kinds answer true and drop the previous function for
// Identity. A missing or unreadable value makes the complete read answer false and fall back to
// Identity, while the incremental rows keep the previous function and answer true.
const ProxyReadCase kReadCases[] = {
    {"CompleteMissingValueGivesIdentity", false, ProxyReadCase::Missing, Damage::MissingType, false,
     ProxyReadCase::Identity},
    {"IncrementalMissingValueKeeps", true, ProxyReadCase::Missing, Damage::MissingType, true, ProxyReadCase::Previous},
    {"CompleteStoredNullGivesIdentity", false, ProxyReadCase::StoredNull, Damage::MissingType, true,
     ProxyReadCase::Identity},
    {"IncrementalStoredNullGivesIdentity", true, ProxyReadCase::StoredNull, Damage::MissingType, true,
     ProxyReadCase::Identity},
    {"CompleteSquareReplaces", false, ProxyReadCase::Square, Damage::MissingType, true, ProxyReadCase::NewSquare},
    {"IncrementalSquareReplaces", true, ProxyReadCase::Square, Damage::MissingType, true, ProxyReadCase::NewSquare},
    {"CompleteUnknownTypeGivesIdentity", false, ProxyReadCase::Damaged, Damage::UnknownType, false,
     ProxyReadCase::Identity},
    {"IncrementalUnknownTypeKeeps", true, ProxyReadCase::Damaged, Damage::UnknownType, true, ProxyReadCase::Previous},
    {"CompleteWrongKindGivesIdentity", false, ProxyReadCase::Damaged, Damage::WrongKind, false,
     ProxyReadCase::Identity},
    {"IncrementalWrongKindKeeps", true, ProxyReadCase::Damaged, Damage::WrongKind, true, ProxyReadCase::Previous},
    {"CompleteMissingTypeGivesIdentity", false, ProxyReadCase::Damaged, Damage::MissingType, false,
     ProxyReadCase::Identity},
    {"CompleteBadContentGivesIdentity", false, ProxyReadCase::Damaged, Damage::BadContent, false,
     ProxyReadCase::Identity},
};

TEST(CFunctionProxy, DeSerialize_FollowsStoredValueAndStreamKind)
{
    for (const ProxyReadCase& c : kReadCases)
    {
        SCOPED_TRACE(c.name);
        CMemDataObject stream;
        // Missing has no branch of its own: the stream simply stays empty.
        if (c.stored == ProxyReadCase::StoredNull)
            WriteStoredNull(stream, "value");
        else if (c.stored == ProxyReadCase::Square)
            WriteTyped(stream, "value", &FunctionsLibrary::GetSquareFunction());
        else if (c.stored == ProxyReadCase::Damaged)
            WriteDamaged(stream, "value", c.damage, kIFunctionId);

        int deletes = 0;
        CFunctionProxy proxy(new CCountedFunction(1.0, &deletes), true);
        const IncrementalReadStream incremental(stream);
        // The cast gives both arms a common base type, so source refers to one of the two streams
        // without copying it.
        const IReadDataStream& source = c.incremental ? static_cast<const IReadDataStream&>(incremental) : stream;
        EXPECT_EQ(c.result, proxy.DeSerialize(source));
        switch (c.held)
        {
        case ProxyReadCase::Identity:
            EXPECT_EQ(SharedIdentity(), proxy.GetFunction());
            EXPECT_FALSE(proxy.IsOwned());
            // The previous function was owned, so falling back to Identity must delete it exactly
            // once.
            EXPECT_EQ(1, deletes);
            break;
        case ProxyReadCase::Previous:
            EXPECT_EQ(0, deletes);
            // The kept function must still work: 2 + 1 = 3.
            EXPECT_EQ(3.0, proxy.GetValue(2.0));
            break;
        case ProxyReadCase::NewSquare:
            EXPECT_EQ(1, deletes);
            EXPECT_STREQ(kSquareId, proxy.GetFunction()->GetTypeId());
            // The proxy is going to delete this Square, so it must not be the shared instance.
            EXPECT_NE(static_cast<const IFunction*>(&FunctionsLibrary::GetSquareFunction()), proxy.GetFunction());
            EXPECT_TRUE(proxy.IsOwned());
            break;
        }
    }
}

TEST(CFunctionProxy, IncrementalWithoutType_UpdatesCloneOfSharedInstance)
{
    CMemDataObject stream;
    // Writes a member with the content key of Identity but no type entry, so the reader has to go
    // by the function already held.
    stream.WriteObject("value", CWriter([](IWriteDataStream& member) {
                           std::unique_ptr<char[]> key(CTypeSerializer::MakeContentKey(kIdentityId));
                           return member.WriteObject(key.get(), CWriter([](IWriteDataStream&) { return true; }));
                       }));
    // The default proxy holds the shared Identity without owning it. Reading into that object
    // would change it for its other users, so the proxy must switch to an owned clone first.
    CFunctionProxy proxy;
    EXPECT_TRUE(proxy.DeSerialize(IncrementalReadStream(stream)));
    EXPECT_NE(SharedIdentity(), proxy.GetFunction());
    EXPECT_STREQ(kIdentityId, proxy.GetFunction()->GetTypeId());
    EXPECT_TRUE(proxy.IsOwned());
}

} // namespace
