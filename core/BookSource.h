// BookSource.h: the reader of a reference book's readable source, which the
// resource builder (tools/resbuild, kind "book") turns into the resources of
// a book: the page table, the title and keyword lists, the header and the
// pages, as the reference book window (windows/GameBook.h) reads them.
//
// Source, one directive or text line per line ('#' lines are comments):
//   @book <file id>            once, first: the resource file's id (0x7B1A)
//   @header <28 values>        once: seven rectangles in cells (left, top,
//                              right, bottom): text area, unused, Back,
//                              Index, unused, PgDn, PgUp
//   @page <number> <title>     a page (4 to 32767; 0 to 3 are the book's own
//                              resources) and its window title (1 to 79
//                              characters); the text lines up to the next
//                              directive are its text, empty lines at either
//                              end dropped
// Page text flows in paragraphs, which the book wraps to its width: a line
// goes on the one before it after a blank; an empty line ends a paragraph
// (and leaves an empty line), and an indented line starts a line of its own.
//   @keyword <page> <word>     a keyword (a topic or link word, 1 to 79
//                              characters) and the page it leads to
// In page text, [[Word]] is a link word; one blank right after a link is
// dropped, as the link takes a cell after its word. Page text is printable
// ASCII.
//
// The resources written, B = file id << 16:
//   B      the page table: the page numbers, u32 each, in source order
//   B + 1  the titles: per page, the title, a NUL and the page as u32
//   B + 2  the keywords: per keyword, the word, a NUL and the page as u32
//   B + 3  the header: 28 i32
//   B + p  page p: 0xEA text and 0xE0 link segments, then a NUL
#pragma once

#include <istream>
#include <string>

class ResourceWriter;

// Reads a book source into the writer. False with "line N: ..." in error
// for a malformed directive, a page without a title, a title or word over 79
// characters, a repeated page or keyword, a link word that is no keyword, a
// keyword to a page that does not exist, or a source without its @book or
// @header line, without pages or without keywords.
bool ReadBookSource(std::istream& in, ResourceWriter& writer, std::string& error);
