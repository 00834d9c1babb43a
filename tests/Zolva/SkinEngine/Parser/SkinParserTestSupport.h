#pragma once

// A skin parser with recording handlers, over files written into a temporary folder.

#include "Zolva/Core/Containers/CNamedAttributes.h"
#include "Zolva/Core/Containers/IConstNamedAttributes.h"
#include "Zolva/Core/Containers/IConstValueIterator.h"
#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/SkinEngine/Parser/CSkinParser.h"

#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace SkinParserTest {

using Zolva::AppEngine::CSkinParser;
using Zolva::Containers::IConstNamedAttributes;

// The attributes as "name=value" pieces sorted by name and joined with " ".
inline std::string AttributesText(const IConstNamedAttributes& attributes)
{
    std::vector<std::string> pieces;
    std::unique_ptr<Zolva::Containers::IConstValueIterator<const char*>> names(attributes.CreateNamesIterator());
    std::unique_ptr<Zolva::Containers::IConstValueIterator<const char*>> values(attributes.CreateValuesIterator());
    for (names->MoveToFirst(), values->MoveToFirst(); !names->IsAtEnd(); names->MoveToNext(), values->MoveToNext())
        pieces.push_back(std::string(names->GetCurrent()) + "=" + values->GetCurrent());
    std::sort(pieces.begin(), pieces.end());
    std::string text;
    for (const std::string& piece : pieces)
        text += (text.empty() ? "" : " ") + piece;
    return text;
}

// An attribute set of the pairs, in order.
inline Zolva::Containers::CNamedAttributes
MakeAttributes(std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    Zolva::Containers::CNamedAttributes attributes;
    for (const auto& pair : pairs)
        attributes.SetValue(pair.first, pair.second);
    return attributes;
}

// What the handlers saw, in order: "+NAME a=1" for a start, "-NAME" for an end.
struct SRecord
{
    std::vector<std::string> m_Events;
    // Per element name, the result its handlers give (true when absent).
    std::map<std::string, bool> m_Results;
    // Called at each start, with the attributes, before the result is given.
    std::function<void(const std::string&, const IConstNamedAttributes&)> m_OnStart;
};

class CRecordingBegin : public CSkinParser::IBeginHandler
{
public:
    CRecordingBegin(SRecord& record, const std::string& name) : m_Record(record), m_Name(name) {}
    bool Execute(const IConstNamedAttributes& attributes) override
    {
        const std::string text = AttributesText(attributes);
        m_Record.m_Events.push_back("+" + m_Name + (text.empty() ? "" : " " + text));
        if (m_Record.m_OnStart)
            m_Record.m_OnStart(m_Name, attributes);
        const auto it = m_Record.m_Results.find(m_Name);
        return it == m_Record.m_Results.end() || it->second;
    }

private:
    SRecord& m_Record;
    std::string m_Name;
};

class CRecordingEnd : public CSkinParser::IEndHandler
{
public:
    CRecordingEnd(SRecord& record, const std::string& name) : m_Record(record), m_Name(name) {}
    bool Execute() override
    {
        m_Record.m_Events.push_back("-" + m_Name);
        const auto it = m_Record.m_Results.find(m_Name);
        return it == m_Record.m_Results.end() || it->second;
    }

private:
    SRecord& m_Record;
    std::string m_Name;
};

// A parser over a message log, with files in a temporary folder.
class SkinParserFixture : public ::testing::Test
{
protected:
    SkinParserFixture() : m_Parser(&m_Log) {}

    // Registers recording begin and end handlers for each name.
    void Handle(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
        {
            m_Parser.AddElementHandler(name, new CRecordingBegin(m_Record, name));
            m_Parser.AddElementEndHandler(name, new CRecordingEnd(m_Record, name));
        }
    }

    // Writes the text to the file (relative to the temporary folder, its folders made) and answers its path.
    std::string Write(const std::string& relative, const std::string& text)
    {
        const std::string path = m_Folder / relative;
        for (size_t slash = path.find('/', m_Folder.Path().size() + 1); slash != std::string::npos;
             slash = path.find('/', slash + 1))
            mkdir(path.substr(0, slash).c_str(), 0700);
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Every message as "<type word>: <text>".
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> messages;
        for (int i = 0; i < m_Log.GetRecordCount(); ++i)
        {
            const auto& record = m_Log.GetRecord(i);
            messages.push_back(std::string(Zolva::Core::IMessageLog::GetTypeName(record.m_Type)) + ": " +
                               record.m_Text.GetString());
        }
        return messages;
    }

    // The messages of one type, without the type word.
    std::vector<std::string> Messages(int type) const
    {
        std::vector<std::string> messages;
        for (int i = 0; i < m_Log.GetRecordCount(); ++i)
            if (m_Log.GetRecord(i).m_Type == type)
                messages.push_back(m_Log.GetRecord(i).m_Text.GetString());
        return messages;
    }

    std::vector<std::string> Errors() const { return Messages(Zolva::Core::IMessageLog::kError); }
    std::vector<std::string> Warnings() const { return Messages(Zolva::Core::IMessageLog::kWarning); }

    TemporaryFolder m_Folder;
    Zolva::CoreUtilities::CMemMessageLog m_Log;
    CSkinParser m_Parser;
    SRecord m_Record;
};

typedef std::vector<std::string> Events;

} // namespace SkinParserTest
