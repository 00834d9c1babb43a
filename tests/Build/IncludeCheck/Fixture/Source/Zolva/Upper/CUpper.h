#pragma once

#include "Zolva/Base/IBase.h"
#include "Zolva/Upper/Mac/NativeUpper.h"

#include <vector>
