#pragma once

#include "CoreText/CTFont.h"
#include "CoreText/CTLine.h"
#include "CoreText/CTStringAttributes.h"
