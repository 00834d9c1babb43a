/*
 * Checks how a text drawer fits its size to its value, shortens text that is too wide and fills
 * its background, and how MeasureTextExtent answers with and without a caller's surface. The text
 * sits in a TValue that the drawer follows, so the tests change the value and then look at the
 * size, the events or what was drawn. Shortening is watched through a surface that keeps the
 * strings instead of painting them, while the colour tests read real pixels back. Expected fitted
 * sizes come from MeasureTextExtent rather than from fixed glyph widths.
 */
#include "Zolva/Graphics/Support/PixelBuffer.h"

#include "Zolva/Core/Core/Commands/TArgCommand.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Values/TValue.h"
#include "Zolva/Graphics/Bitmaps/CDIBBitmap.h"
#include "Zolva/Graphics/Fonts/CFont.h"
#include "Zolva/Graphics/Fonts/FontFunctions.h"
#include "Zolva/Graphics/Surfaces/CDrawSurface.h"
#include "Zolva/Graphics/Surfaces/CreateDrawSurface.h"
#include "Zolva/Graphics/Surfaces/TextLineBreaks.h"
#include "Zolva/Graphics/Text/CTextDrawer.h"
#include "Zolva/Graphics/Text/MeasureTextExtent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Zolva;
using namespace Zolva::Graphics;

namespace {

// Records the texts drawn in rectangles; measures like a real surface.
class CTextRecordingSurface : public CDrawSurface
{
public:
    explicit CTextRecordingSurface(CGContextRef context) : CDrawSurface(context) {}
    // Nothing is painted, as the base version is not called. The text is copied into a
    // std::string, so the record stays valid after the drawer's own buffer is gone.
    void DrawTextInRectangle(const char* text, const Core::C2DRectangle&, const CTextFormat&) override
    {
        m_Texts.push_back(text);
    }
    std::vector<std::string> m_Texts;
};

// Counts notifications. The tests compare counts before and after a step, because setup steps may
// raise events as well.
struct SEvents
{
    void OnSize() { ++m_Sizes; }
    void OnRedraw(const Core::C2DRectangle&) { ++m_Redraws; }
    int m_Sizes = 0;
    int m_Redraws = 0;
};

int Width(IDrawSurface& surface, const char* text)
{
    return surface.GetTextExtent(text).GetWidth();
}

// Draws afresh in the given truncation mode; the first text drawn, or "<nothing drawn>".
std::string DrawTruncated(CTextDrawer& drawer, CTextRecordingSurface& surface, ETextTruncation mode)
{
    drawer.SetTextTruncation(mode);
    // Without this, front() would return a text left over from an earlier draw.
    surface.m_Texts.clear();
    drawer.Draw(surface, nullptr);
    return surface.m_Texts.empty() ? "<nothing drawn>" : surface.m_Texts.front();
}

} // namespace

