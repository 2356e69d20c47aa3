// The menu pictures, the HUD, the projectiles and the game's icon.
#ifndef CAVERNWRIGHT_ASSETS_INTERFACEPAINTER_H
#define CAVERNWRIGHT_ASSETS_INTERFACEPAINTER_H

#include "ArtBook.h"

#include <filesystem>

// Writes sprites/ui/, sprites/buttons/, sprites/projectiles/ and the game's icons in icons/.
void paintInterface(const ArtBook& book, const std::filesystem::path& out);

#endif
