// GameBookTopic.cpp: the reference book's current topic.
#include "windows/GameBookTopic.h"

#include <cstring>

#include "core/ResourceLoader.h"

namespace {

char gTopic[GAME_BOOK_TOPIC_LENGTH + 1] = {};

}  // namespace

void SetGameBookTopic(const char* topic)
{
    if (topic == nullptr)
        return;
    std::memset(gTopic, 0, sizeof gTopic);
    std::memcpy(gTopic, topic, strnlen(topic, GAME_BOOK_TOPIC_LENGTH));
}

const char* GameBookTopic()
{
    return gTopic;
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
