// What both data buffers share (TDataValue): texts and byte blocks are copied out and compared by content.

#include "Zolva/Core/Serialization/StreamTestSupport.h"

#include "Zolva/Core/Serialization/Memory/CDataBuffer.h"
#include "Zolva/Core/Serialization/Memory/CIncrementalDataBuffer.h"
#include "Zolva/Core/Serialization/Memory/CIncrementalMemDataObject.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Zolva::Serialization;
using ZolvaTest::DataHolder;
using ZolvaTest::TextHolder;

template <class Buffer>
class DataBuffersTest : public ::testing::Test
{
};

typedef ::testing::Types<CDataBuffer, CIncrementalDataBuffer> DataBufferKinds;
TYPED_TEST_SUITE(DataBuffersTest, DataBufferKinds);

TYPED_TEST(DataBuffersTest, Strings_AreCopiedOutAndComparedByTheirCharacters)
{
    TypeParam buffer;
    ASSERT_TRUE(buffer.SetString("abc"));
    char* text = nullptr;
    ASSERT_TRUE(buffer.GetString(text));
    TextHolder holder(text);
    EXPECT_STREQ("abc", text);
    EXPECT_TRUE(buffer.EqualsString("abc"));
    EXPECT_FALSE(buffer.EqualsString("abd"));
    EXPECT_FALSE(buffer.EqualsString(nullptr));

    ASSERT_TRUE(buffer.SetString(nullptr));
    EXPECT_TRUE(buffer.EqualsString(nullptr));
    char* none = reinterpret_cast<char*>(1);
    EXPECT_TRUE(buffer.GetString(none));
    EXPECT_EQ(nullptr, none);
}

TYPED_TEST(DataBuffersTest, Blocks_AreCopiedOutOrIntoABufferLargeEnough)
{
    TypeParam buffer;
    const unsigned char bytes[] = {1, 2, 3};
    ASSERT_TRUE(buffer.SetData(bytes, 3));
    EXPECT_TRUE(buffer.EqualsData(bytes, 3));
    EXPECT_FALSE(buffer.EqualsData(bytes, 2));

    void* data = nullptr;
    unsigned size = 0;
    ASSERT_TRUE(buffer.GetData(data, size));
    DataHolder dataHolder(data);
    EXPECT_EQ(3u, size);
    EXPECT_EQ(0, std::memcmp(bytes, data, 3));

    void* signedData = nullptr;
    int signedSize = 0;
    ASSERT_TRUE(buffer.GetData(signedData, signedSize));
    DataHolder signedHolder(signedData);
    EXPECT_EQ(3, signedSize);
    EXPECT_EQ(0, std::memcmp(bytes, signedData, 3));

    unsigned char small[2];
    unsigned smallSize = sizeof(small);
    EXPECT_FALSE(buffer.GetData(static_cast<void*>(small), smallSize));
    EXPECT_EQ(3u, smallSize);
    unsigned query = 0;
    EXPECT_TRUE(buffer.GetData(static_cast<void*>(nullptr), query));
    EXPECT_EQ(3u, query);
}
