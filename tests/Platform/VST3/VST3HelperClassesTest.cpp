#include <gtest/gtest.h>

#include <cstring>

#include "VST3/EventList.h"
#include "VST3/FUID.h"
#include "VST3/HostApplication.h"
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
    ASSERT_EQ(VST3::kResultOk, stream->seek(0, VST3::IBStream::kIBSeekSet, &position));
    EXPECT_EQ(0, position);
    char read[8] = {};
    ASSERT_EQ(VST3::kResultOk, stream->read(read, 8, &count));
    EXPECT_EQ(5, count);
    EXPECT_STREQ("state", read);
    EXPECT_EQ(VST3::kInvalidArgument, stream->seek(-1, VST3::IBStream::kIBSeekSet, &position));
    EXPECT_EQ(VST3::kInvalidArgument, stream->seek(0, 7, &position));
    EXPECT_EQ(VST3::kInvalidArgument, stream->read(nullptr, 1, &count));
    EXPECT_EQ(VST3::kInvalidArgument, stream->write(bytes, -1, &count));
    ASSERT_EQ(VST3::kResultOk, stream->seek(2, VST3::IBStream::kIBSeekEnd, &position));
    ASSERT_EQ(VST3::kResultOk, stream->write(bytes, 1, nullptr));
    EXPECT_EQ(8, stream->getSize());

    void* object = nullptr;
    ASSERT_EQ(VST3::kResultOk, stream->queryInterface(VST3::IBStream::iid, &object));
    EXPECT_EQ(1u, static_cast<VST3::IBStream*>(object)->release());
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
    VST3::EventList* list = new VST3::EventList(2);
    VST3::Event event{};
    event.type = VST3::Event::kNoteOnEvent;
    for (int i = 0; i < 2; ++i)
    {
        event.sampleOffset = i;
        EXPECT_EQ(VST3::kResultOk, list->addEvent(event));
    }
    EXPECT_EQ(VST3::kResultFalse, list->addEvent(event));
    EXPECT_EQ(2, list->getEventCount());
    VST3::Event read{};
    ASSERT_EQ(VST3::kResultOk, list->getEvent(1, read));
    EXPECT_EQ(1, read.sampleOffset);
    EXPECT_EQ(VST3::kInvalidArgument, list->getEvent(2, read));
    list->clear();
    EXPECT_EQ(0, list->getEventCount());
    list->release();
}

TEST(VST3ParameterChanges, OneQueuePerParameterUpToItsRoom)
{
    VST3::ParameterChanges* changes = new VST3::ParameterChanges(2, 1);
    VST3::int32 index = -1;
    VST3::IParamValueQueue* queue = changes->addParameterData(7, index);
    ASSERT_NE(nullptr, queue);
    EXPECT_EQ(0, index);
    EXPECT_EQ(queue, changes->addParameterData(7, index));
    ASSERT_NE(nullptr, changes->addParameterData(8, index));
    EXPECT_EQ(nullptr, changes->addParameterData(9, index));
    EXPECT_EQ(2, changes->getParameterCount());
    VST3::int32 point = -1;
    EXPECT_EQ(VST3::kResultOk, queue->addPoint(3, 0.5, point));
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

TEST(VST3HostApplication, AnswersItsNameAndCreatesNothing)
{
    VST3::HostApplication* host = new VST3::HostApplication();
    VST3::String128 name;
    ASSERT_EQ(VST3::kResultOk, host->getName(name));
    EXPECT_EQ(u"Host", std::u16string(name));
    VST3::TUID cid = {};
    VST3::TUID iid = {};
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(VST3::kNotImplemented, host->createInstance(cid, iid, &object));
    EXPECT_EQ(nullptr, object);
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
    EXPECT_EQ(1, out[0]);
    EXPECT_EQ(16, out[15]);
    EXPECT_EQ(a, VST3::FUID(out));
}
