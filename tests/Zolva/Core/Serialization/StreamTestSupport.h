#pragma once

#include "Zolva/Core/Containers/IConstNamedAttributes.h"
#include "Zolva/Core/Serialization/IDeSerialize.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/ISerialize.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"
#include "Zolva/Core/Serialization/Xml/CXmlDataObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace ZolvaTest {

// Frees a new[] text or block handed out by a stream.
struct ArrayDeleter
{
    void operator()(void* p) const { delete[] static_cast<char*>(p); }
};
typedef std::unique_ptr<char, ArrayDeleter> TextHolder;
typedef std::unique_ptr<void, ArrayDeleter> DataHolder;

// The XML text of the document ("" when it cannot be saved, which fails the test).
inline std::string SaveToString(const Zolva::Serialization::CXmlDataObject& xml)
{
    char* text = nullptr;
    EXPECT_TRUE(xml.SaveToString(&text));
    TextHolder holder(text);
    return text ? text : "";
}

// A context with one fixed attribute; enough to tell contexts apart by pointer and by content.
class CFixedContext : public Zolva::Containers::IConstNamedAttributes
{
public:
    explicit CFixedContext(const char* value) : m_Value(value) {}
    const char* GetValue(const char* name) const override
    {
        return name && std::string(name) == "ApplicativeContext" ? m_Value.c_str() : nullptr;
    }
    Zolva::Containers::IConstValueIterator<char const*>* CreateNamesIterator() const override { return nullptr; }
    Zolva::Containers::IConstValueIterator<char const*>* CreateValuesIterator() const override { return nullptr; }

private:
    std::string m_Value;
};

// Adapters that run a lambda as Serialize / DeSerialize.
class CLambdaWriter : public Zolva::Serialization::ISerialize
{
public:
    explicit CLambdaWriter(std::function<bool(Zolva::Serialization::IWriteDataStream&)> body) : m_Body(body) {}
    bool Serialize(Zolva::Serialization::IWriteDataStream& stream) const override { return m_Body(stream); }

private:
    std::function<bool(Zolva::Serialization::IWriteDataStream&)> m_Body;
};

class CLambdaReader : public Zolva::Serialization::IDeSerialize
{
public:
    explicit CLambdaReader(std::function<bool(const Zolva::Serialization::IReadDataStream&)> body)
        : m_Body(body), m_Calls(0)
    {
    }
    bool DeSerialize(const Zolva::Serialization::IReadDataStream& stream) override
    {
        ++m_Calls;
        return m_Body(stream);
    }
    int GetCalls() const { return m_Calls; }

private:
    std::function<bool(const Zolva::Serialization::IReadDataStream&)> m_Body;
    int m_Calls;
};

} // namespace ZolvaTest
