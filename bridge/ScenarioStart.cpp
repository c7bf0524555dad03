// ScenarioStart.cpp: opening and saving scenario files from the windows.
#include "bridge/ScenarioStart.h"

#include "simulation/ScenarioFile.h"

namespace ui2map {

bool StartScenario(const char* path, int)
{
    return path != nullptr && path[0] != '\0' && LoadScenarioFile(path);
}

bool SaveGame(const char* name)
{
    return name != nullptr && name[0] != '\0' && SaveScenarioFile(name);
}

} // namespace ui2map
