#pragma once

namespace Zolva {
namespace Audio {
namespace DSP {

// The maker's name and copyright text as the product records and the filter records of the maker's components
// show them.
inline constexpr const char kMakerName[] = "Vantrel Audio";
inline constexpr const char kMakerCopyright[] = "Copyright (c) Vantrel Audio. All rights reserved.";
// The maker's web site: the editors' byline, skins page and updates page are found there.
inline constexpr const char kMakerWebSite[] = "https://www.vantrel-audio.example";

} // namespace DSP
} // namespace Audio
} // namespace Zolva
