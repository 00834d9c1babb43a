/*
 * Builds the module's record on first use and returns it.
 */
#include "VST2Plugin/VST2PluginRecord.h"

VST2CallRecord& GetVST2CallRecord()
{
    static VST2CallRecord s_Record;
    return s_Record;
}
