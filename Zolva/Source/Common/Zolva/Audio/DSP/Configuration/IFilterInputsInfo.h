#pragma once

#include "Zolva/Core/Containers/IConstVector.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstCurveInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstCustomPropertyInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstParamInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstStringInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstSurfaceInfo.h"

namespace Zolva {
namespace Audio {
namespace DSP {

// The descriptor lists of the five input kinds (and of the output kinds).
typedef Zolva::Containers::IConstVector<Zolva::DataModel::Objects::IConstParamInfo> ParamsInfoList;
typedef Zolva::Containers::IConstVector<Zolva::DataModel::Objects::IConstStringInfo> StringsInfoList;
typedef Zolva::Containers::IConstVector<Zolva::DataModel::Objects::IConstCurveInfo> CurvesInfoList;
typedef Zolva::Containers::IConstVector<Zolva::DataModel::Objects::IConstSurfaceInfo> SurfacesInfoList;
typedef Zolva::Containers::IConstVector<Zolva::DataModel::Objects::IConstCustomPropertyInfo> CustomPropertiesInfoList;

// The five lists of input descriptors of a filter, one per input kind (0 parameters, 1 strings, 2 curves,
// 3 surfaces, 4 custom properties): all that the filter properties and their adapters need of a filter to size
// themselves. A filter is handed over through TFilterInputsInfo.
class IFilterInputsInfo
{
public:
    virtual const ParamsInfoList& GetInputParamsInfo() const = 0;
    virtual const StringsInfoList& GetInputStringsInfo() const = 0;
    virtual const CurvesInfoList& GetInputCurvesInfo() const = 0;
    virtual const SurfacesInfoList& GetInputSurfacesInfo() const = 0;
    virtual const CustomPropertiesInfoList& GetInputCustomPropertiesInfo() const = 0;
    virtual ~IFilterInputsInfo() {}

    // The number of inputs of a kind (0-4, not checked).
    int GetInputsCount(int kind) const
    {
        switch (kind)
        {
        case 0:
            return GetInputParamsInfo().GetCount();
        case 1:
            return GetInputStringsInfo().GetCount();
        case 2:
            return GetInputCurvesInfo().GetCount();
        case 3:
            return GetInputSurfacesInfo().GetCount();
        default:
            return GetInputCustomPropertiesInfo().GetCount();
        }
    }

    // Calls setRange(kind, index * n, n) for each kind, n being the kind's input count: the ranges of channel
    // `index` of an input set that holds this filter's inputs once per channel.
    template <class SetRange>
    void ForEachChannelRange(int index, SetRange setRange) const
    {
        for (int kind = 0; kind < 5; ++kind)
        {
            const int count = GetInputsCount(kind);
            setRange(kind, index * count, count);
        }
    }
};

// The input descriptor lists of any object that has the five operations (a filter), without copying them. Lives
// as long as the call that uses it; allocates nothing.
template <class Filter>
class TFilterInputsInfo : public IFilterInputsInfo
{
public:
    explicit TFilterInputsInfo(const Filter& filter) : m_Filter(filter) {}

    const ParamsInfoList& GetInputParamsInfo() const override
    {
        return m_Filter.GetInputParamsInfo();
    }
    const StringsInfoList& GetInputStringsInfo() const override
    {
        return m_Filter.GetInputStringsInfo();
    }
    const CurvesInfoList& GetInputCurvesInfo() const override
    {
        return m_Filter.GetInputCurvesInfo();
    }
    const SurfacesInfoList& GetInputSurfacesInfo() const override
    {
        return m_Filter.GetInputSurfacesInfo();
    }
    const CustomPropertiesInfoList& GetInputCustomPropertiesInfo() const override
    {
        return m_Filter.GetInputCustomPropertiesInfo();
    }

private:
    const Filter& m_Filter;
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva
