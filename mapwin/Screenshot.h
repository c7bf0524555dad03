// Screenshot.h: TakeScreenShot, the whole picture the program shows saved as
// the next numbered PCX file of the screenshot folder.
#pragma once

void TakeScreenShot();
