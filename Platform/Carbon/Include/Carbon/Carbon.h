#pragma once

#include "Carbon/HIShape.h"
#include "Carbon/MacWindows.h"
