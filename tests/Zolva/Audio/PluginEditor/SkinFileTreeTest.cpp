// The skin menu's tree: skin files and folders held by value, deep copies that outlive their source.

#include "Zolva/Audio/PluginEditor/SkinFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Zolva::Audio::Plugin::SkinFile;
using Zolva::Audio::Plugin::SkinFolder;

namespace {

SkinFile MakeSkinFile(const char* name, const char* path)
{
    SkinFile file;
    file.name = name;
    file.path = path;
    return file;
}

// The tree as lines: "[folder]" for a folder, then its files as "name=path", its sub-folders indented.
void DescribeTree(Zolva::Containers::IFolder<SkinFile>& folder, std::vector<std::string>& lines,
                  const std::string& indent = std::string())
{
    lines.push_back(indent + "[" + folder.GetName() + "]");
    for (int i = 0; i < folder.GetItems().GetCount(); ++i)
    {
        const SkinFile& file = folder.GetItems().GetItem(i);
        lines.push_back(indent + "  " + file.name.GetString() + "=" + file.path.GetString());
    }
    for (int i = 0; i < folder.GetSubFolders().GetCount(); ++i)
        DescribeTree(folder.GetSubFolders().GetItem(i), lines, indent + "  ");
}

std::vector<std::string> DescribeTree(Zolva::Containers::IFolder<SkinFile>& folder)
{
    std::vector<std::string> lines;
    DescribeTree(folder, lines);
    return lines;
}

// Root "Skins" with A and B, sub-folder "Dark" with C and D, which holds "Deeper" with E.
void FillTree(SkinFolder& root)
{
    root.AddItem(MakeSkinFile("A", "/s/A.xml"));
    root.AddItem(MakeSkinFile("B", "/s/B.xml"));
    SkinFolder dark("Dark");
    dark.AddItem(MakeSkinFile("C", "/s/Dark/C.xml"));
    dark.AddItem(MakeSkinFile("D", "/s/Dark/D.xml"));
    dark.AddSubFolder("Deeper").AddItem(MakeSkinFile("E", "/s/Dark/Deeper/E.xml"));
    root.AddSubFolder("Dark") = dark;
}

const std::vector<std::string> kFilledTree = {"[Skins]",        "  A=/s/A.xml",          "  B=/s/B.xml",
                                              "  [Dark]",       "    C=/s/Dark/C.xml",   "    D=/s/Dark/D.xml",
                                              "    [Deeper]",   "      E=/s/Dark/Deeper/E.xml"};

} // namespace

TEST(SkinFileTreeTest, AFolderStartsWithTwoEmptyCollections)
{
    SkinFolder unnamed;
    EXPECT_STREQ("", unnamed.GetName());
    SkinFolder named("Skins");
    EXPECT_STREQ("Skins", named.GetName());
    EXPECT_EQ(0, named.GetItems().GetCount());
    EXPECT_EQ(0, named.GetSubFolders().GetCount());
}

TEST(SkinFileTreeTest, FilesAndFoldersKeepTheirOrder)
{
    SkinFolder root("Skins");
    FillTree(root);
    EXPECT_EQ(kFilledTree, DescribeTree(root));
}

TEST(SkinFileTreeTest, ADeepCopyOutlivesItsSourceAndSharesNoRecord)
{
    std::unique_ptr<SkinFolder> source(new SkinFolder("Skins"));
    FillTree(*source);
    SkinFolder copy("Other");
    copy.AddItem(MakeSkinFile("Old", "/old.xml"));
    copy = *source;
    EXPECT_EQ(kFilledTree, DescribeTree(copy));

    // Changing the source's records leaves the copy alone, and the other way round.
    source->GetItemVector()[0].name = "Changed";
    source->GetSubFolder(0).GetItemVector()[1].path = "/changed.xml";
    source->GetSubFolder(0).AddItem(MakeSkinFile("New", "/new.xml"));
    EXPECT_EQ(kFilledTree, DescribeTree(copy));
    copy.GetSubFolder(0).GetSubFolder(0).GetItemVector()[0].name = "Mine";
    EXPECT_STREQ("E", source->GetSubFolder(0).GetSubFolder(0).GetItemVector()[0].name.GetString());

    // Destroying the source (the address sanitizer watches the copy's texts) leaves the copy whole.
    source.reset();
    std::vector<std::string> expected = kFilledTree;
    expected.back() = "      Mine=/s/Dark/Deeper/E.xml";
    EXPECT_EQ(expected, DescribeTree(copy));
}

TEST(SkinFileTreeTest, AppendingFoldersKeepsTheEarlierOnesWhole)
{
    // Each append may move the folder storage: the nodes already there are copied, never left half-built.
    SkinFolder root("Skins");
    for (int i = 0; i < 6; ++i)
    {
        SkinFolder node(("F" + std::to_string(i)).c_str());
        node.AddItem(MakeSkinFile(("S" + std::to_string(i)).c_str(), ("/s/" + std::to_string(i) + ".xml").c_str()));
        root.AddSubFolder(node.GetName()) = node;
    }
    ASSERT_EQ(6, root.GetSubFolders().GetCount());
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ("F" + std::to_string(i), root.GetSubFolders().GetItem(i).GetName());
        ASSERT_EQ(1, root.GetSubFolder(i).GetItems().GetCount());
        EXPECT_EQ("S" + std::to_string(i), root.GetSubFolder(i).GetItemVector()[0].name.GetString());
    }
}
