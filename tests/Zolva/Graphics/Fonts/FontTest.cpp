/*
 * Pins down how font descriptions, native Core Text fonts and the font cache fit together. A
 * description fires its change event on real changes; CFont turns a description into a native font
 * of its own, while CSharedFont takes one from a CFontManager that counts uses per identity.
 * CFontDescriptionEquals defines that identity, and underline and width, among others, stay out of
 * it. Several checks rest on reference counts, so the tests balance their CFRetain and CFRelease
 * calls by hand.
 */
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Graphics/Fonts/CFont.h"
#include "Zolva/Graphics/Fonts/CFontManager.h"
#include "Zolva/Graphics/Fonts/CSharedFont.h"
#include "Zolva/Graphics/Fonts/FontFunctions.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Zolva;
using namespace Zolva::Graphics;

namespace {

struct SCounter
{
    void Count() { ++m_Count; }
    int m_Count = 0;
};

CFontDescription Describe(const char* face, int height)
{
    CFontDescription description;
    description.SetFace(face);
    description.SetHeight(height);
    return description;
}

} // namespace

TEST(CFontDescription, SettersAndCopyFromNotifyOnlyOnChange)
{
    CFontDescription description = Describe("DejaVu Sans", 16);
    SCounter counter;
    Core::TCommand<SCounter> listener(&counter, &SCounter::Count);
    description.GetChangeEvent().AddListener(listener);
    description.SetHeight(16);
    description.SetFace("DejaVu Sans");
    EXPECT_EQ(0, counter.m_Count);
    description.SetHeight(14);
    EXPECT_EQ(1, counter.m_Count);

    // Differences outside the identity copy nothing and fire nothing.
    struct SChange
    {
        void (*m_Apply)(CFontDescription&);
    };
    const SChange changes[] = {{[](CFontDescription& d) { d.SetUnderline(true); }},
                               {[](CFontDescription& d) { d.SetQuality(FontQualityNoAntiAlias); }},
                               {[](CFontDescription& d) { d.SetWidth(7); }},
                               {[](CFontDescription& d) { d.SetStyleFlag(true); }}};
    for (const SChange& change : changes)
    {
        // The copy does not carry the listener along, so changing it leaves the counter alone and
        // a count above 1 could come only from CopyFrom.
        CFontDescription other(description);
        change.m_Apply(other);
        description.CopyFrom(other);
        EXPECT_EQ(1, counter.m_Count);
    }
    EXPECT_FALSE(description.GetUnderline());

    CFontDescription bold(description);
    bold.SetWeight(700);
    bold.SetUnderline(true);
    // Weight belongs to the identity, so this time the copy goes through and brings the underline
    // with it, in a single notification.
    description.CopyFromDescription(bold);
    EXPECT_EQ(2, counter.m_Count);
    EXPECT_EQ(700, description.GetWeight());
    EXPECT_TRUE(description.GetUnderline());
    description.Reset();
    EXPECT_EQ(3, counter.m_Count);
    EXPECT_STREQ("", description.GetFace());
    EXPECT_EQ(0, description.GetHeight());
    EXPECT_EQ(FontQualityAntiAlias, description.GetQuality());
    // A null face counts as the empty one that Reset left, so nothing changes.
    description.SetFace(nullptr);
    EXPECT_EQ(3, counter.m_Count);
    description.GetChangeEvent().RemoveListener(&listener);
}

TEST(FontFunctions, HeightsPointsWeightsAndTraits)
{
    CFontDescription description = Describe("DejaVu Sans", 16);
    struct SCase
    {
        int m_Weight;
        bool m_Italic;
        CTFontSymbolicTraits m_Traits;
    };
    // Height converts to points by a factor of 3/4, so 16 gives 12.0. Among these weights only 700
    // yields the bold trait: 600 and 800 produce a plain font, which then reads back as 400.
    const SCase cases[] = {{400, false, 0},
                           {600, false, 0},
                           {800, false, 0},
                           {700, false, kCTFontBoldTrait},
                           {400, true, kCTFontItalicTrait},
                           {700, true, kCTFontBoldTrait | kCTFontItalicTrait}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.m_Weight);
        description.SetWeight(c.m_Weight);
        description.SetItalic(c.m_Italic);
        CTFontRef font = CreateNativeFont(description);
        ASSERT_NE(nullptr, font);
        EXPECT_EQ(12.0, CTFontGetSize(font));
        EXPECT_EQ(c.m_Traits, CTFontGetSymbolicTraits(font));
        // The reference is given back when described goes out of scope, so the loop has no
        // CFRelease of its own.
        CFont described(font); // adopts the font
        EXPECT_EQ(16, described.GetHeight());
        EXPECT_STREQ("DejaVu Sans", described.GetFace());
        EXPECT_EQ(c.m_Traits & kCTFontBoldTrait ? 700 : 400, described.GetWeight());
        EXPECT_EQ(c.m_Italic, described.GetItalic());
        // A description read from a native font reports this quality, not the FontQualityAntiAlias
        // that an empty description starts with.
        EXPECT_EQ(FontQualityClearType, described.GetQuality());
        EXPECT_EQ(font, described.GetNativeFont());
    }
    EXPECT_FALSE(LoadFontFile("/any/font.ttf"));
    UnloadFontFile("/any/font.ttf");
}

