#ifndef CAVERNWRIGHT_SPOKENLANGUAGE_H
#define CAVERNWRIGHT_SPOKENLANGUAGE_H

#include "Language.h"

#include <sstream>
#include <string>

// The game speaks a language for as long as this lives, then Portuguese again, as every other
// test expects. What choosing it said is kept.
class SpokenLanguage
{
public:
    explicit SpokenLanguage(LANGUAGE language) { Language::choose(language, m_complaints); }
    ~SpokenLanguage()
    {
        std::ostringstream ignored;
        Language::choose(PORTUGUESE, ignored);
    }

    SpokenLanguage(const SpokenLanguage&) = delete;
    SpokenLanguage& operator=(const SpokenLanguage&) = delete;

    // What choosing the language said on the game's complaints.
    std::string complaints() const { return m_complaints.str(); }

private:
    std::ostringstream m_complaints;
};

#endif
