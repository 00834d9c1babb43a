#pragma once

#include "Zolva/Audio/DSP/IFilter.h"
#include "Zolva/Audio/Plugin/CPluginClassID.h"

#include <cstdint>

namespace PluginsFilters {

// What sets one edition of the equaliser apart from the others; everything else of the product definition is
// shared (product/OrvyEQProductHooks.cpp), its top filter included, made by its createFilter. Each edition's product definition defines kOrvyEQEdition with constant
// values only, so the record is complete before any static initialiser of the bundle runs.
struct COrvyEQEdition
{
    // The product's full name and short name, e.g. "Vantrel's Orvy EQ 5 (Dual)" and "VX Orvy EQ 5 (Dual)".
    const char* productName;
    const char* shortName;
    // The edition name of the package information; editions with the same one share the user's folders.
    const char* editionName;
    // The four-character plug-in identifier (FourCharCode).
    uint32_t pluginId;
    Zolva::Audio::Plugin::CPluginClassID classId;
    // Makes the edition's top filter (the plug-in core's CreateFilter).
    Zolva::Audio::DSP::IFilter* (*createFilter)();
};

// The edition this bundle is built as.
extern const COrvyEQEdition kOrvyEQEdition;

} // namespace PluginsFilters