TEST(CTextDrawer, FitsItsSizeToTheText)
{
    Core::TValue<const char*> text("");
    CTextDrawer drawer(text);
    CTextFormat format;
    // An empty text still takes the height of a line: the width is 0 but the height is not.
    EXPECT_EQ(MeasureTextExtent("", format, 0, &GetDefaultFont(), nullptr), drawer.GetSize());
    EXPECT_EQ(0, drawer.GetSize().GetWidth());
    EXPECT_GT(drawer.GetSize().GetHeight(), 0);

    SEvents events;
    Core::TCommand<SEvents> onSize(&events, &SEvents::OnSize);
    Core::TArgCommand<SEvents, const Core::C2DRectangle&> onRedraw(&events, &SEvents::OnRedraw);
    // The listeners are attached after the drawer has fitted itself to the empty text, so the
    // counts start at 0 and the change below adds exactly one of each.
    drawer.GetSizeEvent().AddListener(onSize);
    drawer.GetRedrawEvent().AddListener(onRedraw);
    text.SetValue("Some text");
    EXPECT_EQ(1, events.m_Sizes);
    EXPECT_EQ(1, events.m_Redraws);
    EXPECT_EQ(MeasureTextExtent("Some text", format, 0, &GetDefaultFont(), nullptr), drawer.GetSize());

    // Fit width only: the height stays as set.
    drawer.SetFitToText(true, false);
    // The width 5 is deliberately wrong for the text. The next value change replaces it, while the
    // height of 50 has to survive.
    drawer.SetSize(Core::C2DSize(5, 50));
    text.SetValue("Other");
    EXPECT_EQ(50, drawer.GetSize().GetHeight());
    EXPECT_EQ(MeasureTextExtent("Other", format, 0, &GetDefaultFont(), nullptr).GetWidth(), drawer.GetSize().GetWidth());

    // No fitting: the size never changes by itself.
    drawer.SetFitToText(false);
    const int sizes = events.m_Sizes;
    text.SetValue("A much longer text than before");
    EXPECT_EQ(sizes, events.m_Sizes);

    // The same colour again requests no redraw; the same format again does.
    const int redraws = events.m_Redraws;
    // Black is the colour the drawer starts with, as none has been set before this line.
    drawer.SetTextColor(Core::CRGBColor(0, 0, 0));
    EXPECT_EQ(redraws, events.m_Redraws);
    drawer.SetTextColor(Core::CRGBColor(1, 0, 0));
    EXPECT_EQ(redraws + 1, events.m_Redraws);
    drawer.SetTextFormat(drawer.GetTextFormat());
    EXPECT_EQ(redraws + 2, events.m_Redraws);
    // Two calls raise the count from redraws + 2 to redraws + 3, so setting the mode that is
    // already active requests nothing.
    drawer.SetTextTruncation(TextTruncationEllipsis);
    drawer.SetTextTruncation(TextTruncationEllipsis);
    EXPECT_EQ(redraws + 3, events.m_Redraws);
    // The point lies left of the drawer and still hits, so the answer does not depend on the
    // rectangle.
    EXPECT_TRUE(drawer.HitTest(Core::C2DPoint(-100, 100)));

    // The commands were declared after the drawer and are therefore destroyed before it. Removing
    // them here leaves no listener that refers to a dead command.
    drawer.GetSizeEvent().RemoveListener(&onSize);
    drawer.GetRedrawEvent().RemoveListener(&onRedraw);
}

