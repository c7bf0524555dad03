// main.cpp: the entry of the program Tessarn3.
#include "app/ProgramMain.h"
#include "windows/ScreenSeams.h"

int main(int argc, char** argv)
{
    return RunProgram(argc, argv, &InstallScreenSeams);
}
