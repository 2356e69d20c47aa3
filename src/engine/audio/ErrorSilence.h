#ifndef CAVERNWRIGHT_ERRORSILENCE_H
#define CAVERNWRIGHT_ERRORSILENCE_H

#include <streambuf>

// Holds SFML's error stream silent while it lives. A sound file is first tried through a
// SoundFileStream, and only if that fails opened again from its path, which then tells on the
// error stream what is wrong with it, in SFML's own words, exactly once.
class ErrorSilence
{
public:
    ErrorSilence();
    ~ErrorSilence();

    ErrorSilence(const ErrorSilence&) = delete;
    ErrorSilence& operator=(const ErrorSilence&) = delete;

private:
    std::streambuf* m_errors;
};

#endif
