#pragma once

namespace Zolva {
namespace Audio {
namespace DSP {

// The category numbers of product records. The products use kCategoryEqualizer for themselves and every filter
// component (and every empty record) kCategoryUnclassified; the others describe hosted plug-ins.
enum EFilterCategory
{
    kCategoryAnalysis = 0,
    kCategoryMastering = 1,
    kCategoryEffect = 2,
    kCategoryEqualizer = 3,
    kCategoryNotAssigned4 = 4,
    kCategoryNotAssigned5 = 5,
    kCategoryNotAssigned6 = 6,
    kCategoryInstrument = 7,
    kCategoryGenerator = 8,
    kCategoryMIDIProcessor = 9,
    kCategoryUnclassified = 10,
    kCategoryOther = 11
};

// The RTAS host category number of a category; values outside 0-11 give 0.
int FilterCategoryToRTASCategory(int category);

} // namespace DSP
} // namespace Audio
} // namespace Zolva
