/*
 * Resolves a name to a writable parameter with one typed lookup over all the model's objects.
 */
#include "Zolva/SkinEngine/Factory/FindNamedParam.h"

#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"
#include "Zolva/SkinEngine/Objects/TGetModelObject.h"

namespace Zolva {
namespace AppEngine {

DataModel::Objects::ICaptureParam* FindNamedParam(ISkinModel& model, const char* name, bool report)
{
    // Null names, objects of another kind and reporting are all left to the lookup.
    return TGetModelObject<DataModel::Objects::ICaptureParam>(model.GetAllObjects(), name, report);
}

} // namespace AppEngine
} // namespace Zolva
