#pragma once

#include "Zolva/Audio/Plugin/IPluginGUIConnections.h"
#include "Zolva/Core/Core/Commands/ICommand.h"
#include "Zolva/Core/Core/Events/IEventProvider.h"
#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"
#include "Zolva/DataModel/TCaptureObjectTimerProxy.h"
#include "Zolva/DataModel/TConstCaptureObjectTimerProxy.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

class IMIDICCSetting;
class IMIDIController;

// One run of ExposePluginObjects: puts the objects of an instance's connections record into a skin model as
// proxies that the model's timer provider refreshes, "dsp." objects first, then the "midi." objects. Everything
// created belongs to the model (registered owned, or adopted before anything that reads it, so the model deletes
// the readers first); the exposure itself keeps nothing once Run returns.
//
// Runs on the thread that owns the model. The connections' objects must outlive the model.
class CPluginObjectsExposure
{
public:
    // Nothing is read or created here. The commands may be null; the model's timer provider must be set.
    CPluginObjectsExposure(const IPluginGUIConnections& connections, AppEngine::ISkinModel& model,
                           AppEngine::ISkinModelExposure* required, Core::ICommand* inputChanged,
                           Core::ICommand* paramChanged, Core::ICommand* midiInputChanged,
                           Core::ICommand* midiOutputChanged, bool poll);

    CPluginObjectsExposure(const CPluginObjectsExposure&) = delete;
    CPluginObjectsExposure& operator=(const CPluginObjectsExposure&) = delete;

    // The six singletons, the eleven families, then the MIDI objects.
    void Run();

private:
    typedef IPluginGUIConnections::CaptureParams CaptureParamsVector;

    // True when there is no required-ids set or it contains the id.
    bool IsRequired(const char* id) const;
    // Adopts a listener of the command on the event; nothing for a null command.
    void Listen(Core::IEventProvider& event, Core::ICommand* command);
    // Gives a fresh (empty, real) descriptor its name, range and type; the default stays as it is.
    static void PrepareInfo(DataModel::Objects::CParamInfo& info, const char* name, double min, double max,
                            int type);

    // DSP objects.
    template <class V>
    void ExposeSingleton(const char* id, Core::TIConstValue<V>* source, const char* name, const char* unit,
                         double max, int type);
    void ExposeSingletons();
    void ExposeFamilies();
    // One family: for each element whose id (the pattern with the index) is required, the proxy that `make`
    // creates over the element, registered with `add`; the change listeners when `writable` (none of the
    // parameter change command for triggers when `skipTriggers`); then the element's pause switch.
    template <class Vector, class Make, class Add>
    void ExposeFamily(const char* pattern, Vector* vector, Make make, Add add, bool writable, bool skipTriggers);
    // The proxy of an input (output) factory, over an adapter that the model adopts first.
    template <class T, class Info, class Factory>
    DataModel::TCaptureObjectTimerProxy<T, Info>* MakeInputProxy(Factory& factory);
    template <class T, class Info, class Factory>
    DataModel::TConstCaptureObjectTimerProxy<T, Info>* MakeOutputProxy(const Factory& factory);
    template <class Proxy>
    void ExposePauseSwitch(const char* elementId, Proxy* proxy);

    // MIDI objects.
    void ExposeMIDIObjects();
    void ExposeLastMessage(IMIDIController& controller);
    void ExposeSettings(Containers::IVector<IMIDICCSetting>& settings, CaptureParamsVector* params, bool input);
    template <class G>
    void ExposeSettingValue(const char* id, IMIDICCSetting& setting, const DataModel::Objects::CParamInfo& info,
                            G (IMIDICCSetting::*getter)() const, void (IMIDICCSetting::*setter)(G),
                            bool input);

    const IPluginGUIConnections* m_pConnections;
    AppEngine::ISkinModel* m_pModel;
    AppEngine::ISkinModelExposure* m_pRequired;
    System::ITimerProvider* m_pTimers;
    Core::ICommand* m_pInputChanged;
    Core::ICommand* m_pParamChanged;
    Core::ICommand* m_pMIDIInputChanged;
    Core::ICommand* m_pMIDIOutputChanged;
    bool m_Poll;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
