#pragma once
#include "page/core/page_input.h"

#include <QStringList>

// The tour's viewer parameters as one pano0 PARAM, for a page showing several panoramas.
// Throws PlatformError for an unusable scale with hotspots.
QStringList lignes_fragment(const entree_page& e);
