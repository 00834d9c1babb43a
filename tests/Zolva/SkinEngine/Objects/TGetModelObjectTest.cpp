/*
 * Checks how TGetModelObject turns a dictionary entry into a requested interface and what it logs
 * when it can't. Capture objects are put into wrappers, the wrappers are added to a dictionary
 * under short ids, and each lookup then names an interface and an id. A lookup ends in the
 * object's address, or in null with a message that tells an absent id from an entry of another
 * kind. Other tests pin the id and the word that TModelObjectKind gives for each interface, since
 * the lookups and their messages depend on them.
 */
#include "Zolva/SkinEngine/Objects/TGetModelObject.h"

#include "Zolva/DataModel/Objects/CaptureObjects/CConstCaptureString.h"
#include "Zolva/SkinEngine/Objects/CDynamicObjectsDictionary.h"
#include "Zolva/SkinEngine/Objects/ModelObjectTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using Zolva::AppEngine::CDynamicObjectsDictionary;
using Zolva::AppEngine::TGetModelObject;
using Zolva::AppEngine::TModelObjectKind;
using Zolva::CoreUtilities::CMemMessageLog;
using Zolva::Runtime::IDynamicObject;
namespace Objects = Zolva::DataModel::Objects;

namespace {

// Member order matters here. The log comes before the dictionary, which takes its address, and the
// wrapped objects come before their wrappers, so they outlive them. The wrappers are destroyed
// first, by their unique_ptrs, so the dictionary must not delete its entries.
class TGetModelObjectTest : public ::testing::Test
{
protected:
    TGetModelObjectTest()
    {
        gainWrapper = ZolvaTest::WrapParam(gain);
        outputWrapper = ZolvaTest::WrapConstParam(output);
        dictionary.Add("gain", gainWrapper.get(), false);
        dictionary.Add("output", outputWrapper.get(), false);
    }

