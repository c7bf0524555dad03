// soundbuild: the sound builder. Turns the tone source (the format is
// described in ToneSource.h) into the sounds of the sample data set:
//
//   soundbuild SOURCE RESOURCE_FOLDER INTRO_FOLDER
//
// Every resource number becomes a block of raw 8-bit mono samples at
// 11025 Hz in RESOURCE_FOLDER/SOUND<file ID>.RES, one resource file per file
// ID; every .wav name becomes a .wav file of the same samples in
// INTRO_FOLDER. The folders are created when missing. Exit code 0 on
// success, 1 on any error, with the reason on standard error.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "ToneSource.h"
#include "bridge/WavFile.h"
#include "core/ResourceWriter.h"

namespace {

int Fail(const std::string& where, const std::string& what)
{
    std::cerr << "soundbuild: " << where << ": " << what << '\n';
    return 1;
}

bool MakeFolder(const std::filesystem::path& folder)
{
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return std::filesystem::is_directory(folder);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: soundbuild SOURCE RESOURCE_FOLDER INTRO_FOLDER\n";
        return 1;
    }
    const std::string source = argv[1];
    const std::filesystem::path resourceFolder = argv[2];
    const std::filesystem::path introFolder = argv[3];

    std::ifstream in(source, std::ios::binary);
    if (!in.is_open())
        return Fail(source, "cannot open");
    std::vector<ToneLine> lines;
    std::string error;
    if (!ReadToneSource(in, lines, error))
        return Fail(source, error);

    std::map<uint16_t, ResourceWriter> files;
    std::map<std::string, std::string> wavFiles;
    for (const ToneLine& line : lines) {
        std::string samples = SynthesizeTones(line);
        if (!line.wavName.empty()) {
            wavFiles[line.wavName] = std::move(samples);
            continue;
        }
        const uint16_t fileID = static_cast<uint16_t>(line.resource >> 16);
        auto [file, added] = files.try_emplace(fileID, ResourceWriter(fileID));
        file->second.AddBlock(static_cast<uint16_t>(line.resource & 0xFFFF), std::move(samples));
    }

    if (!files.empty() && !MakeFolder(resourceFolder))
        return Fail(resourceFolder.string(), "cannot make the folder");
    for (const auto& [fileID, writer] : files) {
        const std::filesystem::path path = resourceFolder / ("SOUND" + std::to_string(fileID) + ".RES");
        if (!writer.WriteFile(path.string()))
            return Fail(path.string(), "cannot write");
    }
    if (!wavFiles.empty() && !MakeFolder(introFolder))
        return Fail(introFolder.string(), "cannot make the folder");
    for (const auto& [name, samples] : wavFiles) {
        const std::filesystem::path path = introFolder / name;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        if (!WriteWavFile(out, WavFormat{}, samples) || !out.flush()) {
            out.close();
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
            return Fail(path.string(), "cannot write");
        }
    }
    return 0;
}
