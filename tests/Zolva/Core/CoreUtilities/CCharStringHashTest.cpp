/*
 * Checks the hash and equality functors for text keys, first each alone against fixed values, then
 * together as the policies of a boost hash map. The two must agree: texts that compare equal have
 * to hash equal, or lookups in the map would miss.
 */
#include "Zolva/Core/CoreUtilities/CCharEquals.h"
#include "Zolva/Core/CoreUtilities/CCharStringEquals.h"
#include "Zolva/Core/CoreUtilities/CCharStringHash.h"

#include <gtest/gtest.h>

#include <boost/unordered_map.hpp>

#include <cstdint>

using Zolva::Core::CCharString;
using namespace Zolva::CoreUtilities;

TEST(CCharStringHash, IsFnv1aOverTheTextWithoutNul)
{
    // The "\xff" case pins bytes as unsigned: a char sign-extended before the xor would flip the
    // upper hash bits too and give another result.
    struct Case
    {
        const char* text;
        uint32_t hash;
    } cases[] = {
        {"", 0x811c9dc5u},
        {"a", 0xe40c292cu},
        {"foobar", 0xbf9cf968u},
        {"\xff", 0x7a0b824eu},
    };
    const CCharStringHash hash;
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.hash, CCharStringHash::Hash(c.text)) << c.text;
        EXPECT_EQ(static_cast<size_t>(c.hash), hash(CCharString(c.text))) << c.text;
        EXPECT_EQ(static_cast<size_t>(c.hash), hash(c.text)) << c.text;
    }
    // Null hashes like the empty text: no byte is mixed in, so the start value comes back.
    EXPECT_EQ(0x811c9dc5u, CCharStringHash::Hash(nullptr));
    EXPECT_EQ(hash(CCharString()), hash(CCharString("")));
}

TEST(CCharStringEquals, ComparesTexts)
{
    const CCharStringEquals equals;
    EXPECT_TRUE(equals(CCharString("abc"), CCharString("abc")));
    EXPECT_FALSE(equals(CCharString("abc"), CCharString("abd")));
    EXPECT_TRUE(equals(CCharString(), CCharString("")));

    const CCharEquals charEquals;
    // Two arrays have different addresses, so comparing pointers instead of characters would fail
    // here; equal literals might share one address.
    char a[] = "key";
    char b[] = "key";
    EXPECT_TRUE(charEquals(a, b));
    EXPECT_FALSE(charEquals("key", "keys"));
}

TEST(CCharStringHash, KeysAHashMapByText)
{
    boost::unordered_map<CCharString, int, CCharStringHash, CCharStringEquals> map;
    map.max_load_factor(1.0f);
    for (int i = 0; i < 100; ++i)
    {
        CCharString key;
        key.Reserve(20);
        key.Format("param%d", i);
        map[key] = i;
    }
    EXPECT_EQ(100u, map.size());
    EXPECT_LE(map.load_factor(), 1.0f);
    EXPECT_EQ(42, map[CCharString("param42")]);
    EXPECT_EQ(0u, map.count(CCharString("param100")));
}
