#pragma once

#include "Zolva/Base/IBase.h"

#include <Kit/Kit.h>
