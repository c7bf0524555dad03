// main.cpp: the entry of the program Tessarn3.
#include "app/ProgramMain.h"
#include "mapwin/MapWindowSeams.h"

int main(int argc, char** argv)
{
    return RunProgram(argc, argv, &InstallMapScreenSeams);
}
