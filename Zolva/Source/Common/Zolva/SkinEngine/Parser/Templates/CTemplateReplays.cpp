/*
 * Records element bodies through three CTemplateParser recorders and plays them back into m_Sink.
 * A finished body is instantiated with its arguments and run; a template call that stops at its
 * placeholder waits in m_OpenTemplateCalls until EndTemplateCall resumes it. m_ActiveInstances
 * holds the instances whose arguments ExpandArguments may substitute, with a null entry marking
 * where each template call begins. Replays can start further replays through the sink, so state is
 * copied or put in order before an instance runs, and the two nesting counters bound the
 * recursion.
 */
#include "Zolva/SkinEngine/Parser/Templates/CTemplateReplays.h"

#include "Zolva/Core/Containers/CNamedAttributes.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Core/Core/Strings/CCharStringTokenizer.h"
#include "Zolva/Math/Formula/FormulaToFunction.h"
#include "Zolva/SkinEngine/Parser/CSkinParseSession.h"
#include "Zolva/SkinEngine/Parser/CSkinParserVariables.h"
#include "Zolva/SkinEngine/Parser/IParserElementHandler.h"
#include "Zolva/SkinEngine/Parser/Templates/IParsedTemplate.h"
#include "Zolva/SkinEngine/Parser/Templates/IParsedTemplateInstance.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <memory>

