#pragma once

#include "Zolva/Core/Containers/IVector.h"
#include "Zolva/Core/Containers/TVectorAdapter.h"
#include "Zolva/Core/Core/Values/TIdentityConverter.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstParamInfo.h"
#include "Zolva/DataModel/TICaptureObject.h"
#include "Zolva/DataModel/TIConstCaptureObject.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

// The read-only view of a window of parameters that the settings dialogs show by name: item i is the source's
// parameter first index + i, seen through its read-only face. With count -1 the view follows the source's count
// (less the first index); otherwise it answers the count it was given, and items must exist in the source for
// every index below it. The editor builds one over the plug-in's input parameters (first index 0, count -1) for
// the time a settings dialog is open.
//
// Owns nothing: the source must outlive the view. Not synchronised (GUI thread). Not copyable.
class CConstParamsView
    : public Containers::TVectorAdapter<
          DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>,
          DataModel::TIConstCaptureObject<double, DataModel::Objects::IConstParamInfo>,
          Containers::IVector<DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>>,
          Core::TIdentityConverter>
{
public:
    typedef Containers::IVector<DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>> Source;

    explicit CConstParamsView(Source* source = nullptr, int firstIndex = 0, int count = -1);
    ~CConstParamsView() override;

    CConstParamsView(const CConstParamsView&) = delete;
    CConstParamsView& operator=(const CConstParamsView&) = delete;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