TEST(CTextDrawer, Truncation_LongestPrefixThatFits)
{
    GraphicsTest::CWindowPixels pixels(200, 40);
    CTextRecordingSurface surface(pixels.CreateContext());
    const std::string full = "A text that is far too wide";
    Core::TValue<const char*> text(full.c_str());
    CTextDrawer drawer(text);
    // With fitting on, the drawer would widen to the text and nothing would be cut.
    drawer.SetFitToText(false);
    drawer.SetSize(Core::C2DSize(40, 20));
    // Width() measures with the surface's own font, so it must be the drawer's font for the limits
    // below to mean anything.
    surface.SetFont(drawer.GetFont());

    struct SCase
    {
        ETextTruncation m_Mode;
        const char* m_Suffix;
    };
    // Both modes go through the same proof: without its suffix the drawn text is a prefix of the
    // full one, it fits in 40, and the same text with one more character does not.
    for (const SCase& c : {SCase{TextTruncationEllipsis, "..."}, SCase{TextTruncationTruncate, ""}})
    {
        const std::string drawn = DrawTruncated(drawer, surface, c.m_Mode);
        // DrawTruncated returns just the first text, so a second draw call would go unnoticed
        // without this count.
        ASSERT_EQ(1u, surface.m_Texts.size());
        const std::string prefix = drawn.substr(0, drawn.size() - std::string(c.m_Suffix).size());
        EXPECT_EQ(full.substr(0, prefix.size()), prefix);
        EXPECT_EQ(c.m_Suffix, drawn.substr(prefix.size()));
        EXPECT_LE(Width(surface, drawn.c_str()), 40);
        // One character more would not fit.
        const std::string longer = full.substr(0, prefix.size() + 1) + c.m_Suffix;
        EXPECT_GT(Width(surface, longer.c_str()), 40);
    }

    // Characters of several bytes are dropped whole: the shortened text stays valid UTF-8 and is drawn.
    text.SetValue("\xc3\xa4\xc3\xb6\xc3\xbc\xc3\x9f\xc3\xa4\xc3\xb6\xc3\xbc\xc3\x9f\xc3\xa4\xc3\xb6\xc3\xbc");
    // The eleven characters take two bytes each, 22 in all, so an odd length would mean that one
    // was cut in half. The lower bound of 20 rules out a result that gave up too early or came out
    // empty.
    const std::string umlauts = DrawTruncated(drawer, surface, TextTruncationTruncate);
    EXPECT_EQ(0u, umlauts.size() % 2);
    EXPECT_GT(Width(surface, umlauts.c_str()), 20);
    EXPECT_LE(Width(surface, umlauts.c_str()), 40);
    text.SetValue(full.c_str());

    // Nothing fits: "..." alone.
    drawer.SetSize(Core::C2DSize(2, 20));
    EXPECT_EQ("...", DrawTruncated(drawer, surface, TextTruncationEllipsis));

    // A text that fits is drawn unchanged in every mode.
    text.SetValue("Hi");
    drawer.SetSize(Core::C2DSize(100, 20));
    for (ETextTruncation mode : {TextTruncationTruncate, TextTruncationEllipsis, TextTruncationAbbreviate})
        EXPECT_EQ("Hi", DrawTruncated(drawer, surface, mode));

    // Abbreviation shortens to a text that fits.
    text.SetValue("Frequency response");
    drawer.SetSize(Core::C2DSize(60, 20));
    drawer.SetTextTruncation(TextTruncationAbbreviate);
    // Done by hand instead of through DrawTruncated, so that at(0) throws if nothing was drawn
    // rather than comparing the placeholder.
    surface.m_Texts.clear();
    drawer.Draw(surface, nullptr);
    EXPECT_LE(Width(surface, surface.m_Texts.at(0).c_str()), 60);
    EXPECT_NE("Frequency response", surface.m_Texts.at(0));
}

TEST(CTextDrawer, Truncation_OfAValueFarLongerThanCanShowKeepsTheLongestPrefixThatFits)
{
    GraphicsTest::CWindowPixels pixels(200, 40);
    CTextRecordingSurface surface(pixels.CreateContext());
    // 4 << 20 is 4194304 letters. As they are all the same, a prefix can be checked by its length
    // alone, and "end" would show up if the tail were ever drawn.
    const std::string full = std::string(4 << 20, 'w') + "end";
    Core::TValue<const char*> text(full.c_str());
    CTextDrawer drawer(text);
    drawer.SetFitToText(false);
    drawer.SetSize(Core::C2DSize(40, 20));
    surface.SetFont(drawer.GetFont());
    for (const std::string suffix : {"...", ""})
    {
        const std::string drawn =
            DrawTruncated(drawer, surface, suffix.empty() ? TextTruncationTruncate : TextTruncationEllipsis);
        // At least one letter must precede the suffix. This also keeps the subtraction in the next
        // line from wrapping around.
        ASSERT_GT(drawn.size(), suffix.size());
        const std::string prefix = drawn.substr(0, drawn.size() - suffix.size());
        EXPECT_EQ(std::string(prefix.size(), 'w'), prefix);
        EXPECT_EQ(suffix, drawn.substr(prefix.size()));
        EXPECT_LE(Width(surface, drawn.c_str()), 40);
        EXPECT_GT(Width(surface, (prefix + "w" + suffix).c_str()), 40);
    }
    // Fitting to the text measures the laid-out part only, and takes no more than a window's side of it.
    drawer.SetFitToText(true);
    // The expected size is measured from the first kMaxLaidOutTextBytes bytes. That part must
    // itself be wider than kMaxFittedTextSide, or the clamp on the width would not be exercised;
    // the height is taken over unclamped.
    const Core::C2DSize laidOut = MeasureTextExtent(full.substr(0, kMaxLaidOutTextBytes).c_str(),
                                                    drawer.GetTextFormat(), 0, &drawer.GetFont(), nullptr);
    EXPECT_GT(laidOut.GetWidth(), kMaxFittedTextSide);
    EXPECT_EQ(Core::C2DSize(kMaxFittedTextSide, laidOut.GetHeight()), drawer.GetSize());
}

