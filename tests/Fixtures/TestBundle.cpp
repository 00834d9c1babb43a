// The executable of the test bundle TestBundle.dpm: an entry point looked up by name.

extern "C" int TestBundleEntry(int value)
{
    return value + 1;
}
