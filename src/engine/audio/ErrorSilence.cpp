#include "ErrorSilence.h"

#include <SFML/System/Err.hpp>

ErrorSilence::ErrorSilence() : m_errors(sf::err().rdbuf(nullptr)) {}

ErrorSilence::~ErrorSilence()
{
    sf::err().rdbuf(m_errors);
    // A write into no buffer marks the stream failed; what follows must be told again.
    sf::err().clear();
}
