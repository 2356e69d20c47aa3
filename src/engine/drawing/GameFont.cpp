/*
 * Loads the font while constructing and reports a failure instead of throwing.
 */
#include "GameFont.h"

#include "AssetPath.h"
#include "Language.h"

#include <iostream>

GameFont::GameFont()
{
    if (!m_font.loadFromFile(AssetPath::of("font/uiFont.ttf")))
        std::cout << Language::tr("Erro ao carregar a fonte") << std::endl;
}
