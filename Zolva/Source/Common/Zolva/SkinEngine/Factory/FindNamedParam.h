#pragma once

#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"

namespace Zolva {
namespace AppEngine {

class ISkinModel;

// The writable parameter registered in the model under `name`, or null when there is none (a null name
// included) or the object under that name is not a writable parameter. With `report` set, such a miss is logged
// as an error of level 0 in the model's message log when it has one ("<name>: Unknown identifier (object does
// not exist)." or "<name>: Unknown parameter identifier (wrong object type)."). Code that builds its controls on
// a model of its own (the editor's dialogs) binds them by name through it. Used on the model's thread.
DataModel::Objects::ICaptureParam* FindNamedParam(ISkinModel& model, const char* name, bool report);

} // namespace AppEngine
} // namespace Zolva
