#include "Zolva/Upper/CUpper.h"
