#pragma once

namespace Zolva {
namespace AppEngine {

class ISkinModel;

// Takes every id of the source model's all-objects dictionary out of the target model (ISkinModel::RemoveObject:
// its exposed, persistent and all-objects dictionaries); ids the target does not hold are ignored. A collection
// item uses it to withdraw its objects from the model that holds the collection before they go away. The ids are
// taken first, so what the removals set off may change the source. With `sameObjectsOnly` an id is removed only
// when the target holds the source's own entry under it, so that an id the target kept for an object of its own
// (the source's copy was refused as taken) stays. On the models' thread.
void RemoveModelObjects(ISkinModel& target, ISkinModel& source, bool sameObjectsOnly = false);

} // namespace AppEngine
} // namespace Zolva
