// IniFile.cpp: reading the program's INI file.
#include "simulation/IniFile.h"

IniSettings gIniSettings;

uint32_t ReadIniFile(char*, size_t)
{
    return 101;
}
