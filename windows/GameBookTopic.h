// GameBookTopic.h: the reference book's current topic, a 79-character text
// that windows set when they come to the front, so that the book opens at the
// page for the window in front. The book itself reads it when it opens.
#pragma once

#include <cstdint>

constexpr int32_t GAME_BOOK_TOPIC_LENGTH = 79;   // characters, without the terminator (80 bytes)

// Copies at most 79 characters of topic; null changes nothing.
void SetGameBookTopic(const char* topic);
// The topic, always terminated; "" until one is set.
const char* GameBookTopic();
// Sets the topic to the text resource `number`, borrowed from the resource
// loader and returned at once. Without a loader, or when the text cannot be
// had, the topic stays as it was; answers whether it changed.
bool SetGameBookTopicFromText(int32_t number);
