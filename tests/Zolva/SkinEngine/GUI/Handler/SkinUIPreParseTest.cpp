// The pre-pass of the elements handler: which model objects each user-interface element makes required.

#include "Zolva/SkinEngine/GUI/Handler/HandlerTestSupport.h"

#include "Zolva/SkinEngine/Model/CInertSkinUI.h"
#include "Zolva/SkinEngine/Model/CSkinModel.h"
#include "Zolva/SkinEngine/Objects/CSkinModelExposure.h"

#include <gtest/gtest.h>

#include <map>

using namespace SkinUITest;

namespace {

// One element and the attributes whose values it must make required. A row drives both halves of
// the table test, first writing the element into the skin and then choosing what to expect, so
// covering another element takes only another row.
struct SPreParseRow
{
    const char* element;
    std::vector<const char*> attributes;
};

// The elements and the attributes whose values the pre-pass records.
const SPreParseRow kPreParseTable[] = {
    {"TEXT", {"string_id"}},
    {"TEXT_FIELD", {"string_id"}},
    {"TEXT_EDIT_BOX", {"string_id"}},
    {"TOOLTIP", {"string_id"}},
    {"IMAGE_PARAM_BUTTON", {"param_id"}},
    {"IMAGE_PARAM_TOGGLE_SWITCH", {"param_id"}},
    {"INVISIBLE_PARAM_TOGGLE_SWITCH", {"param_id"}},
    {"IMAGE_PARAM_SLIDER", {"param_id"}},
    {"IMAGE_PARAM_METER", {"param_id"}},
    {"IMAGE_PARAM_LINEAR_METER", {"param_id"}},
    {"IMAGE_PARAM_KNOB", {"param_id"}},
    {"IMAGE_PARAM_MENU_BUTTON", {"param_id"}},
    {"INVISIBLE_PARAM_MENU_BUTTON", {"param_id"}},
    {"PARAM_TEXT", {"param_id"}},
    {"PARAM_TEXT_EDIT_BOX", {"param_id"}},
    {"INVISIBLE_PARAM_BUTTON", {"param_id"}},
    {"PARAM_TEXT_CONTROL", {"param_id"}},
    {"PARAM_TOOLTIP", {"param_id"}},
    {"XYZ_PARAM_SCRATCH_PAD", {"x_param_id", "y_param_id", "z_param_id"}},
    {"XYZ_IMAGE_PARAM_JOYSTICK", {"x_param_id", "y_param_id", "z_param_id"}},
    {"XY_PARAM_PAD", {"x_param_id", "y_param_id", "z_param_id"}},
    {"XY_ZOOM_SELECT_PAD",
     {"x_param_id", "y_param_id", "x_zoom_param_id", "y_zoom_param_id", "x_offset_param_id", "y_offset_param_id"}},
    {"COLOR_SCALE", {"param_info_id"}},
    {"RULER", {"param_info_id"}},
    {"GRID", {"x_param_info_id", "y_param_info_id", "z_param_info_id"}},
    {"GRID_3D", {"x_param_info_id", "y_param_info_id", "z_param_info_id"}},
    {"CURVE_GRAPH", {"curve_id"}},
    {"XY_CURVES_GRAPH", {"x_curve_id", "y_curve_id"}},
    {"CURVE_GRID", {"curve_id"}},
    {"CURVE_XSCALE", {"curve_id"}},
    {"CURVE_YSCALE", {"curve_id"}},
    {"CURVE_OVER_TIME_COLOR_MAP", {"curve_id"}},
    {"SURFACE_COLORMAP_2DPLOT", {"surface_id"}},
    {"COLOR_SURFACE_3D", {"surface_id"}},
    {"IMAGE_ACTION_BUTTON", {"action_id", "action"}},
    {"INVISIBLE_ACTION_BUTTON", {"action_id", "action"}},
    {"MENU_ITEM", {"action_id", "action", "checked_param_id"}},
    {"FILE_SELECT_MENU", {"file_path_string_id", "file_name_string_id"}},
    {"XY_CURVES_3D", {"x_curve_id", "y_curve_id"}},
};

// Attributes that none of the elements above records.
const char* const kIgnoredAttributes[] = {"id", "string_id", "param_id", "curve_id", "x_param_id", "surface_id"};

// Runs the pre-pass over a skin and asks the model's required ids what it recorded.
class SkinUIPreParse : public HandlerFixture
{
protected:
    bool Required(const std::string& id) { return m_Skin.GetSkinModel().GetRequiredIds().Contains(id.c_str()); }
};

// All rows go into one skin and one pre-pass. Each value begins with its element's name, so an id
// recorded for one element cannot satisfy the check of another.
TEST_F(SkinUIPreParse, EachElementRecordsItsAttributesAndNoOthers)
{
    std::string skin = "<SKIN>";
    for (const SPreParseRow& row : kPreParseTable)
    {
        // A listed attribute's value names the element and the attribute; any other's has ".other." inside.
        std::map<std::string, std::string> attributes;
        // The ignored attributes go in first and the listed ones then overwrite them, so a name in
        // both lists keeps its listed value. TEXT ends up with TEXT.string_id for string_id, but
        // TEXT.other.param_id for param_id.
        for (const char* attribute : kIgnoredAttributes)
            attributes[attribute] = std::string(row.element) + ".other." + attribute;
        for (const char* attribute : row.attributes)
            attributes[attribute] = std::string(row.element) + "." + attribute;
        skin += std::string("<") + row.element;
        // The map holds one entry for each name, as XML allows an attribute only once in a tag. It
        // writes them in alphabetical order, not in the order of the table.
        for (const auto& attribute : attributes)
            skin += " " + attribute.first + "=\"" + attribute.second + "\"";
        skin += "/>";
    }
    skin += "</SKIN>";
    ASSERT_TRUE(PreParse(Write("skin.xml", skin)));

    for (const SPreParseRow& row : kPreParseTable)
    {
        for (const char* attribute : row.attributes)
            EXPECT_TRUE(Required(std::string(row.element) + "." + attribute)) << row.element << " " << attribute;
        for (const char* attribute : kIgnoredAttributes)
        {
            // A listed attribute had its .other. value overwritten above. That value is not in the
            // skin, so testing for its absence would prove nothing.
            bool listed = false;
            // One side is made a std::string because == on two char pointers would compare
            // addresses.
            for (const char* recorded : row.attributes)
                listed = listed || std::string(recorded) == attribute;
            if (!listed)
            {
                EXPECT_FALSE(Required(std::string(row.element) + ".other." + attribute))
                    << row.element << " " << attribute;
            }
        }
    }
}

// PARAM_LINK is handled by the model's elements and PARAM_TEXT by the user interface's. One pass
// must record the ids of both, so registering one set of handlers must not displace the other.
TEST_F(SkinUIPreParse, TheModelElementsKeepTheirOwnPreParseHandlers)
{
    ASSERT_TRUE(PreParse(Write("skin.xml", "<SKIN><PARAM_LINK from=\"source\" to=\"target\"/>"
                                           "<PARAM_TEXT param_id=\"gain\"/></SKIN>")));
    EXPECT_TRUE(Required("source"));
    EXPECT_TRUE(Required("target"));
    EXPECT_TRUE(Required("gain"));
}

// The skin holds an element without its attribute, one with an empty id, and a VIEW_3D with
// neither id nor flag. None of them stops the pass or logs an error.
TEST_F(SkinUIPreParse, APassWithoutUserInterfaceElementsNeverFails)
{
    EXPECT_TRUE(PreParse(Write("skin.xml", "<SKIN><TEXT/><PARAM_TEXT param_id=\"\"/><VIEW_3D/></SKIN>")));
    EXPECT_TRUE(Messages(Zolva::Core::IMessageLog::kError).empty());
}

// A skin model whose required ids note every id added, in order.
class CRecordingRequiredIds : public Zolva::AppEngine::ISkinModelExposure
{
public:
    // Notes the call, then passes it on. A repeated id is noted each time. A null is noted as
    // text, because a std::string must not be made from a null pointer, while the set gets the
    // null as it came.
    void Add(const char* id) override
    {
        m_Added.push_back(id ? id : "(null)");
        m_Set.Add(id);
    }
    // Answers from the set and not from the list, so a caller sees the behaviour of
    // CSkinModelExposure.
    bool Contains(const char* id) const override { return m_Set.Contains(id); }

