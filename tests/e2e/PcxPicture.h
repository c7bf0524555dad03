// PcxPicture.h: the 8-bit PCX pictures the program's screenshot key writes
// (one plane, run-length rows, the 256-colour palette behind the 12 marker),
// read and written by the tour, and two pictures compared by palette index
// with rectangles left out. The difference picture shows the taken picture
// in dim greys, the differing pixels red and the masked ones blue.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "e2e/TourScript.h"

struct PcxPicture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> pixels;            // palette indices, row by row
    std::array<uint8_t, 768> palette{};     // red, green, blue of each index, 0 to 255

    uint8_t At(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Reads the bytes of a PCX file. False with what is wrong in `error` for
// anything but an 8-bit one-plane picture read whole: a short or foreign
// header, a size of no pixels or over 4096 either way, rows that run out or
// overrun, a missing palette.
bool ReadPcx(const std::string& bytes, PcxPicture& picture, std::string& error);
// The same from a file; the error names the file.
bool ReadPcxFile(const std::string& path, PcxPicture& picture, std::string& error);

// The bytes of the picture as an 8-bit PCX file.
std::string WritePcx(const PcxPicture& picture);
// Writes them to the file; false when it cannot be written.
bool WritePcxFile(const std::string& path, const PcxPicture& picture);

struct PictureComparison {
    bool sizesDiffer = false;
    uint64_t pixelsDiffering = 0;     // outside the masks
    // The palette entries of the indices the pictures use outside the
    // masks differ.
    bool paletteDiffers = false;
    bool Alike() const { return !sizesDiffer && pixelsDiffering == 0 && !paletteDiffers; }
};

// Compares `taken` with `reference` index by index, the masks' pixels left
// out. With `difference`, it receives the difference picture (taken's size);
// pictures of different sizes compare only their size.
PictureComparison ComparePictures(const PcxPicture& taken, const PcxPicture& reference,
                                  const std::vector<TourRect>& masks, PcxPicture* difference = nullptr);

// One line on a comparison: "alike", or what differs.
std::string DescribeComparison(const PictureComparison& comparison, const PcxPicture& taken,
                               const PcxPicture& reference);
