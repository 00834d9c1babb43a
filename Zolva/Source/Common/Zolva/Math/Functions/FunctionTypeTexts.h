#pragma once

// The names and ids of the function interfaces, as constant data, each name followed by its id. A class that
// stores a function member reads it back through the id of the member's interface, so these ids are part of
// saved formats; they are quoted exactly, letter case included.

namespace Zolva {
namespace Math {
namespace TypeTexts {

constexpr const char* IFunctionName = "IFunction";
constexpr const char* IFunctionId = "{EC7456EE-AA8C-421c-B49E-3E5CA6519665}";
constexpr const char* IBinaryFunctionName = "IBinaryFunction";
constexpr const char* IBinaryFunctionId = "{C3FE0CFA-7AAC-413b-B803-A9B885B86EE1}";
constexpr const char* IConstantName = "IConstant";
constexpr const char* IConstantId = "{EAD44198-7EE3-4880-BC12-476597EF40AA}";

} // namespace TypeTexts
} // namespace Math
} // namespace Zolva
