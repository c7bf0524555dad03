// picbuild: the picture builder. Turns the readable picture sources under
// data/pictures/ (formats in PictureSource.h) into what the program reads:
//
//   picbuild resource MANIFEST OUTPUT   a resource file (.RES) of picture
//                                       blocks, listed in a manifest
//                                       (*.res.txt)
//   picbuild animation SOURCE OUTPUT    an FLI animation (FliWriter.h) from
//                                       an animation source (*.ani.txt)
//
// A manifest names the resource file's ID once, then its pictures:
//   file <id>              before any picture: the file ID, 0 to 65534
//   <index> <path> [pcx]   block index (decimal or 0x hexadecimal) and the
//                          picture source (*.pic.txt) whose picture block it
//                          holds, or with "pcx" its PCX entry (PcxWriter.h);
//                          relative paths start at the manifest's folder
// with empty lines and '#' remark lines passed over. A picture block is i16
// width, i16 height, the 768-byte palette and the pixels, rows from the top.
//
// The folder of OUTPUT is created when missing. Exit code 0 on success, 1 on
// any error, with the file, line and reason on standard error; nothing is
// written then.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "FliWriter.h"
#include "PcxWriter.h"
#include "PictureSource.h"
#include "core/ResourceWriter.h"

namespace {

int Usage()
{
    std::cerr << "usage: picbuild resource MANIFEST OUTPUT\n"
                 "       picbuild animation SOURCE OUTPUT\n";
    return 1;
}

int Fail(const std::string& what)
{
    std::cerr << "picbuild: " << what << '\n';
    return 1;
}

bool ParseNumber(const std::string& text, uint32_t highest, uint32_t& value)
{
    if (text.empty())
        return false;
    size_t used = 0;
    unsigned long parsed = 0;
    try {
        parsed = std::stoul(text, &used, text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') ? 16 : 10);
    } catch (...) {
        return false;
    }
    if (used != text.size() || text[0] == '-' || text[0] == '+' || parsed > highest)
        return false;
    value = static_cast<uint32_t>(parsed);
    return true;
}

// Reads the manifest and its pictures into the writer; false with error.
bool ReadManifest(const std::string& path, ResourceWriter& writer, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        error = path + ": cannot be opened";
        return false;
    }
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    bool haveFile = false;
    int32_t lineNumber = 0;
    const auto fail = [&](const std::string& what) {
        error = path + ": line " + std::to_string(lineNumber) + ": " + what;
        return false;
    };
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::istringstream fields(line);
        std::vector<std::string> words;
        for (std::string word; fields >> word;)
            words.push_back(word);
        if (words.empty() || words[0][0] == '#')
            continue;
        uint32_t number = 0;
        if (words[0] == "file") {
            if (haveFile)
                return fail("the file ID is given twice");
            if (words.size() != 2 || !ParseNumber(words[1], 65534, number))
                return fail("file takes one file ID, 0 to 65534");
            writer.SetFileID(static_cast<uint16_t>(number));
            haveFile = true;
            continue;
        }
        if (!haveFile)
            return fail("the file line comes before the pictures");
        const bool pcx = words.size() == 3 && words[2] == "pcx";
        if ((words.size() != 2 && !pcx) || !ParseNumber(words[0], 65534, number))
            return fail("a picture line is a block index (0 to 65534), a picture source and maybe pcx");
        if (writer.HasBlock(static_cast<uint16_t>(number)))
            return fail("block " + words[0] + " is given twice");
        std::filesystem::path source = words[1];
        if (source.is_relative())
            source = folder / source;
        PictureSource picture;
        if (!ReadPictureFile(source.string(), false, picture, error))
            return false;
        if (pcx && (picture.width < 1 || picture.height < 1))
            return fail("a PCX entry needs a picture of at least 1 by 1 pixel");
        writer.AddBlock(static_cast<uint16_t>(number), pcx ? PcxEntry(picture) : PictureBlock(picture));
    }
    if (!haveFile) {
        error = path + ": no file line";
        return false;
    }
    return true;
}

void MakeFolderOf(const std::string& output)
{
    const std::filesystem::path folder = std::filesystem::path(output).parent_path();
    std::error_code ignored;
    if (!folder.empty())
        std::filesystem::create_directories(folder, ignored);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        return Usage();
    const std::string kind = argv[1];
    const std::string source = argv[2];
    const std::string output = argv[3];
    std::string error;

    if (kind == "resource") {
        ResourceWriter writer;
        if (!ReadManifest(source, writer, error))
            return Fail(error);
        MakeFolderOf(output);
        if (!writer.WriteFile(output))
            return Fail(output + ": cannot be written");
        return 0;
    }

    if (kind == "animation") {
        PictureSource animation;
        if (!ReadPictureFile(source, true, animation, error))
            return Fail(error);
        std::string bytes;
        if (!WriteFli(animation, bytes, error))
            return Fail(source + ": " + error);
        MakeFolderOf(output);
        std::ofstream out(output, std::ios::binary | std::ios::trunc);
        if (out.is_open())
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.is_open() || !out.good()) {
            out.close();
            std::error_code ignored;
            std::filesystem::remove(output, ignored);
            return Fail(output + ": cannot be written");
        }
        return 0;
    }
    return Usage();
}
