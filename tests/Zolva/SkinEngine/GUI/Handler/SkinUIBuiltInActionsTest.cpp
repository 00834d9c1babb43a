// The built-in action types as the elements handler registers them with its model factory, and the paste action's
// clipboard check for actions made through the handler from a skin file.

#include "Zolva/Core/Containers/CNamedAttributes.h"
#include "Zolva/Core/System/CClipboard.h"
#include "Zolva/DataModel/Objects/Actions/IConstAction.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/SkinEngine/Actions/CCustomActionParser.h"
#include "Zolva/SkinEngine/Actions/CLinkAppModel.h"
#include "Zolva/SkinEngine/Actions/ICustomAction.h"
#include "Zolva/SkinEngine/GUI/Actions/Desktop/COpenDirectoryActionFactory.h"
#include "Zolva/SkinEngine/GUI/Actions/Desktop/COpenURLActionFactory.h"
#include "Zolva/SkinEngine/GUI/Actions/Desktop/CShowMessageBoxActionFactory.h"
#include "Zolva/SkinEngine/GUI/Actions/Dialogs/CLaunchFileOpenDialogActionFactory.h"
#include "Zolva/SkinEngine/GUI/Actions/Dialogs/CLaunchFileSaveDialogActionFactory.h"
#include "Zolva/SkinEngine/GUI/Actions/Dialogs/CLaunchFolderSelectDialogActionFactory.h"
#include "Zolva/SkinEngine/GUI/Actions/Objects/CLaunchObjectLoadDialogActionFactory.h"
#include "Zolva/SkinEngine/GUI/Actions/Objects/CLaunchObjectSaveDialogActionFactory.h"
#include "Zolva/SkinEngine/GUI/Actions/Objects/CLoadObjectActionFactory.h"
#include "Zolva/SkinEngine/GUI/Actions/Objects/CObjectCopyActionFactory.h"
#include "Zolva/SkinEngine/GUI/Actions/Objects/CObjectPasteAction.h"
#include "Zolva/SkinEngine/GUI/Actions/Objects/CObjectPasteActionFactory.h"
#include "Zolva/SkinEngine/GUI/Actions/Objects/CSaveObjectActionFactory.h"
#include "Zolva/SkinEngine/Objects/TGetModelObject.h"
#include "Zolva/SkinEngine/Objects/TModelObjectKind.h"

#include "Zolva/Core/System/ThreadingTestDoubles.h"
#include "Zolva/SkinEngine/GUI/Handler/HandlerTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace SkinUITest;
namespace AppEngine = Zolva::AppEngine;

namespace {

// Whether the factory registered under the name is of the class F.
template <class F>
std::function<bool(const AppEngine::ICustomActionFactory*)> IsA()
{
    // Asks for the type and not for a name, so a subclass of F passes too. A null factory gives
    // false, because dynamic_cast of a null pointer is null.
    return [](const AppEngine::ICustomActionFactory* factory) { return dynamic_cast<const F*>(factory) != nullptr; };
}

// Ties a type name, as written in a skin's ACTION element, to the check for the factory expected
// behind it.
struct SBuiltInType
{
    const char* name;
    std::function<bool(const AppEngine::ICustomActionFactory*)> isFactory;
};

// The test below walks through this table, so a new built-in type is covered only once it has a
// row here.
const SBuiltInType kBuiltInTypes[] = {
    {"DisplayFileOpenDialog", IsA<AppEngine::CLaunchFileOpenDialogActionFactory>()},
    {"DisplayFileSaveDialog", IsA<AppEngine::CLaunchFileSaveDialogActionFactory>()},
    {"DisplayFolderSelectDialog", IsA<AppEngine::CLaunchFolderSelectDialogActionFactory>()},
    {"DisplayMessageBox", IsA<AppEngine::CShowMessageBoxActionFactory>()},
    {"OpenUrl", IsA<AppEngine::COpenURLActionFactory>()},
    {"OpenDirectory", IsA<AppEngine::COpenDirectoryActionFactory>()},
    {"DisplayObjectLoadDialog", IsA<AppEngine::CLaunchObjectLoadDialogActionFactory>()},
    {"DisplayObjectSaveDialog", IsA<AppEngine::CLaunchObjectSaveDialogActionFactory>()},
    {"CopyObject", IsA<AppEngine::CObjectCopyActionFactory>()},
    {"PasteObject", IsA<AppEngine::CObjectPasteActionFactory>()},
    {"LoadObject", IsA<AppEngine::CLoadObjectActionFactory>()},
    {"SaveObject", IsA<AppEngine::CSaveObjectActionFactory>()},
};

TEST_F(HandlerFixture, TheTwelveBuiltInTypesAreRegisteredEachWithItsFactory)
{
    for (const SBuiltInType& type : kBuiltInTypes)
    {
        const AppEngine::CCustomActionParser* parser = m_Handler.GetModelFactory().FindCustomActionParser(type.name);
        // Must be fatal, because the parser is dereferenced on the next line.
        ASSERT_NE(nullptr, parser) << type.name;
        EXPECT_TRUE(type.isFactory(parser->GetFactory())) << type.name;
    }
}

TEST_F(HandlerFixture, AKnownTypeNameKeepsItsFirstFactory)
{
    // The factory's address is kept from before the second registration, to be compared with the
    // one found after it.
    const AppEngine::ICustomActionFactory* first =
        m_Handler.GetModelFactory().FindCustomActionParser("OpenUrl")->GetFactory();
    // The refused factory is of another class on purpose: had it replaced the first, 'OpenUrl'
    // would now copy objects.
    EXPECT_FALSE(
        m_Handler.GetModelFactory().AddCustomActionFactory("OpenUrl", new AppEngine::CObjectCopyActionFactory(), true));
    EXPECT_EQ(first, m_Handler.GetModelFactory().FindCustomActionParser("OpenUrl")->GetFactory());
}

// A skin with a parameter, a copy action and a paste action on it, over a skin data whose model ticks by hand.
class SkinUIPasteCheck : public ::testing::Test
{
protected:
    // The skin data gets the recording timer provider, so no real time passes and checks run only
    // when a test calls Tick. Parser, skin and handler share one log, which lets a test count the
    // errors of all three.
    SkinUIPasteCheck()
        : m_Parser(&m_Log), m_Skin(&m_Timers, nullptr, &m_Log),
          m_Handler(&m_Log, m_Parser, m_Skin, Zolva::GUI::CResourcesManager::GetInstance(), nullptr)
    {
    }
    // The clipboard is a single object for the whole process, so what one test copied would
    // otherwise be found by the next.
    ~SkinUIPasteCheck() override { Zolva::System::CClipboard::GetInstance().Clear(); }

