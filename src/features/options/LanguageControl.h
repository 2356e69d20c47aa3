#ifndef CAVERNWRIGHT_LANGUAGECONTROL_H
#define CAVERNWRIGHT_LANGUAGECONTROL_H

#include "Languages.h"

// What the options may change of the language the game speaks. Whoever holds the texts of
// every screen answers it: the change is made at once, and every text shown is set again in
// the new language, the options' own too.
class LanguageControl
{
public:
    virtual ~LanguageControl() = default;

    // Speaks language from now on.
    virtual void setLanguage(LANGUAGE language) = 0;
};

#endif
