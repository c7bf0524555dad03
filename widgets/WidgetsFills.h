// WidgetsFills.h: the widgets' installer, every member they fill in the
// simulation's start-up calls, listed in WidgetsFills.cpp.
#pragma once

// Installs the Allegro calls into the start-up calls, keeping every other
// call already installed.
void InstallAllegroStartupCalls();
