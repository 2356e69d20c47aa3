#ifndef CAVERNWRIGHT_TRACKSTREAM_H
#define CAVERNWRIGHT_TRACKSTREAM_H

#include <SFML/System/InputStream.hpp>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// A music track's file, read in blocks for the stream that plays it. A track is decoded a
// sample or two at a time, and a read from the file for each of them cost the music more than
// the playing; here the samples come from a block in memory, and the file is read once a block.
// It must outlive whatever plays from it.
class TrackStream : public sf::InputStream
{
public:
    // Bytes read from the file at once.
    static constexpr std::size_t BlockSize = 64 * 1024;

    TrackStream();
    ~TrackStream() override;

    TrackStream(const TrackStream&) = delete;
    TrackStream& operator=(const TrackStream&) = delete;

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
