#ifndef CAVERNWRIGHT_SOUNDFILESTREAM_H
#define CAVERNWRIGHT_SOUNDFILESTREAM_H

#include <SFML/System/InputStream.hpp>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// A sound file (a music track, a sound effect) read in blocks for SFML's decoder. A decoder
// reads a header a field at a time (and SFML's own decoders their samples a sample or two at a
// time), and a read of the file for each of them cost the music more than its playing and the
// start most of the time it took to load the effects; here they come from a block in memory,
// and the file is read once a block. Opening a file puts the game's WavBlockReader ahead of
// SFML's decoders. It must outlive whatever plays or decodes from it.
class SoundFileStream : public sf::InputStream
{
public:
    // Bytes read from the file at once.
    static constexpr std::size_t BlockSize = 64 * 1024;

    SoundFileStream();
    ~SoundFileStream() override;

    SoundFileStream(const SoundFileStream&) = delete;
    SoundFileStream& operator=(const SoundFileStream&) = delete;

    // Opens the file at path from its start, closing the one open before. False when it cannot
    // be opened: the stream is then empty.
    bool open(const std::string& path);

    // sf::InputStream: what the decoder asks of the track.
    sf::Int64 read(void* data, sf::Int64 size) override;
    sf::Int64 seek(sf::Int64 position) override;
    sf::Int64 tell() override;
    sf::Int64 getSize() override;

private:
    // Reads the block that starts at the current position; false at the end of the file.
    bool readBlock();

    // Reads size bytes at the current position straight into out; the bytes read.
    std::size_t readDirect(char* out, sf::Int64 size);

    struct FileCloser
    {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    std::unique_ptr<std::FILE, FileCloser> m_file;
    std::vector<char> m_block;
    sf::Int64 m_blockStart = 0; // where in the file the block held starts
    std::size_t m_blockLength = 0;
    sf::Int64 m_position = 0;
    sf::Int64 m_size = -1;
};

#endif
