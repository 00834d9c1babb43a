/*
 * Checks the pairs of commands that bind a skin element to a model object and later put it back. A
 * connect command finds the object by id and passes it to the target, and the disconnect command
 * then passes the model's placeholder for that kind. A failed connection leaves the target as it
 * was and logs one message. Recording targets keep the calls in order, so the tests can tell a
 * repeated call from none. The parameter descriptor and the window's right-click action have
 * command types of their own, covered at the end.
 */
#include "Zolva/SkinEngine/Factory/SkinConnectionCommands.h"

#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/DataModel/Objects/Actions/CAction.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureCurve.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureString.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureSurface.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CConstCaptureString.h"
#include "Zolva/SkinEngine/Model/CSkinModel.h"
#include "Zolva/SkinEngine/Objects/ModelObjectTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Zolva::AppEngine;
namespace Objects = Zolva::DataModel::Objects;
using Zolva::Core::TIConnect;

namespace {

// A widget face that records every object it is connected to.
template <class I>
class TRecordingConnect : public TIConnect<I>
{
public:
    // Appends without looking for duplicates, so the size of the list counts the calls and the
    // index gives their order.
    void Connect(I& object) override { connected.push_back(&object); }
    std::vector<I*> connected;
};

// A skin model with one object of every kind the skin's elements connect to.
struct CConnectionModel
{
    // The objects are members of this struct, so they are added with false as the last argument
    // and the model does not own them.
    CConnectionModel() : fixed("Fixed"), model(nullptr, nullptr, &log)
    {
        EXPECT_TRUE(model.AddAction("click", &action, nullptr, false));
        EXPECT_TRUE(model.AddParam("gain", &gain, nullptr, false));
        EXPECT_TRUE(model.AddConstParam("meter", &meter, nullptr, false));
        EXPECT_TRUE(model.AddString("title", &title, nullptr, false));
        EXPECT_TRUE(model.AddConstString("fixed", &fixed, nullptr, false));
        EXPECT_TRUE(model.AddCurve("response", &curve, nullptr, false));
        EXPECT_TRUE(model.AddSurface("map", &surface, nullptr, false));
        // Starts the tests with an empty log, so later comparisons see just the messages of the
        // commands.
        log.Clear();
    }

    // Binds a recording target to `id` as the element handler does, then runs the connection and, after it, the
    // disconnection; checks what the target received each time.
    template <class I>
    void ExpectBoundThenBackOnThePlaceholder(const char* id, I* expected)
    {
        SCOPED_TRACE(id);
        TRecordingConnect<I> target;
        // The target starts on the placeholder, connected by hand. The list then reads: entry 0
        // the placeholder, entry 1 the model's object, entry 2 the placeholder again.
        I& placeholder = TModelPlaceholder<I>::Get(model);
        target.Connect(placeholder);
        std::unique_ptr<TConnectObjectCommand<I>> connect(
            NewConnectObjectCommand<I>(model.GetAllObjects(), target, id));
        std::unique_ptr<TDisconnectObjectCommand<I>> disconnect(NewDisconnectObjectCommand<I>(model, target));
        // The disconnect command passes the model's own placeholder, so it must not own that
        // argument; deleting it with the command would leave the model with a dangling object.
        EXPECT_FALSE(disconnect->IsArgumentOwned());
        // Still one entry: creating the two commands calls nothing on the target.
        ASSERT_EQ(1u, target.connected.size());

        EXPECT_TRUE(connect->Execute());
        ASSERT_EQ(2u, target.connected.size());
        EXPECT_EQ(expected, target.connected[1]);

        disconnect->Execute();
        ASSERT_EQ(3u, target.connected.size());
        EXPECT_EQ(&placeholder, target.connected[2]);
    }

