#pragma once

// The names and ids of the basic types and of the framework interfaces, as constant data, each name followed by
// its id. These ids are part of saved formats; they are quoted exactly, letter case included. The owner of each
// interface defines its TTypeInfo from these texts.

namespace Zolva {
namespace Runtime {
namespace TypeTexts {

// Basic types.
constexpr const char* Float32Name = "Float32";
constexpr const char* Float32Id = "{D7393EC0-18C1-4733-B0B0-26C5E5CBFBE9}";
constexpr const char* Float64Name = "Float64";
constexpr const char* Float64Id = "{78341601-E4A6-4c98-88F4-79B2619C9AE1}";
constexpr const char* Int32Name = "Int32";
constexpr const char* Int32Id = "{3D11DCDA-619C-4c63-A566-527B32603438}";
constexpr const char* Uint32Name = "Uint32";
constexpr const char* Uint32Id = "{5F2EE21E-8567-4bd1-8775-4D11BF81D15E}";
constexpr const char* CharName = "char";
constexpr const char* CharId = "{48317915-FFB3-43b3-BE98-21A9441D79C3}";
constexpr const char* UnsignedCharName = "unsigned char";
constexpr const char* UnsignedCharId = "{A96B382D-2DC3-43b7-81EA-659C058052E3}";
constexpr const char* LongName = "long";
constexpr const char* LongId = "{A898C9B1-23FF-4e0f-B553-1C42BB381B19}";
constexpr const char* UnsignedLongName = "unsigned long";
constexpr const char* UnsignedLongId = "{E92FC8A6-9D03-477b-A398-00C2F51CED99}";
constexpr const char* BoolName = "bool";
constexpr const char* BoolId = "{6E9BB86C-F5DD-4a4e-BEC5-1085271310E1}";
constexpr const char* Float32PointerName = "Float32*";
constexpr const char* Float32PointerId = "{BA2F0DD1-981B-4e8f-B591-D73382EBE196}";
constexpr const char* Float64PointerName = "Float64*";
constexpr const char* Float64PointerId = "{F0CDC7F7-652A-4060-9F5C-0F90E981AE6E}";
constexpr const char* Int32PointerName = "Int32*";
constexpr const char* Int32PointerId = "{0F264C9C-BBCC-4ae1-839A-F8BD15EEC075}";
// Shares the id of Uint32; nothing registers, creates or stores either type by id.
constexpr const char* Uint32PointerName = "Uint32*";
constexpr const char* Uint32PointerId = "{5F2EE21E-8567-4bd1-8775-4D11BF81D15E}";
constexpr const char* UnsignedCharPointerName = "unsigned char*";
constexpr const char* UnsignedCharPointerId = "{CBB2F3DB-5FBB-4e6c-A371-58431A03953D}";
constexpr const char* CharPointerName = "char*";
constexpr const char* CharPointerId = "{A4DF3AE3-ED5B-4804-9290-FDBC9350A708}";
constexpr const char* LongPointerName = "long*";
constexpr const char* LongPointerId = "{2733C1C6-A8B6-4b33-9705-3E531A47E993}";
constexpr const char* UnsignedLongPointerName = "unsigned long*";
constexpr const char* UnsignedLongPointerId = "{DA1D5872-B240-47a7-B673-13255E112184}";
constexpr const char* BoolPointerName = "bool*";
constexpr const char* BoolPointerId = "{99E4F6D8-436A-43f2-A427-80D5CB6EDAC2}";

// Dynamic objects.
constexpr const char* IDynamicObjectName = "Runtime::IDynamicObject";
constexpr const char* IDynamicObjectId = "{D8677D56-C42F-4831-BB39-F0F1036244A9}";
constexpr const char* CDynamicObjectName = "CDynamicObject";
constexpr const char* CDynamicObjectId = "{333790A5-1B99-4191-9302-B44A3503D4E4}";

// Framework interfaces: interface ids of skin-model look-ups and of values created by type.
constexpr const char* IRefreshTimeName = "IRefreshTime";
constexpr const char* IRefreshTimeId = "{27D125AE-F5BF-49a3-BFC1-50C5E94910B9}";
constexpr const char* IConstActionName = "IConstAction";
constexpr const char* IConstActionId = "{4C631B07-8FDD-4987-9124-736B79C0F3E0}";
constexpr const char* IConstParamInfoName = "IConstParamInfo";
constexpr const char* IConstParamInfoId = "{DFBF1DCC-A091-49ea-A2A0-6A347FDEB201}";
constexpr const char* IParamControlName = "IParamControl";
constexpr const char* IParamControlId = "{CFD9D9EA-536D-46e0-A7C0-5064F1699180}";
// TICaptureObject of double and IConstParamInfo.
constexpr const char* ICaptureParamName = "ICaptureParam";
constexpr const char* ICaptureParamId = "{0EDF723E-2CF6-4a83-A57A-8BEA35A7C866}";
// TICaptureObject of a function reference and IConstCurveInfo.
constexpr const char* ICaptureCurveName = "ICaptureCurve";
constexpr const char* ICaptureCurveId = "{AED469E0-03FF-49c1-B1C6-EE8EFB1A691B}";
// TICaptureObject of a binary-function reference and IConstSurfaceInfo.
constexpr const char* ICaptureSurfaceName = "ICaptureSurface";
constexpr const char* ICaptureSurfaceId = "{98B642F9-935C-4f63-94FD-66A23E6E11B2}";
// TICaptureObject of const char* and IConstStringInfo.
constexpr const char* ICaptureStringName = "ICaptureString";
constexpr const char* ICaptureStringId = "{1D41C51D-D802-4836-BFC9-14D33EDE6974}";
// TICaptureObject of a property-value reference and IConstCustomPropertyInfo.
constexpr const char* ICaptureCustomPropertyName = "ICaptureCustomProperty";
constexpr const char* ICaptureCustomPropertyId = "{D6F430BF-27F2-4412-95D9-BFCACAB3FDDD}";
// TIConstCaptureObject of double and IConstParamInfo.
constexpr const char* IConstCaptureParamName = "IConstCaptureParam";
constexpr const char* IConstCaptureParamId = "{99671D9A-E4F3-4fd8-BCCD-6F28E23A6B3F}";
// TIConstCaptureObject of a function reference and IConstCurveInfo.
constexpr const char* IConstCaptureCurveName = "IConstCaptureCurve";
constexpr const char* IConstCaptureCurveId = "{AAFF14E1-90D5-4e7b-96A5-FB6FE8A42F04}";
// TIConstCaptureObject of a binary-function reference and IConstSurfaceInfo.
constexpr const char* IConstCaptureSurfaceName = "IConstCaptureSurface";
constexpr const char* IConstCaptureSurfaceId = "{72BCFC64-1048-4321-BA13-3A56808BD2F3}";
// TIConstCaptureObject of const char* and IConstStringInfo.
constexpr const char* IConstCaptureStringName = "IConstCaptureString";
constexpr const char* IConstCaptureStringId = "{30196F3F-B5D5-4571-930A-83D3F0E32D16}";
// TIConstCaptureObject of a property-value reference and IConstCustomPropertyInfo.
constexpr const char* IConstCaptureCustomPropertyName = "IConstCaptureCustomProperty";
constexpr const char* IConstCaptureCustomPropertyId = "{3DBC9638-F75F-40c4-866D-74377031ECC8}";
constexpr const char* IValueChangedEventProviderName = "IValueChangedEventProvider";
constexpr const char* IValueChangedEventProviderId = "{DC3A7CEB-F679-4717-9E05-43AA308C0208}";
constexpr const char* IEventProviderName = "IEventProvider";
constexpr const char* IEventProviderId = "{BC06277B-720E-490E-A863-C52138618F0B}";
constexpr const char* IConstCollectionName = "IConstCollection";
constexpr const char* IConstCollectionId = "{678763D0-382C-4946-A1B9-5F13ACD72127}";
constexpr const char* ICollectionName = "ICollection";
constexpr const char* ICollectionId = "{933F7F5A-E9E7-41f1-BD26-D139A3175F33}";
constexpr const char* IDynamicPropertyValueName = "IDynamicPropertyValue";
constexpr const char* IDynamicPropertyValueId = "{DED55871-A4C3-4ccf-856E-9EBFB0637FD9}";
constexpr const char* IConstObjectsGroupName = "IConstObjectsGroup";
constexpr const char* IConstObjectsGroupId = "{0779F8E6-34E0-4DA5-9307-ECC37BE0FA8A}";
constexpr const char* IObjectsGroupName = "IObjectsGroup";
constexpr const char* IObjectsGroupId = "{12663D68-42B5-49C5-B0FD-980E2E9CC844}";

} // namespace TypeTexts
} // namespace Runtime
} // namespace Zolva
