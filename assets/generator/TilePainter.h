// The floor tiles and the sixteen wall pieces.
#ifndef CAVERNWRIGHT_ASSETS_TILEPAINTER_H
#define CAVERNWRIGHT_ASSETS_TILEPAINTER_H

#include "ArtBook.h"

#include <filesystem>

// Writes sprites/tile/ and sprites/wall/.
void paintTiles(const ArtBook& book, const std::filesystem::path& out);

#endif
