/*
 * Shows a small tree of 3D objects in a viewer and reads pixels back to see that the tree is
 * drawn, that a change in it asks for a repaint, and that hiding the root leaves the background.
 * The viewer owns the root it is given and, through it, the children, so the tests create them
 * with new and do not delete them.
 */
#include "Zolva/GUI/OpenGL/C3DCompositeObject.h"
#include "Zolva/GUI/OpenGL/CGUI3DObjectViewer.h"

#include "Zolva/GUI/Support/WidgetFixture.h"

#include <OpenGL/gl.h>

namespace {

using namespace WidgetTest;
using Zolva::GUI::OpenGL::C3DCompositeObject;
using Zolva::GUI::OpenGL::C3DObjectBase;
using Zolva::GUI::OpenGL::CGUI3DObjectViewer;

// A red unit square facing the camera, centred on the object's origin.
class CRedSquare : public C3DObjectBase
{
public:
    explicit CRedSquare(bool* deleted = nullptr) : m_pDeleted(deleted) {}
    // Reports the deletion through the caller's flag, which must therefore outlive the square.
    ~CRedSquare() override
    {
        if (m_pDeleted)
            *m_pDeleted = true;
    }
    void DrawContent() override
    {
        glColor4f(1, 0, 0, GetOpacity());
        glBegin(GL_QUADS);
        glVertex3f(-0.5f, -0.5f, 0);
        glVertex3f(0.5f, -0.5f, 0);
        glVertex3f(0.5f, 0.5f, 0);
        glVertex3f(-0.5f, 0.5f, 0);
        glEnd();
    }

private:
    bool* m_pDeleted;
};

class CGUI3DObjectViewerTest : public CWidgetFixture
{
};

TEST_F(CGUI3DObjectViewerTest, AnObjectInFrontOfTheCameraShowsAndHidingTheRootClearsTheView)
{
    auto* root = new C3DCompositeObject;
    auto* square = new CRedSquare;
    root->AddChild(square);
    CGUI3DObjectViewer viewer(root);
    viewer.SetTranslationZ(-2);
    viewer.SetSize(C2DSize(200, 100));
    ASSERT_TRUE(viewer.CreateOn(m_Root));
    ObjCSend<void>(m_Window, "displayIfNeeded");
    EXPECT_EQ(0xFFFF0000u, CocoaStandInGetWindowPixel(m_Window, 100, 50));
    EXPECT_EQ(0xFF000000u, CocoaStandInGetWindowPixel(m_Window, 10, 10));

    // A change in the tree repaints the view.
    square->SetPosition(0.75f, 0, 0);
    EXPECT_TRUE(ObjCSend<BOOL>(viewer.GetNativeHandle(), "needsDisplay"));
    ObjCSend<void>(m_Window, "displayIfNeeded");
    // At a depth of 2 the view is about 1.66 high over 100 pixels, so one unit is some 60 pixels.
    // Moved by 0.75, the square spans about x 115 to 175 instead of 70 to 130.
    EXPECT_EQ(0xFF000000u, CocoaStandInGetWindowPixel(m_Window, 80, 50));
    EXPECT_EQ(0xFFFF0000u, CocoaStandInGetWindowPixel(m_Window, 130, 50));

    root->SetVisible(false);
    EXPECT_TRUE(ObjCSend<BOOL>(viewer.GetNativeHandle(), "needsDisplay"));
    ObjCSend<void>(m_Window, "displayIfNeeded");
    EXPECT_EQ(0xFF000000u, CocoaStandInGetWindowPixel(m_Window, 130, 50)) << "only the cleared background";
}

TEST_F(CGUI3DObjectViewerTest, TheViewerDeletesItsTree)
{
    bool deleted = false;
    auto* root = new C3DCompositeObject;
    root->AddChild(new CRedSquare(&deleted));
    {
        // The inner scope destroys the viewer before the flag is read.
        CGUI3DObjectViewer viewer(root);
        ASSERT_TRUE(viewer.CreateOn(m_Root));
        EXPECT_EQ(root, &viewer.GetRoot());
    }
    EXPECT_TRUE(deleted);
}

} // namespace
