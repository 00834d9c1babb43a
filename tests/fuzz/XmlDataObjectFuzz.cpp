// Reads arbitrary bytes as an XML data object in each storage mode, and what it finds into an in-memory data
// object and into a typed object created through the class registry. Besides crashes and sanitizer reports it
// checks one property: an in-memory object that was read successfully is written out and read back again
// with the same items.
#include "Zolva/Core/Runtime/CObjectsFactory.h"
#include "Zolva/Core/Serialization/Memory/CDataBuffer.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Core/Serialization/Typed/CTypeSerializer.h"
#include "Zolva/Core/Serialization/Xml/CXmlDataObject.h"
#include "Zolva/Core/Serialization/IDeSerialize.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

using namespace Zolva::Serialization;

namespace {

void Fail(const char* what)
{
    std::fprintf(stderr, "XmlDataObjectFuzz: %s\n", what);
    std::abort();
}

// Every read form on a key; the results only need to be safe.
void ReadEveryKind(const IReadDataStream& stream, const char* key)
{
    bool b = false;
    int i = 0;
    int64_t l = 0;
    float f = 0;
    double d = 0;
    stream.ReadBool(key, b);
    stream.ReadInt(key, i);
    stream.ReadInt64(key, l);
    stream.ReadFloat(key, f);
    stream.ReadDouble(key, d);
    std::unique_ptr<char[]> text;
    stream.ReadString(key, text);
    void* data = nullptr;
    unsigned size = 0;
    if (stream.ReadData(key, data, size))
        delete[] static_cast<unsigned char*>(data);
    int signedSize = 0;
    data = nullptr;
    if (stream.ReadData(key, data, signedSize))
        delete[] static_cast<unsigned char*>(data);
    unsigned char buffer[16];
    size = sizeof(buffer);
    stream.ReadData(key, static_cast<void*>(buffer), size);
    size = 0;
    stream.ReadData(key, static_cast<void*>(nullptr), size);
}

// A member stored by type: "isNull", "type", then the content under its key (or the older "content").
class CTypedMemberReader : public IDeSerialize
{
public:
    bool DeSerialize(const IReadDataStream& stream) override
    {
        bool isNull = true;
        std::unique_ptr<char[]> type;
        if (!stream.ReadBool("isNull", isNull) || isNull || !stream.ReadString("type", type))
            return false;
        std::unique_ptr<CDataBuffer> object(
            static_cast<CDataBuffer*>(Zolva::Runtime::CreateObject(type.get(), CDataBuffer::TypeId)));
        if (!object)
            return false;
        std::unique_ptr<char[]> key(CTypeSerializer::MakeContentKey(type.get()));
        return stream.ReadObject(key.get(), *object) || stream.ReadObject("content", *object);
    }
};

void CheckRewrite(const CMemDataObject& mem)
{
    CXmlDataObject out("Root");
    if (!mem.Serialize(out))
        Fail("writing a read object failed");
    char* text = nullptr;
    if (!out.SaveToString(&text))
        Fail("SaveToString failed");
    std::unique_ptr<char[]> holder(text);
    CXmlDataObject in("Root");
    if (!in.Parse(text, std::strlen(text)))
        Fail("a saved document does not parse");
    CMemDataObject back;
    if (!back.DeSerialize(in) || back.GetCount() != mem.GetCount())
        Fail("a saved object does not read back with the same items");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (int mode = 0; mode <= 2; ++mode)
    {
        CXmlDataObject xml("Root", mode);
        if (!xml.Parse(reinterpret_cast<const char*>(data), size))
            continue;

        CMemDataObject mem;
        if (mem.DeSerialize(xml) && mode == 0)
            CheckRewrite(mem);
        CMemDataObject copy(mem);
        if (copy.GetCount() != mem.GetCount())
            Fail("a copy lost items");

        CTypedMemberReader typed;
        typed.DeSerialize(xml);
        xml.ReadObject("member", typed);

        for (const char* key : {"ItemsCount", "ItemName0", "Item0", "type", "value", "isNull", "v"})
            ReadEveryKind(xml, key);
        ReadEveryKind(mem, "v");
        ReadEveryKind(mem, "value");
    }
    return 0;
}