TEST(CFont, ChangesMakeANewNativeFont)
{
    CFont font(Describe("DejaVu Sans", 16));
    CTFontRef first = font.GetNativeFont();
    ASSERT_NE(nullptr, first);
    font.SetHeight(16);
    EXPECT_EQ(first, font.GetNativeFont());
    // Held here, the first font stays alive when the font lets it go, so a new font cannot take its address:
    // compared with it, another address means another font.
    CFRetain(first);
    font.SetHeight(20);
    CTFontRef second = font.GetNativeFont();
    EXPECT_NE(first, second);
    EXPECT_EQ(1, CFGetRetainCount(first)); // the font released it
    // The old font keeps its size after the change: 16 × 3/4 = 12 for the first and 20 × 3/4 = 15
    // for the second.
    EXPECT_EQ(12.0, CTFontGetSize(first));
    EXPECT_EQ(15.0, CTFontGetSize(second));
    CFRelease(first);
    std::unique_ptr<IFont> clone(font.Clone());
    EXPECT_EQ(20, clone->GetHeight());
    // The clone takes over the description but has a native font of its own, unlike the clone of a
    // CSharedFont, which shares the cache entry.
    EXPECT_NE(second, clone->GetNativeFont());
    // Detaching hands the reference to the caller, who has to release it.
    CTFontRef detached = font.DetachNativeFont();
    EXPECT_EQ(second, detached);
    CFRelease(detached);
    // Setting null clears the description too, and the following request returns null instead of
    // making a font.
    font.SetNativeFont(nullptr);
    EXPECT_EQ(0, font.GetHeight());
    EXPECT_EQ(nullptr, font.GetNativeFont());
}

TEST(CSharedFont, OneCacheEntryPerIdentity)
{
    CFontManager manager;
    CFontDescription description = Describe("DejaVu Sans", 16);
    // Created with new so that both uses can end while the manager is still alive and can be asked
    // for its entries.
    auto* plain = new CSharedFont(manager, description);
    description.SetUnderline(true);
    auto* underlined = new CSharedFont(manager, description);
    CTFontRef native = plain->GetNativeFont();
    EXPECT_EQ(native, underlined->GetNativeFont());
    EXPECT_EQ(1, manager.GetEntryCount());
    EXPECT_EQ(2, manager.GetUseCount(description));
    // Without this extra reference the font could be gone before its count is read below.
    CFRetain(native);
    delete plain;
    delete underlined;
    EXPECT_EQ(0, manager.GetEntryCount());
    EXPECT_EQ(1, CFGetRetainCount(native)); // released once by the cache
    CFRelease(native);
}

TEST(CSharedFont, ReleasesUnderTheDescriptionItWasAcquiredWith)
{
    CFontManager manager;
    CSharedFont font(manager, Describe("DejaVu Sans", 12));
    CSharedFont keeper(manager, Describe("DejaVu Sans", 14));
    keeper.GetNativeFont();
    font.GetNativeFont();
    EXPECT_EQ(1, manager.GetUseCount(Describe("DejaVu Sans", 12)));
    font.SetHeight(14);
    // Changing the height does not release the use yet: the font stays counted under 12 until its
    // next GetNativeFont moves it to 14. There it joins keeper, which makes 2, and the clone later
    // brings the count to 3.
    EXPECT_EQ(1, manager.GetUseCount(Describe("DejaVu Sans", 12)));
    font.GetNativeFont();
    EXPECT_EQ(0, manager.GetUseCount(Describe("DejaVu Sans", 12)));
    EXPECT_EQ(2, manager.GetUseCount(Describe("DejaVu Sans", 14)));
    std::unique_ptr<IFont> clone(font.Clone());
    EXPECT_EQ(font.GetNativeFont(), clone->GetNativeFont());
    EXPECT_EQ(3, manager.GetUseCount(Describe("DejaVu Sans", 14)));
    // Releasing a description without an entry does nothing.
    manager.ReleaseNativeFont(Describe("Nothing", 3));
}

TEST(FontFunctions, DefaultFontIsTheSystemFontKeptAlive)
{
    IFont& font = GetDefaultFont();
    // Both functions have to expose one object. The reference cast throws std::bad_cast if the
    // description is not an IFont as well.
    EXPECT_EQ(&font, static_cast<IFont*>(&dynamic_cast<IFont&>(GetDefaultFontDescription())));
    EXPECT_STREQ("DejaVu Sans", font.GetFace());
    // 13 / (3/4) = 17.33, which is stored as 17.
    EXPECT_EQ(17, font.GetHeight()); // 13 points
    EXPECT_NE(nullptr, font.GetNativeFont());
    // This is a lower bound because other users of the shared manager in the process may hold the
    // same identity.
    EXPECT_GE(GetSharedFontManager().GetUseCount(font), 1);
    // The returned reference belongs to the caller, hence the CFRelease below.
    CTFontRef system = GetSystemFont();
    EXPECT_EQ(13.0, CTFontGetSize(system));
    CFRelease(system);
}

TEST(CFontDescriptionHash, HashesTheFaceOnlyWithFnv1a)
{
    CFontDescription small = Describe("DejaVu Sans", 12);
    CFontDescription large = Describe("DejaVu Sans", 30);
    large.SetItalic(true);
    CFontDescriptionHash hash;
    // The two differ in height and slant, yet hash alike. A hash table allows that as long as
    // equal descriptions have equal hashes; CFontDescriptionEquals then separates those that share
    // a bucket.
    EXPECT_EQ(hash(small), hash(large));
    // FNV-1a of "a": (0x811c9dc5 ^ 0x61) × 16777619 mod 2^32.
    EXPECT_EQ(static_cast<size_t>(0xe40c292cu), hash(Describe("a", 1)));
    EXPECT_FALSE(CFontDescriptionEquals()(small, large));
    // With slant and height made equal, underline and width are the remaining differences, and
    // equality ignores them just as CopyFrom does.
    large.SetItalic(false);
    large.SetHeight(12);
    large.SetUnderline(true);
    large.SetWidth(3);
    EXPECT_TRUE(CFontDescriptionEquals()(small, large));
}
