/*
 * Checks how 3D objects in a tree notify, draw and delete one another. A change fires the object's
 * changed event, which a visible parent passes on, so a counter on the root sees what happens
 * further down. Drawing goes the other way, from parent to children, adding up positions and
 * skipping hidden branches. A parent deletes the children it still has, so tests create them with
 * new and delete only the root or a removed child.
 */
#include "Zolva/GUI/OpenGL/C3DCompositeObject.h"

#include "GLContextFixture.h"

#include <string>
#include <vector>

namespace {

using Zolva::GUI::OpenGL::C3DCompositeObject;
using Zolva::GUI::OpenGL::C3DObjectBase;

// Counts a command's runs.
class CCounter : public Zolva::Core::ICommand
{
public:
    void Execute() override { ++m_Count; }
    int m_Count = 0;
};

// An object that records, when drawn, its name and where its origin is (the model-view translation).
class CRecordingObject : public C3DObjectBase
{
public:
    // The log is kept by reference and must outlive the object. The optional flag belongs to the
    // test, so it can be read after the object is gone.
    CRecordingObject(std::string name, std::vector<std::string>& log, bool* deleted = nullptr)
        : m_Name(std::move(name)), m_Log(log), m_pDeleted(deleted)
    {
    }
    ~CRecordingObject() override
    {
        if (m_pDeleted)
            *m_pDeleted = true;
    }
    void DrawContent() override
    {
        // OpenGL stores the matrix by columns, so elements 12, 13 and 14 are the x, y and z
        // translation.
        float matrix[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
        // The casts cut off fractions, so the tests use whole-number positions.
        m_Log.push_back(m_Name + "@" + std::to_string(static_cast<int>(matrix[12])) + "," +
                        std::to_string(static_cast<int>(matrix[13])) + "," + std::to_string(static_cast<int>(matrix[14])));
    }

private:
    std::string m_Name;
    std::vector<std::string>& m_Log;
    bool* m_pDeleted;
};

TEST(C3DObjectTest, SettersNotifyOnlyWhenTheChangeShows)
{
    std::vector<std::string> log;
    CRecordingObject object("o", log);
    CCounter changed;
    object.GetChangedEvent().AddListener(changed);
    EXPECT_TRUE(object.IsVisible());
    EXPECT_EQ(1.0f, object.GetOpacity());
    struct SStep
    {
        const char* m_What;
        void (*m_Do)(C3DObjectBase&);
        int m_Notifications;
    };
    // The steps share one object and depend on their order: from "hide" to "show" it is invisible.
    // SetPosition notifies even then, and without comparing the new position with the old one.
    const SStep steps[] = {
        {"same visibility", [](C3DObjectBase& o) { o.SetVisible(true); }, 0},
        {"same opacity", [](C3DObjectBase& o) { o.SetOpacity(1.0f); }, 0},
        {"opacity while visible", [](C3DObjectBase& o) { o.SetOpacity(0.5f); }, 1},
        {"hide", [](C3DObjectBase& o) { o.SetVisible(false); }, 1},
        {"opacity while hidden", [](C3DObjectBase& o) { o.SetOpacity(0.25f); }, 0},
        {"content change while hidden", [](C3DObjectBase& o) { o.NotifyIfVisible(); }, 0},
        {"position, even the same", [](C3DObjectBase& o) { o.SetPosition(0, 0, 0); }, 1},
        {"show", [](C3DObjectBase& o) { o.SetVisible(true); }, 1},
        {"content change while visible", [](C3DObjectBase& o) { o.NotifyIfVisible(); }, 1},
    };
    for (const SStep& step : steps)
    {
        changed.m_Count = 0;
        step.m_Do(object);
        EXPECT_EQ(step.m_Notifications, changed.m_Count) << step.m_What;
    }
    // The opacity set while hidden was stored, although nobody was notified.
    EXPECT_EQ(0.25f, object.GetOpacity());
    // The counter is destroyed before the object, so it leaves the event first.
    object.GetChangedEvent().RemoveListener(&changed);
}

TEST(C3DObjectTest, AChildsChangeGoesUpOnlyWhileItsParentIsVisible)
{
    std::vector<std::string> log;
    C3DCompositeObject root;
    // Owned by the root once added, as the child is by this parent, so neither is deleted here.
    auto* parent = new C3DCompositeObject;
    auto* child = new CRecordingObject("child", log);
    CCounter changed;
    root.GetChangedEvent().AddListener(changed);
    root.AddChild(parent);
    EXPECT_EQ(1, changed.m_Count) << "adding a child notifies";
    parent->AddChild(child);
    EXPECT_EQ(2, changed.m_Count);

    child->SetVisible(false); // its own event, passed on by the visible parent
    EXPECT_EQ(3, changed.m_Count);
    child->SetVisible(true);
    EXPECT_EQ(4, changed.m_Count);
    // Hiding the parent is itself a visible change and counts once; only changes after it are held
    // back.
    parent->SetVisible(false);
    EXPECT_EQ(5, changed.m_Count);
    child->SetVisible(false);
    child->SetPosition(1, 2, 3);
    EXPECT_EQ(5, changed.m_Count) << "the hidden parent holds its children's changes back";
    root.GetChangedEvent().RemoveListener(&changed);
}

// Drawing needs a current OpenGL context, which the tests of notification and ownership do
// without.
class C3DObjectDrawTest : public OpenGLTest::CGLContextFixture
{
};

TEST_F(C3DObjectDrawTest, PositionsAccumulateAndHiddenBranchesAreSkipped)
{
    std::vector<std::string> log;
    auto* root = new CRecordingObject("root", log);
    auto* a = new CRecordingObject("a", log);
    auto* b = new CRecordingObject("b", log);
    auto* aa = new CRecordingObject("aa", log);
    auto* ba = new CRecordingObject("ba", log);
    root->AddChild(a);
    root->AddChild(b);
    a->AddChild(aa);
    b->AddChild(ba);
    root->SetPosition(1, 0, 0);
    a->SetPosition(0, 2, 0);
    aa->SetPosition(0, 0, 3);
    b->SetPosition(10, 0, 0);
    // Hiding b also keeps its visible child ba from being drawn, so neither name appears in the
    // log.
    b->SetVisible(false);
    glMatrixMode(GL_MODELVIEW);
    // Starting from the identity, the recorded translation is just the sum of the positions: root
    // (1,0,0) plus a (0,2,0) plus aa (0,0,3) gives (1,2,3).
    glLoadIdentity();
    root->Draw();
    EXPECT_EQ((std::vector<std::string>{"root@1,0,0", "a@1,2,0", "aa@1,2,3"}), log);
    float matrix[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
    // If the root's translation were left behind, this element would be 1.
    EXPECT_EQ(0.0f, matrix[12]) << "Draw restores the matrix";
    delete root;
}

// Only the top object is deleted; the grandchild's flag shows that deletion passes through each
// level.
TEST(C3DObjectTest, DeletingAnObjectDeletesItsWholeBranch)
{
    std::vector<std::string> log;
    bool childDeleted = false, grandchildDeleted = false;
    auto* parent = new C3DCompositeObject;
    auto* child = new CRecordingObject("child", log, &childDeleted);
    auto* grandchild = new CRecordingObject("grandchild", log, &grandchildDeleted);
    parent->AddChild(child);
    child->AddChild(grandchild);
    delete parent;
    EXPECT_TRUE(childDeleted);
    EXPECT_TRUE(grandchildDeleted);
}

TEST(C3DObjectTest, ARemovedChildIsNoLongerFollowedNorDeletedByItsParent)
{
    std::vector<std::string> log;
    bool childDeleted = false;
    auto* parent = new C3DCompositeObject;
    auto* child = new CRecordingObject("child", log, &childDeleted);
    CRecordingObject stranger("stranger", log);
    parent->AddChild(child);
    CCounter changed;
    parent->GetChangedEvent().AddListener(changed);
    // Removing an object that is not a child returns false and notifies nobody.
    EXPECT_FALSE(parent->RemoveChild(&stranger));
    EXPECT_EQ(0, changed.m_Count);
    // Removal hands ownership back to the test, which has to delete the child itself at the end.
    EXPECT_TRUE(parent->RemoveChild(child));
    EXPECT_EQ(1, changed.m_Count) << "the view redraws without it";
    child->SetVisible(false);
    EXPECT_EQ(1, changed.m_Count) << "no longer followed";
    // A second removal finds nothing and returns false.
    EXPECT_FALSE(parent->RemoveChild(child));
    parent->GetChangedEvent().RemoveListener(&changed);
    delete parent;
    // The flag is read after the parent's deletion and before the test's own, so it tells who
    // deleted the child.
    EXPECT_FALSE(childDeleted);
    delete child;
    EXPECT_TRUE(childDeleted);
}

} // namespace
