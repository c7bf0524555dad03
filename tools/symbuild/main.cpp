// symbuild: the map symbol builder. Turns the glyph source (format in
// GlyphSource.h) into the resource file of the two symbol sets:
//
//   symbuild SOURCE OUTPUT
//
// The folder of OUTPUT is created when missing. Exit code 0 on success, 1 on
// any error, with the file, line and reason on standard error; nothing is
// written then.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "GlyphSource.h"
#include "core/ResourceWriter.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: symbuild SOURCE OUTPUT\n";
        return 1;
    }
    const std::string source = argv[1];
    const std::string output = argv[2];
    std::ifstream in(source);
    if (!in.is_open()) {
        std::cerr << "symbuild: " << source << ": cannot be opened\n";
        return 1;
    }
    ResourceWriter writer;
    std::string error;
    if (!ReadGlyphSource(in, writer, error)) {
        std::cerr << "symbuild: " << source << ": " << error << '\n';
        return 1;
    }
    const std::filesystem::path folder = std::filesystem::path(output).parent_path();
    std::error_code ignored;
    if (!folder.empty())
        std::filesystem::create_directories(folder, ignored);
    if (!writer.WriteFile(output)) {
        std::cerr << "symbuild: " << output << ": cannot be written\n";
        return 1;
    }
    return 0;
}
