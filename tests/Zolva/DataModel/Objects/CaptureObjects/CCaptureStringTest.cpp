/*
 * Checks the string objects: the read-only one copies its text once, and the writable one fires
 * value-changed when a write alters the text it holds. Both turn null into an empty string. A
 * subclass replaces the storing step to show that SetValue goes through it.
 */
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureString.h"

#include "Zolva/DataModel/CaptureTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace Zolva::DataModel::Objects;
using ZolvaTest::CEventLog;

namespace {

// Extends the storing step, as the enumeration text builder does.
class CUpperCaseString : public CCaptureString
{
protected:
    void StoreValue(const char* text) override
    {
        std::string upper = text ? text : "";
        // std::toupper is undefined for negative values other than EOF, so each char is first
        // converted to unsigned char.
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        CCaptureString::StoreValue(upper.c_str());
    }
};

} // namespace

TEST(CConstCaptureString, HoldsACopyAndNeverCaptures)
{
    std::string text = "fixed";
    CConstCaptureString constant(text.c_str());
    // Overwrites the source text to prove that the object did not just keep the pointer.
    text = "changed";
    EXPECT_STREQ("fixed", constant.GetValue());
    EXPECT_FALSE(constant.IsCaptured());
    EXPECT_STREQ("", constant.GetInfo().GetName());
    EXPECT_STREQ("", constant.GetInfo().GetDefaultValue());
    EXPECT_EQ(&constant.GetStringInfo(), &static_cast<const IConstCaptureString&>(constant).GetInfo());

    CConstCaptureString fromNull(nullptr);
    EXPECT_STREQ("", fromNull.GetValue());
}

TEST(CCaptureString, SetValue_NotifiesOnlyWhenTheTextChanges)
{
    CCaptureString string;
    ICaptureString& face = string;
    EXPECT_STREQ("", face.GetValue());
    std::string seen;
    CEventLog log;
    log.Watch(face.GetValueChangedEvent(), "changed", [&] { seen = face.GetValue(); });

    struct SStep
    {
        const char* text;
        const char* held;
        const char* log;
    };
    // The steps run on one string, so each starts from the text left by the one before.
    const SStep steps[] = {
        {nullptr, "", ""}, // null on an empty string: nothing
        {"", "", ""},
        {"Preset 1", "Preset 1", "changed "},
        {"Preset 1", "Preset 1", ""}, // the same text again notifies nothing
        {"Preset 2", "Preset 2", "changed "},
        {nullptr, "", "changed "}, // null empties a non-empty string
    };
    for (const SStep& step : steps)
    {
        SCOPED_TRACE(step.text ? step.text : "null");
        face.SetValue(step.text);
        EXPECT_STREQ(step.held, face.GetValue());
        EXPECT_EQ(step.log, log.Take());
    }
    EXPECT_EQ("", seen);

    face.SetValue("abc");
    // The argument is the string's own text, so it must not be released before it has been
    // compared or copied. The one event logged below is from the first write.
    face.SetValue(face.GetValue()); // its own text
    EXPECT_STREQ("abc", face.GetValue());
    EXPECT_EQ("changed ", log.Take());
}

TEST(CCaptureString, StoreValue_IsTheExtensionPoint)
{
    CUpperCaseString string;
    CEventLog log;
    log.Watch(string.GetValueChangedEvent(), "changed");
    string.SetValue("mix");
    EXPECT_STREQ("MIX", string.GetValue());
    // Equals the text held after "mix" was stored in upper case, so the log has one event for two
    // writes.
    string.SetValue("MIX");
    EXPECT_EQ("changed ", log.Take());
}