    std::vector<std::string> m_Added;

private:
    Zolva::AppEngine::CSkinModelExposure m_Set;
};

// Puts the recording ids in place of the model's own by overriding GetRequiredIds, so an id added
// through that call is noted.
class CRecordingModel : public Zolva::AppEngine::CSkinModel
{
public:
    CRecordingModel() : CSkinModel(nullptr, nullptr, nullptr) {}
    Zolva::AppEngine::ISkinModelExposure& GetRequiredIds() override { return m_RequiredIds; }

    // Built after the CSkinModel base, so it does not exist yet while the base constructor runs.
    CRecordingRequiredIds m_RequiredIds;
};

// A skin user interface over the recording model; nothing is registered with it in a pre-pass.
class CPreParseSkinUI : public ZolvaTest::CInertSkinUI
{
public:
    // The pointer leads into this object, so the model lives exactly as long as the skin that uses
    // it.
    CPreParseSkinUI() { m_pModel = &m_Model; }

    // Begin and end have an event each, kept as members because they are handed out by reference.
    Zolva::Core::IEventProvider& GetBeginCaptureEvent() override { return m_Events[0]; }
    Zolva::Core::IEventProvider& GetEndCaptureEvent() override { return m_Events[1]; }
    bool IsCaptured() const override { return false; }
    void BeginCapture() override {}
    void EndCapture() override {}

