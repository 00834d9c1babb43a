/*
 * Loads an edition's RTAS bundle, creates an instance of it and renders whole signals through that
 * instance block by block. Bundles are shared by the instances of the process, while each
 * reference owns its own instance. A failed load or initialisation is not thrown from here but
 * shows in IsValid(), which callers check before Set or Process, since both use the instance
 * without a test.
 */
#include "RTASReference.h"

#include <algorithm>
#include <map>

#include <dlfcn.h>

namespace OrvyEQLV2Tests {

std::string CRTASReference::BundleFolder(const std::string& edition)
{
    return std::string(ORVY_EQ_BUNDLES_DIR) + "/orvy-eq-" + edition + ".dpm";
}

RTASHost::CBundle& CRTASReference::Bundle(const std::string& edition)
{
    static std::map<std::string, std::unique_ptr<RTASHost::CBundle>> s_Bundles;
    // The first request for an edition inserts a null pointer, which triggers the load. A bundle
    // that failed to open stays in the map and is not tried again.
    std::unique_ptr<RTASHost::CBundle>& bundle = s_Bundles[edition];
    if (!bundle)
    {
        // The bundle stays loaded for the process (see CLV2World).
        dlopen((BundleFolder(edition) + "/Contents/MacOS/orvy-eq-" + edition).c_str(), RTLD_NOW | RTLD_NODELETE);
        bundle.reset(new RTASHost::CBundle());
        bundle->Load(BundleFolder(edition));
    }
    return *bundle;
}

CRTASReference::CRTASReference(const std::string& edition, int sampleRate, int maxBlockSize) : m_Initialised(false)
{
    RTASHost::CBundle& bundle = Bundle(edition);
    if (!bundle.IsOpen())
        return;
    m_pInstance.reset(new RTASHost::CInstance(bundle, 0));
    SHostSetup setup;
    setup.fSampleRate = sampleRate;
    setup.fMaximumBlockSize = maxBlockSize;
    m_Initialised = m_pInstance->IsValid() && m_pInstance->Initialize(setup);
}

bool CRTASReference::Set(const std::string& name, const std::string& text)
{
    const int32_t control = m_pInstance->FindControl(name);
    return control != 0 && m_pInstance->SetControlText(control, text);
}

void CRTASReference::Process(const std::vector<std::vector<float>>& inputs, std::vector<std::vector<float>>& outputs,
                             const std::vector<int>& blocks, size_t at, const std::function<void()>& change)
{
    const size_t frames = inputs.empty() ? 0 : inputs[0].size();
    const size_t channels = size_t(m_pInstance->GetOutputCount());
    outputs.assign(channels, std::vector<float>(frames, 0.0f));
    bool changed = false;
    size_t done = 0;
    for (size_t b = 0; done < frames; ++b)
    {
        // The lengths repeat until the signal ends, the last block cut to fit: {64, 0} over 100
        // samples renders 64, then 36. At least one length must be positive for the loop to
        // finish.
        const size_t n = std::min(size_t(blocks[b % blocks.size()]), frames - done);
        if (n == 0)
            continue;
        if (!changed && done >= at && change)
        {
            change();
            changed = true;
        }
        // The extra slot stays null after the last channel.
        std::vector<float*> in(size_t(m_pInstance->GetInputCount()) + 1, nullptr);
        std::vector<float*> out(channels + 1, nullptr);
        for (size_t c = 0; c + 1 < in.size(); ++c)
            in[c] = const_cast<float*>(inputs[c].data()) + done;
        for (size_t c = 0; c < channels; ++c)
            out[c] = outputs[c].data() + done;
        m_pInstance->RenderBlock(in.data(), out.data(), int32_t(n));
        done += n;
    }
}

} // namespace OrvyEQLV2Tests
