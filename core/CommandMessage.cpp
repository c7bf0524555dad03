// CommandMessage.cpp: the command's header, its argument chain and the
// cursor reads and writes.
#include "core/CommandMessage.h"

#include <cstring>
#include <new>

#include "core/AllocationCheck.h"

// Builds a command as a header plus a chain of argument nodes, then lets its consumer walk that
// chain in the order it was built. The Add calls each wrap a value in a node and pass it to
// Append, the one place where nodes join the chain. Reads and writes share a single cursor that
// TakeCursor moves on, so a write lands on the argument after the last one read. The cursor starts
// null, so FirstArgument has to run before the first read or write, and again to restart.
TextArgument::TextArgument(char* text) : text_(text)
{
    if (text_ == nullptr)
        text_ = new char[1]{};
}

// The copy is made before the old text goes: text may be the node's own.
bool TextArgument::SetText(const char* text)
{
    const char* const source = text ? text : "";
    const size_t length = std::strlen(source);
    char* const copy = new (std::nothrow) char[length + 1];
    AllocationCheck(copy);
    // Leaving here keeps the old text in place, since text_ has not been touched yet.
    if (copy == nullptr)
        return false;
    std::memcpy(copy, source, length + 1);
    delete[] text_;
    text_ = copy;
    return true;
}

CommandMessage::CommandMessage(uint16_t code, uintptr_t param1, uintptr_t param2, uint16_t param3,
                               CommandRoutine onResult, CommandRoutine onDestroy)
{
    header.code = code;
    header.param1 = param1;
    header.param2 = param2;
    header.param3 = param3;
    header.onResult = onResult;
    header.onDestroy = onDestroy;
}

CommandMessage::~CommandMessage()
{
    // Runs while the chain is still whole, so the routine can still read the arguments and the
    // header.
    if (header.onDestroy)
        header.onDestroy(this);
    cursor = nullptr;
    arguments.DeleteAll();
}

bool CommandMessage::Append(CommandArgument* argument)
{
    AllocationCheck(argument);
    if (!argument)
        return false;
    arguments.Append(argument);
    return true;
}

namespace {

// The byte a toggle or choice stores for value under the disabled flag.
int8_t ToggleState(int8_t value, uint8_t disabled)
{
    if (disabled == 1)
        return -1;
    // With disabled 0, -1 becomes 1, so an enabled argument cannot look disabled; with disabled 2,
    // -1 stays -1.
    if (disabled == 0 && value < 0)
        return 1;
    return value;
}

} // namespace

bool CommandMessage::AddToggle(int8_t value, uint8_t disabled)
{
    return Append(new (std::nothrow) ToggleArgument(ToggleState(value, disabled)));
}

bool CommandMessage::AddChoice(int8_t value, uint8_t disabled)
{
    return Append(new (std::nothrow) ChoiceArgument(ToggleState(value, disabled)));
}

bool CommandMessage::AddShort(int16_t value) { return Append(new (std::nothrow) ShortArgument(value)); }

// The text and the list are the command's from the call on: when no node
// can be made for them (after the fatal report) they are freed here.
bool CommandMessage::AddText(char* text)
{
    auto* const argument = new (std::nothrow) TextArgument(text);
    // Without a node no destructor will free the text; Append then gets the null, reports it and
    // answers false.
    if (argument == nullptr)
        delete[] text;
    return Append(argument);
}

bool CommandMessage::AddTextList(Chain<StringNode>* list)
{
    if (!list)
        list = new Chain<StringNode>;
    auto* const argument = new (std::nothrow) TextListArgument(list);
    if (argument == nullptr)
        delete list;
    return Append(argument);
}

bool CommandMessage::AddArgument(CommandArgument* argument)
{
    // Null is turned away before Append, so it does not reach AllocationCheck.
    return argument != nullptr && Append(argument);
}

CommandArgument* CommandMessage::TakeCursor()
{
    CommandArgument* const argument = cursor;
    // At the end the cursor stays null, even if arguments are appended later, until FirstArgument
    // is called.
    if (argument)
        cursor = argument->GetNext();
    return argument;
}

int32_t CommandMessage::GetNextLong()
{
    const CommandArgument* const argument = TakeCursor();
    return argument ? argument->GetValue() : 0;
}

int16_t CommandMessage::GetNextShort() { return static_cast<int16_t>(GetNextLong()); }
// Keeps the low eight bits: a toggle holding -1 reads as 255 here, but as -1 through GetNextChar.
uint8_t CommandMessage::GetNextByte() { return static_cast<uint8_t>(GetNextLong()); }
int8_t CommandMessage::GetNextChar() { return static_cast<int8_t>(GetNextLong()); }

void* CommandMessage::GetNextPointer()
{
    const CommandArgument* const argument = TakeCursor();
    return argument ? argument->GetPointer() : nullptr;
}

Chain<StringNode>* CommandMessage::GetNextTextList()
{
    // The cursor moves before the kind is tested; a null from the end of the chain passes through
    // the cast as null.
    const auto* const argument = dynamic_cast<const TextListArgument*>(TakeCursor());
    return argument ? static_cast<Chain<StringNode>*>(argument->GetPointer()) : nullptr;
}

bool CommandMessage::SetNextLong(int32_t value)
{
    CommandArgument* const argument = TakeCursor();
    if (!argument)
        return false;
    argument->SetValue(value);
    // True means only that an argument was there; a text node ignores the number.
    return true;
}

bool CommandMessage::SetNextShort(int16_t value) { return SetNextLong(value); }
// The byte goes in signed: 200 is stored as -56, which GetNextByte turns back into 200 but
// GetNextShort reads as -56.
bool CommandMessage::SetNextByte(uint8_t value) { return SetNextLong(static_cast<int8_t>(value)); }
bool CommandMessage::SetNextChar(int8_t value) { return SetNextLong(value); }

bool CommandMessage::SetNextText(const char* text)
{
    CommandArgument* const argument = TakeCursor();
    // A refused write has still used up the argument, so the next call works on the one after it.
    return argument && argument->SetText(text);
}
