/*
 * Checks the commands that look an object up by id in a model's dictionary and hand it to a member
 * function of a target. Execute does the lookup and the call, and Release undoes the connection
 * once. The variants pass the object as a pointer, as a reference, or as a reference together with
 * a name. A receiver class records the addresses and names it gets, and the tests compare these
 * records with the expected ones, while a memory log gives the reported errors.
 */
#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/SkinEngine/Factory/TConnectByRefCommand.h"
#include "Zolva/SkinEngine/Factory/TConnectByRefWithIdCommand.h"
#include "Zolva/SkinEngine/Factory/TConnectCommand.h"
#include "Zolva/SkinEngine/Model/CSkinModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using Zolva::AppEngine::CSkinModel;
using Zolva::AppEngine::TConnectByRefCommand;
using Zolva::AppEngine::TConnectByRefWithIdCommand;
using Zolva::AppEngine::TConnectCommand;
namespace Objects = Zolva::DataModel::Objects;

namespace {

// A base whose members record what they receive; the derived target is what the commands name.
class CReceiverBase
{
public:
    virtual ~CReceiverBase() {}
    // Null is recorded like any other address, so a release with null can be told from no call at
    // all.
    void TakePointer(Objects::IConstCaptureParam* param) { received.push_back(param); }
    virtual bool TakeReference(Objects::ICaptureParam& param)
    {
        received.push_back(&param);
        // The result is false on purpose of the check: Execute still has to answer true, because
        // it reports whether the object was found, not what the member returned.
        return false;
    }
    // Addresses are kept untyped. An object with several interfaces may have a different address
    // for each, so an expected value must be cast to the interface the member takes before it is
    // compared.
    std::vector<const void*> received;
    std::vector<std::string> names;
};

// The commands use this class as their target type but may be given members of its base, which
// shows that inherited members can be bound.
class CReceiver : public CReceiverBase
{
public:
    // Adds its mark before calling the base version, so a call through a pointer to the base
    // member shows whether the override was reached.
    bool TakeReference(Objects::ICaptureParam& param) override
    {
        names.push_back("overridden");
        return CReceiverBase::TakeReference(param);
    }
    // Returns an int where the other members return void or bool; the command must accept a member
    // with any of these results.
    int TakeNamed(const char* name, Zolva::Runtime::IDynamicObject& object)
    {
        names.push_back(name);
        received.push_back(&object);
        return 7;
    }
    void DropPointer(Objects::IConstCaptureParam* param)
    {
        names.push_back("drop");
        received.push_back(param);
    }
    void DropNamed(const char* name) { names.push_back(std::string("drop ") + name); }
};

struct CConnectFixture
{
    // The log is declared before the model, so it is ready when its address is passed here.
    CConnectFixture() : model(nullptr, nullptr, &log)
    {
        // The fixture never deletes this object. It is added with true as the last argument, which
        // gives it to the model, whereas the member constParam is added with false and stays with
        // the fixture.
        param = new Objects::CCaptureParam();
        model.AddParam("gain", param, nullptr, true);
        model.AddConstParam("level", &constParam, nullptr, false);
    }
    // Keeps just the error records, in the order they were logged, so records of other types don't
    // disturb the comparisons.
    std::vector<std::string> Errors() const
    {
        std::vector<std::string> errors;
        for (int i = 0; i < log.GetRecordCount(); ++i)
            if (log.GetRecord(i).m_Type == Zolva::Core::IMessageLog::kError)
                errors.push_back(log.GetRecord(i).m_Text.GetString());
        return errors;
    }
    Zolva::CoreUtilities::CMemMessageLog log;
    Objects::CCaptureParam constParam;
    CSkinModel model;
    Objects::CCaptureParam* param;
    CReceiver receiver;
};

} // namespace

