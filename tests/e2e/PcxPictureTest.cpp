// PcxPictureTest.cpp: the tour's PCX pictures: written and read back alike,
// damaged files refused with a reason and no crash, and two pictures
// compared by palette index with masks left out.
#include <gtest/gtest.h>

#include "e2e/PcxPicture.h"

namespace {

// A picture of a few rows that need every form of the run-length code:
// long runs (over one run's 63), single bytes below 0xC0, bytes of 0xC0 and
// above (which need a run of one), an odd width.
PcxPicture SamplePicture()
{
    PcxPicture picture;
    picture.width = 131;
    picture.height = 5;
    picture.pixels.resize(131 * 5);
    for (int32_t y = 0; y < picture.height; ++y) {
        for (int32_t x = 0; x < picture.width; ++x) {
            uint8_t value = 7;
            if (y == 1)
                value = static_cast<uint8_t>(x);          // all different
            else if (y == 2)
                value = static_cast<uint8_t>(0xC0 + x % 64);
            else if (y == 3 && x > 100)
                value = 0xFF;
            picture.pixels[static_cast<size_t>(y) * picture.width + x] = value;
        }
    }
    for (size_t index = 0; index < picture.palette.size(); ++index)
        picture.palette[index] = static_cast<uint8_t>(index * 7);
    return picture;
}

// A PCX file made by hand: the header of an 8-bit picture, the coded rows
// as given, the palette.
std::string HandMadePcx(uint8_t width, uint8_t height, uint8_t rowBytes, const std::string& rows)
{
    std::string bytes(128, '\0');
    bytes[0] = 10;
    bytes[1] = 5;
    bytes[2] = 1;
    bytes[3] = 8;
    bytes[8] = static_cast<char>(width - 1);
    bytes[10] = static_cast<char>(height - 1);
    bytes[65] = 1;
    bytes[66] = static_cast<char>(rowBytes);
    bytes += rows;
    bytes += '\x0C';
    bytes.append(768, '\x01');
    return bytes;
}

TEST(PcxPicture, WrittenAndReadBackAlike)
{
    const PcxPicture written = SamplePicture();
    PcxPicture read;
    std::string error;
    ASSERT_TRUE(ReadPcx(WritePcx(written), read, error)) << error;
    EXPECT_EQ(read.width, written.width);
    EXPECT_EQ(read.height, written.height);
    EXPECT_EQ(read.pixels, written.pixels);
    EXPECT_EQ(read.palette, written.palette);
}

// Writers that pad each row to an even length, or let a run go on into the
// next row, are read as well.
TEST(PcxPicture, ReadsPaddedRowsAndRunsAcrossRows)
{
    // 3 by 2, rows of 4 bytes: one run of 8 covers both rows with padding.
    const std::string bytes = HandMadePcx(3, 2, 4, "\xC8\x09");
    PcxPicture picture;
    std::string error;
    ASSERT_TRUE(ReadPcx(bytes, picture, error)) << error;
    EXPECT_EQ(picture.width, 3);
    EXPECT_EQ(picture.height, 2);
    EXPECT_EQ(picture.pixels, std::vector<uint8_t>(6, 9));
}

TEST(PcxPicture, RefusesADamagedFileWithItsReason)
{
    const std::string good = WritePcx(SamplePicture());
    struct Row {
        const char* what;
        std::vector<std::pair<size_t, char>> changes;   // byte, new value
        const char* error;
    };
    const Row rows[] = {
        {"manufacturer", {{0, 11}}, "no run-length PCX picture"},
        {"encoding", {{2, 0}}, "no run-length PCX picture"},
        {"bits", {{3, 24}}, "not an 8-bit picture of one plane"},
        {"planes", {{65, 3}}, "not an 8-bit picture of one plane"},
        {"no pixels: xmin 1, xmax 0", {{4, 1}, {8, 0}, {9, 0}}, "a size of 0 by 5"},
        {"wider than 4096", {{9, 0x10}}, "a size of"},
        {"rows shorter than the width", {{66, 1}, {67, 0}}, "rows of 1 bytes for 131 pixels"},
        {"palette marker", {{good.size() - 769, 0}}, "no 256-colour palette"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::string bytes = good;
        for (const auto& [at, value] : row.changes)
            bytes[at] = value;
        PcxPicture picture;
        std::string error;
        EXPECT_FALSE(ReadPcx(bytes, picture, error));
        EXPECT_NE(error.find(row.error), std::string::npos) << error;
    }

    // A header that promises more rows than the file holds; a run of five
    // in a picture of three pixels.
    std::string tall = good;
    tall[10] = 9;   // ten rows, five written
    PcxPicture picture;
    std::string error;
    EXPECT_FALSE(ReadPcx(tall, picture, error));
    EXPECT_NE(error.find("its rows run out after"), std::string::npos) << error;
    EXPECT_FALSE(ReadPcx(HandMadePcx(3, 1, 3, "\xC5\x01"), picture, error));
    EXPECT_NE(error.find("overruns the last row"), std::string::npos) << error;
}

TEST(PcxPicture, RefusesEveryCutOfAFile)
{
    const std::string good = WritePcx(SamplePicture());
    for (size_t size = 0; size < good.size(); ++size) {
        PcxPicture picture;
        std::string error;
        EXPECT_FALSE(ReadPcx(good.substr(0, size), picture, error)) << "cut at " << size;
        EXPECT_FALSE(error.empty());
    }
}

TEST(PcxPicture, AFileThatIsMissingIsNamed)
{
    PcxPicture picture;
    std::string error;
    EXPECT_FALSE(ReadPcxFile("no-such-folder/none.PCX", picture, error));
    EXPECT_EQ(error, "no-such-folder/none.PCX: cannot be opened");
}

TEST(PcxPicture, ComparesByIndexWithMasksLeftOut)
{
    const PcxPicture reference = SamplePicture();
    struct Row {
        const char* what;
        std::vector<std::pair<int32_t, int32_t>> changed;   // pixels given another index
        std::vector<TourRect> masks;
        uint64_t differing;
    };
    const Row rows[] = {
        {"the same", {}, {}, 0},
        {"one pixel", {{5, 1}}, {}, 1},
        {"two pixels, one masked", {{5, 1}, {130, 4}}, {{130, 4, 130, 4}}, 1},
        {"the mask's corners inside it", {{10, 0}, {20, 3}}, {{10, 0, 20, 3}}, 0},
        {"just outside a mask", {{9, 0}, {21, 3}}, {{10, 0, 20, 3}}, 2},
        {"two masks", {{0, 0}, {130, 4}}, {{0, 0, 0, 0}, {130, 4, 130, 4}}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        PcxPicture taken = reference;
        for (const auto& [x, y] : row.changed)
            taken.pixels[static_cast<size_t>(y) * taken.width + x] ^= 0x55;
        PcxPicture difference;
        const PictureComparison comparison = ComparePictures(taken, reference, row.masks, &difference);
        EXPECT_FALSE(comparison.sizesDiffer);
        EXPECT_FALSE(comparison.paletteDiffers);
        EXPECT_EQ(comparison.pixelsDiffering, row.differing);
        EXPECT_EQ(comparison.Alike(), row.differing == 0);
        // The difference picture: red where the pixels differ, blue where
        // masked, grey elsewhere.
        ASSERT_EQ(difference.pixels.size(), taken.pixels.size());
        uint64_t red = 0;
        for (const uint8_t index : difference.pixels)
            red += difference.palette[index * 3] == 255 ? 1 : 0;
        EXPECT_EQ(red, row.differing);
        for (const TourRect& mask : row.masks)
            EXPECT_EQ(difference.palette[difference.At(mask.left, mask.top) * 3 + 2], 255);
    }
}

TEST(PcxPicture, ComparesSizeAndThePaletteOfTheColoursShown)
{
    const PcxPicture reference = SamplePicture();

    PcxPicture narrower = reference;
    narrower.width = 130;
    narrower.pixels.resize(130 * 5);
    PictureComparison comparison = ComparePictures(narrower, reference, {});
    EXPECT_TRUE(comparison.sizesDiffer);
    EXPECT_FALSE(comparison.Alike());
    EXPECT_NE(DescribeComparison(comparison, narrower, reference).find("130 by 5 taken, 131 by 5"),
              std::string::npos);

    // Index 7 is shown: its colour counts. Index 6 is not (row 1 holds 0 to
    // 130, but 6 only at x 6, masked here): its colour does not.
    PcxPicture recoloured = reference;
    recoloured.palette[6 * 3] ^= 1;
    comparison = ComparePictures(recoloured, reference, {{6, 1, 6, 1}});
    EXPECT_TRUE(comparison.Alike());
    recoloured.palette[7 * 3 + 2] ^= 1;
    comparison = ComparePictures(recoloured, reference, {{6, 1, 6, 1}});
    EXPECT_TRUE(comparison.paletteDiffers);
    EXPECT_EQ(comparison.pixelsDiffering, 0u);
    EXPECT_EQ(DescribeComparison(comparison, recoloured, reference), "the palette of the colours shown differs");
}

}  // namespace
