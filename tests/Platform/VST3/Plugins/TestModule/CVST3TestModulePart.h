#pragma once

#include <string>

#include "VST3/FUnknown.h"
#include "VST3/IConnectionPoint.h"
#include "VST3/IPluginBase.h"

// What the test module's component and controller share: the host context given at initialize (one reference kept
// until terminate or the owner's destruction) and the connection peer (not counted), each step noted in the module's
// call record under the part's name ("<name>.initialize", "<name>.connect null" ...).
class CVST3TestModulePart
{
public:
    explicit CVST3TestModulePart(const char* name) : m_Name(name), m_pContext(nullptr), m_pPeer(nullptr) {}
    CVST3TestModulePart(const CVST3TestModulePart&) = delete;
    CVST3TestModulePart& operator=(const CVST3TestModulePart&) = delete;

    void Initialize(VST3::FUnknown* context);
    void Terminate();
    // Both answer kResultOk.
    VST3::tresult Connect(VST3::IConnectionPoint* other);
    VST3::tresult Disconnect(VST3::IConnectionPoint* other);
    // The owner's destruction: records "<name>.destroyed" and gives the context back.
    void Destroyed();

    // Whether iid names the part's main interface or one of the bases every part answers for it.
    template <class Main>
    static bool AsksForMain(const VST3::TUID iid)
    {
        return VST3::IdsEqual(iid, Main::iid) || VST3::IdsEqual(iid, VST3::IPluginBase::iid) ||
               VST3::IdsEqual(iid, VST3::FUnknown::iid);
    }

    VST3::FUnknown* GetContext() const { return m_pContext; }
    VST3::IConnectionPoint* GetPeer() const { return m_pPeer; }

private:
    void Record(const char* step, bool null) const;
    void ReleaseContext();

    std::string m_Name;
    VST3::FUnknown* m_pContext;
    VST3::IConnectionPoint* m_pPeer;
};
