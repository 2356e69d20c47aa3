// The menu pictures, the HUD and the projectiles.
#ifndef CAVERNWRIGHT_ASSETS_INTERFACEPAINTER_H
#define CAVERNWRIGHT_ASSETS_INTERFACEPAINTER_H

#include "ArtBook.h"

#include <filesystem>

// Writes sprites/ui/, sprites/buttons/ and sprites/projectiles/.
void paintInterface(const ArtBook& book, const std::filesystem::path& out);

#endif
