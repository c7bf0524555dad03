// LaunchListText.h: the launch-list text (gLaunchListText), the 4096-byte text
// that the bridge's launch-list builder fills and that scenario and saved-game
// files carry in a record of their own just before the window layout.
#pragma once

#include <cstddef>
#include <iosfwd>

// The held text: at most TEXT_SIZE - 1 characters, always terminated.
extern char gLaunchListText[];

namespace LaunchListText {

// Bytes of gLaunchListText with its terminator.
constexpr size_t TEXT_SIZE = 4096;

// Clears the text and copies `text` into it, at most TEXT_SIZE - 1
// characters; null is taken as "".
void Set(const char* text);

// Saved form, little-endian:
//   length   i16     characters of the text, without its terminator
//   text     bytes   that many, no terminator
// Save answers false when the stream is bad (nothing is written then).
// Load reads the length and the bytes; a length of 0 leaves the held text as
// it was, any other length replaces it with the first TEXT_SIZE - 1 bytes read
// (every byte of the record is consumed). A negative length, or a record cut
// short, fails the stream, leaves the text as it was and answers false.
bool Save(std::ostream& out);
bool Load(std::istream& in);

} // namespace LaunchListText
