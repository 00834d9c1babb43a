// An object that a built-in action found is given back when it leaves the model (a collection item withdrawing its
// objects), while the action keeps the rest; the AddressSanitizer build proves that nothing touches the gone
// object afterwards.

#include "Zolva/SkinEngine/GUI/Actions/BuiltInActionTestSupport.h"

#include "Zolva/Core/System/CClipboard.h"
#include "Zolva/SkinEngine/Collections/CSkinCollection.h"
#include "Support/TemporaryFolder.h"

#include <unistd.h>

using namespace BuiltInActionTest;

namespace {

class BuiltInActionReleaseTest : public CModalTest
{
protected:
    // An owner model with the collection "list" of three items, each with a parameter x, and the actions.
    bool LoadWithList(const std::string& actions, const std::vector<std::string>& required)
    {
        return m.Load("<PARAM id='master' max='10'/><STRING id='path'/>"
                      "<COLLECTION id='list' count='3'><PARAM id='$item_id$.x' max='10'/></COLLECTION>" +
                          actions,
                      required);
    }
    Zolva::AppEngine::CSkinCollection& List()
    {
        return *dynamic_cast<Zolva::AppEngine::CSkinCollection*>(
            m.Find<Zolva::DataModel::ICollection>(m.model, "list"));
    }

    SBuiltInModel m;
    TemporaryFolder m_Folder;
};

} // namespace

TEST_F(BuiltInActionReleaseTest, ASaveActionForgetsAnItemsObjectAndKeepsItsPathString)
{
    ASSERT_TRUE(LoadWithList("<ACTION type='SaveObject' id='save' object_id='list[2].x' file_path_string_id='path' "
                             "root_path='" + m_Folder.Path() + "'/>",
                             {"save"}));
    EXPECT_TRUE(m.Errors().empty());
    ASSERT_NE(nullptr, m.Param("list[2].x"));
    m.String("path")->SetValue("first.xml");
    ASSERT_TRUE(m.Run("save"));
    EXPECT_EQ(0, access((m_Folder / "first.xml").c_str(), F_OK));

    List().SetCount(2);
    EXPECT_EQ(nullptr, m.Param("list[2].x"));
    // The object is gone from the action: nothing is written, and the gone object is not read.
    m.String("path")->SetValue("second.xml");
    ASSERT_TRUE(m.Run("save"));
    EXPECT_NE(0, access((m_Folder / "second.xml").c_str(), F_OK));
    // A new item 2 is not bound again.
    List().SetCount(3);
    ASSERT_TRUE(m.Run("save"));
    EXPECT_NE(0, access((m_Folder / "second.xml").c_str(), F_OK));
}

TEST_F(BuiltInActionReleaseTest, APasteActionForgetsAnItemsObjectAndKeepsItsClipboardCheck)
{
    Zolva::System::CClipboard::GetInstance().Clear();
    ASSERT_TRUE(LoadWithList("<ACTION type='CopyObject' id='copy' object_id='master'/>"
                             "<ACTION type='PasteObject' id='paste' object_id='list[1].x'/>",
                             {"copy", "paste"}));
    EXPECT_TRUE(m.Errors().empty());
    ASSERT_EQ(1u, m.timers.Count());
    m.Param("master")->SetValue(5);
    ASSERT_TRUE(m.Run("copy"));
    ASSERT_TRUE(m.timers.Tick());
    ASSERT_TRUE(m.Run("paste"));
    EXPECT_EQ(5, m.Param("list[1].x")->GetValue());

    List().SetCount(1);
    // The enable parameter is the owner's: the check stays, and without its object the action has no type of its
    // own to offer, so the parameter's data (a parameter's) no longer matches.
    ASSERT_EQ(1u, m.timers.Count());
    ASSERT_TRUE(m.Run("copy"));
    ASSERT_TRUE(m.timers.Tick());
    EXPECT_EQ(0, m.Param("paste.enabled")->GetValue());
    // Run anyway, as between two checks: nothing is read, nothing is shown.
    m.Param("paste.enabled")->SetValue(1);
    ASSERT_TRUE(m.Run("paste"));
}

TEST_F(BuiltInActionReleaseTest, AMessageBoxForgetsAnItemsResultParameterAndKeepsItsButtonAction)
{
    ASSERT_TRUE(LoadWithList("<ACTION type='CopyObject' id='copy' object_id='master'/>"
                             "<ACTION type='DisplayMessageBox' id='box' button0='A' button0_action_id='copy' "
                             "result_param_id='list[2].x'/>",
                             {"copy", "box"}));
    EXPECT_TRUE(m.Errors().empty());
    List().SetCount(2);
    Zolva::System::CClipboard::GetInstance().Clear();
    const int before = Zolva::System::CClipboard::GetInstance().GetChangeCount();
    SBoxSeen seen;
    AnswerNextBox(seen, 0);
    ASSERT_TRUE(m.Run("box"));
    EXPECT_TRUE(seen.m_Shown);
    // The button's action still ran.
    EXPECT_NE(before, Zolva::System::CClipboard::GetInstance().GetChangeCount());
}
