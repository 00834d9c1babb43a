/*
 * Test scaffolding for code that loads skin models: model text comes in as strings, is written to
 * files under a temporary folder, and is found again through the data-path interface that the
 * loading code reads. CTestInstance ties the parts together: it owns the parameters, the sample
 * rate, the MIDI controller and the paths, and gives their addresses to its public connections
 * record. The free functions inspect a finished model from outside, by listing its ids or finding
 * an object through one interface. A test writes its model files before it loads them, because
 * building the paths makes only the folder that holds them.
 */
#pragma once

// The pieces the plug-in model's tests share: model files written into a temporary folder, a data-path object
// that names them and a preferences folder, and an instance's connections record over test parameters.

#include "Zolva/Audio/Plugin/IAudioPluginDataPath.h"
#include "Zolva/Audio/Plugin/Internals/CGUIConnections.h"
#include "Zolva/Audio/Plugin/MIDIControl/CMIDIController.h"
#include "Zolva/Core/Containers/IVector.h"
#include "Zolva/Core/Core/Values/TValue.h"
#include "Zolva/Core/Runtime/TDynamicInterface.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"
#include "Zolva/SkinEngine/Objects/TModelObjectKind.h"
#include "Support/TemporaryFolder.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace ModelTest {

inline bool WriteTextFile(const std::string& path, const std::string& text)
{
    // Truncating lets a test write the same model file twice and load only the second text.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // False when the file could not be opened, for instance because its folder does not exist.
    return bool(file);
}

inline std::string ReadTextFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string, just like an empty file.
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The ids of a model's dictionary of all objects, sorted.
inline std::vector<std::string> AllIds(const Zolva::AppEngine::ISkinModel& model)
{
    std::vector<std::string> ids;
    // The model hands out the iterator as a raw pointer, which the caller deletes; the unique_ptr
    // does so on return.
    std::unique_ptr<Zolva::Containers::IConstValueIterator<const char*>> it(model.GetAllObjects().GetIds());
    for (it->MoveToFirst(); !it->IsAtEnd(); it->MoveToNext())
        ids.push_back(it->GetCurrent());
    // Sorting frees the tests from the dictionary's own order, so they can compare the result with
    // a literal list such as {"b", "c", "d"}.
    std::sort(ids.begin(), ids.end());
    return ids;
}

