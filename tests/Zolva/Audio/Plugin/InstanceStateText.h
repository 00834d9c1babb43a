#pragma once

// An instance's state as the XML text of a host chunk ("Preset" root, attribute mode), written and read back.

#include "Zolva/Audio/Plugin/Internals/CAudioPluginInternalsBase.h"
#include "Zolva/Core/Serialization/Xml/CXmlDataObject.h"

#include "Support/IncrementalReadStream.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ZolvaTest {

// The state the instance writes (a failed write fails the test).
inline std::string WriteInstanceState(Zolva::Audio::Plugin::CAudioPluginInternalsBase& instance)
{
    Zolva::Serialization::CXmlDataObject document("Preset", Zolva::Serialization::CXmlDataObject::ModeAttributes);
    EXPECT_TRUE(instance.Serialize(document));
    char* text = nullptr;
    EXPECT_TRUE(document.SaveToString(&text));
    const std::unique_ptr<char[]> holder(text);
    return text ? text : "";
}

// Reads the state text into the instance, as a complete state or as an undo snapshot (incremental). False when
// the text does not parse or the instance refuses it.
inline bool ReadInstanceState(Zolva::Audio::Plugin::CAudioPluginInternalsBase& instance, const std::string& xml,
                              bool incremental = false)
{
    Zolva::Serialization::CXmlDataObject document("Preset", Zolva::Serialization::CXmlDataObject::ModeAttributes);
    if (!document.Parse(xml.c_str(), xml.size()))
        return false;
    return incremental ? instance.DeSerialize(IncrementalReadStream(document)) : instance.DeSerialize(document);
}

} // namespace ZolvaTest