TEST(ConnectCommands, FoundObjectsReachTheMemberAsPointerReferenceOrNamedReference)
{
    CConnectFixture fixture;
    auto& dictionary = fixture.model.GetAllObjects();
    TConnectCommand<CReceiver, Objects::IConstCaptureParam> pointer(dictionary, &fixture.receiver,
                                                                    &CReceiverBase::TakePointer, "gain");
    TConnectByRefCommand<CReceiver, Objects::ICaptureParam> reference(dictionary, &fixture.receiver,
                                                                      &CReceiverBase::TakeReference, "gain");
    TConnectByRefWithIdCommand<CReceiver, Zolva::Runtime::IDynamicObject> named(dictionary, &fixture.receiver,
                                                                                &CReceiver::TakeNamed, "gain");
    // The fifth argument is the alias: the lookup uses "level", but the receiver is told "meter".
    TConnectByRefWithIdCommand<CReceiver, Zolva::Runtime::IDynamicObject> aliased(
        dictionary, &fixture.receiver, &CReceiver::TakeNamed, "level", "meter");
    // Constructing a command looks nothing up; there is no connected object until Execute.
    EXPECT_FALSE(pointer.IsConnected());
    EXPECT_EQ(nullptr, pointer.GetConnectedObject());
    EXPECT_TRUE(pointer.Execute());
    EXPECT_TRUE(reference.Execute());
    EXPECT_TRUE(named.Execute());
    EXPECT_TRUE(aliased.Execute());
    Zolva::Runtime::IDynamicObject* gain = dictionary.Find("gain");
    // The order follows the four Execute calls above. The first two entries are the same object
    // seen through two interfaces, hence the different casts.
    const std::vector<const void*> expected{static_cast<Objects::IConstCaptureParam*>(fixture.param),
                                            static_cast<Objects::ICaptureParam*>(fixture.param), gain,
                                            dictionary.Find("level")};
    EXPECT_EQ(expected, fixture.receiver.received);
    // The virtual member is called virtually; the name is the alias when there is one.
    EXPECT_EQ((std::vector<std::string>{"overridden", "gain", "meter"}), fixture.receiver.names);
    EXPECT_TRUE(pointer.IsConnected());
    EXPECT_EQ(&fixture.receiver, pointer.GetTarget());
    EXPECT_EQ(static_cast<const void*>(&fixture.receiver), pointer.GetTargetAddress());
    EXPECT_EQ(static_cast<Objects::IConstCaptureParam*>(fixture.param), pointer.GetConnectedObject());
    EXPECT_STREQ("gain", pointer.GetId());
    // Without an alias GetAlias is null. With one, GetName gives the alias while GetId keeps the
    // id used for the lookup.
    EXPECT_EQ(nullptr, pointer.GetAlias());
    EXPECT_STREQ("meter", aliased.GetName());
    EXPECT_STREQ("level", aliased.GetId());
    EXPECT_TRUE(fixture.Errors().empty());
}

