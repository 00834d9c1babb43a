#pragma once

// Everything a plug-in built on the library includes.
#include "RTAS/CAOSInfo.h"
#include "RTAS/CCustomView.h"
#include "RTAS/CEffectGroupMIDI.h"
#include "RTAS/CEffectMIDIOtherBufferedNode.h"
#include "RTAS/CEffectMIDIPart.h"
#include "RTAS/CEffectMIDIRTASBufferedOutputNode.h"
#include "RTAS/CEffectMIDITransport.h"
#include "RTAS/CEffectProcessMIDI.h"
#include "RTAS/CEffectProcessRTAS.h"
#include "RTAS/CEffectRenderContext.h"
#include "RTAS/CEffectTypeRTAS.h"
#include "RTAS/CPluginControl_OnOff.h"
#include "RTAS/HostInterface.h"
#include "RTAS/RTASCallRecord.h"
