#pragma once

#include "TestUnits/AUTestUnitsSetup.h"

// The bundle's set-ups (one per unit kind).
AUTestUnitsSetup& GetAUTestUnitsSetup();
// Zeroes the set-ups and fills the defaults: gain 1; the effect with one stereo input and output bus and channels
// (-1, -1); the instrument without input busses, one stereo output bus, channels (0, 2); the converter with one
// stereo bus each way and channels (2, 2).
void ResetAUTestUnitsSetup();
