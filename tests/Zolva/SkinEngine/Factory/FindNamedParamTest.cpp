/*
 * Checks the lookup of a writable parameter by name in a skin model. A hit gives the parameter's
 * own address; an unknown name or an object of another kind gives null, and an error is logged
 * just when the caller asks for it.
 */
#include "Zolva/SkinEngine/Factory/FindNamedParam.h"

#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureString.h"
#include "Zolva/SkinEngine/Model/CSkinModel.h"
#include "Zolva/SkinEngine/Objects/ModelObjectTestSupport.h"

#include <gtest/gtest.h>

namespace {

using Zolva::AppEngine::CSkinModel;
using Zolva::AppEngine::FindNamedParam;
using Zolva::CoreUtilities::CMemMessageLog;

TEST(FindNamedParam, FindsAWritableParameterByNameAndReportsMissesOnlyWhenAsked)
{
    CMemMessageLog log;
    Zolva::DataModel::Objects::CCaptureParam gain;
    Zolva::DataModel::Objects::CCaptureString label;
    CSkinModel model(nullptr, nullptr, &log); // goes first
    ASSERT_TRUE(model.AddParam("gain", &gain, nullptr, false));
    ASSERT_TRUE(model.AddString("label", &label, nullptr, false));

    EXPECT_EQ(&gain, FindNamedParam(model, "gain", true));
    // "missing" is no object at all, while "label" exists but is a string. Both give null, and
    // only the message tells them apart.
    const struct
    {
        const char* name;
        bool report;
        const char* message;
    } misses[] = {{"missing", false, ""},
                  {"label", false, ""},
                  {"missing", true, "Error: missing: Unknown identifier (object does not exist).\n"},
                  {"label", true, "Error: label: Unknown parameter identifier (wrong object type).\n"}};
    for (const auto& miss : misses)
    {
        // Cleared for each case, so an empty expected text proves that this lookup logged nothing.
        log.Clear();
        EXPECT_EQ(nullptr, FindNamedParam(model, miss.name, miss.report)) << miss.name;
        EXPECT_EQ(miss.message, ZolvaTest::MessagesOf(log)) << miss.name;
    }
    EXPECT_EQ(&gain, FindNamedParam(model, "gain", false)); // still there
}

TEST(FindNamedParam, AModelWithoutLogAnswersNullQuietly)
{
    // Reporting is asked for below, but there is no log to write to; a null name is answered with
    // null as well.
    CSkinModel model(nullptr, nullptr, nullptr);
    EXPECT_EQ(nullptr, FindNamedParam(model, "anything", true));
    EXPECT_EQ(nullptr, FindNamedParam(model, nullptr, true));
}

} // namespace
