// The preprocessor of the skin parser: templates, repetitions and the recording of collection content.

#include "Zolva/SkinEngine/Parser/CSkinParser.h"

#include "Zolva/SkinEngine/Parser/SkinParserTestSupport.h"

#include "Zolva/Core/Containers/CNamedAttributes.h"
#include "Zolva/SkinEngine/Parser/Templates/IParsedTemplate.h"
#include "Zolva/SkinEngine/Parser/Templates/IParsedTemplateInstance.h"

#include "Support/SmallStackThread.h"

#include <memory>

using namespace SkinParserTest;
using Zolva::AppEngine::IParsedTemplate;
using Zolva::AppEngine::IParsedTemplateInstance;
using Zolva::Containers::CNamedAttributes;

namespace {

// Feeds skin text to the fixture's parser and compares the start and end events that the
// registered handlers record, in order. A start event reads "+NAME key=value" with the attributes
// sorted by key, whatever their order in the text, so expected strings must list them that way.
// Events and log records pile up across parses within one test, so clear them before checking a
// second parse.
class CSkinParserTemplateTest : public SkinParserFixture
{
protected:
    void SetUp() override
    {
        // Template names such as T get no handler here, so what a call produces can come only from
        // its replayed body. TEMPLATE_INNER_CONTENT does get one, which makes a placeholder
        // visible when it is passed on as a plain element.
        Handle({"SKIN", "A", "B", "CELL", "X", "Y", "TEMPLATE_INNER_CONTENT"});
        m_Parser.SetRootElementName("SKIN");
    }

    // ExpandText hands back a character array that the caller owns, so the text is copied before
    // delete[] frees it. Called from a start handler, the result depends on the calls and
    // repetitions open at that moment.
    std::string Expand(const char* text)
    {
        char* expanded = nullptr;
        m_Parser.ExpandText(text, &expanded);
        const std::string value = expanded;
        delete[] expanded;
        return value;
    }

