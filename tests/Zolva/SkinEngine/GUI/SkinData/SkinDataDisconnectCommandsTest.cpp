/*
 * Checks that a skin data's disconnection returns connected widgets to the placeholder objects of
 * its skin model. Fake widgets are first put on the placeholders, then connect commands look up
 * model objects by name and attach them, and the disconnect commands registered with the skin undo
 * this. The order matters: the objects have to be in the model before the connect commands
 * execute. Each fake keeps its current object and a count of connections, which together show
 * where it ended up and how often it was moved.
 */
#include "Zolva/SkinEngine/GUI/SkinData/CGUISkinData.h"

#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureString.h"
#include "Zolva/SkinEngine/Factory/SkinConnectionCommands.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Zolva::AppEngine;
namespace Objects = Zolva::DataModel::Objects;

namespace {

// Stands in for a widget that can be connected to an object of kind I; it keeps the address of the
// last object and does not own it.
template <class I>
class TConnectedFace : public Zolva::Core::TIConnect<I>
{
public:
    void Connect(I& object) override
    {
        current = &object;
        ++connects;
    }
    I* current = nullptr;
    int connects = 0;
};

// Widgets bound as the element handler binds them: the skin's disconnection hands every one of them back to the
// skin model's placeholder of its kind, once, whether its connection succeeded or not.
TEST(SkinDataDisconnectCommands, TheSkinsDisconnectionPutsEveryTargetBackOnItsPlaceholder)
{
    Objects::CCaptureParam gain;
    Objects::CCaptureString title;
    CGUISkinData skin(nullptr, nullptr, nullptr);
    ISkinModel& model = skin.GetSkinModel();
    ASSERT_TRUE(model.AddParam("gain", &gain, nullptr, false));
    ASSERT_TRUE(model.AddString("title", &title, nullptr, false));

    TConnectedFace<Objects::ICaptureParam> knob;
    TConnectedFace<Objects::IConstCaptureParam> meter;
    TConnectedFace<Objects::ICaptureString> field;
    TConnectedFace<Objects::IConstCaptureString> missing;
    knob.Connect(TModelPlaceholder<Objects::ICaptureParam>::Get(model));
    meter.Connect(TModelPlaceholder<Objects::IConstCaptureParam>::Get(model));
    field.Connect(TModelPlaceholder<Objects::ICaptureString>::Get(model));
    missing.Connect(TModelPlaceholder<Objects::IConstCaptureString>::Get(model));

    std::vector<std::unique_ptr<CConnectCommand>> connections;
    connections.emplace_back(NewConnectObjectCommand<Objects::ICaptureParam>(model.GetAllObjects(), knob, "gain"));
    connections.emplace_back(
        NewConnectObjectCommand<Objects::IConstCaptureParam>(model.GetAllObjects(), meter, "gain"));
    connections.emplace_back(NewConnectObjectCommand<Objects::ICaptureString>(model.GetAllObjects(), field, "title"));
    // The model has no object called "caption", so this command fails and leaves the widget on its
    // placeholder.
    connections.emplace_back(
        NewConnectObjectCommand<Objects::IConstCaptureString>(model.GetAllObjects(), missing, "caption"));
    skin.AddDisconnectCommand(NewDisconnectObjectCommand<Objects::ICaptureParam>(model, knob));
    skin.AddDisconnectCommand(NewDisconnectObjectCommand<Objects::IConstCaptureParam>(model, meter));
    skin.AddDisconnectCommand(NewDisconnectObjectCommand<Objects::ICaptureString>(model, field));
    skin.AddDisconnectCommand(NewDisconnectObjectCommand<Objects::IConstCaptureString>(model, missing));

    std::vector<bool> results;
    for (auto& connection : connections)
        results.push_back(connection->Execute());
    EXPECT_EQ((std::vector<bool>{true, true, true, false}), results);
    EXPECT_EQ(&gain, knob.current);
    EXPECT_EQ(&gain, meter.current);
    EXPECT_EQ(&title, field.current);
    EXPECT_EQ(&TModelPlaceholder<Objects::IConstCaptureString>::Get(model), missing.current);

    // Runs while the four widgets exist. They are declared after the skin and destroyed before it,
    // so no command referring to them may be left for the skin's destructor.
    skin.Disconnect();
    EXPECT_EQ(&TModelPlaceholder<Objects::ICaptureParam>::Get(model), knob.current);
    EXPECT_EQ(&TModelPlaceholder<Objects::IConstCaptureParam>::Get(model), meter.current);
    EXPECT_EQ(&TModelPlaceholder<Objects::ICaptureString>::Get(model), field.current);
    EXPECT_EQ(&TModelPlaceholder<Objects::IConstCaptureString>::Get(model), missing.current);
    // Three connections each: placeholder, model object, placeholder again. The widget whose
    // lookup failed has only the first and the last, so 2.
    EXPECT_EQ(3, knob.connects);
    EXPECT_EQ(3, meter.connects);
    EXPECT_EQ(3, field.connects);
    EXPECT_EQ(2, missing.connects);

    // A second disconnection runs no command again.
    skin.Disconnect();
    EXPECT_EQ(3, knob.connects);
    EXPECT_EQ(2, missing.connects);
}

} // namespace
