#include "Zolva/SkinEngine/GUI/Handler/TOpenWidgetCommand.h"
#include "Zolva/SkinEngine/GUI/Handler/TOpenWindowCommand.h"

#include "Zolva/GUI/Support/WidgetFixture.h"
#include "Zolva/SkinEngine/GUI/SkinUITestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using Zolva::AppEngine::TOpenWidgetCommand;
using Zolva::AppEngine::TOpenWindowCommand;
using Zolva::GUI::ILightWidget;
using Zolva::GUI::IWidget;

namespace {

// The widgets of a parent view, bottom to top.
std::vector<IWidget*> ChildrenOf(IWidget& parent)
{
    std::vector<IWidget*> children;
    std::unique_ptr<Zolva::Containers::I2WaysIterator<IWidget*>> walk(parent.GetChildren());
    for (walk->MoveToFirst(); !walk->IsAtEnd(); walk->MoveToNext())
        children.push_back(walk->GetCurrent());
    return children;
}

class OpenCommandsTest : public WidgetTest::CWidgetFixture
{
};

// A, B and C opened in document order, each with the one before as its previous sibling, stack A, B, C from bottom
// to top, also when another view was added to the parent between them (it ends above them).
TEST_F(OpenCommandsTest, WidgetsOpenedInDocumentOrderStackInDocumentOrder)
{
    WidgetTest::CTestWidget a, b, c, other;
    TOpenWidgetCommand<IWidget> openA(&a, &m_Root, nullptr);
    TOpenWidgetCommand<IWidget> openB(&b, &m_Root, &a);
    TOpenWidgetCommand<IWidget> openC(&c, &m_Root, &b);

    openA.Execute();
    ASSERT_TRUE(other.CreateOn(m_Root));
    openB.Execute();
    openC.Execute();
    EXPECT_TRUE(a.IsCreated() && b.IsCreated() && c.IsCreated());
    const std::vector<IWidget*> expected = {&a, &b, &c, &other};
    EXPECT_EQ(expected, ChildrenOf(m_Root));
    for (WidgetTest::CTestWidget* widget : {&a, &b, &c, &other})
        widget->Destroy();
}

// Records which creation entry of IChildCreate was used.
class CRecordingChild : public Zolva::GUI::IChildCreate
{
public:
    bool CreateOn(ILightWidget&) override { return Note("light widget"); }
    bool CreateOn(IWidget&) override { return Note("widget"); }
    bool CreateOn(Zolva::GUI::IWindow&) override { return Note("window"); }

    std::vector<std::string> m_Calls;
    bool m_Result = true;

private:
    bool Note(const char* entry)
    {
        m_Calls.push_back(entry);
        return m_Result;
    }
};

// Each command uses the creation entry of its container's kind, once per run; without element or container it does
// nothing.
TEST_F(OpenCommandsTest, EachCommandUsesTheCreationEntryOfItsContainersKind)
{
    SkinUITest::Journal journal;
    SkinUITest::CRecordingLightWidget lightContainer(journal, "light");
    struct SCase
    {
        const char* name;
        std::function<Zolva::Core::ICommand*(CRecordingChild&)> make;
        std::vector<std::string> calls;
    } const cases[] = {
        {"window in a light widget",
         [&](CRecordingChild& child) { return new TOpenWindowCommand<ILightWidget>(&child, &lightContainer); },
         {"light widget"}},
        {"window in a widget", [&](CRecordingChild& child) { return new TOpenWindowCommand<IWidget>(&child, &m_Root); },
         {"widget"}},
        {"widget in a light widget",
         [&](CRecordingChild& child) {
             return new TOpenWidgetCommand<ILightWidget>(&child, &lightContainer, nullptr);
         },
         {"light widget"}},
        {"widget in a widget",
         [&](CRecordingChild& child) { return new TOpenWidgetCommand<IWidget>(&child, &m_Root, nullptr); },
         {"widget"}},
        {"window without container",
         [&](CRecordingChild& child) { return new TOpenWindowCommand<IWidget>(&child, nullptr); },
         {}},
        {"widget without container",
         [&](CRecordingChild& child) { return new TOpenWidgetCommand<ILightWidget>(&child, nullptr, nullptr); },
         {}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CRecordingChild child;
        std::unique_ptr<Zolva::Core::ICommand> command(c.make(child));
        command->Execute();
        EXPECT_EQ(c.calls, child.m_Calls);
    }
    TOpenWindowCommand<IWidget>(nullptr, &m_Root).Execute();
    TOpenWidgetCommand<IWidget>(nullptr, &m_Root, nullptr).Execute();
}

} // namespace
