// Compiled only to build the precompiled header the programs reuse.
int main()
{
    return 0;
}
