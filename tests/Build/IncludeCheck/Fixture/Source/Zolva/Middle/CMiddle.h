/*
 * Derives an empty class from IBase, adding nothing to it.
 */
#pragma once

#include "Zolva/Base/IBase.h"

class CMiddle : public IBase
{
};
