// GameBook.cpp: the reference book window.
#include "windows/GameBook.h"

void OpenGameBook(const char*)
{
}
