#pragma once

#include <atomic>

#include "VST3/IComponentHandler.h"
#include "TestModule/CVST3TestModulePart.h"
#include "VST3/IConnectionPoint.h"
#include "VST3/IEditController.h"
#include "VST3/IUnitInfo.h"

// The test module's edit controller: parameters from the set-up (plain values linear between minimum and
// maximum, texts printed with "%g"), the component handler it reports edits to, and an "editor" view. Records
// its calls. With programs in the set-up it answers IUnitInfo (the root unit and its program list); it keeps its
// state bytes in the set-up and is a connection point: it keeps the message the component sends and answers it
// (see "message" in the set-up) through a message made by the host application it is initialised with.
class CVST3TestModuleController : public VST3::IEditController, public VST3::IUnitInfo, public VST3::IConnectionPoint
{
public:
    CVST3TestModuleController();
    VST3::tresult queryInterface(const VST3::TUID iid, void** object) override;
    VST3::uint32 addRef() override;
    VST3::uint32 release() override;
    VST3::tresult initialize(VST3::FUnknown* context) override;
    VST3::tresult terminate() override;
    VST3::tresult setComponentState(VST3::IBStream* state) override;
    VST3::tresult setState(VST3::IBStream* state) override;
    VST3::tresult getState(VST3::IBStream* state) override;
    VST3::int32 getParameterCount() override;
    VST3::tresult getParameterInfo(VST3::int32 paramIndex, VST3::ParameterInfo& info) override;
    VST3::tresult getParamStringByValue(VST3::ParamID id, VST3::ParamValue valueNormalized,
                                        VST3::String128 string) override;
    VST3::tresult getParamValueByString(VST3::ParamID id, VST3::char16* string,
                                        VST3::ParamValue& valueNormalized) override;
    VST3::ParamValue normalizedParamToPlain(VST3::ParamID id, VST3::ParamValue valueNormalized) override;
    VST3::ParamValue plainParamToNormalized(VST3::ParamID id, VST3::ParamValue plainValue) override;
    VST3::ParamValue getParamNormalized(VST3::ParamID id) override;
    VST3::tresult setParamNormalized(VST3::ParamID id, VST3::ParamValue value) override;
    VST3::tresult setComponentHandler(VST3::IComponentHandler* handler) override;
    VST3::IPlugView* createView(VST3::FIDString name) override;
    VST3::int32 getUnitCount() override;
    VST3::tresult getUnitInfo(VST3::int32 unitIndex, VST3::UnitInfo& info) override;
    VST3::int32 getProgramListCount() override;
    VST3::tresult getProgramListInfo(VST3::int32 listIndex, VST3::ProgramListInfo& info) override;
    VST3::tresult getProgramName(VST3::ProgramListID listId, VST3::int32 programIndex, VST3::String128 name) override;
    VST3::tresult connect(VST3::IConnectionPoint* other) override;
    VST3::tresult disconnect(VST3::IConnectionPoint* other) override;
    VST3::tresult notify(VST3::IMessage* message) override;

    // Reports a whole edit gesture of the set-up's edit id and value to the handler.
    VST3::tresult ReportEdit();

private:
    virtual ~CVST3TestModuleController();
    int FindParameter(VST3::ParamID id) const;

    std::atomic<VST3::uint32> m_References;
    VST3::IComponentHandler* m_pHandler;
    // The host application from initialize to terminate (one reference), and the peer while connected (none).
    CVST3TestModulePart m_Part;
};
