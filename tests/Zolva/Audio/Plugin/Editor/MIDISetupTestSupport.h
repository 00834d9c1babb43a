#pragma once

// Parameters, MIDI CC settings and a last CC message for the tests of the control setup panel, the CC settings
// pane and the setup command.

#include "Zolva/Audio/Plugin/MIDIControl/CMIDICCMessage.h"
#include "Zolva/Audio/Plugin/MIDIControl/CMIDICCSettings.h"
#include "Zolva/Core/Containers/IVector.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"
#include "Zolva/DataModel/TIConstCaptureObject.h"

#include <memory>
#include <string>
#include <vector>

namespace MIDISetupTest {

using Zolva::DataModel::Objects::CCaptureParam;
typedef Zolva::DataModel::TIConstCaptureObject<double, Zolva::DataModel::Objects::IConstParamInfo> ConstParam;

// Real parameters with a name, a range and a unit ("" for none), seen as the read-only list the pane shows.
class CParamList : public Zolva::Containers::IVector<ConstParam>
{
public:
    CCaptureParam& Add(const char* name, double min, double max, const char* unit)
    {
        m_Params.emplace_back(new CCaptureParam());
        CCaptureParam& param = *m_Params.back();
        Zolva::DataModel::Objects::CParamInfo& info = param.GetParamInfo();
        info.SetType(Zolva::DataModel::Objects::ParamTypeReal);
        info.SetName(name);
        info.SetMax(max);
        info.SetMin(min);
        info.SetUnit(unit);
        param.SetValue(min);
        return param;
    }
    int GetCount() const override { return static_cast<int>(m_Params.size()); }
    const ConstParam& GetItem(int index) const override { return *m_Params[index]; }
    ConstParam& GetItem(int index) override { return *m_Params[index]; }
    CCaptureParam& Param(int index) { return *m_Params[index]; }

private:
    std::vector<std::unique_ptr<CCaptureParam>> m_Params;
};

} // namespace MIDISetupTest
