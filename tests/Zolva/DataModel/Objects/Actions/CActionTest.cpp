/*
 * Checks how an action runs its command, reports its enabled and running states, and owns what it
 * is given. Two probes serve as the command and the icon; each can add one to a caller's counter
 * when destroyed, so ownership shows as a running total. Listeners on the action's events count
 * the notifications, and the counts build up from step to step, which makes the order of the steps
 * matter.
 */
#include "Zolva/DataModel/Objects/Actions/CAction.h"

#include "Zolva/Core/Core/Events/TArgEventProvider.h"
#include "Zolva/Core/Runtime/TTypeInfo.h"
#include "Zolva/DataModel/CaptureTestSupport.h"
#include "Zolva/DataModel/DataModelTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Zolva::DataModel::Objects;
using namespace ZolvaTest;

namespace {

// A command that runs a function and tells when it is deleted.
class CProbeCommand : public Zolva::Core::ICommand
{
public:
    // The counter may be null; when given, it must outlive the command, because the destructor
    // writes to it.
    CProbeCommand(std::function<void()> body, int* deleted = nullptr) : m_Body(std::move(body)), m_pDeleted(deleted) {}
    ~CProbeCommand() override
    {
        if (m_pDeleted)
            ++*m_pDeleted;
    }
    void Execute() override { m_Body(); }

private:
    std::function<void()> m_Body;
    int* m_pDeleted;
};

// An icon that tells when it is deleted; the action only holds it.
class CProbeIcon : public Zolva::Graphics::I2DGraphics
{
public:
    explicit CProbeIcon(int& deleted) : m_Deleted(deleted) {}
    ~CProbeIcon() override { ++m_Deleted; }
    void Draw(Zolva::Graphics::IDrawSurface&, const Zolva::Graphics::ISimple2DRegion*) override {}
    bool HitTest(const Zolva::Core::C2DPoint&) const override { return false; }
    Zolva::Core::C2DSize GetSize() const override { return Zolva::Core::C2DSize(); }
    Zolva::Core::IEventProvider& GetSizeEvent() override { return m_Event; }
    void SetSize(const Zolva::Core::C2DSize&) override {}
    RedrawEvent& GetRedrawEvent() override { return m_Redraw; }
    bool IsTransparent() const override { return false; }

private:
    int& m_Deleted;
    Zolva::Core::CEventProvider m_Event;
    Zolva::Core::TArgEventProvider<const Zolva::Core::C2DRectangle&> m_Redraw;
};

} // namespace

// The first run calls Execute again and the second does not, since runs is then 2, so the
// recursion ends. The nested call adds a second "running" but no start or stop of its own, which
// leaves two notifications in all.
TEST(CAction, ReentrantExecute_NotifiesRunningChangedOnceAtEachEnd)
{
    int runs = 0;
    std::string seen;
    CAction action;
    CProbeCommand command([&] {
        ++runs;
        seen += action.IsRunning() ? "running " : "idle ";
        if (runs == 1)
            action.Execute();
    });
    action.SetCommand(&command, false);
    // The listener reads IsRunning inside the notification, so the state must change before the
    // event fires, at both ends.
    CCountingListener running(action.GetRunningChangedEvent(),
                              [&] { seen += action.IsRunning() ? "start " : "stop "; });
    EXPECT_FALSE(action.IsRunning());
    action.Execute();
    EXPECT_EQ(2, runs);
    EXPECT_EQ("start running running stop ", seen);
    EXPECT_EQ(2, running.Count());
    EXPECT_FALSE(action.IsRunning());
}

TEST(CAction, DisabledOrCommandless_DoesNothing)
{
    int runs = 0;
    CAction action(new CProbeCommand([&] { ++runs; }), true);
    CCountingListener running(action.GetRunningChangedEvent());
    CCountingListener enabled(action.GetEnabledChangedEvent());
    EXPECT_TRUE(action.IsEnabled());
    action.SetEnabled(true);
    EXPECT_EQ(0, enabled.Count());
    action.SetEnabled(false);
    EXPECT_EQ(1, enabled.Count());
    action.Execute();
    EXPECT_EQ(0, runs);
    EXPECT_EQ(0, running.Count());

    action.SetEnabled(true);
    // Disconnect drops the command but leaves the enabled flag alone, so the Execute below is
    // stopped by the missing command, not by the flag.
    action.Disconnect();
    EXPECT_EQ(nullptr, action.GetCommand());
    EXPECT_TRUE(action.IsEnabled());
    action.Execute();
    EXPECT_EQ(0, runs);
    EXPECT_EQ(0, running.Count());
}

TEST(CAction, CommandOwnership_SetCommandDisconnectAndDestruction)
{
    int deleted = 0;
    CProbeCommand* first = new CProbeCommand([] {}, &deleted);
    {
        CAction action(first, true);
        // The command already held stays alive, even when owned.
        action.SetCommand(first, true);
        EXPECT_EQ(0, deleted);
        CProbeCommand kept([] {}, &deleted);
        // Replacing the owned first command deletes it; the Disconnect that follows lets go of
        // kept without deleting it, so the count stays 1.
        action.SetCommand(&kept, false);
        EXPECT_EQ(1, deleted);
        action.Disconnect();
        EXPECT_EQ(1, deleted);
        action.SetCommand(new CProbeCommand([] {}, &deleted), true);
        action.Disconnect();
        EXPECT_EQ(2, deleted);
        // Left for the action's destructor. The final 4 is made up of the first command, the one
        // Disconnect deleted, this one and kept.
        action.SetCommand(new CProbeCommand([] {}, &deleted), true);
    }
    // The owned command went with the action, then the unowned one left its scope.
    EXPECT_EQ(4, deleted);
}

TEST(CAction, Descriptor_NamesTheActionAndOwnsItsIconWhenTold)
{
    int deleted = 0;
    {
        CAction action;
        EXPECT_STREQ("", action.GetInfo().GetName());
        EXPECT_EQ(nullptr, action.GetInfo().GetIcon());
        CCountingListener changed(action.GetInfo().GetEventProvider());
        action.GetInfo().SetName("Open");
        EXPECT_EQ(1, changed.Count());

        CProbeIcon* icon = new CProbeIcon(deleted);
        action.GetInfo().SetIcon(icon, true);
        // Setting the icon already held must not delete it, even though it is owned. Neither call
        // notifies: the count of 1 below comes from SetName.
        action.GetInfo().SetIcon(icon, true);
        EXPECT_EQ(0, deleted);
        EXPECT_EQ(1, changed.Count());
        CProbeIcon kept(deleted);
        action.GetInfo().SetIcon(&kept, false);
        EXPECT_EQ(1, deleted);
        // Held until the action goes: the final 3 is made up of the first icon, kept and this one.
        action.GetInfo().SetIcon(new CProbeIcon(deleted), true);
    }
    EXPECT_EQ(3, deleted);

    CProbeIcon icon(deleted);
    CActionInfo info("Save", nullptr, &icon, false);
    EXPECT_STREQ("Save", info.GetName());
    EXPECT_STREQ("", info.GetComment());
    EXPECT_EQ(&icon, info.GetIcon());
}

TEST(CAction, IsKnownToTheRegistryAsIConstAction)
{
    EXPECT_STREQ("IConstAction", Zolva::Runtime::TTypeInfo<IConstAction>::GetInstance().GetName());
}
