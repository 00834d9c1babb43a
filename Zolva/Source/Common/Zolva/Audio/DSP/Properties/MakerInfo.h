#pragma once

namespace Zolva {
namespace Audio {
namespace DSP {

// The maker's name and copyright text as the product records and the filter records of the maker's components
// show them.
inline constexpr const char kMakerName[] = "Vantrel Audio";
inline constexpr const char kMakerCopyright[] = "Copyright (c) Vantrel Audio. All rights reserved.";

} // namespace DSP
} // namespace Audio
} // namespace Zolva