    // The match is on the whole event string: "+A" does not find "+A n=1". Callers take size() as
    // the count and empty() as proof of absence.
    std::vector<std::string> Count(const std::string& event) const
    {
        std::vector<std::string> found;
        for (const std::string& seen : m_Record.m_Events)
            if (seen == event)
                found.push_back(seen);
        return found;
    }
};

TEST_F(CSkinParserTemplateTest, Call_UsesTheDefaultWhenOmittedAndTheCallValueOtherwise)
{
    // $title$ takes the call's value, or else the attribute of that name on the TEMPLATE. $other$
    // matches nothing and stays as written, and extra='1' has no effect because the body never
    // mentions it.
    EXPECT_TRUE(m_Parser.ParseBuffer("<SKIN><TEMPLATE id='T' title='default'><A label='$title$' keep='$other$'/>"
                                     "</TEMPLATE><T/><T title='given' extra='1'/></SKIN>"));
    EXPECT_EQ((Events{"+SKIN", "+A keep=$other$ label=default", "-A", "+A keep=$other$ label=given", "-A", "-SKIN"}),
              m_Record.m_Events);
    EXPECT_TRUE(Errors().empty());
    // A template call is not an unknown tag.
    EXPECT_TRUE(Messages(Zolva::Core::IMessageLog::kInfo).empty());
}

TEST_F(CSkinParserTemplateTest, CallAttributes_AreSubstitutedWithVariablesBeforeTheyBecomeArguments)
{
    // With V set to var, the id '$V$T' defines a template named varT, and its default title
    // becomes var. The second call passes 'x$V$', which reaches the body as xvar.
    EXPECT_TRUE(m_Parser.ParseBuffer("<SKIN><VARIABLE id='V' value='var'/><TEMPLATE id='$V$T' title='$V$'>"
                                     "<A label='$title$'/></TEMPLATE><varT/><varT title='x$V$'/></SKIN>"));
    EXPECT_EQ((Events{"+SKIN", "+A label=var", "-A", "+A label=xvar", "-A", "-SKIN"}), m_Record.m_Events);
}

TEST_F(CSkinParserTemplateTest, InnerContent_PutsTheCallChildrenBetweenTheReplayedStartAndEndOfItsCell)
{
    // The B inside the placeholder is not fallback content: the second call has no children, and
    // its CELL comes out empty instead of holding that B. The B after the CELL is replayed in both
    // calls, once the call's end tag is reached.
    EXPECT_TRUE(m_Parser.ParseBuffer("<SKIN><TEMPLATE id='FRAME'><A/><CELL n='$n$'><TEMPLATE_INNER_CONTENT><B/>"
                                     "</TEMPLATE_INNER_CONTENT></CELL><B/></TEMPLATE>"
                                     "<FRAME n='1'><X/><Y/></FRAME><FRAME n='2'/></SKIN>"));
    EXPECT_EQ((Events{"+SKIN", "+A", "-A", "+CELL n=1", "+X", "-X", "+Y", "-Y", "-CELL", "+B", "-B",
                      "+A", "-A", "+CELL n=2", "-CELL", "+B", "-B", "-SKIN"}),
              m_Record.m_Events);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(CSkinParserTemplateTest, SecondPlaceholder_WarnsAndIsReplayedAsAnOrdinaryElement)
{
    // The first placeholder takes the call's X. The second keeps its own attribute k='2' and goes
    // to the handler registered in SetUp, so X is not emitted twice.
    EXPECT_TRUE(m_Parser.ParseBuffer("<SKIN><TEMPLATE id='T'><CELL><TEMPLATE_INNER_CONTENT/></CELL>"
                                     "<TEMPLATE_INNER_CONTENT k='2'/></TEMPLATE><T><X/></T></SKIN>"));
    EXPECT_EQ((Events{"TEMPLATE_INNER_CONTENT: cannot be used multiple times within a TEMPLATE"}), Warnings());
    EXPECT_EQ((Events{"+SKIN", "+CELL", "+X", "-X", "-CELL", "+TEMPLATE_INNER_CONTENT k=2",
                      "-TEMPLATE_INNER_CONTENT", "-SKIN"}),
              m_Record.m_Events);
}

TEST_F(CSkinParserTemplateTest, SameIdTwice_FailsTheSecondKeepsTheFirstAndTheNextParseAcceptsIt)
{
    // A duplicate id fails the parse but does not stop it: the later call still runs, and yields
    // n=1 from the first body rather than n=2 and B from the second.
    EXPECT_FALSE(m_Parser.ParseBuffer("<SKIN><TEMPLATE id='T'><A n='1'/></TEMPLATE>"
                                      "<TEMPLATE id='T'><A n='2'/><B/></TEMPLATE><T/></SKIN>"));
    EXPECT_EQ((Events{"'T': template already defined."}), Errors());
    EXPECT_EQ((Events{"+SKIN", "+A n=1", "-A", "-SKIN"}), m_Record.m_Events);

    // Both stores are emptied so that the checks below see the second parse alone. That parse
    // reuses the id T without an error, so definitions do not carry over from one parse to the
    // next.
    m_Record.m_Events.clear();
    m_Log.Clear();
    EXPECT_TRUE(m_Parser.ParseBuffer("<SKIN><TEMPLATE id='T'><A n='3'/></TEMPLATE><T/></SKIN>"));
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ((Events{"+SKIN", "+A n=3", "-A", "-SKIN"}), m_Record.m_Events);
}

TEST_F(CSkinParserTemplateTest, TemplateWithoutId_FailsAndDropsItsBody)
{
    // The body of the refused definition must be consumed up to its own end tag, past the nested
    // TEMPLATE. Otherwise its A would be dispatched as ordinary content. Only the A after the
    // definition arrives, and one error is logged, not two.
    EXPECT_FALSE(m_Parser.ParseBuffer("<SKIN><TEMPLATE><A/><TEMPLATE id='inner'/></TEMPLATE><A n='after'/></SKIN>"));
    EXPECT_EQ((Events{"id attribute missing in template definition."}), Errors());
    EXPECT_EQ((Events{"+SKIN", "+A n=after", "-A", "-SKIN"}), m_Record.m_Events);
}

TEST_F(CSkinParserTemplateTest, TemplateInsideATemplateBody_IsDefinedOnlyWhenTheBodyIsReplayed)
{
    EXPECT_TRUE(m_Parser.ParseBuffer("<SKIN><TEMPLATE id='OUTER'><TEMPLATE id='INNER' v='$v$'><A v='$v$'/>"
                                     "</TEMPLATE></TEMPLATE><INNER/><OUTER v='o'/><INNER/></SKIN>"));
    // Before OUTER ran, INNER was an unknown tag; afterwards its default is the outer argument.
    EXPECT_EQ((Events{"+SKIN", "+A v=o", "-A", "-SKIN"}), m_Record.m_Events);
    EXPECT_EQ((Events{"Skipping 'INNER': unknown tag"}), Messages(Zolva::Core::IMessageLog::kInfo));
}

// The recursion Warning's text opens a quote before the name and never closes it; the refused call fails the parse.
TEST_F(CSkinParserTemplateTest, SelfCall_StopsAtThe129thNestedCallWithTheRecursionWarning)
{
    // The template calls itself after emitting A, so A is emitted once per accepted call: 128
    // times, and the 129th call is refused. The refusal is logged as a warning, which is why the
    // error list stays empty although the result is false.
    EXPECT_FALSE(m_Parser.ParseBuffer("<SKIN><TEMPLATE id='R'><A/><R/></TEMPLATE><R/><B/></SKIN>"));
    EXPECT_EQ((Events{"Recursion detected: 'R has been recursively instantiated more than 128 times."}), Warnings());
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(128u, Count("+A").size());
    EXPECT_EQ(128u, Count("-A").size());
    // The parse goes on after the refused call.
    EXPECT_EQ("+B", m_Record.m_Events[m_Record.m_Events.size() - 3]);
}

TEST_F(CSkinParserTemplateTest, ExpandText_SeesTheInnermostCallAndTheRepetitionsInsideIt)
{
    // The callback runs while the parser is at a start tag, so the three placeholders show what is
    // in scope at that point of the replay. A placeholder that is not in scope comes back
    // unchanged.
    std::vector<std::string> seen;
    m_Record.m_OnStart = [&](const std::string& name, const IConstNamedAttributes&) {
        seen.push_back(name + ":" + Expand("$title$/$index$/$V$"));
    };
    EXPECT_TRUE(m_Parser.ParseBuffer("<SKIN><VARIABLE id='V' value='v'/><TEMPLATE id='IN' title='in'><B/></TEMPLATE>"
                                     "<TEMPLATE id='T' title='t'><A/><REPEAT count='2'><X/><IN/></REPEAT>"
                                     "<CELL><TEMPLATE_INNER_CONTENT/></CELL></TEMPLATE><T><Y/></T><A/></SKIN>"));
    // SKIN starts before V is defined, so nothing is replaced there. X sees the index 0 and then
    // 1, but B inside the called IN sees neither: a call hides the repetitions around it. Y is a
    // child of the T call and still sees title t; the A after the call no longer does.
    EXPECT_EQ((Events{"SKIN:$title$/$index$/$V$", "A:t/$index$/v", "X:t/0/v", "B:in/$index$/v", "X:t/1/v",
                      "B:in/$index$/v", "CELL:t/$index$/v", "Y:t/$index$/v", "A:$title$/$index$/v"}),
              seen);
}

// The BOX call in PANEL's body is still open when PANEL's placeholder is reached. X is therefore
// dispatched after A and inside BOX's CELL, and PANEL's end tag then replays the rest of the body,
// which closes BOX and so the CELL.
TEST_F(CSkinParserTemplateTest, CallWithItsEndInsideTheBody_NestsThroughTwoPlaceholders)
{
    // A template whose body calls another template with children of its own.
    EXPECT_TRUE(m_Parser.ParseBuffer("<SKIN><TEMPLATE id='BOX'><CELL k='box'><TEMPLATE_INNER_CONTENT/></CELL>"
                                     "</TEMPLATE><TEMPLATE id='PANEL'><BOX><A/><TEMPLATE_INNER_CONTENT/></BOX>"
                                     "</TEMPLATE><PANEL><X/></PANEL></SKIN>"));
    EXPECT_EQ((Events{"+SKIN", "+CELL k=box", "+A", "-A", "+X", "-X", "-CELL", "-SKIN"}), m_Record.m_Events);
}

// One REPEAT tag with its expected outcome. The result and the indices are kept apart because a
// parse can fail and still replay the body, as with a bad start value.
struct SRepeatCase
{
    // Pasted as it stands into the REPEAT tag, so it may hold several attributes or be empty.
    const char* m_Attributes;
    // The values $index$ takes, in replay order; an empty list means the body is not replayed at
    // all.
    Events m_Indices;
    bool m_Result;
    Events m_Errors;
    Events m_Warnings;
};

class CSkinParserRepeatTest : public CSkinParserTemplateTest, public ::testing::WithParamInterface<SRepeatCase>
{
};

TEST_P(CSkinParserRepeatTest, ReplaysTheBodyOncePerIndex)
{
    const SRepeatCase& test = GetParam();
    const std::string text = std::string("<SKIN>\n<REPEAT ") + test.m_Attributes +
                             "><A i='$index$' k='$k$'/></REPEAT><B/></SKIN>";
    EXPECT_EQ(test.m_Result, m_Parser.ParseBuffer(text.c_str()));
    Events expected{"+SKIN"};
    for (const std::string& index : test.m_Indices)
    {
        // No case sets index_name, so $k$ has no value and must come through as written.
        expected.push_back("+A i=" + index + " k=$k$");
        expected.push_back("-A");
    }
    // B follows the repetition in every case, including the failing ones: a bad formula does not
    // end the parse.
    expected.insert(expected.end(), {"+B", "-B", "-SKIN"});
    EXPECT_EQ(expected, m_Record.m_Events);
    EXPECT_EQ(test.m_Errors, Errors());
    EXPECT_EQ(test.m_Warnings, Warnings());
}

// A missing, zero or negative count replays nothing. The formula 5/2 gives two rounds, so start -1
// yields -1 and 0. Starting at 2147483647, the next index is 2147483648, so it must not be held in
// 32 signed bits. An invalid count means no rounds, while an invalid start falls back to 0 and
// still fails the parse. Empty list items are kept, also at the end: 'x;' gives x and an empty
// index. An empty index_list draws the override warning, yet count is what applies.
INSTANTIATE_TEST_SUITE_P(
    Cases, CSkinParserRepeatTest,
    ::testing::Values(
        SRepeatCase{"count='3' start='1'", {"1", "2", "3"}, true, {}, {}},
        SRepeatCase{"count='2'", {"0", "1"}, true, {}, {}},
        SRepeatCase{"count='0'", {}, true, {}, {}},
        SRepeatCase{"count='-2' start='5'", {}, true, {}, {}},
        SRepeatCase{"", {}, true, {}, {}},
        SRepeatCase{"count='2*2'", {"0", "1", "2", "3"}, true, {}, {}},
        SRepeatCase{"count='5/2' start='-1'", {"-1", "0"}, true, {}, {}},
        SRepeatCase{"count='2' start='2147483647'", {"2147483647", "2147483648"}, true, {}, {}},
        SRepeatCase{"count='abc'", {}, false, {"Line 2:'abc' is an invalid formula."}, {}},
        SRepeatCase{"count='2' start='1e300'", {"0", "1"}, false, {"Line 2:'1e300' is an invalid formula."}, {}},
        SRepeatCase{"count='1/0'", {}, false, {"Line 2:'1/0' is an invalid formula."}, {}},
        SRepeatCase{"index_list='a;;b'", {"a", "", "b"}, true, {}, {}},
        SRepeatCase{"index_list='x;'", {"x", ""}, true, {}, {}},
        SRepeatCase{"index_list='p;q' count='5'", {"p", "q"}, true, {},
                    {"REPEAT: index_list attribute overrides count attribute"}},
        SRepeatCase{"index_list='' count='2'", {"0", "1"}, true, {},
                    {"REPEAT: index_list attribute overrides count attribute"}}));

// With index_name='k' the index is known as $k$ only; $index$ is no longer defined and stays in
// the text.
TEST_F(CSkinParserTemplateTest, RepeatIndexName_NamesTheIndex)
{
    EXPECT_TRUE(
        m_Parser.ParseBuffer("<SKIN><REPEAT count='2' index_name='k'><A i='$index$' k='$k$'/></REPEAT></SKIN>"));
    EXPECT_EQ((Events{"+SKIN", "+A i=$index$ k=0", "-A", "+A i=$index$ k=1", "-A", "-SKIN"}), m_Record.m_Events);
}

TEST_F(CSkinParserTemplateTest, NestedRepeats_GiveTheProductAndTheSameIndexNameSeesTheOuterValue)
{
    // The inner body runs 2 * 3 = 6 times. Both indices are visible there, so $i$$j$ gives 00, 01,
    // 02 and then 10, 11, 12, with the CELL opened once per outer round.
    EXPECT_TRUE(m_Parser.ParseBuffer("<SKIN><REPEAT count='2' index_name='i'><CELL i='$i$'>"
                                     "<REPEAT count='3' index_name='j'><A v='$i$$j$'/></REPEAT></CELL>"
                                     "</REPEAT></SKIN>"));
    EXPECT_EQ((Events{"+SKIN", "+CELL i=0", "+A v=00", "-A", "+A v=01", "-A", "+A v=02", "-A", "-CELL",
                      "+CELL i=1", "+A v=10", "-A", "+A v=11", "-A", "+A v=12", "-A", "-CELL", "-SKIN"}),
              m_Record.m_Events);

    m_Record.m_Events.clear();
    EXPECT_TRUE(m_Parser.ParseBuffer("<SKIN><REPEAT count='2'><REPEAT count='2'><A v='$index$'/></REPEAT>"
                                     "</REPEAT></SKIN>"));
    // Both loops use the default name index, and the outer one wins: the values are 0, 0, 1, 1.
    // Had the inner one won, they would be 0, 1, 0, 1.
    EXPECT_EQ((Events{"+SKIN", "+A v=0", "-A", "+A v=0", "-A", "+A v=1", "-A", "+A v=1", "-A", "-SKIN"}),
              m_Record.m_Events);
}

TEST_F(CSkinParserTemplateTest, RepeatOfATemplateCallAndTemplateInsideARepeat_ReplayEveryIteration)
{
    // The index is substituted in the call's attributes before the call takes them as arguments,
    // so T receives x and then y in place of its default d.
    EXPECT_TRUE(m_Parser.ParseBuffer("<SKIN><TEMPLATE id='T' v='d'><A v='$v$'/></TEMPLATE>"
                                     "<REPEAT index_list='x;y'><T v='$index$'/></REPEAT></SKIN>"));
    EXPECT_EQ((Events{"+SKIN", "+A v=x", "-A", "+A v=y", "-A", "-SKIN"}), m_Record.m_Events);
}

TEST_F(CSkinParserTemplateTest, LocalVariableInsideARepeatBody_EndsWithEachIteration)
{
    // The second round defines L again without a warning, which shows that the first definition
    // was gone by then. After the repetition $L$ is undefined and stays as written.
    EXPECT_TRUE(m_Parser.ParseBuffer("<SKIN><REPEAT count='2'><LOCAL_VARIABLE id='L' value='$index$'/>"
                                     "<A l='$L$'/></REPEAT><A l='$L$'/></SKIN>"));
    EXPECT_EQ((Events{"+SKIN", "+A l=0", "-A", "+A l=1", "-A", "+A l=$L$", "-A", "-SKIN"}), m_Record.m_Events);
    EXPECT_TRUE(Warnings().empty());
}

// A collection element that records its content and keeps the recorded template.
class CSkinParserContentTest : public CSkinParserTemplateTest
{
protected:
    // Starts a recording from within a start handler. From then on the elements go into the
    // recording and not to the handlers, until the matching end tag of this element.
    class CCollectionBegin : public CSkinParser::IBeginHandler
    {
    public:
        explicit CCollectionBegin(CSkinParserContentTest& test) : m_Test(test) {}
        bool Execute(const IConstNamedAttributes&) override
        {
            m_Test.m_Record.m_Events.push_back("+COLLECTION");
            // The address of m_Tag serves as an opaque marker; StopRecordingContent hands the same
            // pointer back, and the test compares addresses, not the int's value.
            m_Test.m_Parser.StartRecordingContent(&m_Test.m_Tag);
            return true;
        }

    private:
        CSkinParserContentTest& m_Test;
    };

    // Runs at the collection's own end tag and closes the recording that CCollectionBegin opened.
    class CCollectionEnd : public CSkinParser::IEndHandler
    {
    public:
        explicit CCollectionEnd(CSkinParserContentTest& test) : m_Test(test) {}
        bool Execute() override
        {
            m_Test.m_Record.m_Events.push_back("-COLLECTION");
            void* tag = nullptr;
            // The caller owns the returned template, so it goes straight into a unique_ptr. The
            // tag is stored at the same index in m_Tags.
            m_Test.m_Recorded.emplace_back(m_Test.m_Parser.StopRecordingContent(&tag));
            m_Test.m_Tags.push_back(tag);
            return true;
        }

    private:
        CSkinParserContentTest& m_Test;
    };

    void SetUp() override
    {
        // The base set-up comes first and registers the plain recorders; COLLECTION then gets the
        // two commands that start and stop a recording. The parser deletes the commands it is
        // given.
        CSkinParserTemplateTest::SetUp();
        m_Parser.AddElementHandler("COLLECTION", new CCollectionBegin(*this));
        m_Parser.AddElementEndHandler("COLLECTION", new CCollectionEnd(*this));
    }

    // Replays the template with the arguments into a parser of its own that records what it is handed.
    Events Replay(IParsedTemplate& recorded, const CNamedAttributes& arguments)
    {
        // A record separate from m_Record keeps the replayed events apart from those of the
        // original parse.
        SRecord record;
        CSkinParser replay(&m_Log);
        // COLLECTION has ordinary recorders here, so an inner collection shows up as a plain pair
        // of events and starts no recording of its own. T is left out on purpose: a call that had
        // not been expanded while recording would be skipped as an unknown tag.
        for (const char* name : {"A", "B", "CELL", "COLLECTION"})
        {
            replay.AddElementHandler(name, new CRecordingBegin(record, name));
            replay.AddElementEndHandler(name, new CRecordingEnd(record, name));
        }
        // Declared after the parser it runs into, so it is destroyed before that parser. The
        // template counts it as long as it lives: one here, none once Replay has returned.
        const std::unique_ptr<IParsedTemplateInstance> instance(recorded.Instantiate(arguments, &replay));
        EXPECT_EQ(1, recorded.GetInstanceCount());
        EXPECT_TRUE(instance->Run());
        return record.m_Events;
    }

    int m_Tag = 0;
    // Owns the recorded templates, one per collection closed, so they can be replayed after the
    // parse is over.
    std::vector<std::unique_ptr<IParsedTemplate>> m_Recorded;
    std::vector<void*> m_Tags;
};

TEST_F(CSkinParserContentTest, StopRecording_HandsBackTheTagAndATemplateThatReplaysWithEachItemsArguments)
{
    // V is known during the parse and is fixed in the recording as 1. $item$ is not known then, so
    // it stays in the recorded attributes and is filled from the arguments at each replay. The
    // call to T is already expanded to its B, whose t also waits for item.
    EXPECT_TRUE(m_Parser.ParseBuffer("<SKIN><VARIABLE id='V' value='1'/><TEMPLATE id='T'><B t='$item$'/></TEMPLATE>"
                                     "<COLLECTION><A name='$item$' v='$V$'/><CELL><T/><COLLECTION n='inner'/></CELL>"
                                     "</COLLECTION><A n='after'/></SKIN>"));
    // The content reached no handler; the collection's own end closed the recording.
    EXPECT_EQ((Events{"+SKIN", "+COLLECTION", "-COLLECTION", "+A n=after", "-A", "-SKIN"}), m_Record.m_Events);
    // One entry shows that the inner COLLECTION neither opened a second recording nor ended the
    // outer one with its end tag.
    ASSERT_EQ(1u, m_Recorded.size());
    ASSERT_TRUE(m_Recorded[0]);
    EXPECT_EQ(&m_Tag, m_Tags[0]);

    // Two argument sets for the same recorded template: the second replay must give b throughout,
    // with nothing of a left in the recorded attributes.
    CNamedAttributes first;
    first.SetValue("item", "a");
    CNamedAttributes second;
    second.SetValue("item", "b");
    // Variables were substituted while recording, template calls expanded; a collection inside is recorded.
    EXPECT_EQ((Events{"+A name=a v=1", "-A", "+CELL", "+B t=a", "-B", "+COLLECTION n=inner", "-COLLECTION", "-CELL"}),
              Replay(*m_Recorded[0], first));
    EXPECT_EQ((Events{"+A name=b v=1", "-A", "+CELL", "+B t=b", "-B", "+COLLECTION n=inner", "-COLLECTION", "-CELL"}),
              Replay(*m_Recorded[0], second));
    EXPECT_EQ(0, m_Recorded[0]->GetInstanceCount());
}

TEST_F(CSkinParserContentTest, StopWithoutRecording_GivesNullAndANullTag)
{
    // The tag starts out non-null, so the null found afterwards must have been written by the
    // call. Passing a null pointer for the tag is allowed as well.
    void* tag = &m_Tag;
    EXPECT_EQ(nullptr, m_Parser.StopRecordingContent(&tag));
    EXPECT_EQ(nullptr, tag);
    EXPECT_EQ(nullptr, m_Parser.StopRecordingContent(nullptr));
    // A second start while recording keeps the first tag.
    int other = 0;
    // Recording can also be started outside a parse. The second start is ignored, so one stop ends
    // it and returns the first tag, not &other.
    m_Parser.StartRecordingContent(&m_Tag);
    m_Parser.StartRecordingContent(&other);
    std::unique_ptr<IParsedTemplate> recorded(m_Parser.StopRecordingContent(&tag));
    EXPECT_TRUE(recorded);
    EXPECT_EQ(&m_Tag, tag);
}

TEST_F(CSkinParserContentTest, RecordingLeftOpenByAFatalError_DoesNotSwallowTheNextParse)
{
    // The text ends with COLLECTION still open. Its end handler never runs, so nobody calls
    // StopRecordingContent, and the parser has to drop the recording itself. Otherwise the A of
    // the next parse would be recorded and not dispatched.
    EXPECT_FALSE(m_Parser.ParseBuffer("<SKIN><COLLECTION><A/>"));
    EXPECT_TRUE(m_Recorded.empty());
    m_Record.m_Events.clear();
    EXPECT_TRUE(m_Parser.ParseBuffer("<SKIN><A/></SKIN>"));
    EXPECT_EQ((Events{"+SKIN", "+A", "-A", "-SKIN"}), m_Record.m_Events);
    EXPECT_EQ(nullptr, m_Parser.StopRecordingContent(nullptr));
}

TEST_F(CSkinParserContentTest, ContentNestedTooDeep_IsCutAt256LevelsAndFailsTheParse)
{
    // 300 nested CELLs exceed what a recording keeps. The excess levels must still be matched with
    // their end tags, or the recording would not end at the right COLLECTION tag and the A behind
    // it would not be dispatched.
    std::string text = "<SKIN><COLLECTION>";
    for (int index = 0; index < 300; ++index)
        text += "<CELL>";
    for (int index = 0; index < 300; ++index)
        text += "</CELL>";
    EXPECT_FALSE(m_Parser.ParseBuffer((text + "</COLLECTION><A/></SKIN>").c_str()));
    EXPECT_EQ((Events{"Recorded content: elements nested more than 256 deep are not recorded"}), Errors());
    EXPECT_EQ((Events{"+SKIN", "+COLLECTION", "-COLLECTION", "+A", "-A", "-SKIN"}), m_Record.m_Events);
    ASSERT_EQ(1u, m_Recorded.size());
    // Of the 300 levels 255 CELLs are kept, each with a start and an end event, which makes 510.
    EXPECT_EQ(255u * 2, Replay(*m_Recorded[0], CNamedAttributes()).size());
}

TEST_F(CSkinParserTemplateTest, OpenCallLeftByAFatalErrorInAnIncludedFile_IsClosedThere)
{
    // bad.xml breaks off with its A and its own call to T open. That inner call is abandoned: its
    // CELL gets no end and its B is not replayed. X then belongs to the outer call again, and the
    // end tag in main.xml yields one -CELL and one B.
    const std::string main = Write("main.xml", "<SKIN><TEMPLATE id='T'><CELL><TEMPLATE_INNER_CONTENT/></CELL><B/>"
                                               "</TEMPLATE><T><INCLUDE file='bad.xml'/><X/></T></SKIN>");
    Write("bad.xml", "<A><T><Y/>");
    EXPECT_FALSE(m_Parser.ParseFile(main.c_str()));
    // The outer call still closes its own CELL and replays the rest of its body.
    EXPECT_EQ((Events{"+SKIN", "+CELL", "+A", "+CELL", "+Y", "-Y", "+X", "-X", "-CELL", "+B", "-B", "-SKIN"}),
              m_Record.m_Events);
}

// 129 different templates, each calling the next: a depth bound, not a recursion, and said so.
TEST_F(CSkinParserTemplateTest, ChainOf129DifferentTemplates_StopsAtTheDepthBoundWithAnError)
{
    // T0 calls T1 and so on up to T128, which calls nothing. T0 runs at depth 1 and T127 at depth
    // 128, so T128 is the one refused, and 128 of the 129 bodies emit their A.
    std::string chain = "<SKIN>";
    for (int index = 0; index < 129; ++index)
        chain += "<TEMPLATE id='T" + std::to_string(index) + "'><A/>" +
                 (index < 128 ? "<T" + std::to_string(index + 1) + "/>" : std::string()) + "</TEMPLATE>";
    chain += "<T0/><B/></SKIN>";
    // Starts as true so that the false expected below must come from the parse.
    bool result = true;
    const size_t stack = SmallStackThread::SanitizerFactor * SmallStackThread::DefaultStackSize;
    ASSERT_TRUE(SmallStackThread::Run([&] { result = m_Parser.ParseBuffer(chain.c_str()); }, stack));
    EXPECT_FALSE(result);
    EXPECT_EQ((Events{"'T128': template calls and repetitions nested more than 128 deep; not replayed"}), Errors());
    EXPECT_TRUE(Warnings().empty());
    EXPECT_EQ(128u, Count("+A").size());
    // The last three events are +B, -B and -SKIN, so the parse went on after the refused call.
    EXPECT_EQ("+B", m_Record.m_Events[m_Record.m_Events.size() - 3]);
}

// Deep input keeps to a small thread stack: replays nest at most 128 deep whatever the templates involved.
TEST_F(CSkinParserTemplateTest, CallCycleThroughSeveralTemplatesAndDeepRepeats_StopAt128NestedReplays)
{
    // Six templates call each other in a ring. The call at depth 129 has the index 128 % 6 = 2,
    // hence T2 in the error. No single template comes near 128 calls, since each runs at most 22
    // times, so it is the depth bound that stops the ring and not the recursion warning.
    std::string cycle = "<SKIN>";
    for (int index = 0; index < 6; ++index)
        cycle += "<TEMPLATE id='T" + std::to_string(index) + "'><A/><T" + std::to_string((index + 1) % 6) +
                 "/></TEMPLATE>";
    cycle += "<T0/></SKIN>";
    std::string repeats = "<SKIN>";
    // 200 repetitions of one round each, with a different index name at each level. The one at
    // depth 129 is refused with its whole body, so the B in the middle is never reached.
    for (int index = 0; index < 200; ++index)
        repeats += "<REPEAT count='1' index_name='i" + std::to_string(index) + "'>";
    repeats += "<B/>";
    for (int index = 0; index < 200; ++index)
        repeats += "</REPEAT>";
    repeats += "</SKIN>";

    bool cycleResult = true;
    bool repeatsResult = true;
    size_t used = 0;
    // The replays nest through large frames: a sanitizer build takes more stack for them.
    const size_t stack = SmallStackThread::SanitizerFactor * SmallStackThread::DefaultStackSize;
    ASSERT_TRUE(SmallStackThread::Run(
        [&] {
            cycleResult = m_Parser.ParseBuffer(cycle.c_str());
            repeatsResult = m_Parser.ParseBuffer(repeats.c_str());
        },
        stack, &used));
    EXPECT_FALSE(cycleResult);
    EXPECT_FALSE(repeatsResult);
    EXPECT_EQ(128u, Count("+A").size());
    EXPECT_TRUE(Count("+B").empty());
    // One error per parse, in the order of the two parses. Repetitions and calls share the same
    // bound of 128, but the message names the kind of element that was refused.
    EXPECT_EQ((Events{"'T2': template calls and repetitions nested more than 128 deep; not replayed",
                      "REPEAT: repetitions and template calls nested more than 128 deep; not replayed"}),
              Errors());
    EXPECT_TRUE(Warnings().empty());
    EXPECT_LT(used, stack);
}

// Deeply nested elements inside a recording are dropped below 256 levels: a recorded tree is replayed,
// stored and destroyed recursively.
TEST_F(CSkinParserTemplateTest, DeepBodies_AreRecordedTo256LevelsAndFailTheParse)
{
    // The same deep body inside a template and inside a repetition, because both record their
    // content before replaying it.
    struct SDeepCase
    {
        const char* m_Open;
        // The template case also needs a call, since a definition alone emits nothing; a
        // repetition replays at its end tag.
        const char* m_Close;
        const char* m_Error;
    };
    for (const SDeepCase& test :
         {SDeepCase{"<TEMPLATE id='T'>", "</TEMPLATE><T/>",
                    "TEMPLATE: elements nested more than 256 deep are not recorded"},
          SDeepCase{"<REPEAT count='1'>", "</REPEAT>", "REPEAT: elements nested more than 256 deep are not recorded"}})
    {
        // Deeper than a recording keeps, within the nesting a file may have.
        std::string text = std::string("<SKIN>") + test.m_Open;
        for (int index = 0; index < 1000; ++index)
            text += "<CELL>";
        for (int index = 0; index < 1000; ++index)
            text += "</CELL>";
        text += std::string(test.m_Close) + "<B/></SKIN>";
        bool result = true;
        const size_t stack = SmallStackThread::SanitizerFactor * SmallStackThread::DefaultStackSize;
        // Both cases share the fixture, so the log and events of the template case must go before
        // the repetition is checked.
        m_Log.Clear();
        m_Record.m_Events.clear();
        ASSERT_TRUE(SmallStackThread::Run([&] { result = m_Parser.ParseBuffer(text.c_str()); }, stack));
        EXPECT_FALSE(result) << test.m_Open;
        EXPECT_EQ((Events{test.m_Error}), Errors());
        // 255 of the 1000 levels are replayed, and start and end events match, so cutting the tree
        // leaves no element open.
        EXPECT_EQ(255u, Count("+CELL").size());
        EXPECT_EQ(255u, Count("-CELL").size());
        EXPECT_EQ(1u, Count("+B").size());
    }
    // Without a recording the same depth is only dispatched.
    std::string plain = "<SKIN>";
    // The same 1000 levels outside a recording parse without failure: the limit of 256 belongs to
    // recorded trees, not to nesting as such.
    for (int index = 0; index < 1000; ++index)
        plain += "<CELL>";
    for (int index = 0; index < 1000; ++index)
        plain += "</CELL>";
    m_Log.Clear();
    EXPECT_TRUE(m_Parser.ParseBuffer((plain + "</SKIN>").c_str()));
}

} // namespace
