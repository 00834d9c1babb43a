#pragma once

// What the fuzz targets of the plug-in core's inputs share: one process-wide world (a temporary home and the
// package information) with two instances as a host adapter builds them, each with a configuration of its own as
// a bundle has it: one over the small test filter with every kind of state (input curve and custom property, internal DSP
// state) and one over the Dual equaliser. Each instance has a baseline state, written by our own writer at start-up
// and restored before every input, so that an input's outcome never depends on the inputs before it.
// Failures of a checked property print what differed and abort, which libFuzzer reports as a crash.

#include "CDualOrvyEQ.h"
#include "Zolva/Audio/Plugin/InstanceFixture.h"

#include "Zolva/Core/Serialization/CXmlDataObject.h"
#include "Zolva/DataModel/Objects/Descriptors/HoldParamValue.h"
#include "Zolva/Math/Formula/FormulaToFunction.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace ZolvaFuzz {

[[noreturn]] inline void Fail(const char* target, const std::string& what, const std::string& before = std::string(),
                              const std::string& after = std::string())
{
    std::fprintf(stderr, "%s: %s\n", target, what.c_str());
    if (!before.empty() || !after.empty())
        std::fprintf(stderr, "--- before:\n%s\n--- after:\n%s\n", before.c_str(), after.c_str());
    std::abort();
}

inline std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& path, const void* data, size_t size)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// A copy of a string the internals allocate for the caller.
inline std::string Take(char* text)
{
    std::unique_ptr<char[]> owned(text);
    return text ? text : "";
}

// One instance over a filter, with host parameter lists attached.
class CFuzzInstance
{
public:
    typedef Zolva::Audio::Plugin::TAudioPluginConfig<Zolva::Audio::Plugin::CAudioPluginDummyFilePaths> Config;

    // The name tells the instance's configuration (settings file, preset folders) from the other's.
    CFuzzInstance(const char* name, Zolva::Audio::DSP::IFilter* filter, const Zolva::Audio::Plugin::CPackageInfo& package)
    {
        m_Config.GetPaths().Init(name, &package);
        Zolva::Audio::Plugin::CAudioPluginInternalsInitParams params;
        params.filter = filter;
        params.packageInfo = &package;
        m_pInternals.reset(new Zolva::Audio::Plugin::CAudioPluginInternalsBase(params, &m_Config));
        ZolvaTest::FillHostParams(m_Inputs, m_pInternals->GetInputParamsInfo());
        ZolvaTest::FillHostParams(m_Outputs, m_pInternals->GetOutputParamsInfo());
        m_pInternals->AttachHost(&m_Inputs, &m_Outputs, nullptr, nullptr);
    }
    ~CFuzzInstance() { m_pInternals->Shutdown(); }

    Zolva::Audio::Plugin::CAudioPluginInternalsBase& operator*() { return *m_pInternals; }
    Zolva::Audio::Plugin::CAudioPluginInternalsBase* operator->() { return m_pInternals.get(); }
    ZolvaTest::CHostParams& Inputs() { return m_Inputs; }
    Config& GetConfig() { return m_Config; }

    // The state as a host chunk's text.
    std::string Write(const char* target)
    {
        Zolva::Serialization::CXmlDataObject document("Preset");
        if (!m_pInternals->Serialize(document))
            Fail(target, "the state writer failed");
        char* text = nullptr;
        if (!document.SaveToString(&text))
            Fail(target, "a written state does not print");
        return Take(text);
    }

    // Reads a chunk's text as the host adapter does: parsed up to its first NUL, read when it has a root element.
    // False when the text was refused: no document, or a state the reader refuses (another edition's).
    bool Read(const char* /*target*/, const void* data, size_t size)
    {
        const char* text = static_cast<const char*>(data);
        const size_t length = size ? strnlen(text, size) : 0;
        Zolva::Serialization::CXmlDataObject document("Preset");
        if (!document.Parse(text, length))
            return false;
        return m_pInternals->DeSerialize(document);
    }
    bool Read(const char* target, const std::string& text) { return Read(target, text.c_str(), text.size() + 1); }

    // Every host input parameter's value, bit for bit.
    std::vector<unsigned char> ParameterBits()
    {
        std::vector<unsigned char> bits;
        for (int i = 0; i < m_Inputs.GetCount(); ++i)
        {
            const double value = m_Inputs.GetItem(i).GetValue();
            const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&value);
            bits.insert(bits.end(), bytes, bytes + sizeof value);
        }
        return bits;
    }

    std::string Name() { return Take(m_pInternals->GetCurrentPresetName()); }
    std::string Path() { return Take(m_pInternals->GetCurrentPresetFilePath()); }

    // The state that every input starts from.
    std::string m_Baseline;

private:
    Config m_Config;
    ZolvaTest::CHostParams m_Inputs;
    ZolvaTest::CHostParams m_Outputs;
    std::unique_ptr<Zolva::Audio::Plugin::CAudioPluginInternalsBase> m_pInternals;
};

class CFuzzWorld
{
public:
    static CFuzzWorld& Get(const char* target)
    {
        static CFuzzWorld world(target);
        return world;
    }

    std::vector<CFuzzInstance*> Instances() { return {m_pSmall.get(), m_pEqualiser.get()}; }
    CFuzzInstance& Equaliser() { return *m_pEqualiser; }
    const ZolvaTest::CTemporaryHome& Home() const { return m_Home; }

private:
    explicit CFuzzWorld(const char* target) : m_Package("Maker", "Fuzz", "Edition")
    {
        ZolvaTest::SInstanceFilterOptions options;
        options.inputObjects = true;
        options.internalState = true;
        options.legacyPresets = true;
        m_pSmall.reset(new CFuzzInstance("FuzzSmall", new ZolvaTest::CInstanceTestFilter(options), m_Package));
        m_pEqualiser.reset(new CFuzzInstance("FuzzEqualiser", new PluginsFilters::CDualOrvyEQ(), m_Package));

        // Baselines away from the defaults: every parameter at 70 % of its range (a choice on the valid value the
        // state reader holds that to), MIDI settings of their own, and an input curve built from a formula, so
        // that the state holds a tree of the function library's classes.
        std::unique_ptr<Zolva::Math::IFunction> curve(Zolva::Math::FormulaToFunction("2*sin(x)+x^2-min(x,1)", "x"));
        if (!curve)
            Fail(target, "the baseline curve does not build");
        (*m_pSmall)->GetInputCurves().GetFactory(0).SetValue(*curve);
        for (CFuzzInstance* instance : Instances())
        {
            for (int i = 1; i < instance->Inputs().GetCount(); ++i)
            {
                const auto& info = instance->Inputs().GetItem(i).GetInfo();
                const double value = info.GetMin() + (info.GetMax() - info.GetMin()) * 0.7;
                instance->Inputs().GetItem(i).SetValue(
                    Zolva::DataModel::Objects::HoldParamValue(value, info, info.GetDefaultValue()));
            }
            (*instance)->GetMIDIOutputUsesDefaults().SetValue(false);
            (*instance)->GetMIDIInputUsesDefaults().SetValue(false);
            (*instance)->GetMIDIController().GetInputCCSettings().GetItem(1).SetChannel(5);
            instance->m_Baseline = instance->Write(target);
        }
    }

    ZolvaTest::CTemporaryHome m_Home;
    Zolva::Audio::Plugin::CPackageInfo m_Package;
    std::unique_ptr<CFuzzInstance> m_pSmall;
    std::unique_ptr<CFuzzInstance> m_pEqualiser;
};

} // namespace ZolvaFuzz
