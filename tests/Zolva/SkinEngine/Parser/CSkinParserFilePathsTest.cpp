// The file path attributes of the skin parser.

#include "Zolva/SkinEngine/Parser/CSkinParser.h"

#include "Zolva/SkinEngine/Parser/SkinParserTestSupport.h"

#include "Zolva/Core/Containers/CNamedAttributes.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"

#include <memory>
#include <vector>

using namespace SkinParserTest;

namespace {

// Checks how attribute values become file paths: relative ones are put behind the root folder,
// absolute ones are kept, and a name made of parts is looked up as an attribute or derived from
// the value of a shorter name. No skin is parsed here. SetUp hands the parser its root folder
// through the public state and fills the attributes that the lookups read. The lookups return
// arrays that the caller owns, and Take frees them.
class CSkinParserFilePathsTest : public SkinParserFixture
{
protected:
    void SetUp() override
    {
        // The root folder as a replaying parser gets it.
        Zolva::Serialization::CMemDataObject state;
        // The root must end with a slash, as the expected paths are made by plain joining.
        state.WriteString("rootFilePath", Root().c_str());
        state.WriteString("currentFile", "");
        ASSERT_TRUE(m_Parser.GetPublicState().DeSerialize(state));
        // One relative value with an extension, one absolute value without a dot, and one
        // attribute whose name already holds a suffix.
        m_Attributes.SetValue("image", "img/a.png");
        m_Attributes.SetValue("cursor", "/abs/c");
        m_Attributes.SetValue("image_pressed", "img/p.png");
    }

    std::string Root() const { return m_Folder.Path() + "/"; }

    // The answer as a string, "(null)" for none.
    static std::string Take(char* path)
    {
        // The returned string is built before the owner frees the array; a null path frees
        // nothing.
        const std::unique_ptr<char[]> owner(path);
        return path ? path : "(null)";
    }

    Zolva::Containers::CNamedAttributes m_Attributes;
};

TEST_F(CSkinParserFilePathsTest, GetFilePathAttribute_TakesTheSuffixedNameOrInsertsTheFileSuffix)
{
    const struct
    {
        const char* name;
        const char* nameSuffix;
        const char* fileSuffix;
        std::string expected;
    } cases[] = {
        {"image", nullptr, nullptr, Root() + "img/a.png"},
        {"image", "_pressed", "_pressed", Root() + "img/p.png"},
        {"image", "_hover", "_hover", Root() + "img/a_hover.png"},
        {"image", "_hover", nullptr, "(null)"},
        {"cursor", "_hover", "_hover", "/abs/c"}, // no "." to insert before
        {"font", nullptr, "_x", "(null)"},
    };
    // image_pressed exists, so its value is taken and the file suffix is not added. image_hover
    // does not, so img/a.png becomes img/a_hover.png, although no such file was written; without a
    // file suffix the answer is null.
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, Take(m_Parser.GetFilePathAttribute(m_Attributes, c.name, c.nameSuffix, c.fileSuffix)))
            << c.name << (c.nameSuffix ? c.nameSuffix : "");
}

TEST_F(CSkinParserFilePathsTest, DerivedFiles_AreTriedFromTheLongestNameAndMustExist)
{
    Write("img/a_hover.png", "x");
    Write("img/p_mask.png", "x");
    const char* const imageHover[] = {"image", "_hover"};
    // There is no img/a_hover_down.png, so FindPathAttribute drops "_down" and finds
    // img/a_hover.png.
    const char* const imageHoverDown[] = {"image", "_hover", "_down"};
    const char* const imageDown[] = {"image", "_down"};
    const char* const imagePressed[] = {"image", "_pressed"};
    const char* const imagePressedDown[] = {"image", "_pressed", "_down"};

    // Joined names are taken without an existence test.
    EXPECT_EQ("(null)", Take(m_Parser.GetJoinedPathAttribute(m_Attributes, imageHover, 2)));
    EXPECT_EQ(Root() + "img/p.png", Take(m_Parser.GetJoinedPathAttribute(m_Attributes, imagePressed, 2)));

    // There is no attribute image_hover; the path comes from the value of image and counts because
    // the file was written above.
    EXPECT_EQ(Root() + "img/a_hover.png", Take(m_Parser.FindDerivedFile(m_Attributes, imageHover, 2)));
    EXPECT_EQ("(null)", Take(m_Parser.FindDerivedFile(m_Attributes, imageDown, 2)));
    // "image_pressed" exists as an attribute, but its derived file p_down.png does not; a_pressed_down.png neither.
    EXPECT_EQ("(null)", Take(m_Parser.FindDerivedFile(m_Attributes, imagePressedDown, 3)));
    // An empty part list gives null.
    EXPECT_EQ("(null)", Take(m_Parser.FindDerivedFile(m_Attributes, imageHover, 0)));

    // FindPathAttribute falls back to shorter part lists.
    EXPECT_EQ(Root() + "img/a_hover.png", Take(m_Parser.FindPathAttribute(m_Attributes, imageHoverDown, 3)));
    EXPECT_EQ(Root() + "img/p.png", Take(m_Parser.FindPathAttribute(m_Attributes, imagePressed, 2)));
    // The fallback does not go down to the bare image attribute: the answer is null, not
    // img/a.png.
    EXPECT_EQ("(null)", Take(m_Parser.FindPathAttribute(m_Attributes, imageDown, 2)));
}

TEST_F(CSkinParserFilePathsTest, Masks_TryEverySuffixTailForEveryPartList)
{
    Write("img/a_mask.png", "x");
    Write("img/p_mouse_mask.png", "x");
    const char* const image[] = {"image"};
    const char* const imagePressed[] = {"image", "_pressed"};
    const char* const mouseMask[] = {"_mouse", "_mask"};

    // img/a_mouse_mask.png does not exist, so the shorter tail "_mask" is tried and finds
    // img/a_mask.png.
    EXPECT_EQ(Root() + "img/a_mask.png",
              Take(m_Parser.FindPathAttributeWithSuffixes(m_Attributes, image, 1, mouseMask, 2)));
    // img/a_mask.png would fit the shorter part list, but the longer names win.
    EXPECT_EQ(Root() + "img/p_mouse_mask.png",
              Take(m_Parser.FindPathAttributeWithSuffixes(m_Attributes, imagePressed, 2, mouseMask, 2)));
    // An attribute of the whole name is taken as it is.
    m_Attributes.SetValue("image_mouse_mask", "/given.png");
    // The test creates no such file, so this attribute is taken without an existence test and
    // beats img/a_mask.png.
    EXPECT_EQ("/given.png", Take(m_Parser.FindPathAttributeWithSuffixes(m_Attributes, image, 1, mouseMask, 2)));
    // With either count zero the answer is null, even though image_mouse_mask is now set.
    EXPECT_EQ("(null)", Take(m_Parser.FindPathAttributeWithSuffixes(m_Attributes, image, 0, mouseMask, 2)));
    EXPECT_EQ("(null)", Take(m_Parser.FindPathAttributeWithSuffixes(m_Attributes, image, 1, mouseMask, 0)));
}

} // namespace
