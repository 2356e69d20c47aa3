#ifndef CAVERNWRIGHT_AUDIODEVICE_H
#define CAVERNWRIGHT_AUDIODEVICE_H

// Whether the game has a sound card to play on. Without one (a machine with no sound card, or
// one whose device another program holds), every call SFML makes to OpenAL fails and writes
// its failure on the error stream: a run would write megabytes a second. The game asks once,
// says so in one line, and then makes no sound call at all and plays on in silence.
class AudioDevice
{
public:
    // Whether OpenAL opened a device, found out once per process by making one sound source
    // with SFML's error stream held: a source made without a device is told there. The first
    // time it is false, one line on standard error says the game goes on without sound.
    static bool isOpen();
};

#endif
