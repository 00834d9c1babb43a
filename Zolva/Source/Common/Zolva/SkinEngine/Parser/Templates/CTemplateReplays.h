#pragma once

#include "Zolva/Core/Containers/IConstNamedAttributes.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/SkinEngine/Parser/Templates/CTemplateParser.h"

#include <cstddef>
#include <deque>
#include <vector>

namespace Zolva {
namespace AppEngine {

class CSkinParseSession;
class CSkinParserVariables;
class IParsedTemplate;
class IParsedTemplateInstance;
class IParserElementHandler;

// The recording and replaying side of the skin parser: TEMPLATE bodies recorded and replayed by a call with their id
// as the element name, REPEAT bodies recorded and replayed once per index, and the recording of a collection's
// content. Replays go into the sink (the parser), so that replayed elements take the same dispatch as elements
// read. A template may be instantiated 128 times at once; template calls and repetitions replay inside one another
// at most kMaxReplayNesting deep, and none starts while kMaxReplayedOpen replayed elements are open (each holds a
// stretch of the stack). Owned by the parser; messages go to the parse's session.
class CTemplateReplays
{
public:
    static const int kMaxReplayNesting = 128;
    static const int kMaxReplayedOpen = 512;

    // The sink takes the replayed elements; the variables give the element depth and the local scopes.
    CTemplateReplays(CSkinParseSession& session, CSkinParserVariables& variables, IParserElementHandler& sink);
    ~CTemplateReplays();
    CTemplateReplays(const CTemplateReplays&) = delete;
    CTemplateReplays& operator=(const CTemplateReplays&) = delete;

    // The start of a parse: no repetition open, nothing replaying.
    void BeginParse();
    // The end of a parse: every template, open call, repetition and content recording goes.
    void EndParse();

    // The preprocessor elements TEMPLATE and REPEAT.
    bool OnTemplate(const Zolva::Containers::IConstNamedAttributes& attributes);
    bool OnTemplateEnd();
    bool OnRepeat(const Zolva::Containers::IConstNamedAttributes& attributes);
    bool OnRepeatEnd();

    // Inside a REPEAT or TEMPLATE body a start is recorded as written.
    bool IsRecordingRepeat() const { return m_RepeatRecording; }
    bool IsRecordingTemplate() const { return m_InTemplate; }
    void RecordRepeatStart(const char* name, const Zolva::Containers::IConstNamedAttributes& attributes);
    void RecordTemplateStart(const char* name, const Zolva::Containers::IConstNamedAttributes& attributes);
    // Records the end into the open REPEAT or TEMPLATE body unless it ends the body itself; answers whether it did.
    bool RecordBodyEnd(const char* name);

    // Inside a collection's content: records the start (with its substituted attributes) or the end; answers
    // whether it did.
    bool RecordContentStart(const char* name, const Zolva::Containers::IConstNamedAttributes& attributes);
    bool RecordContentEnd(const char* name);
    void StartRecordingContent(void* tag);
    IParsedTemplate* StopRecordingContent(void** tag);

    IParsedTemplate* FindTemplate(const char* name) { return m_TemplateRecorder.GetTemplates().Find(name); }
    // The start of a template call: replays the template until it ends or stops at its inner-content placeholder.
    bool CallTemplate(const char* name, IParsedTemplate& templ,
                      const Zolva::Containers::IConstNamedAttributes& arguments);
    // The end of a template call: the rest of its body, after the placeholder.
    void EndTemplateCall();
    // Substitutes the arguments of the innermost template call and of the repetitions running inside it, oldest
    // first.
    void ExpandArguments(Zolva::Core::CCharString& text);

    // Elements handed to the sink by replays whose end has not come.
    void OpenReplayed() { ++m_ReplayedOpen; }
    void CloseReplayed()
    {
        if (m_ReplayedOpen > 0)
            --m_ReplayedOpen;
    }

    // What a file whose reading stopped early leaves open is closed back to these counts.
    size_t GetOpenCallCount() const { return m_OpenTemplateCalls.size(); }
    size_t GetActiveInstanceCount() const { return m_ActiveInstances.size(); }
    void CloseBackTo(size_t openCalls, size_t activeInstances);

private:
    // "count" or "start" of REPEAT: a decimal integer filling the whole text (absent or empty: 0), else a
    // constant formula whose value is finite and fits an int (truncated toward zero). Otherwise the Error
    // "Line <line>:'<text>' is an invalid formula.", 0 and false.
    bool ReadRepeatInteger(const Zolva::Containers::IConstNamedAttributes& attributes, const char* name, int& value);
    void ClearRepeatState();
    // Replays the body once with the index as the argument of the index name.
    void ReplayRepetition(IParsedTemplate& body, const Zolva::Core::CCharString& indexName, const char* index);
    // Destroys the open template calls beyond the first keep ones and takes them off the active instances.
    void CloseOpenTemplateCalls(size_t keep);
    void RemoveActiveInstance(IParsedTemplateInstance* instance);

    CSkinParseSession& m_Session;
    CSkinParserVariables& m_Variables;
    IParserElementHandler& m_Sink;
    CTemplateParser m_TemplateRecorder;
    CTemplateParser m_RepeatRecorder;
    bool m_InTemplate;
    // The open REPEAT element.
    int m_RepeatCount;
    int m_RepeatStart;
    Zolva::Core::CCharString m_RepeatIndexList;
    Zolva::Core::CCharString m_RepeatIndexName;
    bool m_RepeatRecording;
    // The recording of a collection's content: owned, null when not recording.
    CTemplateParser* m_pContentRecorder;
    void* m_pContentRecorderTag;
    int m_ContentDepth;
    // Replays running inside one another (template calls, repetitions).
    int m_ReplayNesting;
    int m_ReplayedOpen;
    // Per template call whose end has not come: its instance, stopped at the placeholder, or null.
    std::deque<IParsedTemplateInstance*> m_OpenTemplateCalls;
    // The instances being replayed; a null entry opens each template call (repetitions push none).
    std::vector<IParsedTemplateInstance*> m_ActiveInstances;
};

} // namespace AppEngine
} // namespace Zolva
