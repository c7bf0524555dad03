// InterceptWindow.cpp: the intercept assignment window.
#include "windows/InterceptWindow.h"

bool OpenInterceptWindow(CommandMessage* /*command*/)
{
    return false;
}
