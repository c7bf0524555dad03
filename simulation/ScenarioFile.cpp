// ScenarioFile.cpp: loading and saving scenario and saved-game files.
#include "simulation/ScenarioFile.h"

bool LoadScenarioFile(const char*)
{
    return false;
}

bool ScenarioLoader(std::istream&)
{
    return false;
}

bool SaveScenarioFile(const char*)
{
    return false;
}
