// A long unattended session of the real game: seeded, with a fixed time step and random
// keys, taken deep into the floors, checking the game's invariants after every frame.
// Usage: soak [seed] [deepest floor] [frames] [draw every n frames, 0 never]
// Run it from a build directory beside the asset tree, under a display.
#include "GameSoak.h"

#include <chrono>
#include <cstdlib>
#include <iostream>

int main(int argc, char** argv)
{
    unsigned int seed =
        argc > 1 ? static_cast<unsigned int>(std::strtoul(argv[1], nullptr, 10)) : 1;
    int targetFloor = argc > 2 ? std::atoi(argv[2]) : 30;
    long frames = argc > 3 ? std::atol(argv[3]) : 200000;
    long drawEvery = argc > 4 ? std::atol(argv[4]) : 100;

    sf::RenderWindow window(sf::VideoMode(500, 500, 32), "Cavernwright soak", sf::Style::Close);
    auto started = std::chrono::steady_clock::now();
    bool healthy = true;
    {
        GameSoak soak(window, seed, targetFloor);
        for (long i = 0; i < frames && healthy; ++i)
        {
            bool drawn = drawEvery > 0 && i % drawEvery == 0;
            healthy = soak.step(1.f / 60.f, drawn);
            if (i % 20000 == 0)
                std::cout << "frame " << i << ": deepest floor " << soak.report().deepestFloor
                          << ", runs " << soak.report().runs << std::endl;
        }
        double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

        const GameSoak::Report& report = soak.report();
        std::cout << "seed " << seed << ": " << report.frames << " frames (" << report.frames / 60.0
                  << " s of play) in " << seconds << " s; " << report.runs << " runs, "
                  << report.deaths << " deaths, " << report.kills << " kills, deepest floor "
                  << report.deepestFloor << std::endl;
        std::cout << "frames with the hero's point in a wall cell: " << report.heroInWallFrames
                  << "; enemies seen in wall cells: " << report.enemiesInWalls << std::endl;
        if (!healthy)
            std::cout << "BROKEN: " << report.failure << std::endl;
        else
            std::cout << "every invariant held" << std::endl;
    }
    m_track.stop();
    return healthy ? 0 : 1;
}
