// PcxWriter.h: a picture written as a PCX entry of the resource files: the
// 128-byte header, the rows run-length encoded, the palette marker and the
// 256-colour palette. The program's reader is windows/PcxPicture.h.
#pragma once

#include <string>

#include "PictureSource.h"

// The PCX entry of the picture's first frame: version 5, run-length
// encoding, 8 bits in one plane, xmin = ymin = 0, xmax = width - 1,
// ymax = height - 1, 72 dots an inch, bytes per line the width rounded up to
// even (the pad byte 0); then every row encoded on its own (runs of up to 63
// equal bytes as a count byte 0xC0 + n and the value; a single byte below
// 0xC0 as itself), the marker 12 and the 768-byte palette. Needs a picture of
// at least 1 by 1 pixel.
std::string PcxEntry(const PictureSource& picture);
