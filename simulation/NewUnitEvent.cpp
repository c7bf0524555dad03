// NewUnitEvent.cpp: the new-unit event's fields, saved form and handling.
#include "simulation/NewUnitEvent.h"

#include "core/StreamFields.h"
#include "units/PositionNode.h"

NewUnitEvent::NewUnitEvent(const char* newName, char newLetter, uint8_t side, uint16_t annex, uint8_t spareByte,
                           PositionNode* path, uint16_t first, uint16_t second, uint16_t third, uint16_t fourth)
    : letter(newLetter), annexID(annex), sideID(side), spare(spareByte), firstID(first), secondID(second),
      thirdValue(third), fourthValue(fourth)
{
    if (newName != nullptr)
        name.Set(newName);
    while (path != nullptr && path->GetPrev() != nullptr)
        path = path->GetPrev();
    startPath = path;
}

NewUnitEvent::~NewUnitEvent()
{
    DeletePositionNodes(&startPath);
}

bool NewUnitEvent::HandleEvent()
{
    return false;
}

void NewUnitEvent::Save(std::ostream& out) const
{
    SaveField(out, TypeCode());
    SaveBase(out);
    SaveField(out, static_cast<uint8_t>(letter));
    SaveField(out, annexID);
    SaveField(out, sideID);
    SaveField(out, spare);
    uint16_t nodes = 0;
    for (const PositionNode* node = startPath; node != nullptr; node = node->GetNext())
        ++nodes;
    SaveField(out, nodes);
    for (const PositionNode* node = startPath; node != nullptr; node = node->GetNext())
        node->Save(out);
    name.Save(out);
    SaveField(out, firstID);
    SaveField(out, secondID);
    SaveField(out, thirdValue);
    SaveField(out, fourthValue);
}

bool NewUnitEvent::Load(std::istream& in)
{
    DeletePositionNodes(&startPath);
    LoadBase(in);
    uint8_t letterByte = 0;
    LoadField(in, letterByte);
    letter = static_cast<char>(letterByte);
    LoadField(in, annexID);
    LoadField(in, sideID);
    LoadField(in, spare);
    uint16_t nodes = 0;
    LoadField(in, nodes);
    PositionNode* last = nullptr;
    // Each node reads its own record, so a count larger than the stream
    // ends at the first node that cannot be read.
    for (uint16_t i = 0; in && i < nodes; ++i) {
        auto* node = new PositionNode;
        if (!node->Load(in)) {
            delete node;
            break;
        }
        if (last == nullptr) {
            startPath = node;
        } else {
            last->SetNext(node);
            node->SetPrev(last);
        }
        last = node;
    }
    name.Load(in);
    LoadField(in, firstID);
    LoadField(in, secondID);
    LoadField(in, thirdValue);
    LoadField(in, fourthValue);
    if (!in) {
        DeletePositionNodes(&startPath);
        return false;
    }
    return true;
}
