// AnnexFills.h: the annex's installer, the platform list filters' sensor
// index lookup, listed in AnnexFills.cpp.
#pragma once

namespace Annex {

// Installs GetSensorIndex as the platform list filters' lookup.
void InstallSensorIndexLookup();

}  // namespace Annex
