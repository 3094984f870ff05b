/*
 * Prepares the allocator and registers the built-in reconstruction before runApplication()
 * supplies the exit status.
 */
#include "app/startup.h"
#include "formats/largelist.h"
#include "scan/reconstruction/builtinreconstruction.h"

int main(int argc, char **argv)
{
    largelist::tuneAllocator();
    recon::registerBuiltinReconstruction();
    return runApplication(argc, argv);
}
