#pragma once

#include "Carbon/HIShape.h"
#include "Carbon/Processes.h"
#include "Carbon/MacWindows.h"
#include "Carbon/CarbonEvents.h"
#include "Carbon/HIView.h"