namespace Zolva {
namespace AppEngine {

using Zolva::Containers::IConstNamedAttributes;
using Zolva::Core::CCharString;
using Zolva::Core::IMessageLog;

CTemplateReplays::CTemplateReplays(CSkinParseSession& session, CSkinParserVariables& variables,
                                   IParserElementHandler& sink)
    : m_Session(session)
    , m_Variables(variables)
    , m_Sink(sink)
    , m_TemplateRecorder("TEMPLATE", "TEMPLATE_INNER_CONTENT", session.GetLog())
    , m_RepeatRecorder("REPEAT", "", session.GetLog())
    , m_InTemplate(false)
    , m_RepeatCount(0)
    , m_RepeatStart(0)
    , m_RepeatRecording(false)
    , m_pContentRecorder(nullptr)
    , m_pContentRecorderTag(nullptr)
    , m_ContentDepth(0)
    , m_ReplayNesting(0)
    , m_ReplayedOpen(0)
{
}

CTemplateReplays::~CTemplateReplays()
{
    // The instances hold pointers into the recorded templates: they go first.
    CloseOpenTemplateCalls(0);
    delete m_pContentRecorder;
}

void CTemplateReplays::BeginParse()
{
    // The templates in m_TemplateRecorder are left alone here; EndParse is what destroys them.
    m_RepeatRecorder.Clear();
    ClearRepeatState();
    m_InTemplate = false;
    m_ReplayNesting = 0;
    m_ReplayedOpen = 0;
}

void CTemplateReplays::EndParse()
{
    CloseOpenTemplateCalls(0);
    // The entries still left are plain pointers: a repetition's instance belongs to the unique_ptr
    // in ReplayRepetition, so nothing is deleted here.
    m_ActiveInstances.clear();
    m_TemplateRecorder.Clear();
    m_RepeatRecorder.Clear();
    ClearRepeatState();
    // A recording left open (a fatal XML error inside a collection) would record the next parse instead of
    // dispatching it.
    delete m_pContentRecorder;
    m_pContentRecorder = nullptr;
    m_pContentRecorderTag = nullptr;
    m_ContentDepth = 0;
    m_InTemplate = false;
}

bool CTemplateReplays::OnTemplate(const IConstNamedAttributes& attributes)
{
    // Set even when BeginTemplate refuses the template, so that its body still goes to the
    // recorder, which discards elements while it has no open node, and is not dispatched as live
    // content.
    m_InTemplate = true;
    return m_TemplateRecorder.BeginTemplate(attributes);
}

bool CTemplateReplays::OnTemplateEnd()
{
    const bool result = m_TemplateRecorder.EndTemplate() && !m_TemplateRecorder.HasDroppedElements();
    m_InTemplate = false;
    return result;
}

bool CTemplateReplays::ReadRepeatInteger(const IConstNamedAttributes& attributes, const char* name, int& value)
{
    const char* given = attributes.GetValue(name);
    const CCharString text(given ? given : "");
    int parsed = 0;
    // The parse must account for the whole text: "12" is taken here, while "3*4" goes on to the
    // formula and gives 12.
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
        // The range is tested before the cast, since converting a double outside the int range is
        // undefined behaviour. 2.9 gives 2 and -2.9 gives -2; a NaN or an infinity falls through
        // to the error.
        if (std::isfinite(number) && number >= static_cast<double>(INT_MIN) &&
            number <= static_cast<double>(INT_MAX))
        {
            value = static_cast<int>(number);
            return true;
        }
    }
    char line[32];
    snprintf(line, sizeof(line), "%lld", m_Session.GetLineNumber());
    CCharString message("Line ");
    message.Append(line);
    message.Append(":'");
    message.Append(text);
    message.Append("' is an invalid formula.");
    m_Session.Log(IMessageLog::kError, message);
    value = 0;
    return false;
}

bool CTemplateReplays::OnRepeat(const IConstNamedAttributes& attributes)
{
    const bool countRead = ReadRepeatInteger(attributes, "count", m_RepeatCount);
    const bool startRead = ReadRepeatInteger(attributes, "start", m_RepeatStart);
    const char* indexList = attributes.GetValue("index_list");
    m_RepeatIndexList.Assign(indexList ? indexList : "");
    if (indexList && attributes.GetValue("count"))
        m_Session.Log(IMessageLog::kWarning, "REPEAT: index_list attribute overrides count attribute");
    // Recording starts even if a number could not be read, because the body has to be consumed up
    // to its end. A bad count is 0 by now, so without an index list nothing is repeated.
    m_RepeatRecording = true;
    Zolva::Containers::CNamedAttributes id;
    id.SetValue("id", "RepeatTemplate");
    // One fixed id is enough: OnRepeatEnd and BeginParse empty this recorder, so the name is free
    // again for the next REPEAT.
    m_RepeatRecorder.BeginTemplate(id);
    const char* indexName = attributes.GetValue("index_name");
    m_RepeatIndexName.Assign(indexName ? indexName : "index");
    return countRead && startRead;
}

bool CTemplateReplays::OnRepeatEnd()
{
    m_RepeatRecorder.EndTemplate();
    m_RepeatRecording = false;
    // Remove hands the body over to this method. It has to come before the Clear below, which
    // destroys whatever the recorder still owns.
    const std::unique_ptr<IParsedTemplate> body(m_RepeatRecorder.GetTemplates().Remove("RepeatTemplate"));
    // Local copies, because a REPEAT inside the body comes back through OnRepeat during the replay
    // and overwrites these members.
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
    // Tested after the recorder and the repeat state are reset, so a refused repetition leaves
    // them ready for the next one. A replay can start with 127 others running, but not with 128.
    if (m_ReplayNesting >= kMaxReplayNesting || m_ReplayedOpen >= kMaxReplayedOpen)
    {
        m_Session.Log(IMessageLog::kError,
                      "REPEAT: repetitions and template calls nested more than 128 deep; not replayed");
        return false;
    }

    // A non-empty list decides the indexes alone, and count and start are ignored: "a;b;c" replays
    // the body three times with those texts. An empty list leaves count in force.
    if (!indexList.IsEmpty())
    {
        Zolva::Core::CCharStringTokenizer pieces(indexList, ';');
        for (pieces.First(); !pieces.IsEnd() && !m_Session.IsStopped(); pieces.Next())
        {
            // The tokenizer's piece changes with the next step: the index is a copy.
            const CCharString index(pieces.GetToken().GetString());
            ReplayRepetition(*body, indexName, index.GetString());
        }
        return complete;
    }
    // A limit that stops the parse ends the repetition too (a count may be as large as an int holds).
    for (int offset = 0; offset < count && !m_Session.IsStopped(); ++offset)
    {
        // Counted past the int range when start is near its end: the index is text.
        char index[32];
        snprintf(index, sizeof(index), "%lld", static_cast<long long>(start) + offset);
        ReplayRepetition(*body, indexName, index);
    }
    return complete;
}

void CTemplateReplays::ReplayRepetition(IParsedTemplate& body, const CCharString& indexName, const char* index)
{
    // Each repetition gets its own variable scope, so locals set in one pass do not reach the
    // next.
    m_Variables.Enter();
    Zolva::Containers::CNamedAttributes arguments;
    arguments.SetValue(indexName.GetString(), index);
    const std::unique_ptr<IParsedTemplateInstance> instance(body.Instantiate(arguments, &m_Sink));
    // Pushed without a null entry, so the arguments of the enclosing template call stay visible in
    // the body beside the index.
    m_ActiveInstances.push_back(instance.get());
    ++m_ReplayNesting;
    // The result can be ignored: the REPEAT recorder has no inner-content name, so the body holds
    // no placeholder to stop at and a single run finishes it.
    instance->Run();
    --m_ReplayNesting;
    m_ActiveInstances.pop_back();
    m_Variables.Leave();
}

void CTemplateReplays::ClearRepeatState()
{
    m_RepeatCount = 0;
    m_RepeatStart = 0;
    m_RepeatIndexList.Assign("");
    m_RepeatIndexName.Assign("");
    m_RepeatRecording = false;
}

void CTemplateReplays::RecordRepeatStart(const char* name, const IConstNamedAttributes& attributes)
{
    m_RepeatRecorder.RecordStartElement(name, attributes);
}

void CTemplateReplays::RecordTemplateStart(const char* name, const IConstNamedAttributes& attributes)
{
    m_TemplateRecorder.RecordStartElement(name, attributes);
}

bool CTemplateReplays::RecordBodyEnd(const char* name)
{
    // False tells the caller that the end closes the body itself, or that nothing is being
    // recorded. With one REPEAT inside another, the first end is recorded because two nodes are
    // open, and the second finds only the root and is left to the caller.
    if (m_RepeatRecording && !m_RepeatRecorder.IsRecordingEnd(name))
    {
        m_RepeatRecorder.RecordEndElement(name);
        return true;
    }
    if (m_InTemplate && !m_TemplateRecorder.IsRecordingEnd(name))
    {
        m_TemplateRecorder.RecordEndElement(name);
        return true;
    }
    return false;
}

bool CTemplateReplays::RecordContentStart(const char* name, const IConstNamedAttributes& attributes)
{
    if (!m_pContentRecorder || m_ContentDepth < 0)
        return false;
    ++m_ContentDepth;
    m_pContentRecorder->RecordStartElement(name, attributes);
    return true;
}

bool CTemplateReplays::RecordContentEnd(const char* name)
{
    // At depth 0 the end belongs to the element that holds the content, so the caller handles it.
    // After starts A and B the depth is 2, their ends bring it to 0, and the next end is answered
    // with false.
    if (!m_pContentRecorder || m_ContentDepth <= 0)
        return false;
    --m_ContentDepth;
    m_pContentRecorder->RecordEndElement(name);
    return true;
}

void CTemplateReplays::StartRecordingContent(void* tag)
{
    // A start during a running recording changes nothing, and its tag is ignored.
    if (m_pContentRecorder)
        return;
    // Empty names mean that no element is counted as nested and none becomes a placeholder. The
    // recorder has no log, so StopRecordingContent reports dropped elements itself.
    m_pContentRecorder = new CTemplateParser("", "", nullptr);
    Zolva::Containers::CNamedAttributes id;
    id.SetValue("id", "RecordedContent");
    m_pContentRecorder->BeginTemplate(id);
    m_pContentRecorderTag = tag;
    m_ContentDepth = 0;
}

IParsedTemplate* CTemplateReplays::StopRecordingContent(void** tag)
{
    // Cleared first, so that a stop without a recording gives the caller a null tag along with the
    // null result.
    if (tag)
        *tag = nullptr;
    if (!m_pContentRecorder)
        return nullptr;
    m_pContentRecorder->EndTemplate();
    if (m_pContentRecorder->HasDroppedElements())
    {
        m_Session.Log(IMessageLog::kError, "Recorded content: elements nested more than 256 deep are not recorded");
        m_Session.Fail();
    }
    // Taken out before the recorder is deleted, because its destructor destroys the templates it
    // still holds. The tree now belongs to the caller, even when elements were dropped and the
    // session has been failed.
    IParsedTemplate* const recorded = m_pContentRecorder->GetTemplates().Remove("RecordedContent");
    delete m_pContentRecorder;
    m_pContentRecorder = nullptr;
    if (tag)
        *tag = m_pContentRecorderTag;
    m_pContentRecorderTag = nullptr;
    m_ContentDepth = 0;
    return recorded;
}

bool CTemplateReplays::CallTemplate(const char* name, IParsedTemplate& templ, const IConstNamedAttributes& arguments)
{
    // A template open 128 times calls itself: the recursion Warning (its text keeps its one opening quote). Any
    // other call past the nesting bounds (a chain of different templates, repetitions in between) is an Error.
    // Either way the call is not replayed and fails.
    if (templ.GetInstanceCount() > 127)
    {
        CCharString message("Recursion detected: '");
        message.Append(name);
        message.Append(" has been recursively instantiated more than 128 times.");
        m_Session.Log(IMessageLog::kWarning, message);
        // A refused call still gets an entry, so that the EndTemplateCall for this element pops
        // its own and not that of an enclosing call.
        m_OpenTemplateCalls.push_back(nullptr);
        return false;
    }
    if (m_ReplayNesting >= kMaxReplayNesting || m_ReplayedOpen >= kMaxReplayedOpen)
    {
        CCharString message("'");
        message.Append(name);
        message.Append("': template calls and repetitions nested more than 128 deep; not replayed");
        m_Session.Log(IMessageLog::kError, message);
        m_OpenTemplateCalls.push_back(nullptr);
        return false;
    }
    m_Variables.Enter();
    IParsedTemplateInstance* instance = templ.Instantiate(arguments, &m_Sink);
    // The null entry hides the caller's arguments: ExpandArguments stops there when it looks for
    // the innermost call.
    m_ActiveInstances.push_back(nullptr);
    m_ActiveInstances.push_back(instance);
    ++m_ReplayNesting;
    const bool ended = instance->Run();
    --m_ReplayNesting;
    // A finished instance is destroyed here and its entry becomes null; one stopped at the
    // placeholder stays active, so its arguments still apply while the call's children are read.
    if (ended)
    {
        RemoveActiveInstance(instance);
        delete instance;
        instance = nullptr;
    }
    m_Variables.Leave();
    // Pushed after Run on purpose. If the body of Outer wraps its placeholder in a call of Inner,
    // Inner's entry is already on the stack and Outer's goes above it. The end of Outer then pops
    // Outer first, and the rest of its body ends Inner.
    m_OpenTemplateCalls.push_back(instance);
    return true;
}

void CTemplateReplays::EndTemplateCall()
{
    if (m_OpenTemplateCalls.empty())
        return;
    IParsedTemplateInstance* const instance = m_OpenTemplateCalls.back();
    // Popped before the rest of the body runs, since that replay may end calls whose entries lie
    // below this one.
    m_OpenTemplateCalls.pop_back();
    if (instance)
    {
        // The rest of the body, after the placeholder.
        ++m_ReplayNesting;
        instance->Run();
        --m_ReplayNesting;
        RemoveActiveInstance(instance);
        delete instance;
    }
}

void CTemplateReplays::ExpandArguments(CCharString& text)
{
    // The innermost template call: the instances after the last null separator, oldest first.
    size_t first = m_ActiveInstances.size();
    // With the entries null, A, null, B, R the scan stops at index 3: B is expanded first, R then
    // works on B's result, and A is left out.
    while (first > 0 && m_ActiveInstances[first - 1])
        --first;
    for (size_t index = first; index < m_ActiveInstances.size(); ++index)
    {
        char* substituted = nullptr;
        m_ActiveInstances[index]->ExpandVariables(text.GetString(), &substituted);
        text.Attach(substituted);
    }
}

void CTemplateReplays::CloseBackTo(size_t openCalls, size_t activeInstances)
{
    // Closing the calls takes their own entries off the active list, so the cut below deals only
    // with what remains. The size check matters because resize could otherwise grow the vector
    // with null entries, which would read as the beginnings of calls.
    CloseOpenTemplateCalls(openCalls);
    if (m_ActiveInstances.size() > activeInstances)
        m_ActiveInstances.resize(activeInstances);
}

void CTemplateReplays::CloseOpenTemplateCalls(size_t keep)
{
    while (m_OpenTemplateCalls.size() > keep)
    {
        IParsedTemplateInstance* const instance = m_OpenTemplateCalls.back();
        m_OpenTemplateCalls.pop_back();
        if (instance)
        {
            // The instance is destroyed without another Run, so the part of its body after the
            // placeholder is not replayed.
            RemoveActiveInstance(instance);
            delete instance;
        }
    }
}

void CTemplateReplays::RemoveActiveInstance(IParsedTemplateInstance* instance)
{
    // A search is needed because the instance may not be the last entry. When Outer's placeholder
    // lies inside a call of Inner, the list is null, Outer, null, Inner, yet Outer is closed
    // first: it is found at index 2, entries 0 and 1 are erased, and null, Inner remains.
    for (size_t index = m_ActiveInstances.size(); index > 0; --index)
    {
        if (m_ActiveInstances[index - 1] == instance)
        {
            // A template call's instance goes with the null entry before it.
            const size_t first = index >= 2 && !m_ActiveInstances[index - 2] ? index - 2 : index - 1;
            m_ActiveInstances.erase(m_ActiveInstances.begin() + static_cast<std::ptrdiff_t>(first),
                                    m_ActiveInstances.begin() + static_cast<std::ptrdiff_t>(index));
            return;
        }
    }
}

} // namespace AppEngine
} // namespace Zolva
