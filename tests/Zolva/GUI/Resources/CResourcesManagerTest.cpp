/*
 * Checks which native cursor each standard cursor id produces, and how the shared resource manager
 * behaves while it holds no named cursors. Cursors are compared through the name of their native
 * object. The manager is one instance for the whole process, so its test relies on no other code
 * having added cursors.
 */
#include "Zolva/GUI/Resources/CResourcesManager.h"
#include "Zolva/GUI/Resources/StandardCursors.h"

#include "Zolva/GUI/Cursors/CCursor.h"
#include "Zolva/Graphics/Fonts/FontFunctions.h"

#include <AppKit/NSCursor.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Zolva::GUI;

TEST(StandardCursorsTest, CreateStandardCursor_GivesTheTablesCursorAndTheArrowOtherwise)
{
    struct Case
    {
        int m_Id;
        const char* m_Name;
    };
    // Ids without a native counterpart in this list, such as the wait and diagonal sizing cursors,
    // expect the arrow, as do 99 and -1, which lie outside the table.
    for (const Case& c : {Case{kCursorNormal, "arrowCursor"}, Case{kCursorHand, "pointingHandCursor"},
                          Case{kCursorCross, "crosshairCursor"}, Case{kCursorWait, "arrowCursor"},
                          Case{kCursorSizeV, "resizeUpDownCursor"}, Case{kCursorSizeUpLeft, "arrowCursor"},
                          Case{kCursorSizeUpRight, "arrowCursor"}, Case{kCursorWorking, "arrowCursor"},
                          Case{kCursorIBeam, "IBeamCursor"}, Case{kCursorOpenHand, "openHandCursor"},
                          Case{99, "arrowCursor"}, Case{-1, "arrowCursor"}})
    {
        // The caller owns the created cursor, so the pointer frees it after each case.
        std::unique_ptr<CCursor> cursor(CreateStandardCursor(c.m_Id));
        ASSERT_NE(nullptr, cursor) << c.m_Id;
        EXPECT_STREQ(c.m_Name, CocoaStandInCursorName(reinterpret_cast<id>(cursor->GetNativeHandle()))) << c.m_Id;
    }
    EXPECT_EQ(nullptr, CreateCursorFromFile("/tmp/some.cur"));
}

TEST(CResourcesManagerTest, NamedCursors_AreNoneOnThisPlatformAndClearIsRepeatable)
{
    CResourcesManager& manager = CResourcesManager::GetInstance();
    EXPECT_EQ(&manager, &CResourcesManager::GetInstance());
    EXPECT_EQ(&Zolva::Graphics::GetSharedFontManager(), &manager.GetFontManager());
    // Kept to show below that clearing leaves the size of the hash table alone.
    const std::size_t buckets = manager.GetBucketCount();
    EXPECT_GE(buckets, 17u);
    EXPECT_EQ(nullptr, manager.GetCursor(""));
    EXPECT_EQ(nullptr, manager.GetCursor(nullptr));
    EXPECT_EQ(nullptr, manager.GetCursor("hand"));
    EXPECT_EQ(0u, manager.GetCursorCount());
    manager.Clear(false);
    // The second call runs on a table that is already empty.
    manager.Clear(false);
    EXPECT_EQ(0u, manager.GetCursorCount());
    EXPECT_EQ(buckets, manager.GetBucketCount());
}

} // namespace
