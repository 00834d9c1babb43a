#include "Zolva/Base/IBase.h"
