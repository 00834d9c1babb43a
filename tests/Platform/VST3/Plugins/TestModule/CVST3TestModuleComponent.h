#pragma once

#include <atomic>

#include "VST3/IAudioProcessor.h"
#include "VST3/IComponent.h"
#include "TestModule/CVST3TestModulePart.h"
#include "VST3/IConnectionPoint.h"

class CVST3TestModuleController;

// The test module's component and audio processor: audio buses from the set-up; setBusArrangements accepts a
// combination when every bus's arrangement is among the accepted ones and then takes their channel counts. The
// single-component variant also answers IEditController (with a controller it owns, initialised and terminated
// with it, as one object would be). Processes as the set-up says (gain, NaN, echoed notes, latency) and records
// its process calls without allocating; keeps its state bytes in the set-up. Keeps the host application it is
// initialised with and the connection point it is connected to, through which it sends its message ("message" in
// the set-up). Records its other calls.
class CVST3TestModuleComponent : public VST3::IComponent, public VST3::IAudioProcessor, public VST3::IConnectionPoint
{
public:
    explicit CVST3TestModuleComponent(bool singleComponent);
    VST3::tresult queryInterface(const VST3::TUID iid, void** object) override;
    VST3::uint32 addRef() override;
    VST3::uint32 release() override;
    VST3::tresult initialize(VST3::FUnknown* context) override;
    VST3::tresult terminate() override;
    VST3::tresult getControllerClassId(VST3::TUID classId) override;
    VST3::tresult setIoMode(VST3::int32 mode) override;
    VST3::int32 getBusCount(VST3::MediaType type, VST3::BusDirection dir) override;
    VST3::tresult getBusInfo(VST3::MediaType type, VST3::BusDirection dir, VST3::int32 index,
                             VST3::BusInfo& bus) override;
    VST3::tresult activateBus(VST3::MediaType type, VST3::BusDirection dir, VST3::int32 index, bool state) override;
    VST3::tresult setActive(bool state) override;
    VST3::tresult setState(VST3::IBStream* state) override;
    VST3::tresult getState(VST3::IBStream* state) override;
    VST3::tresult setBusArrangements(VST3::SpeakerArrangement* inputs, VST3::int32 numIns,
                                     VST3::SpeakerArrangement* outputs, VST3::int32 numOuts) override;
    VST3::tresult getBusArrangement(VST3::BusDirection dir, VST3::int32 index,
                                    VST3::SpeakerArrangement& arrangement) override;
    VST3::tresult canProcessSampleSize(VST3::int32 symbolicSampleSize) override;
    VST3::uint32 getLatencySamples() override;
    VST3::tresult setupProcessing(VST3::ProcessSetup& setup) override;
    VST3::tresult setProcessing(bool state) override;
    VST3::tresult process(VST3::ProcessData& data) override;
    VST3::uint32 getTailSamples() override;
    VST3::tresult connect(VST3::IConnectionPoint* other) override;
    VST3::tresult disconnect(VST3::IConnectionPoint* other) override;
    VST3::tresult notify(VST3::IMessage* message) override;

    // Sends the set-up's message to the peer (through a message made by the host application).
    void SendTestMessage();

private:
    virtual ~CVST3TestModuleComponent();

    std::atomic<VST3::uint32> m_References;
    CVST3TestModuleController* m_pController;
    // The host application from initialize to terminate (one reference), and the peer while connected (none).
    CVST3TestModulePart m_Part;
};
