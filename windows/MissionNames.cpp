// MissionNames.cpp: reading the mission word lists and drawing a name from
// them.
#include "windows/MissionNames.h"

#include <cctype>
#include <fstream>

#include "core/gam2arena.h"

namespace mission_names {

std::vector<std::string> gNouns;
std::vector<std::string> gAdjectives;

// The words of the file at path, white space between them, each cut to
// MISSION_WORD_LENGTH characters as it is read (a word of any length costs
// no more memory than that), at most MISSION_WORDS_MAX of them, in reverse
// file order. A file that cannot be read, or holds no word, gives the one
// word fallback.
std::vector<std::string> ReadWordList(const std::string& path, const char* fallback)
{
    std::vector<std::string> words;
    std::ifstream in(path, std::ios::binary);
    if (in) {
        std::string word;
        bool inWord = false;
        std::streambuf* const buffer = in.rdbuf();
        for (int c = buffer->sbumpc(); c != std::char_traits<char>::eof(); c = buffer->sbumpc()) {
            if (std::isspace(static_cast<unsigned char>(c))) {
                if (inWord) {
                    words.push_back(word);
                    word.clear();
                    inWord = false;
                    if (words.size() == MISSION_WORDS_MAX)
                        break;
                }
                continue;
            }
            inWord = true;
            if (word.size() < MISSION_WORD_LENGTH)
                word.push_back(static_cast<char>(c));
        }
        if (inWord && words.size() < MISSION_WORDS_MAX)
            words.push_back(word);
    }
    if (words.empty())
        words.emplace_back(fallback);
    // The list holds the words from its last place to its first.
    return std::vector<std::string>(words.rbegin(), words.rend());
}

}  // namespace mission_names

void LoadMissionNameLists()
{
    LoadMissionNameListsFrom(".");
}

void LoadMissionNameListsFrom(const std::string& folder)
{
    mission_names::gNouns = mission_names::ReadWordList(folder + "/" + MISSION_NOUN_FILE, MISSION_NOUN_FALLBACK);
    mission_names::gAdjectives = mission_names::ReadWordList(folder + "/" + MISSION_ADJECTIVE_FILE, MISSION_ADJECTIVE_FALLBACK);
}

void ForgetMissionNameLists()
{
    mission_names::gNouns.clear();
    mission_names::gAdjectives.clear();
}

const std::vector<std::string>& MissionNouns()
{
    return mission_names::gNouns;
}

const std::vector<std::string>& MissionAdjectives()
{
    return mission_names::gAdjectives;
}

std::string ProposeMissionName()
{
    if (mission_names::gNouns.empty() || mission_names::gAdjectives.empty())
        return MISSION_GENERIC_NAME;
    const uint16_t noun = gam2arena::Random(static_cast<uint16_t>(mission_names::gNouns.size()));
    const uint16_t adjective = gam2arena::Random(static_cast<uint16_t>(mission_names::gAdjectives.size()));
    std::string name = mission_names::gAdjectives[adjective] + " " + mission_names::gNouns[noun];
    if (name.size() > MISSION_NAME_BUFFER - 1)
        name.resize(MISSION_NAME_BUFFER - 1);
    return name;
}
