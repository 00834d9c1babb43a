#include "Zolva/DataModel/Objects/ValueTexts/CClassicLocaleScope.h"

#include "Zolva/DataModel/DataModelTestSupport.h"
#include "Zolva/DataModel/Objects/ValueTexts/CParamValueToText.h"
#include "Zolva/DataModel/Objects/ValueTexts/ParamValueToDefaultText.h"
#include "Zolva/DataModel/Objects/ValueTexts/TextToParamValue.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace Zolva::DataModel::Objects;
using ZolvaTest::ToText;

namespace {

// Puts the calling thread into a locale whose decimal separator is a comma, when the system has one.
class CClassicLocaleScopeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* const names[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8", "fr_FR"};
        for (const char* name : names)
        {
            m_Comma = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(0));
            if (m_Comma)
                break;
        }
        if (!m_Comma)
            GTEST_SKIP() << "no locale with a decimal comma is installed";
        m_Previous = uselocale(m_Comma);
    }

    void TearDown() override
    {
        if (m_Previous)
            uselocale(m_Previous);
        if (m_Comma)
            freelocale(m_Comma);
    }

    static std::string Printed(double value)
    {
        char buffer[32];
        std::snprintf(buffer, sizeof(buffer), "%.1f", value);
        return buffer;
    }

    locale_t m_Comma = static_cast<locale_t>(0);
    locale_t m_Previous = static_cast<locale_t>(0);
};

} // namespace

TEST_F(CClassicLocaleScopeTest, ConversionsUseThePointAndRestoreTheThreadLocale)
{
    ASSERT_EQ("1,5", Printed(1.5)); // the thread locale is in force

    EXPECT_EQ("1.50", ToText(CParamValueToText("%.2f", false, "{value}"), 1.5));
    char* text = nullptr;
    ParamValueToDefaultText(2.25, text, 2);
    EXPECT_STREQ("2.25", text);
    delete[] text;
    double value = 0;
    EXPECT_TRUE(TextToParamValue("1.75", value, 2));
    EXPECT_EQ(1.75, value);
    EXPECT_TRUE(TextToParamValue("1,75", value, 2)); // the comma ends the number
    EXPECT_EQ(1, value);

    EXPECT_EQ("1,5", Printed(1.5));
    {
        CClassicLocaleScope classic;
        EXPECT_EQ("1.5", Printed(1.5));
    }
    EXPECT_EQ("1,5", Printed(1.5));
}
