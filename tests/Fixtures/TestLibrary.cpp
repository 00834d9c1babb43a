// A plain shared library that the loader and module tests open at run time.

extern "C" int ZolvaTestLibraryAnswer()
{
    return 42;
}
