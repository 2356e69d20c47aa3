#ifndef CAVERNWRIGHT_SHOWSSTRIP_H
#define CAVERNWRIGHT_SHOWSSTRIP_H

#include "Char.h"
#include "TextureManager.h"

// Whether the character's sprite shows the picture of its strip index (0 to 7), as the
// registry hands it out.
inline bool showsStrip(const Char& character, int index)
{
    return character.getSprite().getTexture() ==
           &TextureManager::getTexture(character.getTextureId(index));
}

#endif
