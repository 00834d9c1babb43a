// Images of the elements: derived state files, mask files and hit-test masks.

#include "Zolva/Graphics/Bitmaps/ISharedBitmap.h"
#include "Zolva/Graphics/Drawers/CMultiImageDrawer.h"
#include "Zolva/Graphics/Images/ISharedImage.h"
#include "Zolva/Graphics/Support/PngFixtures.h"
#include "Zolva/SkinEngine/GUI/Handler/ElementPropertiesTestSupport.h"

#include <memory>

namespace SkinUITest {
namespace {

using Zolva::Core::C2DPoint;
using Zolva::Core::C2DSize;

// Writes small PNG files into the test folder and loads them through the handler's image loader.
// Tests tell the pictures apart by their size and their alpha, so a derived file such as a hover
// look or a mouse mask is recognised by what comes back. File names matter: the loader finds the
// derived files by the suffix added to the image's name.
class ElementImages : public ElementPropertiesFixture
{
protected:
    // An opaque grey picture.
    std::string Opaque(const std::string& name, int width, int height)
    {
        // Three bytes per pixel and no alpha channel: a 4 x 2 picture takes 24 samples.
        const std::string path = m_Folder / name;
        EXPECT_TRUE(GraphicsTest::WritePng(path, width, height, PNG_COLOR_TYPE_RGB, 8,
                                           std::vector<unsigned char>(std::size_t(width * height * 3), 128)));
        return path;
    }

    // A picture whose left half is opaque and right half fully transparent.
    std::string HalfTransparent(const std::string& name, int width, int height)
    {
        // Rows are written from the top, four bytes per pixel. For a width of 8, x from 0 to 3
        // gets alpha 255 and x from 4 to 7 gets 0.
        std::vector<unsigned char> samples;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                samples.insert(samples.end(), {200, 50, 50, (unsigned char)(x < width / 2 ? 255 : 0)});
        const std::string path = m_Folder / name;
        EXPECT_TRUE(GraphicsTest::WritePng(path, width, height, PNG_COLOR_TYPE_RGBA, 8, samples));
        return path;
    }

    // Takes over the image and the mask returned by one load, and releases both when it goes out
    // of scope. Either may be null.
    struct SLoaded
    {
        bool m_Transparent;
        std::unique_ptr<Zolva::Graphics::ISharedImage> m_Image;
        std::unique_ptr<Zolva::Graphics::ISharedBitmap> m_Mask;
    };

    // LoadImage returns the transparency flag and hands back the two objects through raw pointers.
    // They start as null, so a load that finds nothing gives an empty result, and they are wrapped
    // right after the call to keep ownership clear.
    SLoaded Load(const CNamedAttributes& attributes)
    {
        Zolva::Graphics::ISharedImage* image = nullptr;
        Zolva::Graphics::ISharedBitmap* mask = nullptr;
        SLoaded loaded;
        loaded.m_Transparent = m_Handler.GetImageLoader().LoadImage(attributes, "image", image, mask);
        loaded.m_Image.reset(image);
        loaded.m_Mask.reset(mask);
        return loaded;
    }
};

// The hover file has another size than the normal image, which makes it visible which file ended
// up in which slot. Slot 1 is the normal look and slot 3 the hover look.
TEST_F(ElementImages, AStateFileBesideTheImageIsTakenWithoutItsOwnAttribute)
{
    const std::string knob = Opaque("knob.png", 4, 2);
    Opaque("knob_hover.png", 6, 3);
    Zolva::Graphics::CMultiImageDrawer drawer;
    EXPECT_TRUE(m_Handler.GetImageLoader().ApplyStateImages(drawer, Attributes({{"image", knob.c_str()}})));
    const Zolva::Graphics::CDynamicImageCatalog& catalog = drawer.GetCatalog();
    ASSERT_EQ(5, catalog.GetCount());
    EXPECT_EQ(C2DSize(4, 2), catalog.GetImageSize(1));
    EXPECT_EQ(C2DSize(6, 3), catalog.GetImageSize(3));
    // The disabled, focus and pushed states have no file of their own: they show the normal image.
    for (int slot : {0, 2, 4})
    {
        EXPECT_TRUE(catalog.IsSameImage(1, slot)) << "slot " << slot;
        EXPECT_EQ(C2DSize(4, 2), catalog.GetImageSize(slot)) << "slot " << slot;
    }
    // The drawer's size covers its biggest picture, here the 6 x 3 hover image, although the
    // normal one is only 4 x 2.
    EXPECT_EQ(C2DSize(6, 3), drawer.GetSize()) << "the largest image";
    EXPECT_TRUE(Messages(Zolva::Core::IMessageLog::kWarning).empty());
}

TEST_F(ElementImages, ATransparentImageIsHitTestedThroughItsAlphaAndAnOpaqueOneHasNoMask)
{
    const std::string clear = HalfTransparent("clear.png", 8, 4);
    SLoaded transparent = Load(Attributes({{"image", clear.c_str()}}));
    EXPECT_TRUE(transparent.m_Transparent);
    ASSERT_NE(nullptr, transparent.m_Image);
    ASSERT_NE(nullptr, transparent.m_Mask);

    Zolva::Graphics::CMultiImageDrawer drawer;
    EXPECT_TRUE(m_Handler.GetImageLoader().ApplyStateImages(drawer, Attributes({{"image", clear.c_str()}})));
    // Selects the normal look, whose mask comes from the alpha: x = 1 lies in the opaque half and
    // is hit, x = 6 lies in the clear half and is not.
    drawer.SetImageIndex(1);
    EXPECT_TRUE(drawer.HitTest(C2DPoint(1, 1)));
    EXPECT_FALSE(drawer.HitTest(C2DPoint(6, 1)));

    const std::string opaque = Opaque("opaque.png", 8, 4);
    SLoaded plain = Load(Attributes({{"image", opaque.c_str()}}));
    EXPECT_FALSE(plain.m_Transparent);
    EXPECT_NE(nullptr, plain.m_Image);
    EXPECT_EQ(nullptr, plain.m_Mask);
}

// The picture itself is opaque and would give no mask, so a mask can only come from the file
// beside it. Each of the two ignore attributes is enough by itself to switch that file off.
TEST_F(ElementImages, AMouseMaskFileServesUnlessIgnored)
{
    const std::string opaque = Opaque("pad.png", 8, 4);
    HalfTransparent("pad_mouse_mask.png", 8, 4);
    EXPECT_NE(nullptr, Load(Attributes({{"image", opaque.c_str()}})).m_Mask);
    EXPECT_EQ(nullptr, Load(Attributes({{"image", opaque.c_str()}, {"ignore_mouse_mask_file", "true"}})).m_Mask);
    EXPECT_EQ(nullptr, Load(Attributes({{"image", opaque.c_str()}, {"ignore_mask_files", "true"}})).m_Mask);
}

// Both a path without a file and a missing attribute give an empty result, and neither leaves a
// record in the log. A caller has to check the image for null, as nothing else reports the
// failure.
TEST_F(ElementImages, AMissingImageGivesNoImageNoMaskAndNoMessage)
{
    const std::string missing = m_Folder / "missing.png";
    SLoaded loaded = Load(Attributes({{"image", missing.c_str()}}));
    EXPECT_FALSE(loaded.m_Transparent);
    EXPECT_EQ(nullptr, loaded.m_Image);
    EXPECT_EQ(nullptr, loaded.m_Mask);
    EXPECT_EQ(nullptr, Load(Attributes({})).m_Image);
    EXPECT_EQ(0, m_Log.GetRecordCount());
}

} // namespace
} // namespace SkinUITest