    CMemMessageLog log;
    CDynamicObjectsDictionary dictionary{&log};
    Objects::CCaptureParam gain;
    Objects::CConstantToCaptureParamAdapter output;
    std::unique_ptr<Zolva::Runtime::CDynamicObject> gainWrapper;
    std::unique_ptr<Zolva::Runtime::CDynamicObject> outputWrapper;
};

// One entry can answer for several interfaces: "gain" is found as writable, as read-only and as
// parameter info. The expected addresses are those of the wrapped objects, not of the wrappers.
TEST_F(TGetModelObjectTest, ObjectOfTheKind_IsFoundWithoutMessage)
{
    EXPECT_EQ(&gain, TGetModelObject<Objects::ICaptureParam>(dictionary, "gain", true));
    EXPECT_EQ(&gain, TGetModelObject<Objects::IConstCaptureParam>(dictionary, "gain", true));
    EXPECT_EQ(&gain.GetInfo(), TGetModelObject<Objects::IConstParamInfo>(dictionary, "gain", true));
    EXPECT_EQ(&output, TGetModelObject<Objects::IConstCaptureParam>(dictionary, "output", true));
    EXPECT_EQ(0, log.GetRecordCount());
}

// The message is built from the id and the word of the kind asked for, here "output" and
// "parameter", not from what the entry really is.
TEST_F(TGetModelObjectTest, WritableParameterAskedOfAReadOnlyOne_NamesTheIdAndTheKind)
{
    EXPECT_EQ(nullptr, TGetModelObject<Objects::ICaptureParam>(dictionary, "output", true));
    EXPECT_EQ("Error: output: Unknown parameter identifier (wrong object type).\n", ZolvaTest::MessagesOf(log));
    // The entry is still there under its id, so the null above came from its kind and not from a
    // missing entry.
    EXPECT_EQ(outputWrapper.get(), dictionary.Find("output"));
}

// Ids are case sensitive, so "Gain" misses the entry "gain". This message leaves out the kind, and
// a null id is treated as absent and printed as empty text, which gives "Error: : Unknown".
TEST_F(TGetModelObjectTest, AbsentId_ReportsThatTheObjectDoesNotExist)
{
    EXPECT_EQ(nullptr, TGetModelObject<Objects::ICaptureParam>(dictionary, "Gain", true));
    EXPECT_EQ(nullptr, TGetModelObject<IDynamicObject>(dictionary, "nothing", true));
    EXPECT_EQ(nullptr, TGetModelObject<Objects::IConstCaptureString>(dictionary, nullptr, true));
    EXPECT_EQ("Error: Gain: Unknown identifier (object does not exist).\n"
              "Error: nothing: Unknown identifier (object does not exist).\n"
              "Error: : Unknown identifier (object does not exist).\n",
              ZolvaTest::MessagesOf(log));
}

// Covers the two ways to silence a lookup, each with a wrong kind and with an absent id: first the
// report flag is off while a log is attached, then the flag is on without a log.
TEST_F(TGetModelObjectTest, ReportOffOrNoLog_NeverLogs)
{
    EXPECT_EQ(nullptr, TGetModelObject<Objects::ICaptureParam>(dictionary, "output", false));
    EXPECT_EQ(nullptr, TGetModelObject<Objects::ICaptureParam>(dictionary, "nothing", false));
    EXPECT_EQ(0, log.GetRecordCount());

    // From here on the lookups must cope with a null log; the local log is only read to show that
    // nothing reached it.
    dictionary.SetMessageLog(nullptr);
    EXPECT_EQ(nullptr, TGetModelObject<Objects::ICaptureParam>(dictionary, "output", true));
    EXPECT_EQ(nullptr, TGetModelObject<Objects::ICaptureParam>(dictionary, "nothing", true));
    EXPECT_EQ(0, log.GetRecordCount());
}

// Asking for IDynamicObject yields the wrapper stored in the dictionary instead of an object
// inside it, so the same "output" that fails as a writable parameter succeeds here.
TEST_F(TGetModelObjectTest, DynamicObject_IsTheEntryItselfWhateverItAnswers)
{
    EXPECT_EQ(outputWrapper.get(), TGetModelObject<IDynamicObject>(dictionary, "output", true));
    EXPECT_EQ(0, log.GetRecordCount());
}

// The optional last argument replaces the kind's own word: the lookup on "gain" would otherwise
// say "Unknown string identifier".
TEST_F(TGetModelObjectTest, CallerWithAWordOfItsOwn_PutsItIntoTheMessage)
{
    EXPECT_EQ(nullptr, TGetModelObject<Objects::ICaptureParam>(dictionary, "output", true, "writable parameter"));
    EXPECT_EQ(nullptr, TGetModelObject<Objects::ICaptureString>(dictionary, "gain", true, "writable string"));
    EXPECT_EQ("Error: output: Unknown writable parameter identifier (wrong object type).\n"
              "Error: gain: Unknown writable string identifier (wrong object type).\n",
              ZolvaTest::MessagesOf(log));
}

// The interface ids and kind words of the sixteen lookups, as files and messages carry them.
struct SModelObjectKindCase
{
    // The first two fields hold what TModelObjectKind answers and the last two hold the literals
    // to compare with. They are plain pointers, so the texts must outlive the table.
    const char* id;
    const char* word;
    const char* expectedId;
    const char* expectedWord;
};

// The interface can't be a field of the table, so it is a template argument here and is reduced to
// its two texts.
template <class I>
SModelObjectKindCase ModelObjectKindCase(const char* expectedId, const char* expectedWord)
{
    return SModelObjectKindCase{TModelObjectKind<I>::GetId(), TModelObjectKind<I>::GetWord(), expectedId, expectedWord};
}

// The expected texts are spelled out instead of being taken from the code under test, so a changed
// id or word fails here. The comparison is exact, including the mixed upper and lower case inside
// some ids.
TEST(TModelObjectKind, IdsAndWords_AreTheSkinModelsOwn)
{
    const SModelObjectKindCase kinds[] = {
        ModelObjectKindCase<Objects::IConstParamInfo>("{DFBF1DCC-A091-49ea-A2A0-6A347FDEB201}", "parameter info"),
        ModelObjectKindCase<Objects::ICaptureParam>("{0EDF723E-2CF6-4a83-A57A-8BEA35A7C866}", "parameter"),
        ModelObjectKindCase<Objects::ICaptureCurve>("{AED469E0-03FF-49c1-B1C6-EE8EFB1A691B}", "curve"),
        ModelObjectKindCase<Objects::ICaptureSurface>("{98B642F9-935C-4f63-94FD-66A23E6E11B2}", "surface"),
        ModelObjectKindCase<Objects::ICaptureString>("{1D41C51D-D802-4836-BFC9-14D33EDE6974}", "string"),
        ModelObjectKindCase<Zolva::DataModel::ICollection>("{933F7F5A-E9E7-41f1-BD26-D139A3175F33}", "collection"),
        ModelObjectKindCase<Objects::ICaptureCustomProperty>("{D6F430BF-27F2-4412-95D9-BFCACAB3FDDD}",
                                                             "custom property"),
        ModelObjectKindCase<Objects::IConstCaptureParam>("{99671D9A-E4F3-4fd8-BCCD-6F28E23A6B3F}",
                                                         "read only parameter"),
        ModelObjectKindCase<Objects::IConstCaptureCurve>("{AAFF14E1-90D5-4e7b-96A5-FB6FE8A42F04}", "read only curve"),
        ModelObjectKindCase<Objects::IConstCaptureSurface>("{72BCFC64-1048-4321-BA13-3A56808BD2F3}",
                                                           "read only surface"),
        ModelObjectKindCase<Objects::IConstCaptureString>("{30196F3F-B5D5-4571-930A-83D3F0E32D16}", "read only string"),
        ModelObjectKindCase<Objects::IConstCaptureCustomProperty>("{3DBC9638-F75F-40c4-866D-74377031ECC8}",
                                                                  "read only custom property"),
        ModelObjectKindCase<Zolva::DataModel::IConstCollection>("{678763D0-382C-4946-A1B9-5F13ACD72127}",
                                                                "read only collection"),
        ModelObjectKindCase<Objects::IConstAction>("{4C631B07-8FDD-4987-9124-736B79C0F3E0}", "action"),
        ModelObjectKindCase<Zolva::Core::IEventProvider>("{BC06277B-720E-490E-A863-C52138618F0B}", "event"),
        ModelObjectKindCase<Zolva::DataModel::IObjectsGroup>("{12663D68-42B5-49C5-B0FD-980E2E9CC844}", "group"),
    };
    for (const SModelObjectKindCase& kind : kinds)
    {
        // EXPECT lets the loop go on after a mismatch, so one run shows all the kinds that differ.
        EXPECT_STREQ(kind.expectedId, kind.id);
        EXPECT_STREQ(kind.expectedWord, kind.word);
    }
}

// Compares by text, so the type info and the kind may hold separate copies of the id.
template <class I>
void ExpectKindIdIsTypeId()
{
    EXPECT_STREQ(Zolva::Runtime::TTypeInfo<I>::GetInstance().GetId(), TModelObjectKind<I>::GetId());
}

// The id is shared between type info and kind, but the name is not: ICaptureParam keeps its
// interface name in TTypeInfo while its kind word is "parameter".
TEST(TModelObjectKind, Ids_AreTheTypeIdsAndTheTypeNamesStayInterfaceNames)
{
    ExpectKindIdIsTypeId<Objects::IConstParamInfo>();
    ExpectKindIdIsTypeId<Objects::ICaptureParam>();
    ExpectKindIdIsTypeId<Objects::ICaptureCurve>();
    ExpectKindIdIsTypeId<Objects::ICaptureSurface>();
    ExpectKindIdIsTypeId<Objects::ICaptureString>();
    ExpectKindIdIsTypeId<Objects::ICaptureCustomProperty>();
    ExpectKindIdIsTypeId<Objects::IConstCaptureParam>();
    ExpectKindIdIsTypeId<Objects::IConstCaptureCurve>();
    ExpectKindIdIsTypeId<Objects::IConstCaptureSurface>();
    ExpectKindIdIsTypeId<Objects::IConstCaptureString>();
    ExpectKindIdIsTypeId<Objects::IConstCaptureCustomProperty>();
    ExpectKindIdIsTypeId<Objects::IConstAction>();
    ExpectKindIdIsTypeId<Zolva::DataModel::IObjectsGroup>();
    EXPECT_STREQ("ICaptureParam", Zolva::Runtime::TTypeInfo<Objects::ICaptureParam>::GetInstance().GetName());
    EXPECT_STREQ("IObjectsGroup", Zolva::Runtime::TTypeInfo<Zolva::DataModel::IObjectsGroup>::GetInstance().GetName());
    EXPECT_STREQ("IConstObjectsGroup",
                 Zolva::Runtime::TTypeInfo<Zolva::DataModel::IConstObjectsGroup>::GetInstance().GetName());
    // These two kinds are not in the table of the test above, so their ids are pinned here.
    EXPECT_STREQ("{0779F8E6-34E0-4DA5-9307-ECC37BE0FA8A}",
                 TModelObjectKind<Zolva::DataModel::IConstObjectsGroup>::GetId());
    EXPECT_STREQ("{DC3A7CEB-F679-4717-9E05-43AA308C0208}",
                 TModelObjectKind<Zolva::Core::IValueChangedEventProvider>::GetId());
}

// Uses locals in the fixture's order: objects, then wrappers, so that each wrapper goes before the
// object it refers to.
TEST(TGetModelObject, EveryWritableKind_IsFoundAndAReadOnlyStringIsNotWritable)
{
    CMemMessageLog log;
    CDynamicObjectsDictionary dictionary(&log);
    Objects::CCaptureString text;
    Objects::CCaptureCurve curve;
    Objects::CCaptureSurface surface;
    Objects::CCaptureCustomProperty property;
    Objects::CAction action;
    Objects::CConstCaptureString fixed("fixed");
    const auto textWrapper = ZolvaTest::WrapString(text);
    const auto curveWrapper = ZolvaTest::WrapCurve(curve);
    const auto surfaceWrapper = ZolvaTest::WrapSurface(surface);
    const auto propertyWrapper = ZolvaTest::WrapCustomProperty(property);
    const auto actionWrapper = ZolvaTest::WrapAction(action);
    // The read-only wrapper publishes just the interface named here, which is why "fixed" fails
    // below when asked for as a writable string.
    const auto fixedWrapper = ZolvaTest::WrapReadOnly<Objects::IConstCaptureString>(fixed);
    dictionary.Add("text", textWrapper.get(), false);
    dictionary.Add("curve", curveWrapper.get(), false);
    dictionary.Add("surface", surfaceWrapper.get(), false);
    dictionary.Add("property", propertyWrapper.get(), false);
    dictionary.Add("action", actionWrapper.get(), false);
    dictionary.Add("fixed", fixedWrapper.get(), false);

    EXPECT_EQ(&text, TGetModelObject<Objects::ICaptureString>(dictionary, "text", true));
    EXPECT_EQ(&curve, TGetModelObject<Objects::ICaptureCurve>(dictionary, "curve", true));
    // Asks for the read-only interface of a surface wrapped as writable, so this entry has to
    // answer for that one as well.
    EXPECT_EQ(&surface, TGetModelObject<Objects::IConstCaptureSurface>(dictionary, "surface", true));
    EXPECT_EQ(&property, TGetModelObject<Objects::ICaptureCustomProperty>(dictionary, "property", true));
    EXPECT_EQ(&action, TGetModelObject<Objects::IConstAction>(dictionary, "action", true));
    EXPECT_EQ(&fixed, TGetModelObject<Objects::IConstCaptureString>(dictionary, "fixed", true));
    // With no record up to here, the text compared at the end comes from the two failing lookups
    // alone.
    EXPECT_EQ(0, log.GetRecordCount());

    EXPECT_EQ(nullptr, TGetModelObject<Objects::ICaptureString>(dictionary, "fixed", true));
    EXPECT_EQ(nullptr, TGetModelObject<Zolva::Core::IEventProvider>(dictionary, "action", true));
    EXPECT_EQ("Error: fixed: Unknown string identifier (wrong object type).\n"
              "Error: action: Unknown event identifier (wrong object type).\n",
              ZolvaTest::MessagesOf(log));
}

} // namespace
