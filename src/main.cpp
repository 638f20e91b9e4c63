/*
 * Hands the process's arguments to vellumetMain and returns its status.
 */
#include "app/CommandLine.h"

int main(int argc, char **argv)
{
    return vellumetMain(argc, argv);
}
