#include "app/startup.h"
#include "scan/reconstruction/builtinreconstruction.h"

int main(int argc, char **argv)
{
    recon::registerBuiltinReconstruction();
    return runApplication(argc, argv);
}
