// main.cpp: the entry of the program Tessarn3.
#include "app/ProgramMain.h"
#include "mapwin/MapwinFills.h"
#include "platform/HugePages.h"

int main(int argc, char** argv)
{
    platform::HeapInHugePages(argv);   // may start the program again
    return RunProgram(argc, argv, &InstallMapScreenSeams);
}
