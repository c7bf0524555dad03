// main.cpp: the entry of the program Tessarn3.
#include "app/ProgramMain.h"
#include "widgets/AllegroStartup.h"

int main(int argc, char** argv)
{
    return RunProgram(argc, argv, &InstallAllegroStartupCalls);
}
