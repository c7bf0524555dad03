// ThreatTypesDialog.cpp: the threat types dialog.
#include "windows/ThreatTypesDialog.h"

void OpenThreatTypesDialog()
{
}
