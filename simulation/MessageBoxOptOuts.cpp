// MessageBoxOptOuts.cpp: the files of the message-box kinds turned off.
#include "simulation/MessageBoxOptOuts.h"

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/Path.h"

const char* const gMessageBoxOptOutNames[MESSAGE_BOX_KINDS] = {
    "NoPlatformHitBox",
    "NoNewContactsBox",
    "NoContactChangeBox",
    "NoGeneralInfoBox",
};

namespace {

constexpr const char* OPTIONS_FOLDER = ".\\options";

bool KnownKind(int kind)
{
    return kind >= 0 && kind < MESSAGE_BOX_KINDS;
}

}  // namespace

std::string MessageBoxOptOutPath(int kind)
{
    if (!KnownKind(kind))
        return "";
    return std::string(OPTIONS_FOLDER) + "\\" + gMessageBoxOptOutNames[kind] + ".opt";
}

bool IsMessageBoxOptedOut(int kind)
{
    if (!KnownKind(kind))
        return false;
    const std::string path = MessageBoxOptOutPath(kind);
    // A folder of that name opens on Linux, but it is no option file.
    return !platform::IsDirectory(path) && std::ifstream(platform::NativePath(path), std::ios::binary).is_open();
}

bool KeepMessageBoxOptOut(int kind, bool off)
{
    if (!KnownKind(kind))
        return false;
    const std::string path = MessageBoxOptOutPath(kind);
    if (!off) {
        if (platform::FileExists(path))
            std::remove(platform::NativePath(path).c_str());
        return !platform::FileExists(path);
    }
    if (platform::FileExists(path))
        return true;   // also under another case of its name
    if (!platform::MakeDirectory(OPTIONS_FOLDER))
        return false;
    std::ofstream(platform::NativePathForCreate(path), std::ios::binary);
    return platform::FileExists(path);
}
