// CommandMessage.h: CommandMessage, one command carried from the code that
// prepares it to the window or routine that carries it out: a header (code,
// three parameters, a result routine and a clean-up routine) and a chain of
// typed arguments (toggle, choice, short, text, text list) read and written
// in order through a cursor. The argument node classes live here too.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/Chain.h"
#include "core/ChainLink.h"
#include "core/StringNode.h"

class CommandMessage;

// A routine handed the command: the result routine when the user confirms,
// the clean-up routine when the command is destroyed.
using CommandRoutine = void (*)(CommandMessage* command);

// param1 and param2 are pointer-wide: besides unit and mission ids, openers
// put the asking window or a copied chain there. Nothing of a header is saved.
struct CommandHeader {
    uint16_t code = 0;                     // command code (item table number for dialogs)
    uintptr_t param1 = 0;                  // e.g. a unit id, or the asking window's address
    uintptr_t param2 = 0;
    uint16_t param3 = 0;                   // the list-mode word of an item-table window
    CommandRoutine onResult = nullptr;     // receives the finished command
    CommandRoutine onDestroy = nullptr;    // called first by the destructor; null for none
};

// One argument of a command. Every kind reads and writes a number; the text
// kinds also answer their owned pointer. The order of the arguments is the
// contract between the builder of a command and its consumer; a write of
// the wrong kind changes nothing (a number over a text is dropped, a text
// over a number is refused).
class CommandArgument : public ChainLink<CommandArgument> {
public:
    CommandArgument() = default;
    CommandArgument(const CommandArgument&) = delete;
    CommandArgument& operator=(const CommandArgument&) = delete;
    virtual ~CommandArgument() = default;

    // The value as a number (0 for the text kinds).
    virtual int32_t GetValue() const = 0;
    virtual void SetValue(int32_t value) = 0;
    // The owned text buffer or text chain; null for the number kinds.
    virtual void* GetPointer() const { return nullptr; }
    // Replaces the owned text with a copy of text; false for other kinds.
    virtual bool SetText(const char*) { return false; }
};

// A signed byte: 1 on, 0 off, -1 disabled.
class ToggleArgument : public CommandArgument {
public:
    explicit ToggleArgument(int8_t state) : state_(state) {}
    int32_t GetValue() const override { return state_; }
    void SetValue(int32_t value) override { state_ = static_cast<int8_t>(value); }

private:
    int8_t state_;
};

// A choice behaves as a toggle; it differs only in its class.
class ChoiceArgument : public ToggleArgument {
public:
    using ToggleArgument::ToggleArgument;
};

class ShortArgument : public CommandArgument {
public:
    explicit ShortArgument(int16_t value) : value_(value) {}
    int32_t GetValue() const override { return value_; }
    void SetValue(int32_t value) override { value_ = static_cast<int16_t>(value); }

private:
    int16_t value_;
};

// An owned text. A write replaces the whole buffer with a copy of the new
// text, whatever its length: a pointer taken before the write is gone after
// it, so readers take the text again once it has been written back.
class TextArgument : public CommandArgument {
public:
    // Takes text (allocated with new[]); null is an empty text.
    explicit TextArgument(char* text);
    ~TextArgument() override { delete[] text_; }
    int32_t GetValue() const override { return 0; }
    void SetValue(int32_t) override {}
    void* GetPointer() const override { return text_; }
    // Null writes an empty text. An allocation failure is fatal.
    bool SetText(const char* text) override;

private:
    char* text_;
};

// An owned chain of StringNodes (each owning its text).
class TextListArgument : public CommandArgument {
public:
    explicit TextListArgument(Chain<StringNode>* list) : list_(list) {}
    ~TextListArgument() override { delete list_; }
    int32_t GetValue() const override { return 0; }
    void SetValue(int32_t) override {}
    void* GetPointer() const override { return list_; }

private:
    Chain<StringNode>* list_;
};

class CommandMessage {
public:
    CommandMessage(uint16_t code, uintptr_t param1, uintptr_t param2, uint16_t param3, CommandRoutine onResult,
                   CommandRoutine onDestroy);
    // Calls onDestroy (when set) with the command, then deletes every
    // argument with what it owns.
    ~CommandMessage();
    CommandMessage(const CommandMessage&) = delete;
    CommandMessage& operator=(const CommandMessage&) = delete;

    CommandHeader* GetHeader() { return &header; }
    const CommandHeader* GetHeader() const { return &header; }

    // ---- adding: each appends one argument and answers true ----
    // A negative value becomes 1 when disabled is 0; disabled 1 stores -1
    // whatever the value; any other disabled value stores the value as is.
    bool AddToggle(int8_t value, uint8_t disabled);
    bool AddChoice(int8_t value, uint8_t disabled);
    bool AddShort(int16_t value);
    // Takes an owned text (new[]); null is an empty text.
    bool AddText(char* text);
    // Takes an owned chain of StringNodes; a null chain is an empty one.
    bool AddTextList(Chain<StringNode>* list);
    // Takes an argument of a kind its builder defines (a list of records
    // that the consumer reads through GetNextPointer); null answers false.
    bool AddArgument(CommandArgument* argument);

    // ---- reading at the cursor: the value there, then the cursor moves on ----
    // Past the last argument a read answers 0 (or null) and the cursor stays.
    // Puts the cursor on the first argument (null for an empty command).
    void FirstArgument() { cursor = arguments.First(); }
    int32_t GetNextLong();
    int16_t GetNextShort();
    uint8_t GetNextByte();
    int8_t GetNextChar();
    // The owned pointer of a text (char*) or text list (Chain<StringNode>*).
    void* GetNextPointer();
    // The chain of a text list argument; null when the argument at the
    // cursor is of another kind (the cursor moves on all the same).
    Chain<StringNode>* GetNextTextList();

    // ---- writing at the cursor: overwrites the value, moves on ----
    // Past the last argument nothing is written and the answer is false. A
    // number written over a text or text list changes nothing.
    bool SetNextLong(int32_t value);
    bool SetNextShort(int16_t value);
    bool SetNextByte(uint8_t value);
    bool SetNextChar(int8_t value);
    // Replaces the text argument's text with a copy of text, however long
    // (null: an empty text); false, with nothing written, for another kind.
    // Take the text again with GetNextPointer after the write.
    bool SetNextText(const char* text);

    CommandArgument* GetCursor() const { return cursor; }

private:
    bool Append(CommandArgument* argument);
    // The argument at the cursor, with the cursor moved past it; null at the end.
    CommandArgument* TakeCursor();

    CommandHeader header;
    Chain<CommandArgument> arguments;
    CommandArgument* cursor = nullptr;
};
