// GameBookTopic.cpp: the reference book's current topic.
#include "windows/GameBookTopic.h"

#include <cstring>

#include "core/ResourceLoader.h"

namespace game_book_topic {

char gTopic[GAME_BOOK_TOPIC_LENGTH + 1] = {};

}  // namespace game_book_topic

void SetGameBookTopic(const char* topic)
{
    if (topic == nullptr)
        return;
    std::memset(game_book_topic::gTopic, 0, sizeof game_book_topic::gTopic);
    std::memcpy(game_book_topic::gTopic, topic, strnlen(topic, GAME_BOOK_TOPIC_LENGTH));
}

const char* GameBookTopic()
{
    return game_book_topic::gTopic;
}

bool SetGameBookTopicFromText(int32_t number)
{
    ResourceLoader* const loader = TheResourceLoader;
    if (loader == nullptr || loader->BlockSize(number) == 0)
        return false;
    // The loader keeps a zero after every block, so a text block always ends.
    const char* const text = loader->Get(number);
    if (text == nullptr)
        return false;
    SetGameBookTopic(text);
    loader->Free(number);
    return true;
}
