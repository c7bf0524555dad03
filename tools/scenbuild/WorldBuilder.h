// WorldBuilder.h: a scenario source (ScenarioSource.h) made into the running
// world through the program's own classes, as the program holds it after
// opening a scenario: gAdmin with the name and description, gMap built from
// its plan (Map::Build), gEnvironment, the Arena with the platform database
// (every record of the data set named in the reference lists), sides and
// relations, reference points, units with their paths and aircraft, groups
// and missions, and gNavigator. The scenario file is then written only by
// SaveScenarioFile.
#pragma once

#include <string>

#include "ScenarioSource.h"

// Where the builder reads: the readable sources (data/, for the map
// outlines) and the built sample data set (ANNEX/, MAPS/, DOCTRINE/; the
// RESOURCE/ texts are read while BuildScenarioFile builds).
struct BuildFolders {
    std::string sources;   // with a trailing '/'
    std::string data;      // with a trailing '/'
};

// Builds the world of `source` into the program's globals (what was there
// is freed first). False with the reason in `error`; the world is then
// freed again.
bool BuildWorld(const ScenarioSource& source, const BuildFolders& folders, std::string& error);

// Frees the world objects BuildWorld made; the globals are null afterwards.
void FreeWorld();

// BuildWorld, then SaveScenarioFile to `target`, then FreeWorld. The random
// draws of the build come from the source's seeds alone, so every run
// writes the same bytes.
bool BuildScenarioFile(const ScenarioSource& source, const BuildFolders& folders, const std::string& target,
                       std::string& error);
