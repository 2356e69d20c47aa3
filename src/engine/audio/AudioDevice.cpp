#include "AudioDevice.h"

#include "Language.h"

#include <SFML/Audio/Sound.hpp>
#include <SFML/System/Err.hpp>

#include <iostream>
#include <sstream>

namespace
{
// Makes one sound source and tells whether SFML complained: it does for every OpenAL call
// made without a device, and for none made with one.
bool sourceMadeQuietly()
{
    std::ostringstream said;
    std::streambuf* const errors = sf::err().rdbuf(said.rdbuf());
    {
        const sf::Sound probe;
    }
    sf::err().rdbuf(errors);
    return said.str().empty();
}
} // namespace

bool AudioDevice::isOpen()
{
    static const bool open = [] {
        const bool made = sourceMadeQuietly();
        if (!made)
            std::cerr << Language::tr("Cavernwright: nenhum dispositivo de som pôde ser aberto; o "
                                      "jogo segue sem som")
                      << std::endl;
        return made;
    }();
    return open;
}
