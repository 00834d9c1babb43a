/*
 * An empty class derived from IBase, with no additions.
 */
#pragma once

#include "Zolva/Base/IBase.h"

class CPart : public IBase
{
};
