#pragma once

// What the Audio Unit host's tests share: the test bundle's units opened through the stand-in's Component Manager
// (the stand-in pointed at the folder the bundle is built in), and pumping the main run loop, where parameter
// events are delivered.

#include <AudioUnit/AUComponent.h>
#include <AudioUnitStandIn/Settings.h>
#include <CoreFoundation/CFRunLoop.h>

#include <gtest/gtest.h>

#include "TestUnits/AUTestBundleAccess.h"

namespace ZolvaTest {

class CAUHostTestUnits : public ::testing::Test
{
protected:
    CAUHostTestUnits()
    {
        AudioUnitStandInSetComponentsFolder(AU_TEST_COMPONENTS_FOLDER);
        m_Setups = &ResetAUTestBundle();
    }
    ~CAUHostTestUnits() override { AudioUnitStandInSetComponentsFolder(nullptr); }

    AUTestUnitSetup& UnitSetup(int kind) { return m_Setups->units[kind]; }

    // A new instance of the unit kind (the caller or the processor it is handed to closes it).
    static AudioUnit Open(int kind)
    {
        static const OSType types[kAUTestUnitCount] = {kAudioUnitType_Effect, kAudioUnitType_MusicDevice,
                                                       kAudioUnitType_FormatConverter};
        ComponentDescription description = {types[kind], 0, 0, 0, 0};
        AudioUnit unit = nullptr;
        EXPECT_EQ(noErr, OpenComponent(FindNextComponent(nullptr, &description), &unit));
        return unit;
    }

    // Runs the main run loop in its default mode (parameter listeners deliver every 50 ms).
    static void Pump(double seconds = 0.15) { CFRunLoopRunInMode(kCFRunLoopDefaultMode, seconds, false); }

    AUTestUnitsSetup* m_Setups;
};

} // namespace ZolvaTest
