// header.cpp: fuzz target of the header that opens every scenario and saved
// game (ScenarioAdmin::ReadHeader) and of its preview reader
// (LoadTempScenarioData); a header read whole is written again.
#include <cstdint>
#include <sstream>
#include <string>

#include "core/ScenarioAdmin.h"
#include "fuzz/FuzzTarget.h"

void FuzzSeeds(fuzz::Seeds& seeds)
{
    ScenarioAdmin admin;
    ScenarioAdmin::SetScenarioName("North Cape");
    ScenarioAdmin::SetScenarioDescription("Two navies meet off the cape.");
    std::ostringstream out(std::ios::binary);
    admin.WriteHeader(out);
    seeds.Add("header", out.str());
    ScenarioAdmin::SetScenarioDescription("");
    std::ostringstream empty(std::ios::binary);
    admin.WriteHeader(empty);
    seeds.Add("empty-description", empty.str());
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes = fuzz::Bytes(data, size);
    fuzz::Guarded([&] {
        ScenarioAdmin admin;
        std::istringstream in(bytes, std::ios::binary);
        if (admin.ReadHeader(in)) {
            std::ostringstream out(std::ios::binary);
            admin.WriteHeader(out);
        }
        std::istringstream preview(bytes, std::ios::binary);
        admin.LoadTempScenarioData(preview);
    });
    return 0;
}
