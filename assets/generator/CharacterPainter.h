// The animation strips of the heroes and enemies, composed from their parts in the art book.
#ifndef CAVERNWRIGHT_ASSETS_CHARACTERPAINTER_H
#define CAVERNWRIGHT_ASSETS_CHARACTERPAINTER_H

#include "ArtBook.h"
#include "Canvas.h"

#include <filesystem>
#include <string>

// Writes the eight strips of every hero class and enemy kind under sprites/.
void paintCharacters(const ArtBook& book, const std::filesystem::path& out);

// The hero of a class standing and facing the viewer: the first frame of its idle_down strip.
Canvas heroPortrait(const ArtBook& book, const std::string& name);

#endif
