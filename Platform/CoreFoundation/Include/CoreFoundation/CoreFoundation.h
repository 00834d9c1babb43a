#pragma once

#include "CoreFoundation/CFBase.h"
#include "CoreFoundation/CFString.h"
#include "CoreFoundation/CFURL.h"
#include "CoreFoundation/CFBundle.h"
#include "CoreFoundation/CFNumber.h"
#include "CoreFoundation/CFDictionary.h"
#include "CoreFoundation/CFAttributedString.h"
#include "CoreFoundation/CFDate.h"
#include "CoreFoundation/CFRunLoop.h"
