/*
 * Supplies the input description from which the property tests size and fill their sets. The
 * constructor does all the work, and afterwards the object is only read through the getters. Each
 * list stores concrete descriptors but is handed out under its read-only interface. The getters
 * return references to members, so these are valid only while the object lives.
 */
#pragma once

#include "Zolva/Audio/DSP/Configuration/IFilterInputsInfo.h"
#include "Zolva/Core/CoreUtilities/TDynamicCollection.h"
#include "Zolva/DataModel/Objects/Descriptors/CCurveInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/CCustomPropertyInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/CEmptyDynamicPropertyValue.h"
#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/CStringInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/CSurfaceInfo.h"
#include "Zolva/Math/Functions/CConstantBinaryFunction.h"
#include "Zolva/Math/Functions/CConstantFunction.h"

#include <string>

namespace ZolvaTest {

// Input descriptor lists for the properties tests: `params` parameters with defaults 1, 2, 3, ... and the other
// kinds with `others` descriptors each (default texts "s0", "s1", ..., constant curves and surfaces 10, 11, ...).
class CTestFilterInputs : public Zolva::Audio::DSP::IFilterInputsInfo
{
public:
    // Impl is the stored type and Item the interface a reader sees. The constructor writes whole
    // Impl objects through GetVector, which the interface view does not offer.
    template <class Impl, class Item>
    using TList = Zolva::CoreUtilities::TDynamicCollection<Impl, Item, Zolva::Containers::IConstVector<Item>>;

    // The lists get their final length here, because the loops below assign to existing elements
    // and add none. A count of 0 leaves a list empty and its loop unrun.
    CTestFilterInputs(int params, int others) : m_Params(params), m_Strings(others), m_Curves(others),
                                                m_Surfaces(others), m_CustomProperties(others)
    {
        using namespace Zolva::DataModel::Objects;
        // The default i + 1 is never 0, so a value that was not taken from the description stands
        // out. Of 26 parameters the last one has the default 26.
        for (int i = 0; i < params; ++i)
            m_Params.GetVector()[i] = CParamInfo(2, -100.0, 100.0, i + 1.0, ("p" + std::to_string(i)).c_str());
        for (int i = 0; i < others; ++i)
        {
            // The text is a temporary that ends with this statement, so the descriptor cannot rely
            // on the pointer afterwards.
            m_Strings.GetVector()[i].SetDefaultValue(("s" + std::to_string(i)).c_str());
            // This local ends with each pass although its address goes into the descriptor, so the
            // code depends on CCurveInfo keeping a curve of its own.
            const Zolva::Math::CConstantFunction curve(10.0 + i);
            m_Curves.GetVector()[i] = CCurveInfo("c", "", CParamInfo(), CParamInfo(), &curve);
            m_Surfaces.GetVector()[i].SetDefaultSurface(Zolva::Math::CConstantBinaryFunction(10.0 + i));
        }
    }

    const Zolva::Containers::IConstVector<Zolva::DataModel::Objects::IConstParamInfo>&
    GetInputParamsInfo() const override { return m_Params; }
    const Zolva::Containers::IConstVector<Zolva::DataModel::Objects::IConstStringInfo>&
    GetInputStringsInfo() const override { return m_Strings; }
    const Zolva::Containers::IConstVector<Zolva::DataModel::Objects::IConstCurveInfo>&
    GetInputCurvesInfo() const override { return m_Curves; }
    const Zolva::Containers::IConstVector<Zolva::DataModel::Objects::IConstSurfaceInfo>&
    GetInputSurfacesInfo() const override { return m_Surfaces; }
    const Zolva::Containers::IConstVector<Zolva::DataModel::Objects::IConstCustomPropertyInfo>&
    GetInputCustomPropertiesInfo() const override { return m_CustomProperties; }

private:
    TList<Zolva::DataModel::Objects::CParamInfo, Zolva::DataModel::Objects::IConstParamInfo> m_Params;
    TList<Zolva::DataModel::Objects::CStringInfo, Zolva::DataModel::Objects::IConstStringInfo> m_Strings;
    TList<Zolva::DataModel::Objects::CCurveInfo, Zolva::DataModel::Objects::IConstCurveInfo> m_Curves;
    TList<Zolva::DataModel::Objects::CSurfaceInfo, Zolva::DataModel::Objects::IConstSurfaceInfo> m_Surfaces;
    TList<Zolva::DataModel::Objects::CCustomPropertyInfo, Zolva::DataModel::Objects::IConstCustomPropertyInfo>
        m_CustomProperties;
};

} // namespace ZolvaTest
