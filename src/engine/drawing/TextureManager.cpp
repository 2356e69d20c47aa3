/*
 * Holds the loaded textures in a map keyed by path, each paired with its id. Adding looks up the
 * path, while fetching and removing walk the entries to match the id. A fetch that finds no match
 * gives one shared empty texture.
 */
#include "TextureManager.h"

std::map<sf::String, std::pair<int, std::unique_ptr<sf::Texture>>> TextureManager::m_textures;
int TextureManager::m_currentId = 0;
std::unique_ptr<sf::Texture> TextureManager::m_missing;

int TextureManager::addTexture(sf::String path)
{
    auto found = m_textures.find(path);
    if (found != m_textures.end())
        return found->second.first;

    // The number is drawn before loading and never given back, so a failed load leaves a gap.
    ++m_currentId;
    auto texture = std::make_unique<sf::Texture>();
    // Returning before the emplace leaves a failed path unregistered, so the next request for it
    // tries the file again.
    if (!texture->loadFromFile(path.toAnsiString(), sf::IntRect()))
        return -1;

    m_textures.emplace(path, std::make_pair(m_currentId, std::move(texture)));
    return m_currentId;
}

void TextureManager::removeTexture(int id)
{
    for (auto it = m_textures.begin(); it != m_textures.end(); ++it)
    {
        if (it->second.first == id)
        {
            m_textures.erase(it);
            return;
        }
    }
}

sf::Texture& TextureManager::getTexture(int id)
{
    for (auto& entry : m_textures)
    {
        if (entry.second.first == id)
            return *entry.second.second;
    }
    return missingTexture();
}

sf::Texture& TextureManager::missingTexture()
{
    if (!m_missing)
        m_missing = std::make_unique<sf::Texture>();
    return *m_missing;
}
