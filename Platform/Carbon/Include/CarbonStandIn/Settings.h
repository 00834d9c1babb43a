#pragma once

// Settings of the Carbon stand-in that have no counterpart on the real platform. Any thread may call these.

// The "Flavor" number of the current process's information dictionary; a negative value leaves the key out (the
// default).
#ifdef __cplusplus
extern "C" {
#endif
void CarbonStandInSetProcessFlavor(int flavor);
int CarbonStandInGetProcessFlavor(void);
#ifdef __cplusplus
}
#endif
