// GameBook.h: the reference book window and OpenGameBook, which opens the
// game's reference book at a topic.
#pragma once

#include <cstdint>

// The two books of the resource files: a book's base resource number.
constexpr uint32_t REFERENCE_BOOK = 0x7B1A0000u;
constexpr uint32_t TUTORIAL_BOOK = 0x7B190000u;

// Opens a further reference book window on the desktop at topic (null: the
// stored topic, SetGameBookTopic). Nothing without a desktop.
void OpenGameBook(const char* topic = nullptr);
