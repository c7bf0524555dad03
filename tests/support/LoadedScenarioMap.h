// LoadedScenarioMap.h: a scenario's map of one tile, installed as gMap while
// it lives: the map has its bounds, as a loaded scenario's has, so that the
// commands that need a scenario (ui2map::HasMapBounds) act.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "world/MapTestSupport.h"

class LoadedScenarioMap {
public:
    LoadedScenarioMap()
    {
        maptest::SectionPlan plan;
        plan.area = LatLonRect(maptest::Deg(11), maptest::Deg(20), maptest::Deg(9), maptest::Deg(22));
        plan.tiles = {{11, 20}};
        plan.FillCells(-800);
        EXPECT_TRUE(files_.Write(plan, {{{11, 20}, maptest::Square(10.25, 20.25, 10.75, 20.75)}}));
        map_ = maptest::LoadMap(maptest::SectionBytes(plan), files_.Directory());
        previous_ = gMap;
        gMap = map_.get();
    }
    ~LoadedScenarioMap() { gMap = previous_; }
    LoadedScenarioMap(const LoadedScenarioMap&) = delete;
    LoadedScenarioMap& operator=(const LoadedScenarioMap&) = delete;

private:
    maptest::MapFiles files_;
    std::unique_ptr<Map> map_;
    Map* previous_ = nullptr;
};
