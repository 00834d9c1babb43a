// The preprocessor elements of the skin parser that record and replay elements or define them: DEFINE,
// UNDEFINE, TEMPLATE and REPEAT, and the recording of a collection's content.

#include "Zolva/SkinEngine/Parser/CSkinParser.h"

#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Core/Core/Strings/CCharStringTokenizer.h"
#include "Zolva/Math/Formula/FormulaToFunction.h"
#include "Zolva/SkinEngine/Parser/Templates/IParsedTemplate.h"
#include "Zolva/SkinEngine/Parser/Templates/IParsedTemplateInstance.h"

#include <xercesc/sax/Locator.hpp>

#include <climits>
#include <cmath>
#include <cstdio>
#include <memory>

namespace Zolva {
namespace AppEngine {

using Zolva::Containers::IConstNamedAttributes;
using Zolva::Core::CCharString;
using Zolva::Core::IMessageLog;

// The flag holds from the start of DEFINE to its end. It is a plain bool, not a counter, so the
// first end clears it.
bool CSkinParser::OnDefine(const IConstNamedAttributes&)
{
    m_InDefine = true;
    return true;
}

bool CSkinParser::OnDefineEnd()
{
    m_InDefine = false;
    return true;
}

bool CSkinParser::OnUndefine(const IConstNamedAttributes&)
{
    m_InUndefine = true;
    return true;
}

bool CSkinParser::OnUndefineEnd()
{
    m_InUndefine = false;
    return true;
}

bool CSkinParser::OnTemplate(const IConstNamedAttributes& attributes)
{
    // Set even when BeginTemplate fails; OnTemplateEnd clears it in either case.
    m_InTemplate = true;
    return m_TemplateRecorder.BeginTemplate(attributes);
}

bool CSkinParser::OnTemplateEnd()
{
    // EndTemplate has to run first, as it closes the recording. A template that lost elements
    // gives false although its recording ended normally.
    const bool result = m_TemplateRecorder.EndTemplate() && !m_TemplateRecorder.HasDroppedElements();
    m_InTemplate = false;
    return result;
}

// Reads a REPEAT number in two steps: as a plain decimal integer, then as a formula. On failure it
// logs the text with its line and hands back 0.
bool CSkinParser::ReadRepeatInteger(const IConstNamedAttributes& attributes, const char* name, int& value)
{
    const char* given = attributes.GetValue(name);
    const CCharString text(given ? given : "");
    int parsed = 0;
    // The integer counts only when the parse used up the whole text: "12" is taken here, while
    // "2*6" stops early and goes on to the formula.
    if (CCharString::ParseInt(text.GetString(), parsed, 10) == text.GetLength())
    {
        value = parsed;
        return true;
    }
    const std::unique_ptr<Zolva::Math::IConstant> constant(Zolva::Math::FormulaToConstant(text.GetString()));
    if (constant)
    {
        // Only a value that an int holds after truncation: anything else has no count to give.
        const double number = std::trunc(constant->GetValue());
        // Truncation is toward zero, so 2.9 gives 2 and -2.9 gives -2. A result such as 3e9 fails
        // the bounds and ends in the error below, which keeps the cast defined.
        if (std::isfinite(number) && number >= static_cast<double>(INT_MIN) &&
            number <= static_cast<double>(INT_MAX))
        {
            value = static_cast<int>(number);
            return true;
        }
    }
    char line[32];
    // The cast makes the argument match %lld whatever integer type the locator returns; without a
    // locator the line is given as 0.
    snprintf(line, sizeof(line), "%lld", m_pLocator ? static_cast<long long>(m_pLocator->getLineNumber()) : 0LL);
    CCharString message("Line ");
    message.Append(line);
    message.Append(":'");
    message.Append(text);
    message.Append("' is an invalid formula.");
    Log(IMessageLog::kError, message);
    // A count that cannot be read thus repeats nothing, and a start that cannot be read begins at
    // 0.
    value = 0;
    return false;
}

// Only stores the settings and starts recording; the body is replayed in OnRepeatEnd. Recording
// starts even after a bad attribute, so that the end element finds a recording to close.
bool CSkinParser::OnRepeat(const IConstNamedAttributes& attributes)
{
    // Both numbers are read before the results are combined, so errors in both are logged. A bad
    // count fails the element even when index_list replaces it.
    const bool countRead = ReadRepeatInteger(attributes, "count", m_RepeatCount);
    const bool startRead = ReadRepeatInteger(attributes, "start", m_RepeatStart);
    const char* indexList = attributes.GetValue("index_list");
    m_RepeatIndexList.Assign(indexList ? indexList : "");
    if (indexList && attributes.GetValue("count"))
        Log(IMessageLog::kWarning, "REPEAT: index_list attribute overrides count attribute");
    m_RepeatRecording = true;
    Zolva::Containers::CNamedAttributes id;
    // The fixed name under which OnRepeatEnd takes the body out again.
    id.SetValue("id", "RepeatTemplate");
    m_RepeatRecorder.BeginTemplate(id);
    const char* indexName = attributes.GetValue("index_name");
    m_RepeatIndexName.Assign(indexName ? indexName : "index");
    return countRead && startRead;
}

bool CSkinParser::OnRepeatEnd()
{
    m_RepeatRecorder.EndTemplate();
    m_RepeatRecording = false;
    // Taking the body out makes it this method's own, so it survives the Clear below.
    const std::unique_ptr<IParsedTemplate> body(m_RepeatRecorder.GetTemplates().Remove("RepeatTemplate"));
    // The settings are copied because ClearRepeatState wipes the members, and a REPEAT inside the
    // body writes them again during the replay.
    const int count = m_RepeatCount;
    const int start = m_RepeatStart;
    const CCharString indexList = m_RepeatIndexList;
    const CCharString indexName = m_RepeatIndexName;
    const bool complete = !m_RepeatRecorder.HasDroppedElements();
    // The recorder is free for the REPEAT elements of the body.
    m_RepeatRecorder.Clear();
    ClearRepeatState();
    if (!body)
        return complete;
    // Tested once, before the first repetition. A REPEAT in a replayed body comes back to this
    // method while the outer replay is still counted in m_ReplayNesting.
    if (m_ReplayNesting >= kMaxReplayNesting || m_ReplayedOpen >= kMaxReplayedOpen)
    {
        Log(IMessageLog::kError, "REPEAT: repetitions and template calls nested more than 128 deep; not replayed");
        return false;
    }

    Zolva::Containers::CNamedAttributes arguments;
    // Runs the body once with the given index text. The extra depth level acts as an element
    // around the repetition, so local variables made in the body end with it and the next
    // repetition starts without them.
    const auto replay = [&](const char* index) {
        ++m_Depth;
        arguments.SetValue(indexName.GetString(), index);
        const std::unique_ptr<IParsedTemplateInstance> instance(body->Instantiate(arguments, this));
        // The list holds a bare pointer, so the entry must be popped before the instance is
        // destroyed at the end of the lambda. Nested replays push and pop in reverse order.
        m_ActiveInstances.push_back(instance.get());
        ++m_ReplayNesting;
        instance->Run();
        --m_ReplayNesting;
        m_ActiveInstances.pop_back();
        --m_Depth;
        // Must follow the decrement, as scopes are ended by comparing them with the current depth.
        EndLocalVariableScopes();
    };
    // With "a;b;c" the body runs three times, with the indexes "a", "b" and "c"; count and start
    // play no part.
    if (!indexList.IsEmpty())
    {
        Zolva::Core::CCharStringTokenizer pieces(indexList, ';');
        for (pieces.First(); !pieces.IsEnd() && !m_Stopped; pieces.Next())
        {
            // The tokenizer's piece changes with the next step: the index is a copy.
            const CCharString index(pieces.GetToken().GetString());
            replay(index.GetString());
        }
        return complete;
    }
    // A limit that stops the parse ends the repetition too (a count may be as large as an int holds).
    for (int offset = 0; offset < count && !m_Stopped; ++offset)
    {
        // Counted past the int range when start is near its end: the index is text.
        char index[32];
        // Start 5 and count 3 give "5", "6" and "7"; with start 2147483647 the second index is
        // "2147483648". A count of zero or less does not get here.
        snprintf(index, sizeof(index), "%lld", static_cast<long long>(start) + offset);
        replay(index);
    }
    return complete;
}

void CSkinParser::ClearRepeatState()
{
    m_RepeatCount = 0;
    m_RepeatStart = 0;
    m_RepeatIndexList.Assign("");
    m_RepeatIndexName.Assign("");
    m_RepeatRecording = false;
}

void CSkinParser::StartRecordingContent(void* tag)
{
    // One recording at a time: a second start changes nothing, and the first tag stays.
    if (m_pContentRecorder)
        return;
    // Held by a bare pointer until StopRecordingContent deletes it; that pointer being set is also
    // the sign that a recording runs.
    m_pContentRecorder = new CTemplateParser("", "", nullptr);
    Zolva::Containers::CNamedAttributes id;
    id.SetValue("id", "RecordedContent");
    m_pContentRecorder->BeginTemplate(id);
    m_pContentRecorderTag = tag;
    m_ContentDepth = 0;
}

// Ends the recording and gives the caller the template, to be deleted by the caller, along with
// the tag given at the start. Without a running recording both are null.
IParsedTemplate* CSkinParser::StopRecordingContent(void** tag)
{
    if (tag)
        *tag = nullptr;
    if (!m_pContentRecorder)
        return nullptr;
    m_pContentRecorder->EndTemplate();
    if (m_pContentRecorder->HasDroppedElements())
    {
        // What was recorded is still returned; the loss shows only in the log and in the parse's
        // failed result.
        Log(IMessageLog::kError, "Recorded content: elements nested more than 256 deep are not recorded");
        m_Success = false;
    }
    // Taken out before the recorder is deleted, so that the template outlives it.
    IParsedTemplate* const recorded = m_pContentRecorder->GetTemplates().Remove("RecordedContent");
    delete m_pContentRecorder;
    m_pContentRecorder = nullptr;
    if (tag)
        *tag = m_pContentRecorderTag;
    m_pContentRecorderTag = nullptr;
    m_ContentDepth = 0;
    return recorded;
}

} // namespace AppEngine
} // namespace Zolva
