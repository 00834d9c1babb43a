/*
 * Checks the helper objects that a VST3 host hands to plug-ins: a byte stream, an event list,
 * parameter changes, messages with their attribute lists, and the id type. Apart from the id, the
 * objects are made with new and given up through release, so the counts release returns also check
 * their lifetime. Results arrive as a code plus out parameters, and the tests look at both. ASSERT
 * guards the results that later lines depend on, EXPECT the rest. The tests share no objects and
 * can run in any order.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "VST3/EventList.h"
#include "VST3/FUID.h"
#include "VST3/HostApplication.h"
#include "VST3/IMessage.h"
#include "VST3/MemoryStream.h"
#include "VST3/ParameterChanges.h"

TEST(VST3MemoryStream, WritesReadsAndSeeks)
{
    VST3::MemoryStream* stream = new VST3::MemoryStream();
    char bytes[] = "state";
    VST3::int32 count = 0;
    ASSERT_EQ(VST3::kResultOk, stream->write(bytes, 5, &count));
    EXPECT_EQ(5, count);
    EXPECT_EQ(5, stream->getSize());
    VST3::int64 position = -1;
    // The write left the position at 5, so without going back to 0 the read below would find
    // nothing.
    ASSERT_EQ(VST3::kResultOk, stream->seek(0, VST3::IBStream::kIBSeekSet, &position));
    EXPECT_EQ(0, position);
    // Zero-filled and larger than the five bytes stored, so the text is still terminated after the
    // read and can be compared as a string.
    char read[8] = {};
    // Asks for 8 bytes where 5 remain. A short read still succeeds, and only the count tells how
    // much arrived.
    ASSERT_EQ(VST3::kResultOk, stream->read(read, 8, &count));
    EXPECT_EQ(5, count);
    EXPECT_STREQ("state", read);
    EXPECT_EQ(VST3::kInvalidArgument, stream->seek(-1, VST3::IBStream::kIBSeekSet, &position));
    EXPECT_EQ(VST3::kInvalidArgument, stream->seek(0, 7, &position));
    EXPECT_EQ(VST3::kInvalidArgument, stream->read(nullptr, 1, &count));
    EXPECT_EQ(VST3::kInvalidArgument, stream->write(bytes, -1, &count));
    // Seeking past the end is allowed: 5 bytes plus 2 gives position 7. The one-byte write there
    // ends at 8, which becomes the new size, and it also shows that the count pointer may be null.
    ASSERT_EQ(VST3::kResultOk, stream->seek(2, VST3::IBStream::kIBSeekEnd, &position));
    ASSERT_EQ(VST3::kResultOk, stream->write(bytes, 1, nullptr));
    EXPECT_EQ(8, stream->getSize());

    void* object = nullptr;
    ASSERT_EQ(VST3::kResultOk, stream->queryInterface(VST3::IBStream::iid, &object));
    // A successful query adds a reference, so the count goes from 1 to 2 and this release brings
    // it back to 1.
    EXPECT_EQ(1u, static_cast<VST3::IBStream*>(object)->release());
    // The pointer still holds the address from the query before, so the null check shows that a
    // refused query clears it.
    EXPECT_EQ(VST3::kNoInterface, stream->queryInterface(VST3::IEventList::iid, &object));
    EXPECT_EQ(nullptr, object);
    EXPECT_EQ(0u, stream->release());

    VST3::MemoryStream* copy = new VST3::MemoryStream("abc", 3);
    EXPECT_EQ(3, copy->getSize());
    EXPECT_EQ(0, std::memcmp("abc", copy->getData(), 3));
    copy->release();
}

TEST(VST3EventList, KeepsEventsUpToItsRoom)
{
    // Room for two events, which get the sample offsets 0 and 1 so that they can be told apart
    // when read back.
    VST3::EventList* list = new VST3::EventList(2);
    VST3::Event event{};
    event.type = VST3::Event::kNoteOnEvent;
    for (int i = 0; i < 2; ++i)
    {
        event.sampleOffset = i;
        EXPECT_EQ(VST3::kResultOk, list->addEvent(event));
    }
    // A full list answers kResultFalse rather than an error code and leaves its count at 2.
    EXPECT_EQ(VST3::kResultFalse, list->addEvent(event));
    EXPECT_EQ(2, list->getEventCount());
    VST3::Event read{};
    ASSERT_EQ(VST3::kResultOk, list->getEvent(1, read));
    EXPECT_EQ(1, read.sampleOffset);
    // Valid indexes run from 0 to count - 1, so with two events index 2 is already refused.
    EXPECT_EQ(VST3::kInvalidArgument, list->getEvent(2, read));
    list->clear();
    EXPECT_EQ(0, list->getEventCount());
    list->release();
}

TEST(VST3ParameterChanges, OneQueuePerParameterUpToItsRoom)
{
    // Room for two parameter queues with one point each. Both limits are reached below.
    VST3::ParameterChanges* changes = new VST3::ParameterChanges(2, 1);
    VST3::int32 index = -1;
    VST3::IParamValueQueue* queue = changes->addParameterData(7, index);
    ASSERT_NE(nullptr, queue);
    EXPECT_EQ(0, index);
    // Asking again for the same parameter id gives back its existing queue and uses up no room,
    // which is why id 8 still fits afterwards.
    EXPECT_EQ(queue, changes->addParameterData(7, index));
    ASSERT_NE(nullptr, changes->addParameterData(8, index));
    // Ids 7 and 8 fill the two queues, so a third id gets null and the count stays at 2.
    EXPECT_EQ(nullptr, changes->addParameterData(9, index));
    EXPECT_EQ(2, changes->getParameterCount());
    VST3::int32 point = -1;
    EXPECT_EQ(VST3::kResultOk, queue->addPoint(3, 0.5, point));
    // The queue's single place is taken by the point at offset 3. This one is refused, and the
    // first point is still intact when read below.
    EXPECT_EQ(VST3::kResultFalse, queue->addPoint(4, 0.6, point));
    VST3::int32 offset = 0;
    VST3::ParamValue value = 0;
    ASSERT_EQ(VST3::kResultOk, queue->getPoint(0, offset, value));
    EXPECT_EQ(3, offset);
    EXPECT_EQ(0.5, value);
    EXPECT_EQ(7u, changes->getParameterData(0)->getParameterId());
    EXPECT_EQ(nullptr, changes->getParameterData(2));
    changes->clear();
    EXPECT_EQ(0, changes->getParameterCount());
    changes->release();
}

TEST(VST3MemoryStream, RunawayPositionsAreRefusedWithoutGrowingOrWrapping)
{
    // Each case: where a write starts, how many bytes it writes, and its answer.
    struct Case
    {
        const char* name;
        VST3::int64 position;
        VST3::int32 bytes;
        VST3::tresult result;
    };
    const VST3::int64 largest = std::numeric_limits<VST3::int64>::max();
    // The stream holds 4 bytes in each case. The first two would overflow a 64-bit sum of position
    // and length, while the third is far beyond the limit without overflowing. The fourth ends at
    // kMaxSize + 1. The last two succeed: an empty write at the limit, and one from 1 to 3 that
    // stays inside the existing bytes.
    const Case cases[] = {
        {"at the largest position", largest, 1, VST3::kOutOfMemory},
        {"near the largest position", largest - 1, 0x7FFFFFFF, VST3::kOutOfMemory},
        {"at 1 << 40", VST3::int64(1) << 40, 1, VST3::kOutOfMemory},
        {"ending one byte past the limit", VST3::MemoryStream::kMaxSize - 1, 2, VST3::kOutOfMemory},
        {"nothing at the limit", VST3::MemoryStream::kMaxSize, 0, VST3::kResultOk},
        {"within the bytes", 1, 2, VST3::kResultOk},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        VST3::MemoryStream* stream = new VST3::MemoryStream("abcd", 4);
        // The seek accepts even the largest position. The limit is applied when writing.
        ASSERT_EQ(VST3::kResultOk, stream->seek(c.position, VST3::IBStream::kIBSeekSet, nullptr));
        // Only two bytes exist although one case announces 0x7FFFFFFF, so that write has to be
        // refused before the source is touched.
        char bytes[2] = {'x', 'y'};
        VST3::int32 written = -1;
        EXPECT_EQ(c.result, stream->write(bytes, c.bytes, &written));
        // Starting from -1 shows that the count is also set on refusal, to 0.
        EXPECT_EQ(c.result == VST3::kResultOk ? c.bytes : 0, written);
        // The size is 4 in every case: refused writes do not grow the stream, the empty one does
        // not stretch it to the position, and the last overwrites in place.
        EXPECT_EQ(4, stream->getSize());
        stream->release();
    }

    // Relative seeks that would pass the largest position are refused and keep the position.
    VST3::MemoryStream* stream = new VST3::MemoryStream();
    VST3::int64 position = -1;
    ASSERT_EQ(VST3::kResultOk, stream->seek(largest, VST3::IBStream::kIBSeekSet, &position));
    EXPECT_EQ(VST3::kInvalidArgument, stream->seek(1, VST3::IBStream::kIBSeekCur, &position));
    EXPECT_EQ(VST3::kResultOk, stream->tell(&position));
    EXPECT_EQ(largest, position);
    char read = 0;
    VST3::int32 count = -1;
    // Reading beyond the end is a success with 0 bytes, not an error.
    EXPECT_EQ(VST3::kResultOk, stream->read(&read, 1, &count));
    EXPECT_EQ(0, count);
    stream->release();
}

TEST(VST3HostApplication, AnswersItsNameAndMakesMessagesAndAttributeLists)
{
    VST3::HostApplication* host = new VST3::HostApplication();
    VST3::String128 name;
    ASSERT_EQ(VST3::kResultOk, host->getName(name));
    EXPECT_EQ(u"Host", std::u16string(name));

    VST3::TUID messageId, listId, unknownId = {};
    std::memcpy(messageId, VST3::IMessage::iid, sizeof(messageId));
    std::memcpy(listId, VST3::IAttributeList::iid, sizeof(listId));
    // A non-null marker that is never dereferenced, so the null check below proves that a failed
    // call clears the pointer.
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(VST3::kResultFalse, host->createInstance(unknownId, messageId, &object));
    EXPECT_EQ(nullptr, object);
    // A message has no attribute-list face.
    EXPECT_EQ(VST3::kNoInterface, host->createInstance(messageId, listId, &object));
    EXPECT_EQ(nullptr, object);
    EXPECT_EQ(VST3::kInvalidArgument, host->createInstance(messageId, messageId, nullptr));

    ASSERT_EQ(VST3::kResultOk, host->createInstance(messageId, messageId, &object));
    VST3::IMessage* message = static_cast<VST3::IMessage*>(object);
    EXPECT_EQ(nullptr, message->getMessageID());
    message->setMessageID("Levels");
    EXPECT_STREQ("Levels", message->getMessageID());
    // The list is reached through its message and is not released here. It is not used after the
    // message's last release.
    VST3::IAttributeList* attributes = message->getAttributes();
    ASSERT_NE(nullptr, attributes);
    EXPECT_EQ(VST3::kResultOk, attributes->setInt("count", -7));
    EXPECT_EQ(VST3::kResultOk, attributes->setFloat("level", 0.5));
    EXPECT_EQ(VST3::kResultOk, attributes->setString("name", u"Left channel"));
    // The length is passed explicitly because the data starts with a zero byte and cannot be
    // measured as text.
    EXPECT_EQ(VST3::kResultOk, attributes->setBinary("raw", "\0\1\2", 3));
    EXPECT_EQ(VST3::kInvalidArgument, attributes->setInt(nullptr, 1));
    EXPECT_EQ(VST3::kInvalidArgument, attributes->setString("name", nullptr));

    VST3::int64 integer = 0;
    double real = 0.0;
    EXPECT_EQ(VST3::kResultOk, attributes->getInt("count", integer));
    EXPECT_EQ(-7, integer);
    EXPECT_EQ(VST3::kResultOk, attributes->getFloat("level", real));
    EXPECT_EQ(0.5, real);
    // A name of another kind, or none, is not read.
    EXPECT_EQ(VST3::kResultFalse, attributes->getInt("level", integer));
    EXPECT_EQ(VST3::kResultFalse, attributes->getFloat("missing", real));
    // Texts are cut to the caller's buffer, always terminated.
    VST3::char16 text[5] = {1, 1, 1, 1, 1};
    // The size counts bytes, not characters: 10 bytes hold five 16-bit units, which is "Left" and
    // the terminator.
    EXPECT_EQ(VST3::kResultOk, attributes->getString("name", text, sizeof(text)));
    EXPECT_EQ(u"Left", std::u16string(text));
    // One byte cannot hold even the two-byte terminator, so nothing can be written.
    EXPECT_EQ(VST3::kInvalidArgument, attributes->getString("name", text, 1));
    const void* data = nullptr;
    VST3::uint32 size = 0;
    ASSERT_EQ(VST3::kResultOk, attributes->getBinary("raw", data, size));
    ASSERT_EQ(3u, size);
    EXPECT_EQ(0, std::memcmp("\0\1\2", data, 3));
    // A value set again replaces the one before, whatever its kind.
    EXPECT_EQ(VST3::kResultOk, attributes->setInt("raw", 3));
    EXPECT_EQ(VST3::kResultFalse, attributes->getBinary("raw", data, size));
    EXPECT_EQ(0u, message->release());

    // Made on its own, the list has its own single reference, so releasing it answers 0.
    ASSERT_EQ(VST3::kResultOk, host->createInstance(listId, listId, &object));
    VST3::IAttributeList* list = static_cast<VST3::IAttributeList*>(object);
    EXPECT_EQ(VST3::kResultOk, list->setInt("a", 1));
    EXPECT_EQ(0u, list->release());
    EXPECT_EQ(0u, host->release());
}

TEST(VST3FUID, ComparesAndCopiesItsBytes)
{
    const VST3::TUID id = VST3_ID(0x01020304, 0x05060708, 0x090A0B0C, 0x0D0E0F10);
    VST3::FUID a(id);
    VST3::FUID b;
    EXPECT_TRUE(a.isValid());
    EXPECT_FALSE(b.isValid());
    EXPECT_NE(a, b);
    VST3::TUID out;
    a.toTUID(out);
    // The words are stored most significant byte first: 0x01 of the first word lands in byte 0,
    // and 0x10 of the last, which is 16, in byte 15.
    EXPECT_EQ(1, out[0]);
    EXPECT_EQ(16, out[15]);
    EXPECT_EQ(a, VST3::FUID(out));
}
