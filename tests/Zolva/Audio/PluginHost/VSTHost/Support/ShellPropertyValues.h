#pragma once

#include <gtest/gtest.h>

#include "Zolva/Audio/PluginHost/VSTHost/PropertyValue/CVSTPluginPropertyValue.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureCustomProperty.h"

namespace ZolvaTest {

// Puts a value holding the VST 2 plug-in of the bundle (the test plug-in by default) into the shell's plug-in
// property.
inline void PutTestPluginValue(Zolva::DataModel::Objects::CCaptureCustomProperty& property,
                               const char* path = VST2_TEST_PLUGIN)
{
    Zolva::Audio::VSTHost::CVSTPluginPropertyValue value;
    ASSERT_TRUE(value.LoadPlugin(path, 0));
    property.SetValue(value);
}

// Puts a VST 2 value saved for the unique id in a bundle that is gone ("Vendor/Gone", named "Gone Synth", no kept
// state) into the shell's plug-in property.
inline void PutMissingPluginValue(Zolva::DataModel::Objects::CCaptureCustomProperty& property,
                                  int uniqueId = 1234)
{
    Zolva::Serialization::CMemDataObject saved;
    saved.WriteString("type", "vst");
    saved.WriteString("path", "Vendor/Gone");
    saved.WriteInt("pluginID", uniqueId);
    saved.WriteBool("savedState", false);
    saved.WriteString("pluginName", "Gone Synth");
    Zolva::Audio::VSTHost::CVSTPluginPropertyValue missing;
    missing.DeSerialize(saved);
    property.SetValue(missing);
}

} // namespace ZolvaTest