    // The objects outlive the model that refers to them.
    Zolva::CoreUtilities::CMemMessageLog log;
    Objects::CAction action;
    Objects::CCaptureParam gain;
    Objects::CCaptureParam meter;
    Objects::CCaptureString title;
    Objects::CConstCaptureString fixed;
    Objects::CCaptureCurve curve;
    Objects::CCaptureSurface surface;
    // Declared last, so it is destroyed before the log and the objects it refers to.
    CSkinModel model;
};

TEST(SkinConnectionCommands, EveryKindIsBoundOnceAndGoesBackToItsPlaceholderAtUnload)
{
    CConnectionModel fixture;
    fixture.ExpectBoundThenBackOnThePlaceholder<Objects::IConstAction>("click", &fixture.action);
    // The read-only parameter interface accepts both a constant parameter and, in the next line, a
    // writable one. The writable interface is asked for "gain" alone, as "meter" was added as a
    // constant.
    fixture.ExpectBoundThenBackOnThePlaceholder<Objects::IConstCaptureParam>("meter", &fixture.meter);
    fixture.ExpectBoundThenBackOnThePlaceholder<Objects::IConstCaptureParam>("gain", &fixture.gain);
    fixture.ExpectBoundThenBackOnThePlaceholder<Objects::ICaptureParam>("gain", &fixture.gain);
    fixture.ExpectBoundThenBackOnThePlaceholder<Objects::IConstCaptureString>("fixed", &fixture.fixed);
    fixture.ExpectBoundThenBackOnThePlaceholder<Objects::ICaptureString>("title", &fixture.title);
    fixture.ExpectBoundThenBackOnThePlaceholder<Objects::IConstCaptureCurve>("response", &fixture.curve);
    fixture.ExpectBoundThenBackOnThePlaceholder<Objects::IConstCaptureSurface>("map", &fixture.surface);
    // Successful connections and disconnections log nothing.
    EXPECT_EQ("", ZolvaTest::MessagesOf(fixture.log));

    // The placeholders are the model's "not found" objects.
    EXPECT_EQ(&fixture.model.GetMissingAction(), &TModelPlaceholder<Objects::IConstAction>::Get(fixture.model));
    // The descriptor's placeholder is not an object of its own but the info inside the missing
    // parameter.
    EXPECT_EQ(&fixture.model.GetMissingParam().GetInfo(),
              &TModelPlaceholder<Objects::IConstParamInfo>::Get(fixture.model));
    // The cast picks the same interface that Get returns, so both sides are addresses of the same
    // base part.
    EXPECT_EQ(static_cast<Objects::IConstCaptureString*>(&fixture.model.GetMissingString()),
              &TModelPlaceholder<Objects::IConstCaptureString>::Get(fixture.model));
    EXPECT_EQ(static_cast<Objects::IConstCaptureCurve*>(&fixture.model.GetMissingCurve()),
              &TModelPlaceholder<Objects::IConstCaptureCurve>::Get(fixture.model));
    EXPECT_EQ(static_cast<Objects::IConstCaptureSurface*>(&fixture.model.GetMissingSurface()),
              &TModelPlaceholder<Objects::IConstCaptureSurface>::Get(fixture.model));
}

// A missing object or one of another kind: the connection answers false, reports with the kind word of the kind it
// asked for, and leaves the target on its placeholder; the disconnection still runs once. Destroying the command
// frees its copy of the id (the leak checker sees it otherwise) and touches nothing else.
TEST(SkinConnectionCommands, AFailedConnectionLeavesThePlaceholderAndIsReported)
{
    CConnectionModel fixture;
    struct SCase
    {
        const char* id;
        const char* message;
    } const cases[] = {
        {"fixed", "Error: fixed: Unknown string identifier (wrong object type).\n"},
        {"gain", "Error: gain: Unknown string identifier (wrong object type).\n"},
        {"Title", "Error: Title: Unknown identifier (object does not exist).\n"},
        {"", "Error: : Unknown identifier (object does not exist).\n"},
        {nullptr, "Error: (null): Unknown identifier (object does not exist).\n"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.id ? c.id : "(null)");
        fixture.log.Clear();
        TRecordingConnect<Objects::ICaptureString> target;
        Objects::ICaptureString& placeholder = TModelPlaceholder<Objects::ICaptureString>::Get(fixture.model);
        target.Connect(placeholder);
        // Kept as a plain pointer because the command is deleted by hand in the middle of the
        // case, before the disconnection runs.
        auto* connect = NewConnectObjectCommand<Objects::ICaptureString>(fixture.model.GetAllObjects(), target, c.id);
        std::unique_ptr<CDisconnectStringCommand> disconnect(
            NewDisconnectObjectCommand<Objects::ICaptureString>(fixture.model, target));

        EXPECT_FALSE(connect->Execute());
        ASSERT_EQ(1u, target.connected.size());
        delete connect;
        // Destroying the connect command does not call the target; going back to the placeholder
        // is the disconnect command's work alone.
        EXPECT_EQ(1u, target.connected.size());
        disconnect->Execute();
        ASSERT_EQ(2u, target.connected.size());
        // The disconnection does not depend on the connection having succeeded: the target gets
        // the placeholder a second time.
        EXPECT_EQ(&placeholder, target.connected[1]);
        // For the null id the number of records is compared, not the text.
        if (c.id)
            EXPECT_EQ(c.message, ZolvaTest::MessagesOf(fixture.log));
        else
            EXPECT_EQ(1, fixture.log.GetRecordCount());
    }
    // Objects that were asked for are untouched.
    EXPECT_STREQ("Fixed", fixture.fixed.GetValue());
}

// A viewer configuration shows the descriptor of its parameter (published under "<id>.info"), and the "not found"
// parameter's after the unload.
TEST(SkinConnectionCommands, AViewerConfigurationTakesTheParametersDescriptorAndGivesItBack)
{
    CConnectionModel fixture;
    const Objects::IConstParamInfo& placeholder = TModelPlaceholder<Objects::IConstParamInfo>::Get(fixture.model);
    // The configuration starts on the placeholder descriptor, so the state after the disconnection
    // equals the initial one.
    Zolva::DataModel::Controls::CParamViewerConfig config(placeholder);
    // The fixture added just "gain"; the model itself published the descriptor under "gain.info".
    std::unique_ptr<CConnectParamInfoCommand> connect(
        NewConnectParamInfoCommand(fixture.model.GetAllObjects(), config, "gain.info"));
    std::unique_ptr<CDisconnectParamInfoCommand> disconnect(NewDisconnectParamInfoCommand(fixture.model, config));

    EXPECT_TRUE(connect->Execute());
    // Compares addresses: the configuration refers to the parameter's own descriptor and not to a
    // copy.
    EXPECT_EQ(&fixture.gain.GetInfo(), config.GetParamInfo());
    disconnect->Execute();
    EXPECT_EQ(&placeholder, config.GetParamInfo());
    EXPECT_FALSE(disconnect->IsArgumentOwned());

    // The id exists but names a string. This runs after the disconnection, so the configuration
    // must still show the placeholder, and the log holds this one message.
    std::unique_ptr<CConnectParamInfoCommand> wrongKind(
        NewConnectParamInfoCommand(fixture.model.GetAllObjects(), config, "title"));
    EXPECT_FALSE(wrongKind->Execute());
    EXPECT_EQ(&placeholder, config.GetParamInfo());
    EXPECT_EQ("Error: title: Unknown parameter info identifier (wrong object type).\n",
              ZolvaTest::MessagesOf(fixture.log));
}

// A skin window takes its right-click action through a pointer setter; the unload leaves it without one.
TEST(SkinConnectionCommands, TheWindowsRightClickActionIsSetAndClearedAtUnload)
{
    struct SWindow
    {
        virtual ~SWindow() {}
        // Counts the calls besides keeping the pointer, since a null pointer alone can't show
        // whether the setter was called with null or not at all.
        virtual void SetRightClickAction(Objects::IConstAction* action)
        {
            ++calls;
            rightClick = action;
        }
        Objects::IConstAction* rightClick = nullptr;
        int calls = 0;
    } window;
    CConnectionModel fixture;
    TConnectRightClickActionCommand<SWindow> connect(fixture.model.GetAllObjects(), &window,
                                                     &SWindow::SetRightClickAction, "click");
    // The null argument is what the setter receives when the command runs, so the window ends with
    // no action and not with a placeholder.
    TDisconnectRightClickActionCommand<SWindow> disconnect(&window, &SWindow::SetRightClickAction, nullptr, 0);

    EXPECT_TRUE(connect.Execute());
    EXPECT_EQ(&fixture.action, window.rightClick);
    disconnect.Execute();
    EXPECT_EQ(nullptr, window.rightClick);
    // One call came from the connection and one from the disconnection.
    EXPECT_EQ(2, window.calls);

    // No "menu" was added to the model. The failed connection must not call the setter even with
    // null, so the count stays at 2.
    TConnectRightClickActionCommand<SWindow> missing(fixture.model.GetAllObjects(), &window,
                                                     &SWindow::SetRightClickAction, "menu");
    EXPECT_FALSE(missing.Execute());
    EXPECT_EQ(2, window.calls);
    EXPECT_EQ("Error: menu: Unknown identifier (object does not exist).\n", ZolvaTest::MessagesOf(fixture.log));
}

} // namespace
