#pragma once

// The product definition the adapter's tests link in place of an edition's: the product hooks answer a test
// product ("Vantrel's Orvy EQ 5 (Mono)", plug-in id 'tst1', maker code 'vqrx') whose filter is a CRTASTestFilter
// built from TestProductSetup() at each CreateFilter (TestProductHooks.cpp). In the test binary the standard
// folders point at a temporary home while the tests run (TestHomeEnvironment.cpp).

#include "ZolvaExt/RTASPlugin/Support/RTASTestFilter.h"

#include "Zolva/Audio/Plugin/Internals/CHostAdapterSettings.h"

#include <functional>

namespace Zolva {
namespace Audio {
namespace Plugin {
class IPluginGUI;
} // namespace Plugin
} // namespace Audio
} // namespace Zolva

namespace ZolvaTest {

struct STestProductSetup
{
    SRTASTestFilterSetup filter;
    Zolva::Audio::Plugin::HostAdapterSettings settings;
    bool offerMono = false;
    // Makes the editor of each new instance; none gives instances without editor.
    std::function<Zolva::Audio::Plugin::IPluginGUI*()> editor;
};

// The setup the next CreateFilter and the hooks read; tests change it and restore it with CTestProductScope.
STestProductSetup& TestProductSetup();

// Restores the default setup when it goes.
class CTestProductScope
{
public:
    CTestProductScope() { TestProductSetup() = STestProductSetup(); }
    ~CTestProductScope() { TestProductSetup() = STestProductSetup(); }
};

} // namespace ZolvaTest