    CRecordingModel m_Model;

private:
    Zolva::Core::CEventProvider m_Events[2];
};

// One VIEW_3D tag and the ids it must add, in order. An empty list means that no viewpoint
// parameter may be added.
struct SView3DCase
{
    // Becomes part of the test's name, so it must be unique among the cases and hold only
    // characters that GoogleTest accepts there.
    const char* name;
    const char* element;
    std::vector<std::string> required;
};

// Carries only the case. The test builds its own skin, parser and handler because it needs the
// recording model.
class SkinUIPreParseView3D : public ::testing::TestWithParam<SView3DCase>
{
};

TEST_P(SkinUIPreParseView3D, APersistentViewpointRequiresItsSixParametersInOrder)
{
    TemporaryFolder folder;
    const std::string path = folder / "skin.xml";
    // The stream is a temporary that closes at the end of this statement, so the text is written
    // out before the parser opens the file.
    std::ofstream(path, std::ios::binary) << "<SKIN>" << GetParam().element << "</SKIN>";
    CPreParseSkinUI skin;
    CSkinParser parser(nullptr);
    // The handler is given the parser and the skin, so it is declared after them and destroyed
    // before them.
    CSkinUIElementsHandler handler(nullptr, parser, skin, Zolva::GUI::CResourcesManager::GetInstance(), nullptr);
    parser.Reset();
    handler.RegisterPreParseHandlers();
    parser.SetRootElementName("SKIN");
    ASSERT_TRUE(parser.ParseFile(path.c_str()));
    // Adding an id adds its dotted prefixes too: only the full ids are compared.
    std::vector<std::string> full;
    // For the id v this drops the prefixes v and v.transform, which lack the text with both dots,
    // and keeps v.transform.tx.
    for (const std::string& id : skin.m_Model.m_RequiredIds.m_Added)
        if (id.find(".transform.") != std::string::npos)
            full.push_back(id);
    // Comparing whole vectors checks order and number as well: a swapped pair or an id added twice
    // would fail.
    EXPECT_EQ(GetParam().required, full);
}

// The flag counts only when its text is exactly true, so True adds nothing. An empty or absent id
// also adds nothing, even with the flag on, since the parameter ids are built from it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkinUIPreParseView3D,
    ::testing::Values(SView3DCase{"Persistent",
                                  "<VIEW_3D id=\"v\" persistent_viewpoint=\"true\"/>",
                                  {"v.transform.tx", "v.transform.ty", "v.transform.tz", "v.transform.rx",
                                   "v.transform.ry", "v.transform.rz"}},
                      SView3DCase{"EmptyId", "<VIEW_3D id=\"\" persistent_viewpoint=\"true\"/>", {}},
                      SView3DCase{"NoId", "<VIEW_3D persistent_viewpoint=\"true\"/>", {}},
                      SView3DCase{"NotPersistent", "<VIEW_3D id=\"v\" persistent_viewpoint=\"True\"/>", {}},
                      SView3DCase{"NoFlag", "<VIEW_3D id=\"v\"/>", {}}),
    [](const ::testing::TestParamInfo<SView3DCase>& info) { return std::string(info.param.name); });

} // namespace
