#include "SoundFileStream.h"

#include "WavBlockReader.h"

#include <algorithm>
#include <cstring>

SoundFileStream::SoundFileStream() : m_block(BlockSize) {}

SoundFileStream::~SoundFileStream() = default;

bool SoundFileStream::open(const std::string& path)
{
    // Every sound the game plays is first opened here, so the game's decoder is put ahead of
    // SFML's before any of them.
    WavBlockReader::registerAhead();
    m_file.reset(std::fopen(path.c_str(), "rb"));
    m_blockStart = 0;
    m_blockLength = 0;
    m_position = 0;
    m_size = -1;
    if (!m_file)
        return false;
    if (std::fseek(m_file.get(), 0, SEEK_END) == 0)
        m_size = std::ftell(m_file.get());
    std::rewind(m_file.get());
    return true;
}

bool SoundFileStream::readBlock()
{
    m_blockStart = m_position;
    m_blockLength = 0;
    if (std::fseek(m_file.get(), static_cast<long>(m_position), SEEK_SET) != 0)
        return false;
    m_blockLength = std::fread(m_block.data(), 1, m_block.size(), m_file.get());
    return m_blockLength > 0;
}

std::size_t SoundFileStream::readDirect(char* out, sf::Int64 size)
{
    if (std::fseek(m_file.get(), static_cast<long>(m_position), SEEK_SET) != 0)
        return 0;
    return std::fread(out, 1, static_cast<std::size_t>(size), m_file.get());
}

sf::Int64 SoundFileStream::read(void* data, sf::Int64 size)
{
    if (!m_file || size <= 0)
        return m_file ? 0 : -1;
    char* out = static_cast<char*>(data);
    sf::Int64 copied = 0;
    while (copied < size)
    {
        sf::Int64 offset = m_position - m_blockStart;
        if (offset < 0 || offset >= static_cast<sf::Int64>(m_blockLength))
        {
            // A decoder that asks for a block or more at once (the game's, a second of a
            // track) gets it straight from the file, not copied once more through the block.
            if (size - copied >= static_cast<sf::Int64>(m_block.size()))
            {
                const std::size_t count = readDirect(out + copied, size - copied);
                copied += static_cast<sf::Int64>(count);
                m_position += static_cast<sf::Int64>(count);
                break;
            }
            if (!readBlock())
                break;
            offset = 0;
        }
        sf::Int64 count = std::min(size - copied, static_cast<sf::Int64>(m_blockLength) - offset);
        std::memcpy(out + copied, m_block.data() + offset, static_cast<std::size_t>(count));
        copied += count;
        m_position += count;
    }
    return copied;
}

sf::Int64 SoundFileStream::seek(sf::Int64 position)
{
    if (!m_file || position < 0)
        return -1;
    // As a file allows: a position past the end reads nothing.
    m_position = position;
    return m_position;
}

sf::Int64 SoundFileStream::tell()
{
    return m_file ? m_position : -1;
}

sf::Int64 SoundFileStream::getSize()
{
    return m_file ? m_size : -1;
}