TEST(CTextDrawer, OpaqueDrawersFillTheirRectangle)
{
    Core::TValue<const char*> text("x");
    CTextDrawer drawer(text);
    drawer.SetFitToText(false);
    drawer.SetSize(Core::C2DSize(30, 20));
    drawer.SetBackgroundColor(Core::CRGBColor(0, 0, 255));
    GraphicsTest::CWindowPixels pixels(40, 30);
    std::unique_ptr<IDrawSurface> surface(CreateDrawSurface(pixels.CreateContext()));
    drawer.Draw(*surface, nullptr);
    // The drawer covers x from 0 to 29 and y from 0 to 19, so (29, 19) is its last pixel and (30,
    // 19) must keep the white of the window.
    EXPECT_EQ(0xFF0000FFu, pixels.At(0, 0));
    EXPECT_EQ(0xFF0000FFu, pixels.At(29, 19));
    EXPECT_EQ(0xFFFFFFFFu, pixels.At(30, 19));

    drawer.SetTransparent(true);
    EXPECT_TRUE(drawer.IsTransparent());
    // A new window is needed, since the blue of the first draw would hide whether the transparent
    // one left the background alone.
    GraphicsTest::CWindowPixels clear(40, 30);
    std::unique_ptr<IDrawSurface> clearSurface(CreateDrawSurface(clear.CreateContext()));
    drawer.Draw(*clearSurface, nullptr);
    EXPECT_EQ(0xFFFFFFFFu, clear.At(0, 0));
    EXPECT_FALSE(clear.InkBounds().IsEmpty()); // the text itself
}

TEST(MeasureTextExtent, ScratchSurfaceAnswersAsTheCallersAndLeavesItsState)
{
    // Works on a copy, so the new height does not reach the shared default font.
    CFont font(GetDefaultFont());
    font.SetHeight(20);
    CTextFormat format;
    CDIBBitmap bitmap(Core::C2DSize(50, 20), 32);
    std::unique_ptr<IDrawSurface> surface(bitmap.GetSurface());
    surface->SetPenColor(Core::CRGBColor(255, 0, 0));
    const Core::C2DSize onSurface = MeasureTextExtent("Measured", format, 0, &font, surface.get());
    EXPECT_EQ(onSurface, MeasureTextExtent("Measured", format, 0, &font, nullptr));
    // A width of 500 leaves ample room for the one word, so it must not alter the result.
    EXPECT_EQ(onSurface, MeasureTextExtent("Measured", format, 500, &font, nullptr));
    // The caller's pen is as before: a line drawn now is red.
    surface->DrawLine(Core::C2DPoint(0, 0), Core::C2DPoint(3, 0));
    // Index 1 is a pixel inside the line, so the check does not depend on how the end points are
    // painted.
    EXPECT_EQ(0xFFFF0000u, static_cast<const uint32_t*>(bitmap.GetBits())[1]);
    // A multi-line format measures its lines: one line measures as a single line.
    format.SetSingleLine(false);
    EXPECT_EQ(onSurface, MeasureTextExtent("Measured", format, 0, &font, nullptr));
    // Without a font the surface's current one measures.
    format.SetSingleLine(true);
    EXPECT_EQ(onSurface, MeasureTextExtent("Measured", format, 0, nullptr, surface.get()));
}