    // Both passes over the skin, SKIN's end finishing it.
    bool Load(const std::string& content)
    {
        const std::string path = m_Folder / "skin.xml";
        // The stream is a temporary and is closed at the end of this statement, so the file is
        // completely written before it is parsed.
        std::ofstream(path, std::ios::binary) << "<SKIN>" << content << "</SKIN>";
        // The same file is read twice, first with the pre-parse handlers and then with the element
        // handlers. The parser is reset before each pass and needs its root element name set
        // again, and a failed first pass skips the second.
        m_Parser.Reset();
        m_Handler.RegisterPreParseHandlers();
        m_Parser.SetRootElementName("SKIN");
        if (!m_Parser.ParseFile(path.c_str()))
            return false;
        m_Parser.Reset();
        m_Handler.RegisterElementHandlers();
        m_Parser.SetRootElementName("SKIN");
        AddSkinRootHandlers(m_Parser, m_Handler);
        return m_Parser.ParseFile(path.c_str());
    }

    // The id may be one written in the skin, such as 'gain', or one derived from an element, such
    // as 'paste.enabled'.
    template <class I>
    I* Find(const char* id)
    {
        return AppEngine::TGetModelObject<I>(m_Skin.GetSkinModel().GetAllObjects(), id, false);
    }

    // The order of these members matters: the skin and the handler are built from the ones above
    // them, and destruction runs the other way, so timers and log are still there when the skin
    // data goes.
    TemporaryFolder m_Folder;
    ZolvaTest::Threading::CRecordingTimerProvider m_Timers;
    Zolva::CoreUtilities::CMemMessageLog m_Log;
    CSkinParser m_Parser;
    Zolva::AppEngine::CGUISkinData m_Skin;
    CSkinUIElementsHandler m_Handler;
};

// The paste action's id 'paste' also names its enable parameter, 'paste.enabled', which the text
// element shows. The buttons refer to the two actions by their ids.
const char* const kCopyAndPasteSkin =
    "<PARAM id='gain' max='10'/>"
    "<ACTION id='copy' type='CopyObject' object_id='gain' applicative_type='eq'/>"
    "<ACTION id='paste' type='PasteObject' object_id='gain' applicative_type='eq'/>"
    "<PARAM_TEXT param_id='paste.enabled'/><IMAGE_ACTION_BUTTON action_id='copy'/>"
    "<IMAGE_ACTION_BUTTON action_id='paste'/>";

TEST_F(SkinUIPasteCheck, TheEnableParameterMovesOnlyWhenTheClipboardChanged)
{
    // Starts from an empty clipboard, so that the check made on connecting finds nothing to paste.
    Zolva::System::CClipboard::GetInstance().Clear();
    ASSERT_TRUE(Load(kCopyAndPasteSkin));
    Zolva::DataModel::Objects::ICaptureParam* enable = Find<Zolva::DataModel::Objects::ICaptureParam>("paste.enabled");
    ASSERT_NE(nullptr, enable);
    // Only the paste action asks for a timer in this skin, so Single below is its check.
    ASSERT_EQ(1u, m_Timers.Count());
    EXPECT_EQ(500, m_Timers.PeriodOf(m_Timers.Single()));
    EXPECT_EQ(0.0, enable->GetValue()) << "checked once when connected: nothing to paste";

    // Counts the captures begun on the parameter. The value alone could not show whether a tick
    // had written the same value again.
    int touches = 0;
    ZolvaTest::CFunctionCommand onBegin([&touches] { ++touches; });
    enable->GetBeginCaptureEvent().AddListener(&onBegin);
    EXPECT_TRUE(m_Timers.Tick());
    EXPECT_EQ(0, touches) << "an unchanged change count leaves the parameter alone";

    // Copying changes the clipboard but not yet the parameter, which follows at the next tick. The
    // further tick finds no new change and must leave the count at 1.
    Find<Zolva::DataModel::Objects::IConstAction>("copy")->Execute();
    EXPECT_TRUE(m_Timers.Tick());
    EXPECT_EQ(1, touches);
    EXPECT_EQ(1.0, enable->GetValue());
    EXPECT_TRUE(m_Timers.Tick());
    EXPECT_EQ(1, touches);

    // Emptying the clipboard is a change too, so the next tick touches the parameter a second time
    // and sets it back to 0.
    Zolva::System::CClipboard::GetInstance().Clear();
    EXPECT_TRUE(m_Timers.Tick());
    EXPECT_EQ(2, touches);
    EXPECT_EQ(0.0, enable->GetValue());
    // The listener is a local object while the skin lives on in the fixture, so it has to be
    // removed before the test returns.
    enable->GetBeginCaptureEvent().RemoveListener(&onBegin);
}

TEST_F(SkinUIPasteCheck, ACopiedValuePastesBackThroughTheSkinsActions)
{
    ASSERT_TRUE(Load(kCopyAndPasteSkin));
    Zolva::DataModel::Objects::ICaptureParam* gain = Find<Zolva::DataModel::Objects::ICaptureParam>("gain");
    ASSERT_NE(nullptr, gain);
    gain->SetValue(3);
    Zolva::DataModel::Objects::IConstAction* paste = Find<Zolva::DataModel::Objects::IConstAction>("paste");
    // Holds only if the clipboard has nothing to paste at the start, which the fixture's
    // destructor sees to after each earlier test.
    EXPECT_FALSE(paste->IsEnabled()) << "its enable parameter is the action's enabled state: nothing to paste";
    Find<Zolva::DataModel::Objects::IConstAction>("copy")->Execute();
    // Moves the value away from the copied 3, so that a 3 at the end can only have come from the
    // clipboard.
    gain->SetValue(7);
    // Without this tick the enable parameter would still say 0 and the paste action would remain
    // disabled.
    m_Timers.Tick();
    EXPECT_TRUE(paste->IsEnabled());
    paste->Execute();
    EXPECT_EQ(3.0, gain->GetValue());
}

TEST_F(SkinUIPasteCheck, ClearingTheSkinRemovesTheCheck)
{
    ASSERT_TRUE(Load(kCopyAndPasteSkin));
    ASSERT_EQ(1u, m_Timers.Count());
    // The timer provider belongs to the fixture and not to the skin data, so its count can still
    // be read after clearing.
    m_Skin.Clear();
    EXPECT_EQ(0u, m_Timers.Count());
}

TEST_F(SkinUIPasteCheck, APasteElementWithoutIdFailsAndRegistersNoCheck)
{
    // The ACTION element has everything but its id, so the failed load and the single error come
    // from that alone.
    EXPECT_FALSE(Load("<PARAM id='gain'/><ACTION type='PasteObject' object_id='gain' applicative_type='eq'/>"));
    EXPECT_EQ(1, m_Log.GetMessageCount(Zolva::Core::IMessageLog::kError));
    EXPECT_EQ(0u, m_Timers.Count());
}

TEST_F(SkinUIPasteCheck, APasteActionDestroyedUnreleasedTakesItsCheckAlong)
{
    // Here 'p.enabled' is declared as a plain parameter, because the action with the id 'p' is
    // created straight from the factory below and not by an ACTION element.
    ASSERT_TRUE(Load("<PARAM id='gain'/><PARAM id='p.enabled'/><PARAM_TEXT param_id='p.enabled'/>"));
    const AppEngine::ICustomActionFactory* factory =
        m_Handler.GetModelFactory().FindCustomActionParser("PasteObject")->GetFactory();
    Zolva::Containers::CNamedAttributes attributes;
    attributes.SetValue("id", "p");
    attributes.SetValue("object_id", "gain");
    // The test owns the action itself, so it can be destroyed without being released or cleared by
    // a skin.
    std::unique_ptr<AppEngine::ICustomAction> action(factory->CreateAction(attributes));
    AppEngine::CLinkAppModel model(m_Handler.GetModelFactory());
    // The check starts with the connection, as the count of 1 on the next line shows.
    action->Connect(model);
    EXPECT_EQ(1u, m_Timers.Count());
    // Destroys the action while it is still connected. Its timer must go with it, or a later tick
    // would call into a dead object.
    action.reset();
    EXPECT_EQ(0u, m_Timers.Count());
}

} // namespace
