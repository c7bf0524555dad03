// ScriptedMouse.h: a stand-in for the mouse library of windows/MouseDevice.h
// while it lives: a test sets the position and the buttons the next read
// answers, and whether a mouse is there already or can be installed.
#pragma once

#include <cstdint>

#include "windows/MouseDevice.h"

class ScriptedMouse : public MouseLibrary {
public:
    ScriptedMouse() { previous_ = SetMouseLibrary(this); }
    ~ScriptedMouse() override { SetMouseLibrary(previous_); }
    ScriptedMouse(const ScriptedMouse&) = delete;
    ScriptedMouse& operator=(const ScriptedMouse&) = delete;

    bool Present() override { return present; }
    bool Install() override
    {
        ++installs;
        if (installWorks)
            present = true;
        return installWorks;
    }
    void Remove() override
    {
        ++removes;
        present = false;
    }
    void Read(int32_t& readX, int32_t& readY, int32_t& readButtons) override
    {
        ++reads;
        readX = x;
        readY = y;
        readButtons = buttons;
    }
    bool ChangeWaiting(int32_t lastX, int32_t lastY, int32_t lastButtons) override
    {
        return x != lastX || y != lastY || buttons != lastButtons;
    }

    bool present = true;       // start-up installed the mouse
    bool installWorks = true;
    int32_t x = 0;
    int32_t y = 0;
    int32_t buttons = 0;       // bit 0 left, 1 right, 2 middle
    int32_t installs = 0;
    int32_t removes = 0;
    int32_t reads = 0;

private:
    MouseLibrary* previous_;
};