TEST(ConnectCommands, UnknownIdsAndWrongKindsAreReportedAndCallNothing)
{
    struct Case
    {
        const char* id;
        const char* error;
    };
    // The empty id is looked up like any other, so its message starts with the colon. "level" is a
    // CCaptureParam object too, but it was added as a constant parameter, so a command that wants
    // a writable one refuses it: the kind it was added under decides, not its class.
    const Case cases[] = {
        {"ghost", "ghost: Unknown identifier (object does not exist)."},
        {"", ": Unknown identifier (object does not exist)."},
        {"level", "level: Unknown parameter identifier (wrong object type)."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        CConnectFixture fixture;
        TConnectByRefCommand<CReceiver, Objects::ICaptureParam> command(
            fixture.model.GetAllObjects(), &fixture.receiver, &CReceiverBase::TakeReference, c.id);
        EXPECT_FALSE(command.Execute());
        EXPECT_FALSE(command.IsConnected());
        EXPECT_TRUE(fixture.receiver.received.empty());
        // Compares the whole list, so a second error for the same miss would fail too.
        EXPECT_EQ(std::vector<std::string>{c.error}, fixture.Errors());
    }
    {
        SCOPED_TRACE("null id");
        CConnectFixture fixture;
        // A null id is kept as null, not turned into an empty string, and Execute treats it as a
        // miss with one error.
        TConnectCommand<CReceiver, Objects::IConstCaptureParam> command(
            fixture.model.GetAllObjects(), &fixture.receiver, &CReceiverBase::TakePointer, nullptr);
        EXPECT_EQ(nullptr, command.GetId());
        EXPECT_FALSE(command.Execute());
        EXPECT_TRUE(fixture.receiver.received.empty());
        EXPECT_EQ(1u, fixture.Errors().size());
    }
}

TEST(ConnectCommands, TheCommandOwnsCopiesOfItsTexts)
{
    CConnectFixture fixture;
    std::string id = "gain";
    std::string alias = "input";
    TConnectByRefWithIdCommand<CReceiver, Zolva::Runtime::IDynamicObject> command(
        fixture.model.GetAllObjects(), &fixture.receiver, &CReceiver::TakeNamed, id.c_str(), alias.c_str());
    // Changes the strings whose c_str() was passed in. A command that had kept those pointers
    // would no longer look up "gain" or pass on "input".
    id.assign("changed");
    alias.assign("changed");
    EXPECT_TRUE(command.Execute());
    EXPECT_EQ(std::vector<std::string>{"input"}, fixture.receiver.names);
    EXPECT_STREQ("gain", command.GetId());
}

TEST(ConnectCommands, ReleaseGivesTheBoundEndBackOnceAndOnlyWhenConnected)
{
    CConnectFixture fixture;
    auto& dictionary = fixture.model.GetAllObjects();
    // Typed as the interface TakePointer and DropPointer receive, so its untyped address matches
    // what they record.
    Objects::IConstCaptureParam* gain = fixture.param;
    Zolva::Runtime::IDynamicObject* level = dictionary.Find("level");
    typedef TConnectCommand<CReceiver, Objects::IConstCaptureParam> Pointer;
    typedef TConnectByRefCommand<CReceiver, Objects::ICaptureParam> Reference;
    typedef TConnectByRefWithIdCommand<CReceiver, Zolva::Runtime::IDynamicObject> Named;
    const struct
    {
        const char* name;
        // Builds a fresh command for the given receiver; the caller owns the result. The lambdas
        // capture the fixture and the dictionary by reference, and both outlive the table.
        std::function<Zolva::AppEngine::CConnectCommand*(CReceiver&)> make;
        // What the receiver should record during the release alone. A list holding one null means
        // one call with null, and an empty list means no object was passed.
        std::vector<const void*> released;
        std::vector<std::string> names;
    } cases[] = {
        {"pointer: null by default",
         [&](CReceiver& r) { return new Pointer(dictionary, &r, &CReceiverBase::TakePointer, "gain"); },
         {nullptr},
         {}},
        {"pointer: the release object",
         [&](CReceiver& r) {
             Pointer* command = new Pointer(dictionary, &r, &CReceiverBase::TakePointer, "gain");
             command->SetReleaseObject(&fixture.constParam);
             return command;
         },
         {static_cast<Objects::IConstCaptureParam*>(&fixture.constParam)},
         {}},
        {"pointer: the release member gets the connected object",
         [&](CReceiver& r) {
             Pointer* command = new Pointer(dictionary, &r, &CReceiverBase::TakePointer, "gain");
             // With a release member set, the connect member is not called again; the other member
             // gets the object that was connected.
             command->SetReleaseMember(&CReceiver::DropPointer);
             return command;
         },
         {gain},
         {"drop"}},
        {"reference: nothing without a release object",
         [&](CReceiver& r) { return new Reference(dictionary, &r, &CReceiverBase::TakeReference, "gain"); },
         {},
         {}},
        {"reference: the release object",
         [&](CReceiver& r) {
             Reference* command = new Reference(dictionary, &r, &CReceiverBase::TakeReference, "gain");
             command->SetReleaseObject(fixture.constParam);
             return command;
         },
         {static_cast<Objects::ICaptureParam*>(&fixture.constParam)},
         {"overridden"}},
        {"named: the name and the release object",
         [&](CReceiver& r) {
             Named* command = new Named(dictionary, &r, &CReceiver::TakeNamed, "gain", "alias");
             // The release goes through the same member as the connection, so it carries the alias
             // again, now with the other object.
             command->SetReleaseObject(*level);
             return command;
         },
         {level},
         {"alias"}},
        {"named: the release member gets the name",
         [&](CReceiver& r) {
             Named* command = new Named(dictionary, &r, &CReceiver::TakeNamed, "gain");
             // This member takes no object, so just the name is recorded; with no alias set, the
             // name is the id.
             command->SetReleaseMember(&CReceiver::DropNamed);
             return command;
         },
         {},
         {"drop gain"}},
        {"any: a release function replaces the template's",
         [&](CReceiver& r) {
             Pointer* command = new Pointer(dictionary, &r, &CReceiverBase::TakePointer, "gain");
             // The function replaces the default call with null, so nothing is added to the
             // received list.
             command->SetRelease([&r] { r.names.push_back("function"); });
             return command;
         },
         {},
         {"function"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Declared before the command, because the command and its release function refer to it
        // and must be destroyed first.
        CReceiver receiver;
        std::unique_ptr<Zolva::AppEngine::CConnectCommand> command(c.make(receiver));
        // Not connected yet: nothing to give back.
        command->Release();
        EXPECT_TRUE(receiver.received.empty());
        EXPECT_TRUE(receiver.names.empty());
        ASSERT_TRUE(command->Execute());
        // Drops the records of the connection, so that what follows comes from the release alone.
        receiver.received.clear();
        receiver.names.clear();
        command->Release();
        EXPECT_FALSE(command->IsConnected());
        // The second release finds the command no longer connected and must add nothing to the
        // records compared below.
        command->Release();
        EXPECT_EQ(c.released, receiver.received);
        EXPECT_EQ(c.names, receiver.names);
    }
}