inline bool HasId(const Zolva::AppEngine::ISkinModel& model, const std::string& id)
{
    // Kept in a local because begin and end must come from the same vector; two calls of AllIds
    // would return two different ones.
    const std::vector<std::string> ids = AllIds(model);
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Whether any id starts with the prefix.
inline bool HasIdStartingWith(const Zolva::AppEngine::ISkinModel& model, const std::string& prefix)
{
    // An id shorter than the prefix compares unequal, so "dsp" does not match "dsp.input", while
    // "dsp.input1" does.
    for (const std::string& id : AllIds(model))
        if (id.compare(0, prefix.size(), prefix) == 0)
            return true;
    return false;
}

// The object of the id seen through I, or null.
template <class I>
I* FindObject(Zolva::AppEngine::ISkinModel& model, const char* id)
{
    Zolva::Runtime::IDynamicObject* object = model.GetAllObjects().Find(id);
    // Null has two causes: the id is missing, or the object does not offer the kind I. Tests use
    // the second to tell read-only objects from writable ones.
    return object ? Zolva::Runtime::TDynamicInterface<I>::Find(*object, Zolva::AppEngine::TModelObjectKind<I>::GetId())
                  : nullptr;
}

// "<MODEL attributes>elements</MODEL>".
inline std::string ModelFile(const std::string& elements, const std::string& attributes = "")
{
    // The blank goes in only together with attributes: "id='shared'" gives "<MODEL id='shared'>",
    // none gives "<MODEL>". The text is inserted as it is, so the caller escapes what XML
    // requires.
    return "<MODEL" + (attributes.empty() ? std::string() : " " + attributes) + ">" + elements + "</MODEL>\n";
}

// Model files in <folder>/Model, the preferences folder <folder>/Preferences/ (made on demand by the model; ""
// when asked for none), the user data folder <folder>/Documents/.
class CTestDataPath : public Zolva::Audio::Plugin::IAudioPluginDataPath
{
public:
    explicit CTestDataPath(const std::string& folder, bool withPreferences = true)
        : m_Model(folder + "/Model"), m_PluginModel(m_Model + "/model.model"), m_SharedModel(m_Model + "/shared.model"),
          m_GlobalModel(m_Model + "/global.model"),
          m_Preferences(withPreferences ? folder + "/Preferences/" : std::string()), m_UserData(folder + "/Documents/")
    {
        // mkdir makes one level only, so the folder passed in must exist already. The preferences
        // and documents folders are not made here.
        mkdir(m_Model.c_str(), 0700);
    }

    void WritePluginModel(const std::string& text) const { WriteTextFile(m_PluginModel, text); }
    void WriteSharedModel(const std::string& text) const { WriteTextFile(m_SharedModel, text); }
    void WriteGlobalModel(const std::string& text) const { WriteTextFile(m_GlobalModel, text); }

    // The getters return pointers into members that do not change after construction, so they stay
    // valid as long as this object lives.
    const char* GetPluginModelFile() const override { return m_PluginModel.c_str(); }
    const char* GetSharedModelFile() const override { return m_SharedModel.c_str(); }
    const char* GetGlobalModelFile() const override { return m_GlobalModel.c_str(); }
    const char* GetManualFile() const override { return ""; }
    const char* GetAboutFile() const override { return ""; }
    const char* GetDefaultSkinFile() const override { return ""; }
    const char* GetFactoryPresetsFolder() const override { return ""; }
    const char* GetFactorySkinsFolder() const override { return ""; }
    const char* GetLegalFolder() const override { return ""; }
    const char* GetGlobalSettingsFile() const override { return ""; }
    const char* GetPreferencesFolder() const override { return m_Preferences.c_str(); }
    const char* GetUserDataFolder() const override { return m_UserData.c_str(); }
    const char* GetUserPresetsFolder() const override { return ""; }
    const char* GetUserSkinsFolder() const override { return ""; }

private:
    // Must stay ahead of the three file paths: members are initialized in declaration order, and
    // those paths are built from this one.
    std::string m_Model;
    std::string m_PluginModel;
    std::string m_SharedModel;
    std::string m_GlobalModel;
    std::string m_Preferences;
    std::string m_UserData;
};

// A list of capture parameters owned here.
class CTestParams : public Zolva::Audio::Plugin::IPluginGUIConnections::CaptureParams
{
public:
    typedef Zolva::DataModel::TICaptureObject<double, Zolva::DataModel::Objects::IConstParamInfo> Item;

    int GetCount() const override { return int(m_Items.size()); }
    // The index is not checked; it must lie between 0 and GetCount() - 1.
    const Item& GetItem(int index) const override { return *m_Items[size_t(index)]; }
    Item& GetItem(int index) override { return *m_Items[size_t(index)]; }
    // The reference stays good across later calls, because the vector holds pointers and growing
    // it moves only those, not the parameters.
    Zolva::DataModel::Objects::CCaptureParam& Add(double max = 1.0)
    {
        m_Items.push_back(std::make_unique<Zolva::DataModel::Objects::CCaptureParam>());
        m_Items.back()->GetParamInfo().SetMax(max);
        return *m_Items.back();
    }

private:
    std::vector<std::unique_ptr<Zolva::DataModel::Objects::CCaptureParam>> m_Items;
};

// An instance's connections record: `inputs` input parameters on [0, 10], the sample rate, a MIDI controller, and
// a data-path object over a temporary folder when asked.
class CTestInstance
{
public:
    explicit CTestInstance(int inputs = 3, bool withDataPath = true, bool withPreferences = true)
        : m_SampleRate(48000.0)
    {
        for (int i = 0; i < inputs; ++i)
            m_Inputs.Add(10.0);
        // The controller gets the same count as the parameter list, so the two must change
        // together.
        m_MIDI.reset(new Zolva::Audio::Plugin::CMIDIController(inputs, 0));
        connections.SetInputParams(&m_Inputs);
        connections.SetSampleRate(&m_SampleRate);
        connections.SetMIDIController(m_MIDI.get());
        if (withDataPath)
        {
            m_pPaths.reset(new CTestDataPath(m_Folder.Path(), withPreferences));
            connections.SetDataPath(m_pPaths.get());
        }
    }

    // Only for an instance built with a data path; otherwise the pointer dereferenced here is
    // null.
    const CTestDataPath& Paths() const { return *m_pPaths; }
    std::string Folder() const { return m_Folder.Path(); }
    CTestParams& Inputs() { return m_Inputs; }

    // Holds addresses of the private members below, so it is of use only while this instance
    // lives.
    Zolva::Audio::Plugin::CGUIConnections connections;

private:
    TemporaryFolder m_Folder;
    CTestParams m_Inputs;
    Zolva::Core::TValue<double> m_SampleRate;
    std::unique_ptr<Zolva::Audio::Plugin::CMIDIController> m_MIDI;
    std::unique_ptr<CTestDataPath> m_pPaths;
};

} // namespace ModelTest
