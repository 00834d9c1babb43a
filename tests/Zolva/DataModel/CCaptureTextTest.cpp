/*
 * Checks that CCaptureText stores each text it is given and raises its changed event every time,
 * even for an equal text.
 */
#include "Zolva/DataModel/CCaptureText.h"

#include "Zolva/DataModel/CaptureTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using Zolva::DataModel::CCaptureText;
using Zolva::DataModel::TICaptureValue;
using ZolvaTest::CEventLog;

TEST(CCaptureText, SetValue_AlwaysAssignsAndNotifies)
{
    CCaptureText text("Cutoff");
    TICaptureValue<const char*>& face = text;
    EXPECT_STREQ("Cutoff", face.GetValue());
    std::string seen;
    CEventLog log;
    log.Watch(face.GetValueChangedEvent(), "changed", [&] { seen = face.GetValue(); });

    face.SetValue("Cutoff"); // the held text again still notifies
    // The argument is the object's own held text, so assigning must cope with a source that is its
    // own storage.
    face.SetValue(face.GetValue());
    face.SetValue("Resonance");
    EXPECT_EQ("Resonance", seen);
    // Null is stored as an empty text and still notifies, making four events for four calls.
    face.SetValue(nullptr);
    EXPECT_STREQ("", face.GetValue());
    EXPECT_EQ("changed changed changed changed ", log.Take());

    CCaptureText fromNull(nullptr);
    EXPECT_STREQ("", fromNull.GetValue());
}
