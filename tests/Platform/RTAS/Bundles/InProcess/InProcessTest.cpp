// The library linked into the test itself (as a plug-in's own tests do): the host attaches to the entry points
// in the process and reaches the plug-in's classes directly.

#include "../Gain/CGainProcess.h"
#include "RTASHost/CBundle.h"
#include "RTASHost/CInstance.h"

#include <gtest/gtest.h>

namespace {

TEST(RTASInProcess, Attach_OpensTheLinkedGroupAndReachesItsClasses)
{
    RTASHost::CBundle bundle;
    ASSERT_TRUE(bundle.Attach(&NewMachOPlugIn, &CloseMachOPlugIn, &Dispatcher));
    EXPECT_EQ(&RTASCallRecord(), bundle.GetCallRecord());
    EXPECT_EQ(3, bundle.GetEffectTypeCount());
    {
        RTASHost::CInstance instance(bundle, 1);
        ASSERT_TRUE(instance.Initialize(SHostSetup()));
        auto* process = dynamic_cast<RTASTestPlugIn::CGainProcess*>(instance.GetProcess());
        ASSERT_NE(nullptr, process);
        EXPECT_EQ(2, process->GetControlCount());
        EXPECT_EQ(44100, process->GetSampleRate());
        EXPECT_NE(nullptr, process->GetMIDIPart());
        ASSERT_TRUE(instance.SetBypass(true));
        EXPECT_TRUE(process->IsBypassed());
    }
    EXPECT_EQ(kRTASNoError, bundle.Unload());
    // The bundle's group can be opened again.
    ASSERT_TRUE(bundle.Attach(&NewMachOPlugIn, &CloseMachOPlugIn, &Dispatcher));
    EXPECT_EQ(kRTASErrAlreadyOpen, NewMachOPlugIn());
}

} // namespace
