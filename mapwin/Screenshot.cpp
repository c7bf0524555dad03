// Screenshot.cpp: numbered screenshots of the draw page.
#include "mapwin/Screenshot.h"

void TakeScreenShot() {}
