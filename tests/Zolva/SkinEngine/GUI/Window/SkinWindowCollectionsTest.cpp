// Collections of user-interface elements in a loaded skin window: the items take their place in document order
// among their siblings, drawn above the elements before the collection and below the elements after it.

#include "Zolva/SkinEngine/GUI/Window/SkinWindowTestSupport.h"

#include "Zolva/Graphics/Support/PngFixtures.h"
#include "Zolva/SkinEngine/Collections/CSkinCollection.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"
#include "Zolva/SkinEngine/Objects/TGetModelObject.h"

#include <string>
#include <vector>

namespace {

using namespace SkinWindowTest;

// Checks stacking order by colour: solid pictures of equal size overlap in a LAYER_STACK, so the
// pixel at the window's centre tells which was drawn last. One test loads collections that have
// their items from the start, the other begins at count 0 and raises the count on the loaded
// model. Each case loads its own skin into the fixture's one window and destroys it before the
// next.
class SkinWindowCollectionsTest : public SkinWindowFixture
{
protected:
    // A picture of 40 x 40 in one colour.
    std::string Picture(const std::string& name, unsigned char red, unsigned char green, unsigned char blue)
    {
        std::vector<unsigned char> samples;
        // Three bytes a pixel make 40 * 40 * 3 = 4800 samples, as an 8-bit RGB picture needs.
        for (int pixel = 0; pixel < 40 * 40; ++pixel)
            samples.insert(samples.end(), {red, green, blue});
        const std::string path = m_Folder / name;
        EXPECT_TRUE(GraphicsTest::WritePng(path, 40, 40, PNG_COLOR_TYPE_RGB, 8, samples));
        return path;
    }
    std::string Image(const std::string& path) { return "<IMAGE image='" + path + "'/>"; }
    Zolva::DataModel::ICollection* Collection(const char* id)
    {
        return Zolva::AppEngine::TGetModelObject<Zolva::DataModel::ICollection>(
            m_Window.GetSkinUI().GetSkinModel().GetAllObjects(), id, false);
    }
};

TEST_F(SkinWindowCollectionsTest, ItemsAreDrawnBetweenTheirSiblingsInDocumentOrder)
{
    const std::string green = Image(Picture("green.png", 0, 255, 0));
    const std::string red = Image(Picture("red.png", 255, 0, 0));
    const std::string blue = Image(Picture("blue.png", 0, 0, 255));
    // Red is the collection's item throughout, and centre is the colour expected on top. With
    // green, item and blue in document order blue must win; an item merely appended after its
    // siblings would leave 0xFF0000 there.
    const struct
    {
        const char* name;
        const char* root;
        std::string stack;
        std::uint32_t centre;
    } cases[] = {
        // Windowless widgets and system widgets alike.
        {"windowless", "", "<LAYER_STACK>" + green + "<COLLECTION id='list' count='1'>" + red + "</COLLECTION>" + blue +
                               "</LAYER_STACK>",
         0x0000FF},
        {"system widgets", "light_mode='false' ",
         "<LAYER_STACK>" + green + "<COLLECTION id='list' count='1'>" + red + "</COLLECTION>" + blue + "</LAYER_STACK>",
         0x0000FF},
        // Without a later sibling the item is on top; a FOREACH's items take their place too.
        {"item last", "", "<LAYER_STACK>" + green + "<COLLECTION id='list' count='1'>" + red + "</COLLECTION>" +
                              "</LAYER_STACK>",
         0xFF0000},
        {"foreach", "", "<COLLECTION id='list' count='2'/><LAYER_STACK>" + green +
                            "<FOREACH collection_id='list'>" + red + "</FOREACH>" + blue + "</LAYER_STACK>",
         0x0000FF},
        {"system foreach", "light_mode='false' ", "<COLLECTION id='list' count='2'/><LAYER_STACK>" + green +
                                                      "<FOREACH collection_id='list'>" + red + "</FOREACH>" + blue +
                                                      "</LAYER_STACK>",
         0x0000FF},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A root that is not empty ends in a blank, so it joins the next attribute correctly.
        ASSERT_TRUE(Create(WriteSkin(std::string(c.root) + "width='100' height='100' background_color='#FFFFFF'",
                                     c.stack)));
        Pump(0.1);
        // The background is white, so a picture that does not reach the centre reads as 0xFFFFFF
        // and matches no case.
        EXPECT_EQ(Opaque(c.centre), Pixel(50, 50));
        m_Window.Destroy();
    }
}

TEST_F(SkinWindowCollectionsTest, ItemsAddedLaterKeepTheirPlaceBelowTheLaterSiblings)
{
    const std::string green = Image(Picture("green.png", 0, 255, 0));
    const std::string red = Image(Picture("red.png", 255, 0, 0));
    const std::string blue = Image(Picture("blue.png", 0, 0, 255));
    // Green comes last and must stay visible: red at the centre would mean that the items went on
    // top.
    const std::string afterBlue =
        "<LAYER_STACK>" + blue + "<COLLECTION id='list' count='0'>" + red + "</COLLECTION>" + green + "</LAYER_STACK>";
    const struct
    {
        const char* root;
        std::string stack;
    } cases[] = {
        {"", afterBlue},
        {"light_mode='false' ", afterBlue},
        // Windowless, the items of a collection that comes first go to the bottom.
        {"", "<LAYER_STACK><COLLECTION id='list' count='0'>" + red + "</COLLECTION>" + green + "</LAYER_STACK>"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.root + c.stack);
        ASSERT_TRUE(
            Create(WriteSkin(std::string(c.root) + "width='100' height='100' background_color='#FFFFFF'", c.stack)));
        Pump(0.1);
        // With no items yet, this settles that green is on top, so another colour after SetCount
        // points to the added items.
        EXPECT_EQ(Opaque(0x00FF00), Pixel(50, 50));
        Zolva::DataModel::ICollection* list = Collection("list");
        ASSERT_NE(nullptr, list);
        // Raising the count from 0 to 2 makes the items after their siblings already exist.
        list->SetCount(2);
        Pump(0.1);
        EXPECT_EQ(Opaque(0x00FF00), Pixel(50, 50)) << "the items stay below the later green";
        // The next round calls Create on the same window object, so this skin has to go first.
        m_Window.Destroy();
    }
}

} // namespace
