#pragma once

// The RTAS bundle of an edition driven in this process as rtas-host drives it (the plug-in library's host side):
// the reference that the LV2 bundles' output is compared with.

#include "RTASHost/CBundle.h"
#include "RTASHost/CInstance.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace OrvyEQLV2Tests {

class CRTASReference
{
public:
    // An instance of the edition's first effect type at the rate, told the largest block as rtas-host tells it.
    CRTASReference(const std::string& edition, int sampleRate, int maxBlockSize);

    bool IsValid() const { return m_pInstance && m_pInstance->IsValid() && m_Initialised; }
    RTASHost::CInstance& GetInstance() { return *m_pInstance; }
    // Sets a control by name from a value text, as rtas-host --set does.
    bool Set(const std::string& name, const std::string& text);
    // The whole signal in blocks of the lengths given in turn (blocks of 0 samples skipped); `change` runs once before
    // the first block that starts at or after `at`.
    void Process(const std::vector<std::vector<float>>& inputs, std::vector<std::vector<float>>& outputs,
                 const std::vector<int>& blocks, size_t at = size_t(-1), const std::function<void()>& change = {});

    static std::string BundleFolder(const std::string& edition);

private:
    // The edition's bundle, loaded once for the process.
    static RTASHost::CBundle& Bundle(const std::string& edition);

    std::unique_ptr<RTASHost::CInstance> m_pInstance;
    bool m_Initialised;
};

} // namespace OrvyEQLV2Tests
