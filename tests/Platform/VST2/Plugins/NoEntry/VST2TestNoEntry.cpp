// A bundle that is no VST 2 plug-in: its executable loads but exports neither "VSTPluginMain" nor "main".
extern "C" __attribute__((visibility("default"))) int VST2TestNoEntryMarker()
{
    return 1;
}
