/*
 * Checks a link that joins the texts of its sources, in the order they were added, and writes the
 * result into every target. A target may also be a source: it then receives the joined text too,
 * and a guard keeps that write from starting another round. Trigger on modify limits writing to
 * changes of a source.
 */
#include "Zolva/DataModel/Objects/Links/CMultipleCaptureStringLink.h"

#include "Zolva/DataModel/Objects/CCaptureString.h"

#include <gtest/gtest.h>

using namespace Zolva::DataModel::Objects;

TEST(CMultipleCaptureStringLink, JoinsTheSourcesIntoEveryTarget_OneThatIsASourceIncluded)
{
    CCaptureString x, y, z, other;
    x.SetValue("x");
    y.SetValue("y");
    z.SetValue("z");
    CMultipleCaptureStringLink link;
    link.SetSeparator(", ");
    link.SetEnabled(true);
    link.AddSource(&x);
    link.AddSource(&y);
    link.AddSource(&z);
    link.AddTarget(&other);
    EXPECT_STREQ("x, y, z", other.GetValue());

    // A null separator counts as an empty one, and changing it rewrites the targets at once.
    link.SetSeparator(nullptr);
    EXPECT_STREQ("xyz", other.GetValue());
    link.SetSeparator(", ");

    link.AddTarget(&z);
    EXPECT_STREQ("x, y, z", z.GetValue());
    // The change of z is written into every target, z included; that write is not propagated again.
    z.SetValue("q");
    EXPECT_STREQ("x, y, q", z.GetValue());
    EXPECT_STREQ("x, y, q", other.GetValue());
}

TEST(CMultipleCaptureStringLink, TriggerOnModify_WritesOnlyOnAChange)
{
    CCaptureString x, target;
    x.SetValue("x");
    target.SetValue("t");
    CMultipleCaptureStringLink link;
    link.m_TriggerOnModify = true;
    link.SetEnabled(true);
    link.AddSource(&x);
    link.AddTarget(&target);
    // Neither adding entries nor a new separator writes here. The later "w" has no separator
    // because there is one source.
    link.SetSeparator("-");
    EXPECT_STREQ("t", target.GetValue());
    x.SetValue("w");
    EXPECT_STREQ("w", target.GetValue());
}
