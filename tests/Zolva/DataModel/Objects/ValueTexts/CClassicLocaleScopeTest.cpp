#include "Zolva/DataModel/Objects/ValueTexts/CClassicLocaleScope.h"

#include "Support/CommaLocale.h"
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

// Each test runs under a locale whose decimal separator is a comma (skipped where the system has none).
class CClassicLocaleScopeTest : public ZolvaTest::CommaLocaleTest
{
};

} // namespace

TEST_F(CClassicLocaleScopeTest, ConversionsUseThePointAndRestoreTheThreadLocale)
{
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
