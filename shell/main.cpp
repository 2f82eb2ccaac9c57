/*
 * The entry point: the whole program runs in runWordscout, whose status becomes the exit code.
 */
#include "Startup.h"

int main(int argc, char** argv)
{
    return runWordscout(argc, argv);
}
