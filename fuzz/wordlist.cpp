// wordlist.cpp: fuzz target of the mission word lists (missnoun.txt and
// missadj.txt, LoadMissionNameListsFrom): the input is both files, the noun
// list first; each list must come out with one to 65535 words of at most 15
// characters, and a name is proposed from them.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "windows/MissionNames.h"

void FuzzSeeds(fuzz::Seeds& seeds)
{
    seeds.Add("sample", fuzz::Join({fuzz::ReadFile(fuzz::DataDir() + "/missnoun.txt"),
                                    fuzz::ReadFile(fuzz::DataDir() + "/missadj.txt")}));
    seeds.Add("long-words-and-blanks", fuzz::Join({"  Harpoon\r\nTrident\t\tAVeryLongWordIndeedLongerThanFifteen\n",
                                                   "\n\n\v\f"}));
    seeds.Add("empty", fuzz::Join({"", ""}));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<std::string> files = fuzz::Split(fuzz::Bytes(data, size), 2);
    const std::string& folder = fuzz::WorkDir();
    if (!fuzz::WriteFile(folder + "/" + MISSION_NOUN_FILE, files[0]) ||
        !fuzz::WriteFile(folder + "/" + MISSION_ADJECTIVE_FILE, files[1]))
        return 0;
    fuzz::Guarded([&] {
        fuzz::GameState state;   // the generator the proposal draws from
        LoadMissionNameListsFrom(folder);
        for (const std::vector<std::string>* list : {&MissionNouns(), &MissionAdjectives()}) {
            if (list->empty() || list->size() > MISSION_WORDS_MAX)
                std::abort();
            for (const std::string& word : *list) {
                if (word.empty() || word.size() > MISSION_WORD_LENGTH)
                    std::abort();
            }
        }
        if (ProposeMissionName().size() >= MISSION_NAME_BUFFER)
            std::abort();
    });
    ForgetMissionNameLists();
    return 0;
}
